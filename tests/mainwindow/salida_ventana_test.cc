// The exit key: the tablet road, the exit dialog, the shutdown with and
// without the automatic blind Z, the road to Windows behind a code, and the
// close-all step.

#include "mainwindow/salida_ventana.h"
#include "core/ranura.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/teclas_ventana.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/clave.h"
#include "core/conexiones_programa.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "mainwindow/bandeja_ventana.h"
#include "mainwindow/procesos_companeros.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/puerto_dialogos.h"
#include "mainwindow/red_camaras_prueba.h"
#include "masterdata/maestros_prueba.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/process_recording.h"
#include "platform/pseudo_terminal.h"
#include "startup/apagar.h"
#include "startup/salir.h"
#include "startup/servicios_apagado.h"
#include "station/estacion_prueba.h"

namespace {

// The exit dialog's keys.
enum class TeclaSalir { kApagar, kCancelar };

// A till at the sales screen with its main window shown, two users (1111
// an operator, 2222 an administrator), Connection1, 2, 4, 5 and 6 open and 3
// closed, each close noted, the later subsystems' services noting their
// calls, and a person who answers the questions and types the codes of
// the lists and lets the end-of-day and log-off windows close at once.
class Caja {
 public:
  Caja() {
    // The users come from a record set made in memory, so no user table needs filling. The group
    // name is what sets 2222 apart from 1111 at the keypad.
    platform::Recordset usuarios({"Usuario", "Grupo"},
                                 {{"1111", "OPERADORES"}, {"2222", "ADMINISTRADORES"}});
    CargaUsuarios(p(), usuarios);
    auto& conexiones = p().Parte<ConexionesPrograma>().Conexion;
    for (int i = 1; i <= 6; ++i) {
      abiertas[i] = i != 3;
      // The first function reports the state, 1 for open and 0 for closed, and the second closes.
      // Closing flips the flag as well as noting the number, so a later look at the state sees the
      // connection closed.
      conexiones[i] = {[this, i] { return abiertas[i] ? 1 : 0; },
                       [this, i] {
                         abiertas[i] = false;
                         cerradas.push_back(i);
                       }};
    }
    PuertoMesas& mesas = p().Parte<PuertoMesas>();
    for (auto [ranura, nombre] : std::vector<std::pair<Ranura<void()>*, const char*>>{
             {&mesas.CmdOperador, "CmdOperador"},
             {&mesas.CalculaestadoSesionSalir, "CalculaestadoSesionSalir"}}) {
      // The name is captured through an initialiser, which gives the closure its own string and
      // also avoids capturing a structured binding directly, which C++17 does not allow.
      ranura->ReemplazaEnPrueba(
          [this, nombre = std::string(nombre)] { servicios.push_back(nombre); });
    }
    p().Parte<PuertoCocina>().Autococina.ReemplazaEnPrueba(
        [this] { servicios.push_back("Autococina"); });
    p().Parte<SesionVenta>().CargaOperadorMesa("7");
    auto& user = p().Pantalla().user();
    // The caption is read before the click, while the window is still up. A question with no
    // answer left in `respuestas` gets a No, and its text is still noted, so an unexpected
    // question shows up in `preguntas`.
    user.Whenever("FrmMensaje", [this](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      preguntas.push_back(m.LblMensaje.Caption());
      const bool si = !respuestas.empty() && respuestas.front();
      if (!respuestas.empty()) respuestas.pop_front();
      (si ? m.Command1 : m.Command2).Click();
    });
    // The list spent, the keypad is closed, which cancels it.
    user.Whenever("FrmClave", [this](platform::Form& f) {
      auto& c = static_cast<FrmClave&>(f);
      titulos_clave.push_back(c.LblTitulo.Caption());
      if (codigos.empty()) {
        c.Unload();
        return;
      }
      // Codes must be made of digits, since the character minus '0' is the index of the key: "55"
      // clicks Numeros[5] twice.
      for (char d : codigos.front()) c.Numeros[static_cast<int16_t>(d - '0')].Click();
      // The code is taken off the list before the accept key is clicked, so a keypad opened again
      // from within that click would already find the next one.
      codigos.pop_front();
      c.Aceptarr[0].Click();
    });
    for (const char* ventana : {"FrmApagar", "FrmCerrandoSesion"}) {
      user.Whenever(ventana, [this](platform::Form& f) {
        cerradas_al_mostrar.push_back(cerradas);
        // The cast succeeds for FrmApagar alone; the log-off window leaves `no_copia` as it was.
        if (auto* apagar = dynamic_cast<FrmApagar*>(&f)) no_copia = apagar->NoCopia;
        f.Unload();
      });
    }
    frm().Show();
  }

  Programa& p() { return base.p(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  // The exit key, the exit dialog answered with that key.
  void Salir(TeclaSalir tecla) {
    // The answer is scripted before the key is clicked because FrmSalir is modal: by the time the
    // click returns, the dialog has already been answered.
    p().Pantalla().user().When("FrmSalir", [tecla](platform::Form& f) {
      auto& s = static_cast<FrmSalir&>(f);
      (tecla == TeclaSalir::kApagar ? s.Command1 : s.Command3).Click();
    });
    frm().Command1.Click();
  }
  // Leaves the program: true when it ended with FinPrograma.
  bool SaleDelPrograma(TeclaSalir tecla) {
    // FinPrograma travels as an exception out of the click on the exit key. Another exception is
    // not caught here, so it fails the test instead of passing for a normal exit.
    try {
      Salir(tecla);
    } catch (const FinPrograma&) {
      return true;
    }
    return false;
  }
  bool IconoEnBandeja() {
    // The icon is looked up by the handle of its own window, and a null result means it has left
    // the tray.
    const BandejaVentana& b = *frm().Handler<BandejaVentana>();
    return p().Parte<BandejaSistema>().area.Find(b.IconoBandeja.hWnd, 1) != nullptr;
  }
  std::vector<std::string> Modales() { return p().Pantalla().ModalShows(); }
  // `dia` picks the log of one day, written as day, month and year in two digits each. A test that
  // moves the clock past midnight must pass the next day, "161226".
  int VecesEnLog(const std::string& linea, const std::string& dia = "151226") {
    int n = 0;
    // The whole line has to match, and the comparison adds 0 or 1 to the count.
    for (const std::string& l : LineasLog(base.prueba().TextoLog(dia))) n += l == linea;
    return n;
  }

  EstacionPrueba base;
  // Seven places let the connection numbers 1 to 6 serve as indexes; place 0 is not used.
  bool abiertas[7] = {};
  std::vector<int> cerradas;
  std::vector<std::vector<int>> cerradas_al_mostrar;
  std::vector<std::string> servicios;
  // Answers are used up from the front, one for each question, with true for Yes.
  std::deque<bool> respuestas;
  std::deque<std::string> codigos;
  std::vector<std::string> preguntas;
  std::vector<std::string> titulos_clave;
  // It starts true so that finding it false proves that FrmApagar was shown and had its flag read.
  bool no_copia = true;
};

// The tests compare this with the whole caption, accents and marks included, so it has to change
// together with the program's wording.
const std::string kPreguntaApagar = "¿Desea Apagar el equipo?";
const std::string kClaveWindows =
    "Introduzca clave de Administrador o usuario Avanzado para salir a Windows";

// Autococina has run even though the exit was cancelled, while the session state was not
// recalculated and no connection was closed. The tray icon goes although the window stays.
TEST(SalidaVentanaTest, CancellingTheExitDialogKeepsTheScreenButTakesTheTrayIcon) {
  Caja c;
  ASSERT_TRUE(c.IconoEnBandeja());
  c.Salir(TeclaSalir::kCancelar);
  EXPECT_EQ(c.Modales(), (std::vector<std::string>{"FrmSalir"}));
  EXPECT_EQ(c.servicios, std::vector<std::string>{"Autococina"});
  EXPECT_TRUE(c.preguntas.empty());
  EXPECT_TRUE(c.cerradas.empty());
  EXPECT_TRUE(c.frm().HasWindow());
  EXPECT_FALSE(c.IconoEnBandeja());
}

TEST(SalidaVentanaTest, AnOperatorKeyReadJustBeforeOpensTheOperatorChoiceInstead) {
  Caja c;
  // The operator sequence is tried here with the key reader switched on.
  c.p().Parte<AjustesDispositivos>().LlaveDallas = true;
  std::string& leido = c.p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido;
  // The sequence is in lower case and behind another character, so the match must ignore case and
  // accept it anywhere in the buffer.
  leido = "1ytdg";
  c.frm().Command1.Click();
  EXPECT_EQ(c.servicios, (std::vector<std::string>{"Autococina", "CmdOperador"}));
  // The program empties the buffer once it has used the sequence, so the same reading cannot
  // divert the next press. `leido` is a reference to the live buffer, which is why the change is
  // seen here.
  EXPECT_TRUE(leido.empty());
  EXPECT_TRUE(c.Modales().empty());
  // This road turns off before the tray icon is removed, unlike the cancelled exit.
  EXPECT_TRUE(c.IconoEnBandeja());
  // Without the sequence in the buffer the key exits as always.
  leido = "YTD";
  c.Salir(TeclaSalir::kCancelar);
  EXPECT_EQ(c.Modales(), (std::vector<std::string>{"FrmSalir"}));
}

TEST(SalidaVentanaTest, TabletTillAsksOnlyAndLogsOffOnYes) {
  struct Caso {
    bool si;
    std::vector<std::string> modales;
    std::vector<int> cerradas;
  };
  // A No leaves everything open. A Yes shows the log-off window and closes 1, 2 and 4: 3 was
  // closed already, and 5 and 6 stay open.
  for (const Caso& caso : std::vector<Caso>{
           {false, {"FrmMensaje"}, {}}, {true, {"FrmMensaje", "FrmCerrandoSesion"}, {1, 2, 4}}}) {
    SCOPED_TRACE(caso.si);
    Caja c;
    c.p().Parte<AjustesSistema>().SalirModoTablet = true;
    c.respuestas = {caso.si};
    // The key is clicked directly, without the Salir helper, because FrmSalir does not open on
    // this road. A FinPrograma thrown here would go uncaught and fail the test, so the program
    // must go on after either answer.
    c.frm().Command1.Click();
    EXPECT_EQ(c.Modales(), caso.modales);
    EXPECT_EQ(c.preguntas, std::vector<std::string>{kPreguntaApagar});
    EXPECT_EQ(c.cerradas, caso.cerradas);
    EXPECT_EQ(c.servicios, std::vector<std::string>{"Autococina"});
    EXPECT_FALSE(c.IconoEnBandeja());
    EXPECT_TRUE(c.frm().HasWindow());
  }
}

TEST(SalidaVentanaTest, ShutdownRunsTheBlindZOnlyWhenDueAndStopsWhenItIsCancelled) {
  struct Caso {
    const char* nombre;
    bool z_auto;
    int64_t horas_despues;  // after 10:30 on 15/12/2026
    const char* dia;
    bool z_cancelada;
    bool hay_dialogo;
    bool debida;
    bool dialogo_visto;
    bool apagado;
  };
  // The hours are counted from 10:30 against the range 20:00-05:00: 1 gives 11:30, outside; 12
  // gives 22:30, inside; 17 gives 03:30 of the next day, still inside because the range runs over
  // midnight, and logged under 161226. In the last row the Z is due, and so logged, but there is
  // no dialog to see.
  const Caso casos[] = {
      {"no automatic blind Z", false, 12, "151226", false, true, false, false, true},
      {"outside its hours", true, 1, "151226", false, true, false, false, true},
      {"due and made", true, 12, "151226", false, true, true, true, true},
      {"due and cancelled", true, 12, "151226", true, true, true, true, false},
      {"due after midnight, cancelled", true, 17, "161226", true, true, true, true, false},
      {"due without the closing's dialog", true, 12, "151226", false, false, true, false, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Caja c;
    // The clock takes milliseconds, so 12 hours are 43,200,000. It moves before the exit key is
    // pressed, as the hour decides whether the Z is due.
    c.base.prueba().reloj().Advance(caso.horas_despues * 3600 * 1000);
    c.p().Parte<AjustesCierreDia>().ZCiegaAuto = caso.z_auto;
    c.p().Parte<AjustesSistema>().ZCiegaAutoHorario = "20:00-05:00";
    bool visto = false;
    if (caso.hay_dialogo) {
      c.p().Parte<PuertoDialogos>().MuestraZetaCiega.ReemplazaEnPrueba([&] {
        EstadoSalida& salida = c.p().Parte<EstadoSalida>();
        visto = true;
        EXPECT_TRUE(salida.ZCiegaPendiente);
        EXPECT_FALSE(salida.ZCiegaCancelada) << "cleared before the dialog";
        salida.ZCiegaCancelada = caso.z_cancelada;
      });
    }
    // A cancellation left from an earlier attempt is planted on purpose. It must not stop the
    // shutdown in the rows where no dialog runs, nor be seen by the dialog when one does.
    c.p().Parte<EstadoSalida>().ZCiegaCancelada = true;
    c.respuestas = {true};
    EXPECT_EQ(c.SaleDelPrograma(TeclaSalir::kApagar), caso.apagado);
    EXPECT_EQ(visto, caso.dialogo_visto);
    // The line is logged when the Z is due, even if the person then cancels it, whereas "apagado"
    // appears only if the shutdown goes through.
    EXPECT_EQ(c.VecesEnLog("Zeta ciega auto", caso.dia), caso.debida ? 1 : 0);
    EXPECT_EQ(c.VecesEnLog("apagado", caso.dia), caso.apagado ? 1 : 0);
    const bool end_of_day = !c.Modales().empty() && c.Modales().back() == "FrmApagar";
    EXPECT_EQ(end_of_day, caso.apagado);
    if (caso.apagado) {
      EXPECT_FALSE(c.no_copia) << "the end of day makes its copies";
    } else {
      // After a cancelled Z the till must be usable again: nothing is left pending, and the
      // session state worked out for leaving is calculated anew as the last service called.
      EXPECT_FALSE(c.p().Parte<EstadoSalida>().ZCiegaPendiente);
      EXPECT_EQ(c.servicios.back(), "CalculaestadoSesionSalir");
      EXPECT_TRUE(c.frm().HasWindow());
    }
    EXPECT_TRUE(c.cerradas.empty()) << "the end-of-day window closes the connections itself";
  }
}

TEST(SalidaVentanaTest, LeavingToWindowsTakesAnAdministratorsCodeAndEndsTheProgram) {
  Caja c;
  // An administrator's code typed earlier for something else opens nothing.
  c.p().Nucleo().ValorIntroducido = "2222";
  // Saying No to turning the machine off is what leads to the road to Windows and its keypad.
  c.respuestas = {false};
  // 1111 exists but is an operator, 55 belongs to no user, and 2222 is the administrator, so two
  // refusals come before the code that opens.
  c.codigos = {"1111", "55", "2222"};
  EXPECT_TRUE(c.SaleDelPrograma(TeclaSalir::kApagar));
  // The keypad asked again opens saying the code before was wrong.
  EXPECT_EQ(c.titulos_clave,
            (std::vector<std::string>{kClaveWindows, "Clave erronea", "Clave erronea"}));
  EXPECT_EQ(c.preguntas, std::vector<std::string>{kPreguntaApagar});
  // Connections 5 and 6 are still open when the program ends, as the two checks below confirm.
  EXPECT_EQ(c.cerradas, (std::vector<int>{1, 2, 4}));
  EXPECT_TRUE(c.abiertas[5]);
  EXPECT_TRUE(c.abiertas[6]);
  EXPECT_FALSE(c.frm().HasWindow());
  EXPECT_GE(c.VecesEnLog("salida"), 1);
  EXPECT_EQ(c.p().Nucleo().ValorIntroducido, "") << "the code left the exchange record";
}

TEST(SalidaVentanaTest, GivingUpAtTheKeypadKeepsTheTillAsItWas) {
  Caja c;
  c.respuestas = {false};
  // After this single refused code the list is empty, so the second keypad is closed unanswered.
  // That makes two titles, and the cancelled keypad must leave the connections and the window
  // untouched.
  c.codigos = {"1111"};
  EXPECT_FALSE(c.SaleDelPrograma(TeclaSalir::kApagar));
  EXPECT_EQ(c.titulos_clave.size(), 2u);
  EXPECT_TRUE(c.cerradas.empty());
  EXPECT_TRUE(c.frm().HasWindow());
}

// The road to Windows with the camera feed on: the recorder hears the till
// go, the connections close before the 3 s wait, the camera program ends,
// and the other windows and then the main window go.
TEST(SalidaVentanaTest, LeavingToWindowsWithCamerasTellsTheRecorderAndWaits) {
  Caja c;
  auto red = std::make_unique<RedCamaras>();
  // The shared string is taken before the network is moved into the program, since `red` is empty
  // afterwards. Links opened later append to this same string.
  std::shared_ptr<std::string> recibido = red->recibido;
  c.p().Parte<RedPrograma>().Red = std::move(red);
  AjustesDispositivos& d = c.p().Parte<AjustesDispositivos>();
  d.CamarasIp = "127.0.0.1";
  d.CamarasPuerto = "9100";
  c.p().Parte<InterruptoresServicios>().CamarasActivas = true;
  c.p().Parte<AjustesDispositivosGlobales>().CamaraSegurTipo = 3;
  c.p().Parte<AjustesPedidos>().CajaDefecto = "2";
  platform::Form otra(c.p().Pantalla(), "FrmOtra");
  otra.Show();
  c.respuestas = {false};
  c.codigos = {"2222"};
  // Both readings come from the program's own clock, so the wait has to show on that clock.
  const int64_t antes = c.p().Reloj().MonotonicMs();
  EXPECT_TRUE(c.SaleDelPrograma(TeclaSalir::kApagar));
  EXPECT_GE(c.p().Reloj().MonotonicMs() - antes, 3000);
  // Comparing the whole text also proves that nothing else went to the recorder, before or after.
  EXPECT_EQ(*recibido, "APAGADO\r\n");
  EXPECT_EQ(c.cerradas, (std::vector<int>{1, 2, 4}));
  EXPECT_FALSE(otra.HasWindow());
  EXPECT_FALSE(c.frm().HasWindow());
  // The cast to a reference throws if the process control is not the recording one, so no real
  // program could be ended unnoticed.
  auto& procesos = dynamic_cast<platform::RecordingProcessControl&>(c.p().Procesos());
  EXPECT_EQ(procesos.end_requests(),
            (std::vector<std::string>{"Vantrel.exe", "VantrelFunciones.exe"}));
  const std::vector<std::string> lista = c.base.Mensajes();
  EXPECT_NE(std::find(lista.begin(), lista.end(), "Cerrando aplicacion ..."), lista.end());
}

// The goodbye banner, byte for byte, on a plain display of model "0".
TEST(SalidaVentanaTest, TheGoodbyeBannerBlanksTheDisplayAroundAdios) {
  struct Caso {
    const char* tipo;
    std::string bytes;
  };
  const std::string blancos(40, ' ');
  // For model "0" the middle line is 35 blanks and the 5 letters of ADIOS, which fill the same 40
  // places as the blank lines around it.
  for (const Caso& caso : std::vector<Caso>{
           {"0", blancos + "\r\n" + std::string(35, ' ') + "ADIOS\r\n" + blancos + "\r\n"},
           // A model that trims its texts writes nothing for the blanks.
           {"3", "ADIOS\r\n" + blancos + "\r\n"}}) {
    SCOPED_TRACE(caso.tipo);
    Caja c;
    platform::PseudoTerminal visor;
    // COM7 is pointed at the pseudo terminal's device, so the display code opens its port by the
    // usual name and the test reads the other end.
    c.p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM7", visor.device());
    AjustesVisor& ajustes = c.p().Parte<AjustesVisor>();
    ajustes.Visor = "COM7";
    ajustes.VisorTipo = caso.tipo;
    ajustes.VisorActivo = true;
    DespedidaVisor(c.p());
    // The terminal's output processing writes each line feed as CR LF.
    std::string recibido = visor.ReadSent(caso.bytes.size() + 10);
    // Each turn drops one CR from a CR CR LF until none is left. The expected bytes never hold two
    // CRs together, so nothing the program meant to send is lost.
    for (size_t i; (i = recibido.find("\r\r\n")) != std::string::npos;) recibido.erase(i, 1);
    EXPECT_EQ(recibido, caso.bytes);
    // With the display switched off the same call must write nothing at all.
    ajustes.VisorActivo = false;
    DespedidaVisor(c.p());
    EXPECT_EQ(visor.ReadSent(1), "");
  }
}

// The close-all step before a restart: the connections, the camera
// programs, the other windows; a failing step is logged and the next runs,
// and the program goes on.
TEST(SalidaVentanaTest, CloseAllLogsAFailingStepAndGoesOn) {
  Caja c;
  // Only Close is replaced, so connection 2 still reports itself open and the step does try to
  // close it. The replacement throws before noting anything, which is why 2 is missing from the
  // closed list while 4, which comes later, is there.
  c.p().Parte<ConexionesPrograma>().Conexion[2].Close = [] {
    throw platform::Error(platform::kEFail, "no cierra");
  };
  platform::Form otra(c.p().Pantalla(), "FrmOtra");
  otra.Show();
  ApagandoCerrandoTodo(c.p());
  EXPECT_EQ(c.cerradas, (std::vector<int>{1, 4}));
  // The log line is the procedure's name and the error text joined without a space.
  EXPECT_EQ(c.VecesEnLog("ApagandoCerrandoTodono cierra"), 1);
  EXPECT_FALSE(otra.HasWindow());
  EXPECT_TRUE(c.frm().HasWindow());
  auto& procesos = dynamic_cast<platform::RecordingProcessControl&>(c.p().Procesos());
  EXPECT_TRUE(procesos.end_requests().empty()) << "no camera feed, no camera programs to end";
}

}  // namespace
