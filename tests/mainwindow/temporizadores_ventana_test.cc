// The main window's housekeeping tick and its idle, camera, drawer and
// long-press timers, run on the virtual clock.

#include "mainwindow/temporizadores_ventana.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/conexiones_programa.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ranura.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "devices/cajon_opos.h"
#include "mainwindow/manejador_prueba.h"
#include "mainwindow/procesos_companeros.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_comunicaciones.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/red_camaras_prueba.h"
#include "mainwindow/ventana_ventas.h"
#include "masterdata/maestros_prueba.h"
#include "platform/error.h"
#include "platform/process_recording.h"
#include "platform/regional_dates.h"
#include "platform/screen.h"
#include "startup/servicios_apagado.h"
#include "station/estacion_prueba.h"

namespace {

// One minute in the milliseconds the virtual clock counts. A tick of the housekeeping timer is
// driven by letting exactly this much time pass.
constexpr int64_t kMinuto = 60000;

// A till whose main window is shown and in front with the database up, the
// station's own timer stopped (so the clock can run for hours), and every
// service of the later subsystems noting its call. The day type the tick
// works out is noted too, as "CalculoTarifa": LblTarifa holds one chosen by
// hand until the tick works it out again ("Normal", on no holiday), and
// each noting and the end of each tick look at it, so the note falls where
// the tick did it.
class Temporizadores {
 public:
  // Settings and services are put in place here, before the window first shows in frm(). The
  // replacements capture this, so a fixture must stay where it was built; the tests keep it as a
  // local variable.
  Temporizadores() {
    p().Nucleo().HayConexion = true;
    p().Parte<AjustesCierreDia>().HorarioCierre = "7:00";
    // The cash-status report writes its file into the outgoing mail folder.
    p().Parte<AjustesSistema>().CarpetaEmail = RutaAplicacion(p()) + "\\correo";
    PuertoComunicaciones& comunicaciones = p().Parte<PuertoComunicaciones>();
    // The name is copied into a string inside each lambda, because the lambda outlives the loop
    // and the note is later compared as a string.
    for (auto [slot, nombre] :
         {std::pair{&comunicaciones.MuestraEmail, "MuestraEmail"},
          std::pair{&comunicaciones.RellenaCodigosInternet, "RellenaCodigosInternet"}}) {
      slot->ReemplazaEnPrueba([this, nombre = std::string(nombre)] { Nota(nombre); });
    }
    p().Parte<PuertoAparcados>().AparcaPedidoOperador.ReemplazaEnPrueba(
        [this] { Nota("AparcaPedidoOperador"); });
    PuertoMesas& mesas = p().Parte<PuertoMesas>();
    PuertoTeclado& teclado = p().Parte<PuertoTeclado>();
    for (auto [ranura, nombre] : std::vector<std::pair<Ranura<void()>*, const char*>>{
             {&teclado.MuestraArticulosRapidos, "MuestraArticulosRapidos"},
             {&teclado.Cargagrid, "Cargagrid"},
             {&teclado.Colocacursor, "Colocacursor"},
             {&mesas.CmdPlaning, "CmdPlaning"}}) {
      ranura->ReemplazaEnPrueba([this, nombre = std::string(nombre)] { Nota(nombre); });
    }
    mesas.AbrirMesa.ReemplazaEnPrueba(
        [this](const std::string& mesa) { Nota("AbrirMesa " + mesa); });
    mesas.CargarMesa.ReemplazaEnPrueba(
        [this](const std::string& mesa) { Nota("CargarMesa " + mesa); });
    // The waiter key lets the next waiter identify.
    mesas.CmdOperador.ReemplazaEnPrueba([this] {
      Nota("CmdOperador");
      p().Parte<SesionVenta>().CargaOperadorMesa(siguiente_operador);
    });
    // Waiter 7 is at the till from the start. A test gets a change of waiter by setting
    // siguiente_operador to something else before CmdOperador runs.
    p().Parte<SesionVenta>().CargaOperadorMesa("7");
    // Noted with the waiter it was asked about, so a test can tell that the question concerned the
    // newly identified waiter. The answer is read from the field at each call, so it can be set
    // after construction.
    p().Parte<PuertoAparcados>().EsTicketDelOperador.ReemplazaEnPrueba(
        [this](const std::string& camarero) {
          Nota("EsTicketDelOperador " + camarero);
          return ticket_del_operador;
        });
    // This question is answered without a note, so it never shows up in the lists of services that
    // the tests compare.
    teclado.CargandoRapidos.ReemplazaEnPrueba([this] { return cargando_rapidos; });
  }

  Programa& p() { return base.p(); }
  // The window is shown on the first call and not in the constructor, so a test can still change
  // settings that must be in place when it comes up. Timer7 is stopped before Show, or it would
  // take part in the hours that the clock later runs. Later calls find the window visible and
  // return it untouched.
  FrmVentasTactilSuper& frm() {
    FrmVentasTactilSuper& f = p().Parte<VentanaPrincipal>().Frm();
    if (!f.Visible()) {
      f.Timer7.SetEnabled(false);
      f.Show();
      DiaAMano(f);
    }
    return f;
  }
  // Notes a service's call, after the day type worked out before it.
  void Nota(const std::string& servicio) {
    MiraDia();
    servicios.push_back(servicio);
  }
  // Notes the day type worked out since the last look, and chooses one by
  // hand again.
  void MiraDia() {
    // Until frm() has put the hand-chosen type on the label, its caption says nothing about the
    // tick, so looks before that are ignored.
    if (!mirando_dia) return;
    FrmVentasTactilSuper& f = p().Parte<VentanaPrincipal>().Frm();
    // Both signs are needed to tell a worked-out type from the one set by hand: the caption went
    // from Nocturna to Normal and the label was hidden.
    if (f.LblTarifa.Caption() == "Normal" && !f.LblTarifa.Visible()) {
      servicios.push_back("CalculoTarifa");
    }
    // Choosing by hand again arms the next look, so one calculation is not counted twice. Two
    // calculations between two looks would count as one, which is why TicksTarifa looks after
    // every minute.
    DiaAMano(f);
  }
  // Sets the state that MiraDia compares against, and turns the looking on for the rest of the
  // fixture's life.
  void DiaAMano(FrmVentasTactilSuper& f) {
    f.LblTarifa.SetCaption("Nocturna");
    f.LblTarifa.SetVisible(true);
    mirando_dia = true;
  }
  TemporizadoresVentana& t() { return Manejador<TemporizadoresVentana>(p()); }
  // The default answer lets a test tell a setting that was never written from one that was written
  // empty.
  std::string Registro(const char* nombre) {
    return p().Ajustes().GetSetting("ZupRestaurantes", "ValoresDefecto", nombre, "<ninguno>");
  }
  void Registra(const char* nombre, const std::string& valor) {
    p().Ajustes().Save("ZupRestaurantes", "ValoresDefecto", nombre, valor);
  }
  // n ticks of the housekeeping timer, on the clock.
  void TicksTarifa(int n) {
    // frm() also shows the window if no test step did so before, so TicksTarifa can be the first
    // call on a new fixture.
    frm().TmrTarifa.SetEnabled(true);
    for (int i = 0; i < n; ++i) {
      p().Bucle().RunFor(kMinuto);
      // Catches a day type worked out after the last service noted in this tick; without it the
      // note would slip into the next tick or be lost.
      MiraDia();
    }
  }
  // The files in the outgoing mail folder.
  size_t FicherosCorreo() {
    const std::filesystem::path carpeta = base.prueba().carpeta() + "/correo";
    // The folder need not exist while no report has been written, and a directory_iterator on a
    // missing folder throws, so that case is answered with 0.
    if (!std::filesystem::exists(carpeta)) return 0;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(carpeta),
                                             std::filesystem::directory_iterator()));
  }
  int Veces(const std::string& servicio) {
    // Brings the list up to date before counting, so that asking for CalculoTarifa includes a
    // calculation no other service call has followed yet.
    MiraDia();
    int n = 0;
    for (const std::string& s : servicios) n += s == servicio;
    return n;
  }
  // Another window of the program in front of the main window.
  void OtraVentanaDelante() {
    // The form is kept in a member so that it stays open, and in front, until the fixture ends.
    otra = std::make_unique<platform::Form>(p().Pantalla(), "FrmOtra");
    otra->Show();
  }

  EstacionPrueba base;
  std::vector<std::string> servicios;
  // The waiter that CmdOperador loads. By default it is the one already at the till, so
  // identifying again changes nobody.
  std::string siguiente_operador = "7";
  bool ticket_del_operador = true;
  bool cargando_rapidos = false;
  // False until the label carries the hand-chosen day type; see DiaAMano.
  bool mirando_dia = false;
  // The drawer in that state: open and closed as its trigger-file mode
  // shows them, by the file "abierto.txt" of the remote drawer's folder;
  // any other as the OPOS drawer window left it.
  void EstadoCajon(int16_t estado) {
    EstadoCajonOpos& cajon = p().Parte<EstadoCajonOpos>();
    cajon.CarpetaCajonRemoto = "C:\\cajon_remoto";
    // States 1 and 2 go through the trigger file, and the others through the value stored below.
    // For example, 2 creates abierto.txt, a following 1 removes it, and 7 turns the remote mode
    // off and stores 7.
    cajon.CajonRemoto = estado == 1 || estado == 2;
    const std::filesystem::path abierto = p().Rutas().ToHost("C:\\cajon_remoto\\abierto.txt");
    std::filesystem::create_directories(abierto.parent_path());
    if (estado == 2) {
      EscribirTodo(abierto.string(), "");
    } else {
      // Needed when an earlier step left the drawer open. Removing a file that is not there is no
      // error, so closed can also be the first state.
      std::filesystem::remove(abierto);
    }
    if (!cajon.CajonRemoto) cajon.ComoEstaElCajon = estado;
  }
  // A recycler's reply waiting in the reply folder C:\cajon\resultado.
  void RespuestaCajon(const std::string& nombre) {
    const std::filesystem::path ruta = p().Rutas().ToHost("C:\\cajon\\resultado\\" + nombre);
    std::filesystem::create_directories(ruta.parent_path());
    EscribirTodo(ruta.string(), "A#100#B\r\n");
  }
  // The reply left the folder for the program's seg_CAJON.
  bool Archivada(const std::string& nombre) {
    // Both halves matter: a reply that was only copied is still in the reply folder, and one that
    // was only deleted is missing from seg_CAJON. Either way the answer is false.
    return !std::filesystem::exists(p().Rutas().ToHost("C:\\cajon\\resultado\\" + nombre)) &&
           std::filesystem::exists(base.prueba().carpeta() + "/seg_CAJON/" + nombre);
  }
  // Declared last so that it is destroyed first, while the program and the screen it was opened
  // on, held by base, still exist.
  std::unique_ptr<platform::Form> otra;
};

// The cash-status report: only on the computer that holds the database,
// with mail on, the window in front, EnvioTiempoCajas numeric, the
// interval passed and now inside the window.
TEST(TemporizadoresVentanaTest, TheCashReportGoesOutOnlyWhenDueAndOnTheDatabaseComputer) {
  // The defaults describe a report that is due: last sent at 7:00, looked at by the tick at 10:31,
  // three and a half hours later. Each row changes just what its name says, so a failure points at
  // one condition.
  struct Caso {
    const char* nombre;
    const char* ruta = "LOCAL";
    bool email = true;
    bool delante = true;
    const char* tiempo = "3";
    std::optional<std::string> ultimo = "15/12/2026 7:00:00";
    // The window runs past midnight, so its end is an earlier hour than its start. The row at
    // 02:00 checks that the hour after the end is refused although the interval has long passed.
    const char* horario = "07:00-01:00";
    int64_t minutos_despues = 0;  // after 10:30 on 15/12/2026
    bool enviado = true;
  };
  // Times count from 10:30 plus the one minute of the tick. With 150 minutes the tick falls at
  // 13:01, just over three hours after 10:00. With 15 * 60 + 29 = 929 minutes it falls at 02:00 on
  // the next day. An interval of 0 with a last report at 8:00 has waited 2 hours 31 minutes, short
  // of the three hours used for 0.
  const Caso casos[] = {
      {.nombre = "three hours passed"},
      {.nombre = "only half an hour passed", .ultimo = "15/12/2026 10:00:00", .enviado = false},
      {.nombre = "the first tick after 13:00",
       .ultimo = "15/12/2026 10:00:00",
       .minutos_despues = 150},
      {.nombre = "at 02:00, outside the window",
       .ultimo = "15/12/2026 10:00:00",
       .minutos_despues = 15 * 60 + 29,
       .enviado = false},
      {.nombre = "the database in a folder", .ruta = "C:\\datos\\", .enviado = false},
      {.nombre = "mail off", .email = false, .enviado = false},
      {.nombre = "another window in front", .delante = false, .enviado = false},
      {.nombre = "an interval of 0 is three hours", .tiempo = "0"},
      {.nombre = "an interval of 0 from 8:00",
       .tiempo = "0",
       .ultimo = "15/12/2026 8:00:00",
       .enviado = false},
      {.nombre = "an interval that is no number", .tiempo = "tres", .enviado = false},
      {.nombre = "a last report that is no date is due", .ultimo = "ayer"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Temporizadores c;
    // The clock is moved before the window is shown, so the jump itself does not run the window's
    // timers; the one tick comes later from TicksTarifa.
    c.base.prueba().reloj().Advance(caso.minutos_despues * kMinuto);
    c.p().Parte<RutasYNombreBase>().RutaServidor = caso.ruta;
    c.p().Parte<EstadoCorreo>().EmailActivo = caso.email;
    AjustesGlobalesAnadidos& ajustes = c.p().Parte<AjustesGlobalesAnadidos>();
    ajustes.EnvioTiempoCajas = caso.tiempo;
    ajustes.EnvioHorarioCajas = caso.horario;
    if (caso.ultimo) c.Registra("ULTIMO_ENVIO_CAJAS", *caso.ultimo);
    c.frm();
    // This has to follow frm(), since a window shown earlier would end up behind the main window.
    if (!caso.delante) c.OtraVentanaDelante();
    // Read before the tick, so that a report that is not sent can be shown to leave the time of
    // the last one as it was.
    const std::string antes = c.Registro("ULTIMO_ENVIO_CAJAS");
    c.TicksTarifa(1);
    EXPECT_EQ(c.Veces("MuestraEmail"), caso.enviado ? 1 : 0);
    EXPECT_EQ(c.FicherosCorreo(), caso.enviado ? 1u : 0u);
    // The clock stops at the very moment of the tick, so the time written by a sent report equals
    // the current time to the second.
    EXPECT_EQ(c.Registro("ULTIMO_ENVIO_CAJAS"),
              caso.enviado ? platform::GeneralDate(c.p().Reloj().Now()) : antes);
  }
}

TEST(TemporizadoresVentanaTest, AFirstReportGoesOutAtOnceAndTheNextAfterTheInterval) {
  Temporizadores c;
  c.p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
  AjustesGlobalesAnadidos& ajustes = c.p().Parte<AjustesGlobalesAnadidos>();
  ajustes.EnvioTiempoCajas = "3";
  ajustes.EnvioHorarioCajas = "07:00-01:00";
  // No earlier report is registered, which counts as due: the first tick, at 10:31, sends it.
  c.TicksTarifa(1);
  EXPECT_EQ(c.Veces("MuestraEmail"), 1);
  EXPECT_EQ(c.Registro("ULTIMO_ENVIO_CAJAS"), "15/12/2026 10:31:00");
  // These ticks end at 13:30, 2 hours 59 minutes after the report. The next one, at 13:31,
  // completes the three hours.
  c.TicksTarifa(179);
  EXPECT_EQ(c.Veces("MuestraEmail"), 1);
  c.TicksTarifa(1);
  EXPECT_EQ(c.Veces("MuestraEmail"), 2) << "three hours after the first";
  // A negative interval is put back to 3 in the setting itself. The check is called directly here,
  // without waiting for a tick.
  ajustes.EnvioTiempoCajas = "-1";
  c.t().CompruebaEnvioCajas();
  EXPECT_EQ(ajustes.EnvioTiempoCajas, "3");
}

// Which jobs one tick runs, by the database and the window in front.
TEST(TemporizadoresVentanaTest, EachJobOfTheTickRunsOnItsCondition) {
  // trabajos is compared as a whole list, so each row fixes the order of the jobs as well as which
  // ones run. With the database down the report still goes out; behind another window the guest
  // codes are still fetched.
  struct Caso {
    const char* nombre;
    bool conexion;
    bool delante;
    bool cargando_rapidos;
    std::vector<std::string> trabajos;
  };
  const Caso casos[] = {
      {"everything up",
       true,
       true,
       false,
       {"MuestraEmail", "RellenaCodigosInternet", "CalculoTarifa", "MuestraArticulosRapidos"}},
      {"the quick products being built",
       true,
       true,
       true,
       {"MuestraEmail", "RellenaCodigosInternet", "CalculoTarifa"}},
      {"the database down", false, true, false, {"MuestraEmail"}},
      {"another window in front", true, false, false, {"RellenaCodigosInternet"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Temporizadores c;
    c.p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
    c.p().Parte<AjustesGlobalesAnadidos>().EnvioTiempoCajas = "3";
    c.p().Parte<AjustesGlobalesAnadidos>().EnvioHorarioCajas = "07:00-01:00";
    // More than a day before the tick, so the report is due in every row and its absence can only
    // come from the row's own condition.
    c.Registra("ULTIMO_ENVIO_CAJAS", "14/12/2026 10:00:00");
    c.p().Parte<AjustesDispositivosGlobales>().PinCodeActivo = true;
    c.p().Nucleo().HayConexion = caso.conexion;
    c.cargando_rapidos = caso.cargando_rapidos;
    c.frm().FpbFamilias.SetCaption("Articulos Rápidos");
    if (!caso.delante) {
      c.OtraVentanaDelante();
      // Whatever its mail, it counts for nothing with another window.
    }
    c.TicksTarifa(1);
    EXPECT_EQ(c.servicios, caso.trabajos);
  }
}

TEST(TemporizadoresVentanaTest, GuestCodesAndRecyclerRepliesKeepTheirOwnCounts) {
  Temporizadores c;
  c.p().Parte<AjustesDispositivosGlobales>().PinCodeActivo = true;
  // The count has to pass this value, so 4 means a fetch on every fifth tick: 5, 10, 15 and so on.
  c.p().Parte<AjustesDispositivosGlobales>().PincodeActualiza = 4;
  c.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  c.p().Parte<AjustesDispositivos>().CajonRutaResult = "C:\\cajon\\resultado";
  // The sweeps at ticks 62 and 124 archive the replies waiting then.
  c.RespuestaCajon("VTA1.OK");
  c.TicksTarifa(61);
  EXPECT_FALSE(c.Archivada("VTA1.OK"));
  c.TicksTarifa(1);
  EXPECT_TRUE(c.Archivada("VTA1.OK"));
  // Placed right after a sweep, so this reply has to wait a full round of 62 ticks. That shows the
  // count started again from zero.
  c.RespuestaCajon("VTA2.OK");
  c.TicksTarifa(61);
  EXPECT_FALSE(c.Archivada("VTA2.OK"));
  c.TicksTarifa(1);
  EXPECT_TRUE(c.Archivada("VTA2.OK"));
  // Whole-number division: 124 ticks hold 24 complete rounds of five, and the last four ticks
  // fetch nothing. The sweeps at 62 and 124 do not disturb this count.
  EXPECT_EQ(c.Veces("RellenaCodigosInternet"), 124 / 5);
  EXPECT_EQ(c.Veces("CalculoTarifa"), 124);
  // Only the computer that drives the recycler sweeps its replies.
  Temporizadores otro;
  otro.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  otro.p().Parte<AjustesDispositivos>().CajonServidor = false;
  otro.p().Parte<AjustesDispositivos>().CajonRutaResult = "C:\\cajon\\resultado";
  otro.RespuestaCajon("VTA1.OK");
  otro.TicksTarifa(62);
  EXPECT_FALSE(otro.Archivada("VTA1.OK"));
  // The count itself stays at 0 here; it is not merely that the sweep is skipped when its turn
  // comes.
  EXPECT_EQ(otro.p().Parte<EstadoTemporizadores>().ContadorArchivoCajon, 0);
}

// New data from the central: the question on the 11th tick, again ten
// ticks after a no.
TEST(TemporizadoresVentanaTest, NewDataAsksOnTheEleventhTickAndAgainTenTicksAfterANo) {
  Temporizadores c;
  std::vector<int> preguntas;
  int tick = 0;
  // The handler answers no to each question and notes the tick it came on. It captures tick by
  // reference, and the loops below use that same variable, not one of their own.
  c.p().Pantalla().user().Whenever("FrmMensaje", [&](platform::Form& f) {
    auto& m = static_cast<FrmMensaje&>(f);
    EXPECT_EQ(m.LblMensaje.Caption(),
              "Se han descargado datos nuevos desde la central\rSe necesita reiniciar el "
              "equipo\r¿Puedo realizarlo en este momento?");
    preguntas.push_back(tick);
    m.Command2.Click();
  });
  c.Registra("NUEVOSDATOS", "NO");
  // Twelve ticks without new data must not advance the count. If they did, the question would come
  // sooner than the eleventh tick of the second loop.
  for (tick = 1; tick <= 12; ++tick) c.TicksTarifa(1);
  EXPECT_TRUE(preguntas.empty());
  c.Registra("NUEVOSDATOS", "SI");
  for (tick = 1; tick <= 33; ++tick) c.TicksTarifa(1);
  // A no starts the count again, so each question comes eleven ticks after the one before, and the
  // setting stays at SI to keep it going.
  EXPECT_EQ(preguntas, (std::vector<int>{11, 22, 33}));
  EXPECT_EQ(c.Registro("NUEVOSDATOS"), "SI");
  EXPECT_EQ(c.Veces("CalculoTarifa"), 12 + 33) << "the tick goes on after a no";
}

TEST(TemporizadoresVentanaTest, YesToTheRestartClosesEverythingAndStartsTheLauncher) {
  for (bool con_lanzadera : {true, false}) {
    SCOPED_TRACE(con_lanzadera);
    Temporizadores c;
    std::vector<int> cerradas;
    auto& conexiones = c.p().Parte<ConexionesPrograma>().Conexion;
    // Six connections are set up, each noting its number when closed. The restart is expected to
    // close 1 to 4, in that order, and to leave 5 and 6 alone.
    for (int i = 1; i <= 6; ++i) {
      conexiones[i] = {[] { return 1; }, [&cerradas, i] { cerradas.push_back(i); }};
    }
    EscribirTodo(c.base.prueba().Fichero("sleeplanzadera.bat"), "sleep\r\n");
    // The batch file is there in both rounds; what decides whether it is started is the presence
    // of sleep.exe.
    if (con_lanzadera) EscribirTodo(c.base.prueba().Fichero("sleep.exe"), "MZ");
    c.Registra("NUEVOSDATOS", "SI");
    // Ten minutes already counted make the very next tick the eleventh, the one that asks.
    c.p().Parte<EstadoTemporizadores>().MinutosNuevosDatos = 10;
    c.p().Pantalla().user().When(
        "FrmMensaje", [](platform::Form& f) { static_cast<FrmMensaje&>(f).Command1.Click(); });
    // Yes ends the program from inside the tick, and the exception comes out through the clock.
    // The rest of the tick is skipped, which is why no day type is worked out.
    EXPECT_THROW(c.TicksTarifa(1), FinPrograma);
    EXPECT_EQ(c.Registro("NUEVOSDATOS"), "TURBOAUTO");
    EXPECT_EQ(cerradas, (std::vector<int>{1, 2, 3, 4}));
    auto& procesos = dynamic_cast<platform::RecordingProcessControl&>(c.p().Procesos());
    std::vector<std::string> arrancados;
    for (const auto& a : procesos.started()) arrancados.push_back(a.command.at(0));
    EXPECT_EQ(arrancados,
              con_lanzadera
                  ? std::vector<std::string>{c.base.prueba().Fichero("sleeplanzadera.bat")}
                  : std::vector<std::string>{});
    EXPECT_EQ(c.Veces("CalculoTarifa"), 0);
  }
}

TEST(TemporizadoresVentanaTest, AnErrorEndsTheTickLoggedAndTheNextStartsAfresh) {
  Temporizadores c;
  bool falla = true;
  // The guest codes on every tick, the step before the day type.
  c.p().Parte<AjustesDispositivosGlobales>().PinCodeActivo = true;
  // With 0 the count passes the limit on each tick, so the failing step is reached at once and
  // again on the second tick.
  c.p().Parte<AjustesDispositivosGlobales>().PincodeActualiza = 0;
  c.p().Parte<PuertoComunicaciones>().RellenaCodigosInternet.ReemplazaEnPrueba([&] {
    if (falla) throw platform::Error(platform::kEFail, "sin codigos");
    c.Nota("RellenaCodigosInternet");
  });
  c.frm().FpbFamilias.SetCaption("Articulos Rápidos");
  c.TicksTarifa(1);
  EXPECT_EQ(c.Veces("MuestraArticulosRapidos"), 0);
  EXPECT_EQ(c.Veces("CalculoTarifa"), 0);
  const std::vector<std::string> log = c.base.Log();
  // The log line is the handler's name with the error's text joined on directly, without a space
  // between them.
  EXPECT_NE(std::find(log.begin(), log.end(), "tmrtarifa_timersin codigos"), log.end());
  falla = false;
  c.TicksTarifa(1);
  // The list holds just the second tick: the throw came before the note in the first one, and the
  // jobs behind it did not run.
  EXPECT_EQ(c.servicios, (std::vector<std::string>{"RellenaCodigosInternet", "CalculoTarifa",
                                                   "MuestraArticulosRapidos"}));
}

// The idle timer: one tick a second while Salvapantallas is above 0.
class Inactividad : public Temporizadores {
 public:
  // The threshold is set before frm() so that the window comes up with it. The cursor is placed
  // away from the origin because an idle count that was reset stores the point {0, 0}, and the
  // quantity of 5 makes a reset to 1 visible.
  explicit Inactividad(int16_t umbral) {
    p().Parte<AjustesAspectoVentas>().Salvapantallas = umbral;
    p().Pantalla().MoveCursor({3000, 2000});
    frm().txtCantidad.SetText("5");
  }
  void Ticks(int n) { p().Bucle().RunFor(n * 1000); }
};

// Two separate limits with a threshold of 90: the quantity returns to 1 after 60 idle seconds, and
// the waiter is asked for at 90. Typing 4 in between does not count as a touch, since only the
// text changes and the cursor stays put.
TEST(TemporizadoresVentanaTest, AnUntouchedScreenResetsTheQuantityAndAsksForTheWaiter) {
  Inactividad c(90);
  EXPECT_EQ(c.frm().tmrSalvapantallas.Interval(), 1000);
  c.Ticks(59);
  EXPECT_EQ(c.frm().txtCantidad.Text(), "5");
  c.Ticks(1);
  EXPECT_EQ(c.frm().txtCantidad.Text(), "1");
  c.frm().txtCantidad.SetText("4");
  c.Ticks(29);
  EXPECT_EQ(c.Veces("CmdOperador"), 0);
  c.Ticks(1);
  EXPECT_EQ(c.frm().txtCantidad.Text(), "1");
  EXPECT_EQ(c.Veces("CmdOperador"), 1);
  EXPECT_EQ(c.p().Parte<EstadoTemporizadores>().ContadorInactividad, 90);
}

TEST(TemporizadoresVentanaTest, ATouchOrAnotherWindowStartsTheIdleCountAgain) {
  Inactividad c(90);
  c.Ticks(88);
  c.p().Pantalla().MoveCursor({3100, 2000});
  // The 89th tick sees the cursor at a new place and sets the count to 0, one tick before the
  // threshold would have been reached.
  c.Ticks(1);
  EXPECT_EQ(c.t().TicksInactivo, 0);
  c.Ticks(90);
  EXPECT_EQ(c.Veces("CmdOperador"), 1) << "90 ticks after the one that saw the touch";
  c.Ticks(40);
  c.OtraVentanaDelante();
  c.Ticks(1);
  EXPECT_EQ(c.t().TicksInactivo, 0);
  EXPECT_EQ(c.t().PosicionRatonGuardada, platform::Screen::Point{});
  // More than twice the threshold, so a count that went on behind the other window would have
  // asked for the waiter again.
  c.Ticks(200);
  EXPECT_EQ(c.Veces("CmdOperador"), 1);
  // Nothing is counted while the threshold is 0.
  Inactividad cero(0);
  // Switched on by hand, so that the ticks do arrive and the test shows the handler itself holding
  // back.
  cero.frm().tmrSalvapantallas.SetEnabled(true);
  cero.Ticks(300);
  EXPECT_EQ(cero.t().TicksInactivo, 1);
  EXPECT_EQ(cero.servicios, std::vector<std::string>{});
}

// What the idle action does once the waiter identified again.
TEST(TemporizadoresVentanaTest, TheIdleTakeOverDependsOnTheTableAndTheWaiter) {
  // The defaults are a restaurant on table 12, not the default table, where waiter 8 takes over
  // from waiter 7. mesa_final is the table in use afterwards and servicios the exact calls, in
  // order.
  struct Caso {
    const char* nombre;
    bool tienda = false;
    bool tienda_oper_mesa = false;
    std::string mesa = "12";
    bool barra = false;
    bool cobrar_planing = false;
    bool parking = false;
    std::string nuevo = "8";
    bool del_operador = false;
    std::string mesa_final = "12";
    std::vector<std::string> servicios;
  };
  // Parking shows up on the default table, 1 here, and asks first whose order it is: false parks
  // it and opens the table afresh, true leaves it alone. A shop with a table for each waiter moves
  // waiter 7 from table 12 to table 1007 instead.
  const Caso casos[] = {
      {.nombre = "shop, each waiter's table",
       .tienda = true,
       .tienda_oper_mesa = true,
       .nuevo = "7",
       .mesa_final = "1007",
       .servicios = {"CmdOperador", "AbrirMesa 1007", "CargarMesa 1007", "Cargagrid",
                     "Colocacursor"}},
      {.nombre = "shop, one table", .tienda = true, .servicios = {"CmdOperador"}},
      {.nombre = "a new waiter goes to the table plan",
       .cobrar_planing = true,
       .servicios = {"CmdOperador", "CmdPlaning"}},
      {.nombre = "the same waiter stays",
       .cobrar_planing = true,
       .nuevo = "7",
       .servicios = {"CmdOperador"}},
      {.nombre = "table 999 neither parks nor leaves",
       .mesa = "999",
       .cobrar_planing = true,
       .parking = true,
       .mesa_final = "999",
       .servicios = {"CmdOperador"}},
      {.nombre = "a new waiter parks the other's order on the default table",
       .mesa = "1",
       .parking = true,
       .mesa_final = "1",
       .servicios = {"CmdOperador", "EsTicketDelOperador 8", "AparcaPedidoOperador", "AbrirMesa 1",
                     "CargarMesa 1", "Cargagrid", "Colocacursor"}},
      {.nombre = "a new waiter whose order it is keeps it",
       .mesa = "1",
       .parking = true,
       .del_operador = true,
       .mesa_final = "1",
       .servicios = {"CmdOperador", "EsTicketDelOperador 8"}},
      {.nombre = "the bar's default table parks even for the same waiter",
       .mesa = "1",
       .barra = true,
       .parking = true,
       .nuevo = "7",
       .mesa_final = "1",
       .servicios = {"CmdOperador", "EsTicketDelOperador 7", "AparcaPedidoOperador", "AbrirMesa 1",
                     "CargarMesa 1", "Cargagrid", "Colocacursor"}},
      {.nombre = "the bar's default table without parking",
       .mesa = "1",
       .barra = true,
       .mesa_final = "1",
       .servicios = {"CmdOperador"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Inactividad c(3);
    c.p().Parte<AjustesSistema>().EsTienda = caso.tienda;
    c.p().Parte<AjustesModosTrabajo>().TiendaOperMesa = caso.tienda_oper_mesa;
    c.p().Parte<AjustesModosTrabajo>().ParkingAuto = caso.parking;
    AjustesVenta& venta = c.p().Parte<AjustesVenta>();
    venta.MesaDefecto = "1";
    venta.MesaDefectoBarra = caso.barra;
    venta.CobrarPlaning = caso.cobrar_planing;
    c.p().Parte<SesionVenta>().HazMesaActual(caso.mesa);
    c.siguiente_operador = caso.nuevo;
    c.ticket_del_operador = caso.del_operador;
    // The next free line is 6, so after a table is loaded again the cursor belongs on the last
    // line in use, 5.
    c.p().Parte<SesionVenta>().CargaSiguienteLinea(6);
    c.Ticks(3);
    EXPECT_EQ(c.servicios, caso.servicios);
    EXPECT_EQ(c.p().Parte<SesionVenta>().MesaActual(), caso.mesa_final);
    // back() needs a list that is not empty; each row has at least CmdOperador. Only rows that end
    // by placing the cursor have a line to check.
    if (caso.servicios.back() == "Colocacursor") {
      EXPECT_EQ(c.p().Parte<SesionVenta>().LineaActualGrid(), 5);
    }
  }
}

TEST(TemporizadoresVentanaTest, AnIdleErrorIsLoggedAndTheNextTickCountsOn) {
  Inactividad c(2);
  c.p().Parte<PuertoMesas>().CmdOperador.ReemplazaEnPrueba(
      [] { throw platform::Error(platform::kEFail, "sin camareros"); });
  c.Ticks(2);
  const std::vector<std::string> log = c.base.Log();
  // The entry is this fixed text alone; the message of the error thrown above is not part of it.
  EXPECT_NE(std::find(log.begin(), log.end(), "Error Salvapantallas"), log.end());
  EXPECT_EQ(c.t().TicksInactivo, 0);
}

// The camera one-shot: it waits for the window, the feed and the database,
// then stops, blanks the overlay by camera mode and starts the helper.
TEST(TemporizadoresVentanaTest, TheCameraTimerBlanksTheOverlayOnceByMode) {
  struct Caso {
    const char* nombre;
    bool listo;
    bool borra;
    int16_t modo;
    std::string recibido;
  };
  // The overlay has three lines. Mode 0 sends one command with that number at its end, while mode
  // 2 sends three lines of two blanks, one for each line to cover.
  const Caso casos[] = {
      {"mode 0", true, true, 0, "BORRARPANTALLA3\r\n"},
      {"mode 2", true, true, 2, "  \r\n  \r\n  \r\n"},
      {"mode 1 sends nothing", true, true, 1, ""},
      {"no clearing wanted", true, false, 0, ""},
      {"the database down", false, true, 0, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Temporizadores c;
    auto red = std::make_unique<RedCamaras>();
    // The pointer to the received text is copied before the network object is handed to the
    // program, so the test can still read it afterwards.
    std::shared_ptr<std::string> recibido = red->recibido;
    c.p().Parte<RedPrograma>().Red = std::move(red);
    c.p().Parte<AjustesDispositivos>().CamarasIp = "127.0.0.1";
    c.p().Parte<AjustesDispositivos>().CamarasPuerto = "9100";
    c.p().Parte<InterruptoresServicios>().CamarasActivas = true;
    AjustesDispositivosGlobales& ajustes = c.p().Parte<AjustesDispositivosGlobales>();
    ajustes.CamaraBorraLinea = caso.borra;
    ajustes.CamaraSegurTipo = caso.modo;
    ajustes.CamaraLineasTxt = 3;
    c.p().Nucleo().HayConexion = caso.listo;
    EscribirTodo(c.base.prueba().Fichero("Vantrel.exe"), "MZ");
    EXPECT_EQ(c.frm().TmrCamara.Interval(), 5000);
    c.p().Bucle().RunFor(5000);
    EXPECT_EQ(*recibido, caso.recibido);
    // With the database down the timer goes on running, to try again at its next interval. Once
    // the work is done it has stopped, even in the rows where nothing was sent.
    EXPECT_EQ(c.frm().TmrCamara.Running(), !caso.listo);
    auto& procesos = dynamic_cast<platform::RecordingProcessControl&>(c.p().Procesos());
    // The helper is started whenever the wait is over, whatever the mode and whether or not the
    // overlay was cleared.
    EXPECT_EQ(procesos.started().size(), caso.listo ? 1u : 0u);
  }
}

TEST(TemporizadoresVentanaTest, TheDrawerTimerShowsTheDrawersStateAndAuditsItsClosing) {
  Temporizadores c;
  c.p().Parte<AjustesDispositivos>().CajonControl = true;
  FrmVentasTactilSuper& frm = c.frm();
  EXPECT_EQ(frm.TmrEstadoCajon.Interval(), 1000);
  struct Paso {
    int16_t estado;
    bool boton;
    std::string etiqueta;
    size_t cierres;
  };
  // Closed first writes nothing; open then closed writes one row; a state
  // the drawer does not have changes nothing.
  for (const Paso& paso : std::vector<Paso>{{1, false, "C", 0},
                                            {2, true, "A", 0},
                                            {7, true, "A", 0},
                                            {1, false, "C", 1},
                                            {1, false, "C", 1},
                                            {0, false, "?", 1}}) {
    SCOPED_TRACE(paso.estado);
    c.EstadoCajon(paso.estado);
    c.p().Bucle().RunFor(1000);
    EXPECT_EQ(frm.FpCerrarCajon.Visible(), paso.boton);
    EXPECT_EQ(frm.Label9.Caption(), paso.etiqueta);
    EXPECT_EQ(c.base
                  .Consulta("SELECT Descripcion FROM Anulaciones WHERE Descripcion = "
                            "'*** Cerrado cajon'")
                  .size(),
              paso.cierres);
  }
  // Without the drawer watch the tick looks at nothing.
  c.p().Parte<AjustesDispositivos>().CajonControl = false;
  // An open drawer would turn the label to A within a second, so the question mark left by the
  // last step proves that the state was not read.
  c.EstadoCajon(2);
  c.p().Bucle().RunFor(1000);
  EXPECT_EQ(frm.Label9.Caption(), "?");
}

TEST(TemporizadoresVentanaTest, AKeyHeldFourSecondsIsALongPressOnlyWhenArticlesAreEdited) {
  for (bool edicion : {true, false}) {
    SCOPED_TRACE(edicion);
    Temporizadores c;
    c.p().Parte<AjustesTarifasArticulos>().ArticuloEdicion = edicion;
    FrmVentasTactilSuper& frm = c.frm();
    // Giving the timer an interval is what starts it, as a key going down would; no separate
    // enabling is needed.
    frm.TmrPulsacionLarga.SetInterval(4000);
    c.p().Bucle().RunFor(3999);
    EXPECT_FALSE(c.p().Parte<EstadoTemporizadores>().PulsacionLarga);
    c.p().Bucle().RunFor(1);
    EXPECT_EQ(c.p().Parte<EstadoTemporizadores>().PulsacionLarga, edicion);
    // In both rounds the timer stops itself and clears its interval, so one press can fire it once
    // at most and the next must set the interval again.
    EXPECT_FALSE(frm.TmrPulsacionLarga.Running());
    EXPECT_EQ(frm.TmrPulsacionLarga.Interval(), 0);
  }
}

}  // namespace
