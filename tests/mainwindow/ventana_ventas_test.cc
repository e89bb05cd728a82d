// The main window's load: the hand-over from start-up to the station.

#include "mainwindow/ventana_ventas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/pago_tarjetas.h"
#include "core/conexiones_programa.h"
#include "core/ejecucion.h"
#include "core/navegacion_familias.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "devices/documentos_tratados.h"
#include "devices/vigilante_tarjetas.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/qr_ticketbai.h"
#include "mainwindow/manejador_prueba.h"
#include "mainwindow/puerto_teclado.h"
#include "masterdata/horarios.h"
#include "platform/error.h"
#include "platform/process_recording.h"
#include "station/comanda.h"
#include "station/estacion_prueba.h"
#include "station/estado_estacion.h"

namespace {

using ::testing::ElementsAre;

// The first call builds the window and runs its load; later calls return the same window without
// loading again. Settings, files and clock therefore have to be in place before the first call of
// a test.
FrmVentasTactilSuper& Carga(Programa& p) { return p.Parte<VentanaPrincipal>().Frm(); }

// Needs no Carga before it: asking for the handler runs the load as well, as the test of the reset
// state relies on.
VentanaVentas& Ventas(Programa& p) { return Manejador<VentanaVentas>(p); }

// Today, 15/12/2026, a holiday past the closing hour: the load's day type
// shows "Festivo" on LblTarifa, where the design has "Normal".
void FestivoHoy(Programa& p) {
  p.Parte<AjustesCierreDia>().HorarioCierre = "7:00";
  p.Parte<HorariosMemoria>().FechasFestivas = {"", "15/12/2026"};
}

// Fills the keyboard's slots of the load with ones that note their name;
// the grid's sizing notes the day type LblTarifa shows by then.
std::vector<std::string>& AnotaServicios(Programa& p) {
  // Both lambdas share ownership, so the returned reference stays valid as long as one of the two
  // slots keeps its lambda; a test may replace one, not both. The first also holds p by reference.
  auto llamadas = std::make_shared<std::vector<std::string>>();
  // Asks for the window while its load is still running, so Frm() has to hand out the form being
  // loaded and not start a second load.
  p.Parte<PuertoTeclado>().DimensionarGrid.ReemplazaEnPrueba([llamadas, &p] {
    llamadas->push_back("DimensionarGrid " + p.Parte<VentanaPrincipal>().Frm().LblTarifa.Caption());
  });
  p.Parte<PuertoTeclado>().PreparaTeclado.ReemplazaEnPrueba(
      [llamadas] { llamadas->push_back("PreparaTeclado"); });
  // The slots keep the list alive.
  return *llamadas;
}

TEST(VentanaVentasTest, TheStationFileFillsBothBoxesAndTheZoneLists) {
  struct Caso {
    std::string linea;
    std::string text1;
    std::string text2;
  };
  // The line is cut at '#': the first piece fills Text1, the second Text2 and a third is dropped,
  // so SALON#COCINA#resto gives SALON and COCINA. A missing piece leaves its box empty. Commas
  // stay in the text as they are.
  for (const Caso& caso : std::vector<Caso>{{"SALON,TERRAZA#COCINA", "SALON,TERRAZA", "COCINA"},
                                            {"SALON,TERRAZA", "SALON,TERRAZA", ""},
                                            {"#COCINA", "", "COCINA"},
                                            {"SALON#COCINA#resto", "SALON", "COCINA"}}) {
    SCOPED_TRACE(caso.linea);
    EstacionPrueba base;
    EscribirTodo(base.prueba().Fichero("Brevindo.dat"), caso.linea + "\r\n");
    FrmVentasTactilSuper& frm = Carga(base.p());
    EXPECT_EQ(frm.Text1.Text(), caso.text1);
    EXPECT_EQ(frm.Text2.Text(), caso.text2);
    const EstadoEstacion& estado = base.p().Parte<EstadoEstacion>();
    EXPECT_EQ(estado.Text1, caso.text1);
    EXPECT_EQ(estado.Text2, caso.text2);
    EXPECT_EQ(frm.Label15.Caption(), RutaAplicacion(base.p()) + "\\Brevindo.dat");
  }
}

TEST(VentanaVentasTest, WithoutStationFileEveryZoneIsServed) {
  EstacionPrueba base;
  FrmVentasTactilSuper& frm = Carga(base.p());
  EXPECT_EQ(frm.Text1.Text(), "");
  // Serving all zones is expressed as a list with one empty name, not as an empty list.
  EXPECT_EQ(base.p().Parte<EstadoEstacion>().ZonasServidas, std::vector<std::string>{""});
}

TEST(VentanaVentasTest, TheDatabaseLabelIsTheWindowsFirstLogLine) {
  struct Caso {
    bool sql_server;
    std::string ruta;
    std::string esperado;  // "<carpeta>" stands for the program folder
  };
  // With sql_server set, the label names the server and the base. Otherwise it shows the route
  // followed by the base's name, where LOCAL stands for the program folder and a network path is
  // taken as it is.
  for (const Caso& caso : std::vector<Caso>{
           {true, "", "Servidor: SRV\\SQLEXPRESS NombreBase: BASE2003.MDB"},
           {false, "LOCAL", "ruta servidor <carpeta>\\BASE2003.MDB"},
           {false, "\\\\SERVIDOR\\datos", "ruta servidor \\\\SERVIDOR\\datos\\BASE2003.MDB"}}) {
    SCOPED_TRACE(caso.esperado);
    EstacionPrueba base(caso.sql_server);
    base.p().Parte<AjustesSistema>().RutaServidorSql = "SRV\\SQLEXPRESS";
    base.p().Parte<RutasYNombreBase>().RutaServidor = caso.ruta;
    base.p().Parte<RutasYNombreBase>().NombreBase = "BASE2003.MDB";
    std::string esperado = caso.esperado;
    const size_t marca = esperado.find("<carpeta>");
    if (marca != std::string::npos) esperado.replace(marca, 9, RutaAplicacion(base.p()));
    FrmVentasTactilSuper& frm = Carga(base.p());
    EXPECT_EQ(frm.Label12.Caption(), esperado);
    const std::vector<std::string> log = base.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), esperado);
  }
}

TEST(VentanaVentasTest, TheLoadStartsTheStationTimerLast) {
  EstacionPrueba base;
  FrmVentasTactilSuper& frm = Carga(base.p());
  EXPECT_EQ(frm.Command11.Caption(), "22.08.04");
  // The same 2 is kept twice, as text in the tag and as a number in the station's state; the timer
  // below ticks once a second.
  EXPECT_EQ(frm.Label10.Tag(), "2");
  EXPECT_EQ(base.p().Parte<EstadoEstacion>().SegundosParaConsulta, 2);
  EXPECT_TRUE(frm.Timer7.Running());
  EXPECT_EQ(frm.Timer7.Interval(), 1000);
  EXPECT_FALSE(frm.TmrTarifa.Running());
  EXPECT_FALSE(frm.Visible());
}

TEST(VentanaVentasTest, TheClockShowsTheTimeFromTheLoadOn) {
  EstacionPrueba base;
  // The 40 seconds are cut off and not rounded: 21:07:40 shows as 21:07.
  base.prueba().reloj().SetNow(platform::DateTime::FromCivil(2026, 12, 15, 21, 7, 40));
  FrmVentasTactilSuper& frm = Carga(base.p());
  EXPECT_EQ(frm.lblclock.Caption(), "21:07");
}

TEST(VentanaVentasTest, TheLoadResetsTheCurrentTableAndTheSalesState) {
  EstacionPrueba base;
  Programa& p = base.p();
  // The state is dirtied first with values other than those checked later: one family on the
  // stack, four lines, 77 timer cycles, rate 3. A reset left out of the load then shows up as a
  // failed check.
  p.Parte<PilaFamiliasParte>().PilaFamilias.Push(std::string("10"));
  p.Parte<SesionVenta>().LineasMesa.Carga(std::vector<LineaPedido>(4));
  SesionVenta& venta = p.Parte<SesionVenta>();
  venta.ActivaGrupoPlatos(true);
  venta.ActivaTeclaPlano(true);
  venta.LineaCambiada();
  venta.ReiniciaCiclosTimer1();
  for (int32_t i = 0; i < 77; ++i) venta.CuentaCicloTimer1();
  venta.EligeTarifa(3);
  p.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = true;
  // This one is an input, not leftover state: the load copies it into the sale, which then reports
  // 21 percent.
  p.Parte<AjustesDocumentos>().IvaVenta = 21;
  FestivoHoy(p);
  std::vector<std::string>& llamadas = AnotaServicios(p);

  VentanaVentas& ventas = Ventas(p);
  EXPECT_EQ(p.Parte<PilaFamiliasParte>().PilaFamilias.Count(), 0);
  EXPECT_EQ(p.Parte<PilaFamiliasParte>().PilaFamilias.Size(), 20);
  // Four lines go in and one element remains, so a cleared table is not an empty vector; the
  // current line is 1, not 0.
  EXPECT_EQ(p.Parte<SesionVenta>().LineasMesa.size(), 1u);
  EXPECT_FALSE(venta.MesaCambiada() || venta.GrupoPlatosActivo() || venta.TeclaPlanoActiva());
  EXPECT_EQ(venta.ContadorCiclosTimer1(), 0);
  EXPECT_FALSE(ventas.EstePedidoParaLlevar);
  EXPECT_FALSE(p.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar);
  EXPECT_EQ(venta.TarifaElegida(), 1);
  EXPECT_EQ(venta.PorcentajeIvaVenta(), 21);
  EXPECT_EQ(p.Parte<SesionVenta>().LineaActualGrid(), 1);
  // The day type is worked out before the grid is sized.
  EXPECT_TRUE(Carga(p).LblTarifa.Visible());
  // Without card payments the watcher is not started.
  EXPECT_THAT(llamadas, ElementsAre("DimensionarGrid Festivo", "PreparaTeclado"));
  EXPECT_FALSE(p.Parte<VigilanteTarjetas>().Armado());
  // The sales screen's flag is the one the kitchen slip reads.
  ventas.EstePedidoParaLlevar = true;
  EXPECT_TRUE(p.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar);
}

TEST(VentanaVentasTest, WithCardPaymentsTheLoadStartsTheWatcherAfterThePurge) {
  EstacionPrueba base;
  base.p().Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = true;
  // A document handed to the terminal earlier today, in the day's file.
  const std::string dia = base.p().Rutas().ToHost(FicheroDocumentosTratados(base.p()));
  // The file has to be in place before Carga, because the list is read during the load.
  std::filesystem::create_directories(std::filesystem::path(dia).parent_path());
  EscribirTodo(dia, "TA0000000000007\r\n");
  FestivoHoy(base.p());
  std::vector<std::string>& llamadas = AnotaServicios(base.p());
  FrmVentasTactilSuper& frm = Carga(base.p());
  EXPECT_THAT(llamadas, ElementsAre("DimensionarGrid Festivo", "PreparaTeclado"));
  // The day's list is rebuilt from the file and the watcher is armed.
  EXPECT_TRUE(EstaDocumentoTratado(base.p(), "TA0000000000007"));
  EXPECT_TRUE(base.p().Parte<VigilanteTarjetas>().Armado());
  const std::vector<std::string> log = base.Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Arrancando control tarjetas ..."), 1);
  EXPECT_EQ(frm.Check6.Value(), 1);
}

TEST(VentanaVentasTest, TheLoadUnloadsTheStartForm) {
  EstacionPrueba base;
  // Nothing but the shared screen and its name ties this form to the program, so the load has to
  // find it by them. It is shown first to have a window to lose.
  platform::Form inicio(base.p().Pantalla(), "frmInicio");
  inicio.Show();
  Carga(base.p());
  EXPECT_FALSE(inicio.HasWindow());
}

TEST(VentanaVentasTest, AnErrorInALoadStepEndsTheLoadThere) {
  EstacionPrueba base;
  std::vector<std::string>& llamadas = AnotaServicios(base.p());
  // Replaces the noting lambda, but PreparaTeclado's slot still holds the list, so llamadas stays
  // valid. The new one notes nothing, so an empty list proves that PreparaTeclado, the later step,
  // was not reached.
  base.p().Parte<PuertoTeclado>().DimensionarGrid.ReemplazaEnPrueba(
      [] { throw platform::Error(platform::kEFail, "sin rejilla"); });
  EXPECT_THROW(base.p().Parte<VentanaPrincipal>().Frm(), platform::Error);
  EXPECT_TRUE(llamadas.empty());
  // The slot still throws, so a second call that returns shows the load is not retried. The form
  // stays as the broken load left it: the tag is empty where a complete load puts 2.
  FrmVentasTactilSuper& frm = base.p().Parte<VentanaPrincipal>().Frm();
  EXPECT_EQ(frm.Label10.Tag(), "");
  EXPECT_FALSE(base.p().Parte<Ejecucion>().EstacionActiva);
}

// Certified invoicing with its signing program, its QR generator and its
// signer running or not.
struct CasoFirma {
  bool certificada;
  bool programa;
  bool qr;
  bool activo;
  // The boxes follow the flags one to one: check2 is programa, check5 is qr and check3 is activo,
  // with 1 for true.
  int16_t check2, check5, check3;
  // True when programa or qr is false; a signer that is not running does not block by itself, as
  // the third case shows.
  bool bloqueo;
};

TEST(VentanaVentasTest, CertifiedInvoicingBlocksClosingWhileTheSignerOrTheQrGeneratorIsMissing) {
  for (const CasoFirma& caso : std::vector<CasoFirma>{{true, true, false, true, 1, 0, 1, true},
                                                      {true, false, true, true, 0, 1, 1, true},
                                                      {true, true, true, false, 1, 1, 0, false},
                                                      {true, true, true, true, 1, 1, 1, false}}) {
    SCOPED_TRACE(::testing::Message() << caso.programa << caso.qr << caso.activo);
    EstacionPrueba base;
    EstadoFacturacionCertificada& fiscal = base.p().Parte<EstadoFacturacionCertificada>();
    fiscal.FacturacionCertificada = caso.certificada;
    // The setting holds a Windows path, and ToHost turns it into the place on the test machine.
    // The file and the process are set up under the host path, while the label must show the
    // Windows one.
    fiscal.RutaProgramaFirma = "C:\\firmas\\firmador.exe";
    // The signing program's file, the QR generator's and the signer's
    // process, each there or not as the case says.
    const std::string firmador = base.p().Rutas().ToHost(fiscal.RutaProgramaFirma);
    if (caso.programa) {
      std::filesystem::create_directories(std::filesystem::path(firmador).parent_path());
      EscribirTodo(firmador, "");
    }
    if (caso.qr) {
      const std::string qr = base.p().Rutas().ToHost(RutaAplicacion(base.p()) + kCarpetaQrTbai +
                                                     "\\" + kGeneradorQrTbai);
      std::filesystem::create_directories(std::filesystem::path(qr).parent_path());
      EscribirTodo(qr, "");
    }
    if (caso.activo) {
      // The cast is unchecked and holds because the fixture's program runs on the recording
      // process control; with another kind it would be undefined behaviour.
      static_cast<platform::RecordingProcessControl&>(base.p().Procesos())
          .AddRunningExecutable(firmador);
    }
    FrmVentasTactilSuper& frm = Carga(base.p());
    EXPECT_EQ(frm.Label18.Caption(), "C:\\firmas\\firmador.exe");
    EXPECT_EQ(frm.Check2.Value(), caso.check2);
    EXPECT_EQ(frm.Check5.Value(), caso.check5);
    EXPECT_EQ(frm.Check3.Value(), caso.check3);
    EXPECT_TRUE(frm.Check2.Enabled() && frm.Check3.Enabled() && frm.Check5.Enabled());
    EXPECT_EQ(fiscal.BloqueoCierreDocumentos, caso.bloqueo);
    EXPECT_EQ(frm.Label17.Caption(), caso.bloqueo ? "NO SE PUEDE CERRAR DOCUMENTOS" : "");
    EXPECT_TRUE(frm.SonicClickUltra3.Visible());
  }
}

TEST(VentanaVentasTest, WithoutCertifiedInvoicingTheSigningBoxesAreDisabledAndNothingIsBlocked) {
  EstacionPrueba base;
  // With a path configured, the empty label below shows that the path is ignored while certified
  // invoicing is off.
  base.p().Parte<EstadoFacturacionCertificada>().RutaProgramaFirma = "C:\\firmas\\f.exe";
  FrmVentasTactilSuper& frm = Carga(base.p());
  EXPECT_FALSE(frm.SonicClickUltra3.Visible());
  EXPECT_EQ(frm.Label18.Caption(), "");
  EXPECT_FALSE(frm.Check2.Enabled() || frm.Check3.Enabled() || frm.Check5.Enabled());
  EXPECT_FALSE(base.p().Parte<EstadoFacturacionCertificada>().BloqueoCierreDocumentos);
  EXPECT_EQ(frm.Label17.Caption(), "");
  // Their ticks are left as they are.
  frm.Check2.SetValue(1);
  // Runs the check again after the load. A check that wrote 0 into the box, as it does with
  // certified invoicing on and the file absent, would undo the tick.
  Ventas(base.p()).CompruebaEstadoEstacion();
  EXPECT_EQ(frm.Check2.Value(), 1);
}

TEST(VentanaVentasTest, TheDrawerAndCardBoxesFollowTheirSwitchesOnEveryCheck) {
  EstacionPrueba base;
  base.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  FrmVentasTactilSuper& frm = Carga(base.p());
  EXPECT_EQ(frm.Check4.Value(), 1);
  EXPECT_EQ(frm.Check6.Value(), 0);
  // Both switches are flipped after the load; the boxes change with the button's click, which runs
  // the check again and reads the switches afresh.
  base.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = false;
  base.p().Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = true;
  frm.Command10.Click();
  EXPECT_EQ(frm.Check4.Value(), 0);
  EXPECT_EQ(frm.Check6.Value(), 1);
}

TEST(VentanaVentasTest, BorraVisorBlanksAnActiveDisplayOnly) {
  for (bool activo : {true, false}) {
    SCOPED_TRACE(activo);
    EstacionPrueba base;
    AjustesVisor& visor = base.p().Parte<AjustesVisor>();
    visor.VisorActivo = activo;
    visor.Visor = RutaAplicacion(base.p()) + "\\visor.txt";
    visor.VisorTipo = "1";
    Ventas(base.p()).BorraVisor();
    // The display's own writer: a type "1" display blanks both lines.
    EXPECT_EQ(LeerTodo(base.prueba().Fichero("visor.txt")),
              activo
                  ? "\x1BR\a\x1B[1;1H" + std::string(20, ' ') + "\x1B[2;1H" + std::string(20, ' ')
                  : "");
  }
}

TEST(VentanaVentasTest, KioskModeTicksItsBoxAndTurnsDinersAndWaiterOff) {
  EstacionPrueba base;
  base.p().Parte<AjustesImpresion>().ImprimirComensales = true;
  // The file is empty: its being there is what turns kiosk mode on.
  EscribirTodo(base.prueba().Fichero("kiosko.dat"), "");
  FrmVentasTactilSuper& frm = Carga(base.p());
  EXPECT_EQ(frm.Check7.Value(), 1);
  EXPECT_FALSE(base.p().Parte<AjustesImpresion>().ImprimirComensales);
  EXPECT_FALSE(base.p().Parte<AjustesImpresion>().ImprimirAtendido);
  EXPECT_TRUE(base.p().Parte<AjustesGlobalesDatos>().PedidosActivos);
  // Removing the file later undoes nothing.
  std::filesystem::remove(base.prueba().Fichero("kiosko.dat"));
  Ventas(base.p()).CompruebaEstadoEstacion();
  EXPECT_EQ(frm.Check7.Value(), 1);
  EXPECT_FALSE(base.p().Parte<AjustesImpresion>().ImprimirComensales);
  EXPECT_FALSE(base.p().Parte<AjustesImpresion>().ImprimirAtendido);
  EXPECT_TRUE(base.p().Parte<AjustesGlobalesDatos>().PedidosActivos);
}

// The connections of the data environment that are open now, by number.
std::vector<int> ConexionesAbiertas(Programa& p) {
  std::vector<int> abiertas;
  const auto& conexiones = p.Parte<ConexionesPrograma>().Conexion;
  // Starts at 1, leaving element 0 out, so the numbers returned are the indices. State is tested
  // before the call because an element may have none set; a value of 1 counts as open.
  for (int i = 1; i < static_cast<int>(conexiones.size()); ++i) {
    if (conexiones[i].State && conexiones[i].State() == 1) abiertas.push_back(i);
  }
  return abiertas;
}

// Runs the loop until the program ends; its end, or none after a minute.
std::optional<FinPrograma> BucleHastaFin(Programa& p) {
  try {
    // The end of the program arrives as an exception thrown out of the loop. Other exceptions are
    // not caught here and fail the test.
    p.Bucle().RunFor(60000);
  } catch (const FinPrograma& fin) {
    return fin;
  }
  return std::nullopt;
}

TEST(FinSesionTest, TheSessionEndClosesTheConnectionsAndLeavesWithItsLogLine) {
  EstacionPrueba base;
  Programa& p = base.p();
  Carga(p);
  // Without an open connection here, the check for none at the end would pass without proving
  // anything.
  ASSERT_FALSE(ConexionesAbiertas(p).empty());
  // Posted, not called, so that it runs inside the loop and its FinPrograma comes out through
  // RunFor, where BucleHastaFin catches it.
  p.Bucle().Post([&p] { FinSesionSistema(p, "SIGTERM"); });
  const std::optional<FinPrograma> fin = BucleHastaFin(p);
  ASSERT_TRUE(fin.has_value());
  EXPECT_EQ(fin->codigo, 0);
  EXPECT_EQ(fin->motivo, "Parada pedida por el sistema (SIGTERM)");
  EXPECT_EQ(base.Log().back(), "Parada pedida por el sistema (SIGTERM)");
  EXPECT_EQ(ConexionesAbiertas(p), std::vector<int>{});
}

TEST(FinSesionTest, TheSessionEndWaitsForTheHandlerBeneathItToFinish) {
  EstacionPrueba base;
  Programa& p = base.p();
  Carga(p);
  // A handler that, halfway through its work, lets window events run, as
  // the print orders of a station cycle do; the end comes in then, twice.
  std::vector<std::string> hecho;
  platform::EventLoop& bucle = p.Bucle();
  bucle.Post([&] {
    hecho.push_back("primera mitad");
    bucle.Post([&p] { FinSesionSistema(p, "SIGTERM"); });
    bucle.Post([&p] { FinSesionSistema(p, "SIGINT"); });
    // Runs both requests nested inside this handler. Ending the program there would throw through
    // the handler's stack and its second half would be lost.
    bucle.DoEvents();
    // Still working, with the connections it needs open.
    EXPECT_FALSE(ConexionesAbiertas(p).empty());
    // Lets five waiting periods go by in the nested loop: the end must keep putting itself off for
    // as long as this handler is on the stack, not give up after one period.
    bucle.RunFor(5 * kEsperaFinSesionMs);
    hecho.push_back("segunda mitad");
  });
  const std::optional<FinPrograma> fin = BucleHastaFin(p);
  ASSERT_TRUE(fin.has_value());
  EXPECT_EQ(hecho, (std::vector<std::string>{"primera mitad", "segunda mitad"}));
  // The first request ends it; the second only waited with it.
  EXPECT_EQ(fin->motivo, "Parada pedida por el sistema (SIGTERM)");
  const std::vector<std::string> log = base.Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), fin->motivo), 1);
  EXPECT_EQ(ConexionesAbiertas(p), std::vector<int>{});
}

}  // namespace
