/*
 * Plays the user at the exit dialog and checks shutting down, cancelling, locking the computer and
 * the closing of empty tables. MuestraSalir opens the dialog, and handlers registered beforehand
 * on the screen's user press the keys. Questions and keypads that follow are answered from queues
 * the test fills first, and what they showed is kept for checks after the call. MuestraSalir
 * returns false when the program is to end and true when it goes on, after a cancel or a finished
 * lock. The table tests run on both database layouts and only ever shut down.
 */
#include "startup/salir.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/lineas_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/clave.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/visor.h"
#include "data/usuarios.h"
#include "masterdata/maestros_prueba.h"
#include "platform/forms.h"
#include "platform/pseudo_terminal.h"

namespace {

// Forty characters, the same length as kBloqueado, so the lock's whole output to the display is
// three blocks of forty.
const std::string kBlancos(40, ' ');
constexpr char kBloqueado[] = "     bloqueado             Equipo       ";
constexpr char kPideDesbloqueo[] =
    "Introduzca la clave de Administrador o usuario Avanzado para desbloquear el equipo";

// A question the user was asked, with the warning look or not.
struct Pregunta {
  std::string texto;
  // Read from whether Label1 of the message form is visible.
  bool importante;
  // Lets whole lists of questions be compared with EXPECT_EQ.
  bool operator==(const Pregunta&) const = default;
};

// The user at the exit dialog: presses one of its keys, answers the
// questions from a list (no once the list is spent) and types the codes of
// a list at the keypad.
class UsuarioSalida {
 public:
  // The handlers keep a pointer to this object and serve every later question and keypad, so it
  // must stay in place for as long as dialogs can open.
  explicit UsuarioSalida(Programa& p) : p_(p) {
    auto& user = p.Pantalla().user();
    user.Whenever("FrmMensaje", [this](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      preguntas.push_back({m.LblMensaje.Caption(), m.Label1.Visible()});
      const bool si = !respuestas.empty() && respuestas.front();
      // The answer is taken off before the click, so a question set off by that click gets the
      // next one.
      if (!respuestas.empty()) respuestas.pop_front();
      (si ? m.Command1 : m.Command2).Click();
    });
    user.Whenever("FrmClave", [this](platform::Form& f) {
      auto& c = static_cast<FrmClave&>(f);
      titulos_clave.push_back(c.LblTitulo.Caption());
      // The lock asks until a valid code comes, so an empty list is reported as a failure and the
      // program is ended instead of being asked again.
      if (codigos.empty()) {
        ADD_FAILURE() << "no code left to type";
        p_.Terminar(1, "");
      }
      // Each character picks the key of its own value, '9' giving index 9, so the codes may hold
      // digits only.
      for (char d : codigos.front()) c.Numeros[static_cast<int16_t>(d - '0')].Click();
      codigos.pop_front();
      c.Aceptarr[0].Click();
    });
  }

  // Shows the dialog, presses the keys in order while it is open, and
  // returns what MuestraSalir returned.
  bool Pulsa(std::vector<int> teclas) {
    p_.Pantalla().user().When("FrmSalir", [this, teclas](platform::Form& f) {
      auto& s = static_cast<FrmSalir&>(f);
      for (int tecla : teclas) {
        // A key that closes the dialog makes the remaining ones pointless, and they are not
        // pressed on a closed form.
        if (!s.HasWindow()) break;
        abierto_tras.push_back(true);
        (tecla == 1 ? s.Command1 : tecla == 2 ? s.Command2 : s.Command3).Click();
      }
      // Must be noted before the next line, which closes a dialog still open by cancelling it so
      // that MuestraSalir can return.
      abierto_al_final = s.HasWindow();
      if (s.HasWindow()) s.Command3.Click();
    });
    return MuestraSalir(p_);
  }

  // Used from the front, one for each question; a test fills it before calling Pulsa.
  std::deque<bool> respuestas;
  std::deque<std::string> codigos;
  std::vector<Pregunta> preguntas;
  std::vector<std::string> titulos_clave;
  std::vector<bool> abierto_tras;
  bool abierto_al_final = false;

 private:
  Programa& p_;
};

class SalirTest : public ::testing::Test {
 protected:
  // One user for each group. The administrator has two codes in one field, separated by a comma,
  // and either of them must unlock.
  SalirTest() {
    platform::Recordset usuarios(
        {"Usuario", "Grupo"},
        {{"1111", "OPERADORES"}, {"2222,9999", "ADMINISTRADORES"}, {"3333", "AVANZADOS"}});
    CargaUsuarios(p(), usuarios);
  }
  Programa& p() { return base_.p(); }
  // Has no value until something stores the setting, which lets a test tell an exit that never
  // signalled the scale from one that did.
  std::optional<std::string> MuereBalanza() {
    return p().Ajustes().Get("ZupRestaurantes", "ValoresDefecto", "MUERE_BALANZA");
  }
  AjustesDispositivosGlobales& cajon() { return p().Parte<AjustesDispositivosGlobales>(); }
  std::string CarpetaCajon() { return base_.prueba().carpeta() + "/unidades/c/cash"; }

  BaseMaestros base_;
  // Declared after base_ because it is built from that program and registers its handlers there.
  UsuarioSalida usuario_{p()};
};

TEST_F(SalirTest, CancelarStaysInTheProgramAndTouchesNothing) {
  FrmSalir* visto = nullptr;
  std::string titulo;
  // Scripted here and not through Pulsa, because the title has to be read while the form is still
  // open.
  p().Pantalla().user().When("FrmSalir", [&](platform::Form& f) {
    visto = &static_cast<FrmSalir&>(f);
    titulo = visto->Label1.Caption();
    visto->Command3.Click();
  });
  p().Nucleo().Cancelado = false;
  EXPECT_TRUE(MuestraSalir(p()));
  EXPECT_EQ(titulo, "Salir de la aplicación");
  EXPECT_FALSE(MuereBalanza().has_value());
  EXPECT_TRUE(base_.Log().empty()) << "no port was released";
  EXPECT_TRUE(usuario_.preguntas.empty());
}

TEST_F(SalirTest, ApagarSignalsTheScaleClosesTheMusicAndLeaves) {
  platform::Form musica(p().Pantalla(), "FrmMusica");
  musica.Show();
  // Starts as true so that the check below shows the shutdown resetting it.
  p().Nucleo().Cancelado = true;
  EXPECT_FALSE(usuario_.Pulsa({1}));
  EXPECT_FALSE(p().Nucleo().Cancelado);
  EXPECT_EQ(MuereBalanza(), "SI");
  EXPECT_FALSE(musica.HasWindow());
  EXPECT_TRUE(usuario_.preguntas.empty()) << "no drawer in use";
  // The per-computer store is not open here: the port release is logged.
  ASSERT_EQ(base_.Log().size(), 1u);
  EXPECT_EQ(base_.Log()[0].rfind("BorraPuertosVirtuales ", 0), 0u);
}

// The question needs an active drawer, a type whose number is above 1 and this computer as its
// server. "01" counts as 1, so it asks nothing. A yes leaves the stop request of that model; a no
// leaves no file, and the exit goes on either way.
TEST_F(SalirTest, TheDrawerQuestionOnlyWhenThisComputerDrivesARecycler) {
  struct Caso {
    bool activo;
    const char* tipo;
    bool servidor;
    bool respuesta;
    bool pregunta;
    const char* peticion;  // "" for none
  } casos[] = {
      {true, "2", true, true, true, "X151226_103000.txt"},
      {true, "3", true, true, true, "X_muerete.txt"},
      {true, "2", true, false, true, ""},
      {false, "2", true, true, false, ""},
      {true, "1", true, true, false, ""},
      {true, "01", true, true, false, ""},
      {true, "2", false, true, false, ""},
      // Not a number: the step is skipped and the exit goes on.
      {true, "x", true, true, false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + (c.activo ? " activo" : "") +
                 (c.servidor ? " servidor" : ""));
    // Clears the request of the round before, which would otherwise be counted in this one.
    std::filesystem::remove_all(CarpetaCajon());
    usuario_.preguntas.clear();
    // Replaces the whole list, since a round without a question leaves its answer unused.
    usuario_.respuestas = {c.respuesta};
    cajon().CajonAutomaticoActivo = c.activo;
    cajon().CajonTipo = c.tipo;
    p().Parte<AjustesDispositivos>().CajonServidor = c.servidor;
    EXPECT_FALSE(usuario_.Pulsa({1}));
    if (c.pregunta) {
      EXPECT_EQ(usuario_.preguntas,
                (std::vector<Pregunta>{{"¿Desea cortar la comunicación con el cajon?", true}}));
    } else {
      EXPECT_TRUE(usuario_.preguntas.empty());
    }
    std::vector<std::string> ficheros;
    // The folder is missing when no stop request was made, and iterating over a missing folder
    // would throw.
    if (std::filesystem::exists(CarpetaCajon())) {
      for (const auto& f : std::filesystem::directory_iterator(CarpetaCajon())) {
        ficheros.push_back(f.path().filename().string());
      }
    }
    EXPECT_EQ(ficheros,
              *c.peticion ? std::vector<std::string>{c.peticion} : std::vector<std::string>{});
    EXPECT_EQ(MuereBalanza(), "SI");
  }
}

// After the no, the dialog is still open when the keys run out. Pulsa notes that and cancels,
// which is where the true comes from.
TEST_F(SalirTest, BloquearAnsweredNoLeavesTheDialogOpen) {
  usuario_.respuestas = {false};
  EXPECT_TRUE(usuario_.Pulsa({2}));
  EXPECT_TRUE(usuario_.abierto_al_final);
  EXPECT_EQ(usuario_.preguntas, (std::vector<Pregunta>{{"¿Desea bloquear el equipo?", false}}));
  EXPECT_TRUE(usuario_.titulos_clave.empty());
}

TEST_F(SalirTest, LockAsksUntilAnAdvancedCodeAndBlanksTheDisplay) {
  platform::PseudoTerminal pantalla_cliente;
  // Maps the port name COM6 to the pseudo terminal's device, so what is sent to the display can be
  // read back here.
  p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM6", pantalla_cliente.device());
  AjustesVisor& visor = p().Parte<AjustesVisor>();
  visor.Visor = "COM6";
  visor.VisorTipo = "0";
  visor.VisorActivo = true;
  usuario_.respuestas = {true};
  // An operator's code, a code nobody has, then an administrator's second
  // code.
  usuario_.codigos = {"1111", "5", "9999"};
  p().Nucleo().Cancelado = false;
  EXPECT_TRUE(usuario_.Pulsa({2}));
  EXPECT_FALSE(usuario_.abierto_al_final);
  // The keypad asked again opens saying the code before was wrong.
  EXPECT_EQ(usuario_.titulos_clave,
            (std::vector<std::string>{kPideDesbloqueo, "Clave erronea", "Clave erronea"}));
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "") << "the code is not kept once checked";
  // 120 characters are 40 blanks, the 40 of the locked notice and 40 blanks again: the display is
  // cleared, shows the notice while locked, and is cleared once the code is accepted.
  EXPECT_EQ(pantalla_cliente.ReadSent(120), kBlancos + kBloqueado + kBlancos);
  EXPECT_FALSE(MuereBalanza().has_value());
}

// The program ending while the lock waits for a code: the keypad is given
// up and no code is asked again; the dialog closes as a completed lock.
TEST_F(SalirTest, TheProgramsEndLetsTheLockGoWithoutACode) {
  usuario_.respuestas = {true};
  int pedidas = 0;
  // Takes the place of the standing keypad handler, which would report a failure because no code
  // is queued.
  p().Pantalla().user().When("FrmClave", [&](platform::Form&) {
    ++pedidas;
    p().Pantalla().BeginClosing();
  });
  EXPECT_TRUE(usuario_.Pulsa({2}));
  // A second keypad would mean the lock went on asking while the program was closing.
  EXPECT_EQ(pedidas, 1);
  EXPECT_FALSE(usuario_.abierto_al_final);
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
}

TEST_F(SalirTest, LockWithoutADisplayWritesToNoPort) {
  AjustesVisor& visor = p().Parte<AjustesVisor>();
  visor.Visor = "c:\\visor.txt";
  // The folder is made so that the missing file below cannot be put down to a missing folder.
  std::filesystem::create_directories(base_.prueba().carpeta() + "/unidades/c");
  usuario_.respuestas = {true};
  // The code of an advanced user, who may unlock just as an administrator may.
  usuario_.codigos = {"3333"};
  EXPECT_TRUE(usuario_.Pulsa({2}));
  EXPECT_FALSE(std::filesystem::exists(base_.prueba().carpeta() + "/unidades/c/visor.txt"));
}

// The closing of the empty open tables, on both layouts of the main
// database.
class CierraMesasVaciasTest : public PruebaDosDialectos {
 protected:
  // Tables 12 and 15 are open and 20 is closed; all three have operator 7 and prepayment on. Only
  // 12 gets a line, which leaves 15 as the one table a shutdown should close.
  CierraMesasVaciasTest() {
    inst_.Sql("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('001', 'Sala')");
    for (int mesa : {12, 15, 20}) {
      inst_.Sql(
          "INSERT INTO DefMesas (nMesa, Descripcion, Lugar, MesaAbierta, Operador, Prepago) "
          "VALUES (?, ?, '001', ?, '7', ?)",
          {platform::Variant(int64_t{mesa}), platform::Variant("Mesa " + std::to_string(mesa)),
           platform::Variant(mesa != 20), platform::Variant(true)});
    }
    inst_.Inserta(InstalacionLineas::LineaEjemplo("12"));
    // Drops the statements recorded so far, so that Actualizaciones sees only what the shutdown
    // runs.
    inst_.Olvida();
  }

  void Apagar() {
    p().Pantalla().user().When(
        "FrmSalir", [](platform::Form& f) { static_cast<FrmSalir&>(f).Command1.Click(); });
    EXPECT_FALSE(MuestraSalir(p()));
  }

  // MesaAbierta, Operador, Fecha (day/month/year), Hora and Prepago of the
  // table's row.
  std::vector<std::string> Mesa(int mesa) {
    platform::Recordset rs = inst_.Sql(
        "SELECT MesaAbierta, Operador, Fecha, Hora, Prepago FROM DefMesas WHERE nMesa = ?",
        {platform::Variant(int64_t{mesa})});
    auto texto = [](const platform::Variant& v) { return v.IsNull() ? "Null" : v.AsText(); };
    auto flag = [](const platform::Variant& v) {
      return v.IsNull() ? std::string("Null") : v.AsBool() ? "on" : "off";
    };
    // Numbers are not padded, so midnight on the first of January 2001 reads "1/1/2001 0:0".
    auto fecha = [](const platform::Variant& v) {
      if (v.IsNull()) return std::string("Null");
      platform::DateTime d = v.AsDateTime();
      return std::to_string(d.Day()) + "/" + std::to_string(d.Month()) + "/" +
             std::to_string(d.Year()) + " " + std::to_string(d.Hour()) + ":" +
             std::to_string(d.Minute());
    };
    // The time is what follows the space, "0:0" in "1/1/2001 0:0". A Null has no space: find gives
    // npos, adding 1 wraps to 0, and the whole "Null" is kept.
    return {flag(rs["MesaAbierta"]), texto(rs["Operador"]), fecha(rs["Fecha"]),
            fecha(rs["Hora"]).substr(fecha(rs["Hora"]).find(' ') + 1), flag(rs["Prepago"])};
  }

  std::vector<std::string> Actualizaciones() {
    std::vector<std::string> hechas;
    for (const auto& s : inst_.Sentencias()) {
      // Matches only at the start of the statement and in capitals.
      if (s.sql.rfind("UPDATE", 0) == 0) hechas.push_back(s.sql);
    }
    return hechas;
  }
};

TEST_P(CierraMesasVaciasTest, AnOpenTableWithoutLinesIsClosedAndItsOpeningCleared) {
  Apagar();
  EXPECT_EQ(Mesa(15), (std::vector<std::string>{"off", "0", "1/1/2001 0:0", "0:0", "off"}));
  EXPECT_EQ(Mesa(12)[0], "on") << "a table with a line stays open";
  EXPECT_EQ(Mesa(12)[1], "7");
  // The single update is that of table 15: 12 holds a line and 20 was closed already.
  EXPECT_EQ(Actualizaciones().size(), 1u) << "a closed table is not touched";
}

TEST_P(CierraMesasVaciasTest, WithoutOpenTablesNothingIsWritten) {
  inst_.Sql("UPDATE DefMesas SET MesaAbierta = ?", {platform::Variant(false)});
  // The update just above would itself be counted as a write, so the record is emptied once more.
  inst_.Olvida();
  Apagar();
  EXPECT_TRUE(Actualizaciones().empty());
}

TEST_P(CierraMesasVaciasTest, ATableWhoseLinesCannotBeReadStaysOpen) {
  // Every read but the list of open tables fails.
  inst_.FallaSi([](const std::string& sql) {
    return EsConsulta(sql) && sql.find("LugaresServicios") == std::string::npos;
  });
  Apagar();
  EXPECT_EQ(Mesa(15)[0], "on");
  EXPECT_TRUE(Actualizaciones().empty());
  EXPECT_FALSE(p().Nucleo().Cancelado) << "the exit goes on";
}

TEST_P(CierraMesasVaciasTest, ALineArrivingBetweenTheReadAndTheFreeKeepsTheTableOpen) {
  // Another terminal rings a line on table 15 once the shutdown has read
  // it empty, right before it frees it.
  bool llegada = false;
  // The hook serves only to step in between two statements: it returns false each time, so nothing
  // fails. The flag is set before the insert, so the line is added once.
  inst_.FallaSi([&](const std::string& sql) {
    if (!llegada && sql.rfind("UPDATE DefMesas", 0) == 0) {
      llegada = true;
      inst_.Inserta(InstalacionLineas::LineaEjemplo("15"));
    }
    return false;
  });
  Apagar();
  ASSERT_TRUE(llegada);
  EXPECT_EQ(inst_.CuentaLineas("15"), 1);
  const std::vector<std::string> mesa = Mesa(15);
  // The read had found the table empty, so the freeing statement has to look for lines itself.
  // Operator and prepayment must also survive, or the table would stay open with its opening lost.
  EXPECT_EQ(mesa[0], "on") << "a table holding a line is never stored free";
  EXPECT_EQ(mesa[1], "7");
  EXPECT_EQ(mesa[4], "on");
}

// Runs every test above once for each layout; the cast fixes which signature of NombreDialecto
// names the runs.
INSTANTIATE_TEST_SUITE_P(
    Dialectos, CierraMesasVaciasTest, testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
    static_cast<std::string (*)(const testing::TestParamInfo<Dialecto>&)>(NombreDialecto));

}  // namespace
