/*
 * Tests the life of a Programa: the parts registered in it, the back ends it needs, and its end.
 * Parts are kept by type, one object per program, and looking one up never creates it. Terminar
 * runs the closing actions and then leaves by throwing FinPrograma; destroying the program takes
 * the parts down in reverse order of registration. The last test follows that order through
 * destructors that write to a shared list.
 */
#include "core/programa.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "platform/clock.h"

namespace {

struct ContadorParte {
  explicit ContadorParte(Programa&) {}
  int valor = 0;
};

// Stays out of all programs, so that asking for it has to fail.
struct NuncaRegistrada {
  explicit NuncaRegistrada(Programa&) {}
};

TEST(ProgramaTest, ARegisteredPartIsOneObjectOfItsOwnProgram) {
  ProgramaPrueba uno, otro;
  uno.p().Registra<ContadorParte>().valor = 7;
  otro.p().Registra<ContadorParte>();
  EXPECT_EQ(uno.p().Parte<ContadorParte>().valor, 7);
  EXPECT_EQ(&uno.p().Parte<ContadorParte>(), &uno.p().Parte<ContadorParte>());
  // The 7 was written in the other program, so a part shared between programs would show here.
  EXPECT_EQ(otro.p().Parte<ContadorParte>().valor, 0);
}

TEST(ProgramaTest, APartNobodyRegisteredIsAnErrorAndIsNotMade) {
  ProgramaPrueba prueba;
  EXPECT_THROW(prueba.p().Parte<NuncaRegistrada>(), ParteNoRegistrada);
  EXPECT_FALSE(prueba.p().Registrada<NuncaRegistrada>());
  prueba.p().Registra<ContadorParte>();
  // Registering a type twice is refused, so references already handed out keep pointing to the one
  // object.
  EXPECT_THROW(prueba.p().Registra<ContadorParte>(), std::logic_error);
}

TEST(ProgramaTest, AMissingBackEndIsRefused) {
  using Quita = std::function<void(Plataforma&)>;
  const std::vector<std::pair<const char*, Quita>> casos = {
      {"reloj", [](Plataforma& pl) { pl.reloj.reset(); }},
      {"ajustes", [](Plataforma& pl) { pl.ajustes.reset(); }},
      {"sistema", [](Plataforma& pl) { pl.sistema.reset(); }},
      {"procesos", [](Plataforma& pl) { pl.procesos.reset(); }},
      {"impresoras", [](Plataforma& pl) { pl.impresoras.reset(); }},
      {"bases_datos", [](Plataforma& pl) { pl.bases_datos = nullptr; }},
  };
  ProgramaPrueba prueba;
  for (const auto& [nombre, quita] : casos) {
    SCOPED_TRACE(nombre);
    // Built anew in each turn, because it loses one back end and is then moved into the program.
    Plataforma plataforma =
        PlataformaPrueba(prueba.carpeta(), prueba.carpeta(),
                         std::make_unique<platform::VirtualClock>(prueba.p().Reloj().Now()));
    quita(plataforma);
    try {
      Programa p(std::move(plataforma));
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      // The message has to name the back end that is absent, so the table's names are part of what
      // is checked.
      EXPECT_EQ(std::string(e.what()), std::string("Plataforma sin ") + nombre);
    }
  }
}

TEST(ProgramaTest, TerminarClosesNewestFirstEvenPastAFailureAndReportsTheCode) {
  ProgramaPrueba prueba;
  std::vector<std::string> cerrados;
  prueba.p().AlTerminar([&] { cerrados.push_back("Connection1"); });
  // The middle action throws, to show that the actions still waiting are run all the same.
  prueba.p().AlTerminar([&] { throw std::runtime_error("no cierra"); });
  prueba.p().AlTerminar([&] { cerrados.push_back("Connection2"); });
  try {
    prueba.p().Terminar(4, "Sin base de datos");
    FAIL() << "Terminar returned";
  } catch (const FinPrograma& fin) {
    EXPECT_EQ(fin.codigo, 4);
    EXPECT_EQ(fin.motivo, "Sin base de datos");
  }
  EXPECT_EQ(cerrados, (std::vector<std::string>{"Connection2", "Connection1"}));
  // The reason is also left as the last log message, where it outlasts the exception.
  EXPECT_EQ(prueba.p().Nucleo().UltimoMensajeLog, "Sin base de datos");
}

// Where the parts write, in the order they go, what they saw on their way.
std::vector<std::string>* g_fin = nullptr;

struct Posterior;

// Its destructor is defined further down, after Posterior, because it asks the program for that
// type.
struct Anterior {
  explicit Anterior(Programa& p) : p_(p) {}
  ~Anterior();
  Programa& p_;
  int usos = 0;
};

// Registered after Anterior: it goes first, and may still use Anterior.
struct Posterior {
  explicit Posterior(Programa& p) : p_(p) {}
  ~Posterior() {
    // Anterior was registered earlier and so is still alive here. The test sets usos to 1 and this
    // makes it 2, the number Anterior later reports.
    ++p_.Parte<Anterior>().usos;
    try {
      // Registering during the teardown must throw; a part added now would have no place in the
      // reverse order.
      p_.Registra<ContadorParte>();
    } catch (const std::logic_error&) {
      g_fin->push_back("Posterior: nada nuevo al final");
    }
  }
  Programa& p_;
};

// Posterior is gone by then, and no longer found; nor is Anterior itself.
Anterior::~Anterior() {
  g_fin->push_back("Anterior con " + std::to_string(usos) + " usos");
  // A part stops being found before its own destructor runs, so both answers are no.
  for (bool registrada : {p_.Registrada<Posterior>(), p_.Registrada<Anterior>()}) {
    g_fin->push_back(registrada ? "registrada" : "ya no");
  }
  try {
    p_.Parte<Posterior>();
  } catch (const ParteNoRegistrada&) {
    g_fin->push_back("Posterior ya no se encuentra");
  }
}

TEST(ProgramaTest, PartsGoInTheReverseOfTheirRegistrationAndNoneIsMadeMeanwhile) {
  std::vector<std::string> fin;
  // The destructors write through this pointer, so it is set before the program exists and cleared
  // after the inner block has destroyed it.
  g_fin = &fin;
  {
    ProgramaPrueba prueba;
    prueba.p().Registra<Anterior>().usos = 1;
    prueba.p().Registra<Posterior>();
  }
  g_fin = nullptr;
  EXPECT_EQ(fin, (std::vector<std::string>{"Posterior: nada nuevo al final", "Anterior con 2 usos",
                                           "ya no", "ya no", "Posterior ya no se encuentra"}));
}

}  // namespace
