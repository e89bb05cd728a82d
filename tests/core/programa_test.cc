#include "core/programa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"

namespace {

struct ContadorParte {
  explicit ContadorParte(Programa&) {}
  int valor = 0;
};

TEST(ProgramaTest, PartIsCreatedOnceAndBelongsToItsProgram) {
  ProgramaPrueba uno, otro;
  uno.p().Parte<ContadorParte>().valor = 7;
  EXPECT_EQ(uno.p().Parte<ContadorParte>().valor, 7);
  EXPECT_EQ(otro.p().Parte<ContadorParte>().valor, 0);
}

TEST(ProgramaTest, TerminarClosesNewestFirstEvenPastAFailureAndReportsTheCode) {
  ProgramaPrueba prueba;
  std::vector<std::string> cerrados;
  prueba.p().AlTerminar([&] { cerrados.push_back("Connection1"); });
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
  EXPECT_EQ(prueba.p().Nucleo().UltimoMensajeLog, "Sin base de datos");
}

}  // namespace

namespace {

struct Registro {
  explicit Registro(Programa&) {}
  int usos = 0;
};

// Created before Registro is touched, so it is destroyed after it, and its
// destructor reaches Registro again.
struct UsaRegistroAlFinal {
  explicit UsaRegistroAlFinal(Programa& p) : p_(p) {}
  ~UsaRegistroAlFinal() { ++p_.Parte<Registro>().usos; }
  Programa& p_;
};

TEST(ProgramaTest, PartDestructorMayReachAPartAlreadyGone) {
  auto prueba = std::make_unique<ProgramaPrueba>();
  prueba->p().Parte<UsaRegistroAlFinal>();
  prueba->p().Parte<Registro>().usos = 1;
  prueba.reset();  // must end, without touching freed memory
  SUCCEED();
}

}  // namespace
