#include "tables/sesion_caja.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "core/clave.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/usuarios.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_mesas.h"
#include "platform/database.h"
#include "startup/apagar.h"
#include "tables/caja_prueba.h"
#include "tables/dinero_inicio.h"
#include "tables/eleccion_operador_prueba.h"
#include "tables/teclas_mesa.h"

namespace {

const char kPrompt[] =
    "Sesión cerrada en Terraza\r Fecha de ultimo Cierre 14/12/2026\r Clave para abrirla";
const char kAdministrador[] =
    "Introduzca clave de Administrador o usuario Avanzado para salir a Windows";
const char kApagado[] =
    "El equipo se va a apagar. Ha superado en número maximo de intentos para apertura de sesión";
const char kSinClave[] =
    "No hay clave de apertura de sesión. El administrador debe definir la clave SESION para "
    "abrir la sesión de caja.";

std::string Erronea(int quedan) {
  return "Clave erronea para abrir la sesión. Le quedan " + std::to_string(quedan) + " intentos.";
}

// Till 7 at the sales screen, with the reopening key 2580, an operator 1111
// and an administrator 2222. The person at the keypad types the codes of
// the list in turn and gives the keypad up (closes it) when none is left;
// an empty code stands for giving it up; the amount keypad answers 50 and the shutdown form closes
// at once.
class Sesion {
 public:
  Sesion() {
    platform::Recordset usuarios({"Usuario", "Grupo"},
                                 {{"1111", "OPERADORES"}, {"2222", "ADMINISTRADORES"}});
    CargaUsuarios(p(), usuarios);
    caja_.Clave("2580");
    AnotaEleccionOperador(p(), [this] { llamadas.push_back("CmdOperador"); });
    GuionDialogo(p(), kTecladoImporte, [this] { p().Nucleo().ValorIntroducido = "50"; });
    auto& user = p().Pantalla().user();
    user.Whenever("FrmClave", [this](platform::Form& f) {
      auto& c = static_cast<FrmClave&>(f);
      prompts.push_back(c.LblTitulo.Caption());
      if (alMostrar) alMostrar();
      // The codes are typed on the keypad while it stays (it refuses a
      // wrong one and asks again), each after the wait wrong codes impose;
      // an empty code, or none left: the keypad is given up.
      while (c.HasWindow()) {
        if (codigos.empty() || codigos.front().empty()) {
          if (!codigos.empty()) codigos.pop_front();
          c.Unload();
          return;
        }
        p().Reloj().Sleep(std::max(EsperaClave(p(), "SESION"), EsperaClave(p(), kClavesUsuarios)));
        for (char d : codigos.front()) c.Numeros[static_cast<int16_t>(d - '0')].Click();
        codigos.pop_front();
        c.Aceptarr[0].Click();
      }
    });
    user.Whenever("FrmApagar", [this](platform::Form& f) {
      no_copia = static_cast<FrmApagar&>(f).NoCopia;
      valor_al_apagar = p().Nucleo().ValorIntroducido;
      f.Unload();
    });
  }

  Programa& p() { return caja_.p(); }
  CajaPrueba& caja() { return caja_; }
  std::vector<std::string> Mensajes() { return caja_.m().Mensajes(); }
  bool VentanaCargada() {
    return p().Parte<VentanaPrincipal>().Existe() &&
           p().Parte<VentanaPrincipal>().Frm().HasWindow();
  }
  // Runs the check; true when it ended the program.
  template <class F>
  bool Termina(F&& comprobacion) {
    try {
      comprobacion(p());
    } catch (const FinPrograma&) {
      return true;
    }
    return false;
  }

  std::deque<std::string> codigos;
  std::vector<std::string> prompts;
  std::vector<std::string> llamadas;
  std::function<void()> alMostrar;
  std::optional<bool> no_copia;
  std::string valor_al_apagar = "-";

 private:
  CajaPrueba caja_;
};

TEST(SesionCajaTest, AnOpenSessionIsLeftAloneByBothChecks) {
  for (auto* comprobacion : {&CalculaEstadoSesion, &CalculaestadoSesionSalir}) {
    Sesion t;
    t.caja().Sesion(true);
    comprobacion(t.p());
    EXPECT_TRUE(t.prompts.empty());
    EXPECT_TRUE(t.Mensajes().empty());
    EXPECT_EQ(t.caja().Fila(), "1|14/12/2026 08:00:00|1357");
  }
}

TEST(SesionCajaTest, TheFirstCheckCreatesTheMissingRowOpen) {
  Sesion t;
  CalculaEstadoSesion(t.p());
  EXPECT_EQ(t.caja().Fila(), "1|15/12/2026 10:30:00|0000");
  platform::Recordset rs =
      t.caja().m().Consulta("SELECT FechaCierre FROM EstadoSesion WHERE Ncaja = 7");
  EXPECT_EQ(platform::FormatDate(rs["FechaCierre"].AsDateTime(), "DD/MM/YYYY"), "01/01/2003");
  EXPECT_EQ(t.Mensajes(), std::vector<std::string>{"Sesión abierta por primera Vez"});
  EXPECT_TRUE(t.prompts.empty());
}

TEST(SesionCajaTest, TheRightKeyOpensTheSessionRecordsTheOpeningCashAndIdentifiesTheOperator) {
  struct Caso {
    const char* nombre;
    bool inicio_grabado;
    void (*comprobacion)(Programa&);
    std::vector<std::string> llamadas;
    // The closing date as the prompt shows it.
    std::string cierre = "14/12/2026";
  };
  const Caso casos[] = {
      {"leaving", false, &CalculaestadoSesionSalir, {"CmdOperador"}},
      {"leaving, the day has its opening cash", true, &CalculaestadoSesionSalir, {"CmdOperador"}},
      {"the other check", false, &CalculaEstadoSesion, {}, "14/12/2026 23:00:00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sesion t;
    t.caja().Sesion(false);
    if (c.inicio_grabado) t.caja().InicioYaGrabado();
    t.codigos = {"2580"};
    c.comprobacion(t.p());
    EXPECT_EQ(t.prompts, std::vector<std::string>{"Sesión cerrada en Terraza\r Fecha de ultimo "
                                                  "Cierre " +
                                                  c.cierre + "\r Clave para abrirla"});
    EXPECT_EQ(t.caja().Fila(), "1|15/12/2026 10:30:00|0000");
    EXPECT_EQ(t.llamadas, c.llamadas);
    const std::vector<std::string> movimientos = t.caja().Movimientos();
    // One movement: the one the day had, or the new one.
    ASSERT_EQ(movimientos.size(), 1u);
    EXPECT_EQ(movimientos[0], c.inicio_grabado
                                  ? "0|INICIACAJA|7|20|1|15/12/2026|08:00:00|Inicio Caja "
                                  : "0|INICIACAJA|7|50|1|15/12/2026|10:30:00|Inicio Caja ");
    EXPECT_EQ(LeerTodo(t.caja().Puerto()).empty(), c.inicio_grabado);
    EXPECT_TRUE(t.Mensajes().empty());
    EXPECT_TRUE(t.VentanaCargada());
  }
}

TEST(SesionCajaTest, TheOperatorChangeWithParkingTakesOverTheOperatorKey) {
  Sesion t;
  t.caja().Sesion(false);
  t.p().Parte<PuertoAparcados>().CambiaOperadorAparcando.ReemplazaEnPrueba([&t] {
    t.llamadas.push_back("CambiaOperadorAparcando");
    return true;
  });
  t.codigos = {"2580"};
  CalculaestadoSesionSalir(t.p());
  EXPECT_EQ(t.llamadas, std::vector<std::string>{"CambiaOperadorAparcando"});
}

TEST(SesionCajaTest, WrongKeysCountDownAndTheEighthShutsTheComputerDown) {
  Sesion t;
  t.caja().Sesion(false);
  t.codigos.assign(8, "1111");
  EXPECT_TRUE(t.Termina(CalculaestadoSesionSalir));
  std::vector<std::string> esperados;
  for (int quedan = 6; quedan >= 0; --quedan) esperados.push_back(Erronea(quedan));
  esperados.push_back(kApagado);
  EXPECT_EQ(t.Mensajes(), esperados);
  EXPECT_EQ(t.prompts.size(), 8u);
  // Each keypad asked again says the key before was wrong, and from the
  // third wrong key in a row the wait it imposes.
  ASSERT_GE(t.prompts.size(), 4u);
  EXPECT_EQ(t.prompts[0].rfind("Sesión cerrada en ", 0), 0u);
  EXPECT_EQ(t.prompts[1], "Clave erronea");
  EXPECT_EQ(t.prompts[3], "Clave erronea. Espere 1 s: demasiadas claves erroneas");
  EXPECT_EQ(t.no_copia, std::optional<bool>(false));
  EXPECT_EQ(t.valor_al_apagar, "");
  EXPECT_EQ(t.caja().Fila(), "0|14/12/2026 08:00:00|1357");
  EXPECT_TRUE(t.caja().Movimientos().empty());
}

TEST(SesionCajaTest, AWrongKeyThenTheRightOneOpensTheSession) {
  Sesion t;
  t.caja().Sesion(false);
  t.codigos = {"1111", "2580"};
  CalculaestadoSesionSalir(t.p());
  EXPECT_EQ(t.Mensajes(), std::vector<std::string>{Erronea(6)});
  EXPECT_EQ(t.caja().Fila(), "1|15/12/2026 10:30:00|0000");
}

TEST(SesionCajaTest, AGivenUpKeypadLeadsToTheAdministratorWhoseCodeClosesTheSalesScreen) {
  Sesion t;
  t.caja().Sesion(false);
  // A stale answer of an earlier dialog: the right key, accepted.
  t.p().Nucleo().ValorIntroducido = "2580";
  t.p().Nucleo().Cancelado = false;
  // Given up, an operator's code, given up (back to the session's key),
  // given up there, and the administrator's code.
  t.codigos = {"", "1111", "", "", "2222"};
  CalculaestadoSesionSalir(t.p());
  // The administrator's keypad asked again says the operator's code was
  // wrong.
  EXPECT_EQ(t.prompts, (std::vector<std::string>{kPrompt, kAdministrador, "Clave erronea", kPrompt,
                                                 kAdministrador}));
  EXPECT_EQ(t.caja().Fila(), "0|14/12/2026 08:00:00|1357");
  EXPECT_FALSE(t.VentanaCargada());
  EXPECT_TRUE(t.llamadas.empty());
  EXPECT_EQ(t.p().Nucleo().ValorIntroducido, "");
}

TEST(SesionCajaTest, WithoutAReopeningKeyNoKeyOpensTheSession) {
  struct Caso {
    const char* nombre;
    const char* clave;  // nullptr: no row
    void (*comprobacion)(Programa&);
    std::deque<std::string> codigos;
    std::vector<std::string> mensajes;
    bool ventana_cargada;
  };
  const Caso casos[] = {
      {"no row, leaving",
       nullptr,
       &CalculaestadoSesionSalir,
       {"1234", "", "2222"},
       {kSinClave},
       false},
      {"blank key, leaving",
       "  ",
       &CalculaestadoSesionSalir,
       {"1234", "", "2222"},
       {kSinClave},
       false},
      {"no row, the other check", nullptr, &CalculaEstadoSesion, {"1234"}, {kSinClave}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sesion t;
    t.caja().m().Sql("DELETE FROM Claves WHERE Codigo = 'SESION'");
    if (c.clave) t.caja().Clave(c.clave);
    t.caja().Sesion(false);
    t.codigos = c.codigos;
    c.comprobacion(t.p());
    EXPECT_EQ(t.Mensajes(), c.mensajes);
    EXPECT_EQ(t.caja().Fila(), "0|14/12/2026 08:00:00|1357");
    EXPECT_EQ(t.VentanaCargada(), c.ventana_cargada);
    EXPECT_EQ(t.p().Nucleo().ValorIntroducido, "");
  }
}

TEST(SesionCajaTest, TheOtherCheckStopsWhenAnotherStationOpenedTheSession) {
  Sesion t;
  t.caja().Sesion(false);
  t.codigos = {"1111", "1111"};
  t.alMostrar = [&t] { t.caja().m().Sql("UPDATE EstadoSesion SET Estado = 1"); };
  CalculaEstadoSesion(t.p());
  EXPECT_EQ(t.prompts.size(), 1u);
  EXPECT_EQ(t.Mensajes(), std::vector<std::string>{Erronea(6)});
  EXPECT_TRUE(t.caja().Movimientos().empty());
}

TEST(SesionCajaTest, ACancelledKeypadIsAWrongKeyForTheOtherCheck) {
  Sesion t;
  t.caja().Sesion(false);
  t.alMostrar = [&t] {
    if (t.prompts.size() == 2) t.codigos = {"2580"};
  };
  CalculaEstadoSesion(t.p());
  EXPECT_EQ(t.Mensajes(), std::vector<std::string>{Erronea(6)});
  EXPECT_EQ(t.caja().Fila(), "1|15/12/2026 10:30:00|0000");
}

TEST(SesionCajaTest, TheLeavingCheckTakesATillWithoutItsRowAsClosed) {
  Sesion t;
  t.codigos = {"", "2222"};
  CalculaestadoSesionSalir(t.p());
  EXPECT_EQ(t.prompts.size(), 2u);
  EXPECT_EQ(t.prompts[0].rfind("Sesión cerrada en Terraza\r Fecha de ultimo Cierre \r", 0), 0u);
  EXPECT_EQ(t.caja().Fila(), "-");
  EXPECT_FALSE(t.VentanaCargada());
}

TEST(SesionCajaTest, TheLeavingCheckIsTheClosingKeysSlot) {
  Sesion t;
  t.caja().Sesion(false);
  t.codigos = {"2580"};
  t.p().Parte<PuertoMesas>().CalculaestadoSesionSalir();
  EXPECT_EQ(t.caja().Fila(), "1|15/12/2026 10:30:00|0000");
}

// The closing key between two cycles of the print station, which leave the
// main connection released: the check reads the session as it is stored,
// however often the closing form is left.
TEST(SesionCajaTest, TheClosingKeyBetweenTwoStationCyclesReadsTheSessionAsStored) {
  struct Caso {
    const char* nombre;
    bool abierta;
    // The prompts each press shows.
    std::vector<std::vector<std::string>> prompts;
  };
  const Caso casos[] = {
      {"open", true, {{}, {}, {}}},
      {"closed, the right key", false, {{kPrompt}, {}, {}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sesion t;
    t.caja().Sesion(c.abierta);
    int cierres = 0;
    GuionDialogo(t.p(), kCierreCaja, [&cierres] { ++cierres; });
    FrmVentasTactilSuper& frm = t.p().Parte<VentanaPrincipal>().Frm();
    for (size_t vez = 0; vez < c.prompts.size(); ++vez) {
      SCOPED_TRACE(vez);
      t.caja().m().ComoLaDejaLaEstacion();
      t.prompts.clear();
      // The right key first; should the check take the session for closed
      // and refuse it, the way out to Windows ends the test.
      t.codigos = {"2580", "", "2222"};
      frm.CmdCierre.Click.Raise();
      ASSERT_EQ(t.prompts, c.prompts[vez]);
      ASSERT_TRUE(t.VentanaCargada());
      EXPECT_EQ(cierres, static_cast<int>(vez) + 1);
    }
    EXPECT_EQ(t.caja().Fila(),
              c.abierta ? "1|14/12/2026 08:00:00|1357" : "1|15/12/2026 10:30:00|0000");
    EXPECT_TRUE(t.Mensajes().empty());
    EXPECT_EQ(t.caja().m().Log(), std::vector<std::string>{});
  }
}

// The system's stop while a keypad of either check waits: the keypad is
// given up for it, and the check ends as it is, with nothing counted,
// opened or closed.
TEST(SesionCajaTest, TheProgramsEndWhileAKeypadWaitsEndsEitherCheckAsItIs) {
  const struct {
    const char* nombre;
    void (*comprobacion)(Programa&);
    std::deque<std::string> codigos;
    size_t al_pedir;
  } casos[] = {
      {"first check", &CalculaEstadoSesion, {}, 1},
      {"leaving check, the session's key", &CalculaestadoSesionSalir, {}, 1},
      {"leaving check, the administrator's code", &CalculaestadoSesionSalir, {""}, 2},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Sesion t;
    t.caja().Sesion(false);
    t.codigos = caso.codigos;
    const size_t al_pedir = caso.al_pedir;
    t.alMostrar = [&t, al_pedir] {
      if (t.prompts.size() == al_pedir) t.p().Pantalla().BeginClosing();
    };
    const bool cargada = t.VentanaCargada();
    EXPECT_FALSE(t.Termina(caso.comprobacion));
    EXPECT_EQ(t.prompts.size(), al_pedir);
    EXPECT_EQ(t.Mensajes(), std::vector<std::string>{});
    EXPECT_EQ(t.caja().Fila(), "0|14/12/2026 08:00:00|1357");
    EXPECT_EQ(t.VentanaCargada(), cargada);
    EXPECT_TRUE(t.llamadas.empty());
  }
}

}  // namespace
