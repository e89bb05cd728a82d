#include "tables/dinero_inicio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "devices/puerto_dispositivos.h"
#include "platform/error.h"
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "tables/caja_prueba.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

const std::string kFin = "\r\n";
const std::string kRaya(32, '_');
const std::string kNegrita = "\x1b\x21\x08";
const std::string kAncho = "\x1b\x21\x20";
const std::string kNormal = std::string("\x1b\x21\x00", 3);
const std::string kCorte = "\x1b\x69";

// The receipt's 14 lines on the port and the spooler for 42,50 at Terraza
// on Tuesday 15/12/2026 at 10:30.
const std::string kLineas = kRaya + kFin + kFin + kFin + kNegrita + "INICIO DE CAJA" + kNormal +
                            kFin + kAncho + "Terraza" + kNormal + kFin + kFin +
                            "martes 15 diciembre 2026" + kFin + " a las 10:30" + kFin + kFin +
                            kAncho + "42,50" + kNormal + kFin + "Observaciones :  Inicio del Dia " +
                            kFin + kRaya + kFin + kFin + kFin;

const char kMovimiento[] = "0|INICIACAJA|7|42.5|1|15/12/2026|10:30:00|Inicio Caja ";

// Till 7 about to record its opening cash, the suite's dialogs scripted as
// each test needs.
class Apertura {
 public:
  Programa& p() { return caja_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }
  // The amount keypad, answering with that amount or cancelled.
  void Teclado(const std::string& importe, bool cancela = false) {
    GuionDialogo(p(), kTecladoImporte, [this, importe, cancela] {
      ++tecleos_;
      n().ValorIntroducido = importe;
      n().Cancelado = cancela;
    });
  }
  // A cash recycler holding that amount.
  void Reciclador(double importe) {
    p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
    p().Parte<PuertoDispositivos>().ConsultaDineroCajon.ReemplazaEnPrueba(
        [this, importe](const std::string& nombre) {
          peticiones_.push_back(nombre);
          return importe;
        });
  }
  std::string Puerto() { return LeerTodo(caja_.Puerto()); }

  CajaPrueba caja_;
  int tecleos_ = 0;
  std::vector<std::string> peticiones_;
};

class DineroInicioTest : public ::testing::Test, public Apertura {};

TEST_F(DineroInicioTest, TheTypedAmountIsRecordedAndItsReceiptPrintedOnThePort) {
  Teclado("42,5");
  DineroInicioSesion(p());
  EXPECT_EQ(tecleos_, 1);
  EXPECT_EQ(caja_.Movimientos(), std::vector<std::string>{kMovimiento});
  EXPECT_EQ(Puerto(), kLineas + kFin + kCorte);
  EXPECT_EQ(n().TextoMensaje, "Dinero para iniciar la sesión en Terraza");
  EXPECT_EQ(n().ParametroDialogo, "NONEGATIVOS");
  EXPECT_EQ(n().ValorIntroducido, "42,5");
  EXPECT_TRUE(caja_.m().Mensajes().empty());
}

TEST_F(DineroInicioTest, WithoutAMovementNoReceiptIsPrinted) {
  const std::string kSinTeclado =
      "Error al inicio de sesiòn FrmTecladoNumerico no forma parte de este programa";
  struct Caso {
    const char* nombre;
    std::function<void(Apertura&)> prepara;
    std::vector<std::string> mensajes;
  };
  const Caso casos[] = {
      {"keypad absent", [](Apertura&) {}, {kSinTeclado}},
      {"keypad cancelled after typing", [](Apertura& t) { t.Teclado("30", true); }, {}},
      {"amount 0", [](Apertura& t) { t.Teclado("0"); }, {}},
      {"amount not asked, a stale answer left",
       [](Apertura& t) {
         t.caja_.Ajuste("Dinero", "si");
         t.Teclado("30");
         t.n().ValorIntroducido = "30";
         t.n().Cancelado = true;
       },
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Apertura t;
    c.prepara(t);
    DineroInicioSesion(t.p());
    EXPECT_TRUE(t.caja_.Movimientos().empty());
    EXPECT_EQ(t.Puerto(), "");
    EXPECT_EQ(t.caja_.m().Mensajes(), c.mensajes);
  }
}

TEST_F(DineroInicioTest, TheReceiptSettingOffStillRecordsTheMovement) {
  caja_.Ajuste("ReciboCaja", "NO");
  Teclado("42,5");
  DineroInicioSesion(p());
  EXPECT_EQ(caja_.Movimientos(), std::vector<std::string>{kMovimiento});
  EXPECT_EQ(Puerto(), "");
}

TEST_F(DineroInicioTest, TheRecyclersAmountIsRecordedWithoutKeypadOrReceipt) {
  Teclado("99");
  Reciclador(125.5);
  DineroInicioSesion(p());
  EXPECT_EQ(tecleos_, 0);
  EXPECT_EQ(peticiones_, std::vector<std::string>{"15122026_103000"});
  EXPECT_EQ(caja_.Movimientos(),
            std::vector<std::string>{"0|INICIACAJA|7|125.5|1|15/12/2026|10:30:00|Inicio Caja "});
  EXPECT_EQ(Puerto(), "");
}

TEST_F(DineroInicioTest, ARecyclerWithoutMoneyOrWithoutItsQueryRecordsNothing) {
  const struct {
    const char* nombre;
    bool consulta;
    std::string mensaje;
  } casos[] = {
      {"refused", true, "El cajon no dispone de dinero para dar cambios"},
      {"no query", false,
       "Error al inicio de sesiòn ConsultaDineroCajon no forma parte de este programa"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Apertura t;
    // Without its query the recycler is the one of an installation without
    // the cash devices' service.
    if (c.consulta) {
      t.Reciclador(-1);
    } else {
      t.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
      t.p().Parte<PuertoDispositivos>().ConsultaDineroCajon.ReemplazaEnPrueba(
          [](const std::string&) -> double {
            throw platform::Error(platform::kObjectRequired,
                                  "ConsultaDineroCajon no forma parte de este programa");
          });
    }
    DineroInicioSesion(t.p());
    EXPECT_TRUE(t.caja_.Movimientos().empty());
    EXPECT_EQ(t.caja_.m().Mensajes(), std::vector<std::string>{c.mensaje});
    EXPECT_EQ(t.p().Parte<DialogosMensaje>().frmMensaje->EsImportante, c.consulta ? -1 : 0);
    EXPECT_EQ(t.Puerto(), "");
  }
}

TEST_F(DineroInicioTest, TheSpoolerGetsTheLinesTwoEmptyOnesAndTheCutAsOneJob) {
  const std::string colas = caja_.m().inst().prueba().Fichero("colas");
  std::filesystem::create_directories(colas + "/EPSON TICKET");
  p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas);
  p().Parte<AjustesImpresion>().PuertoTicket = "EPSON TICKET";
  Teclado("42,5");
  DineroInicioSesion(p());
  std::vector<std::string> trabajos;
  for (const auto& f : std::filesystem::directory_iterator(colas + "/EPSON TICKET")) {
    trabajos.push_back(LeerTodo(f.path().string()));
  }
  EXPECT_EQ(trabajos, std::vector<std::string>{kLineas + kFin + kFin + kCorte + kFin});
  EXPECT_EQ(Puerto(), "");
}

TEST_F(DineroInicioTest, TheOposJobListsItsElementsInTheHandOverFolder) {
  p().Parte<MapaImpresoras>().DestinoOpos = "D:\\opos";
  const std::string carpeta = p().Rutas().ToHost("D:\\opos");
  std::filesystem::create_directories(carpeta);
  p().Parte<AjustesImpresion>().PuertoTicket = "OPOS TICKET";
  Teclado("42,5");
  DineroInicioSesion(p());
  std::vector<std::string> trabajos;
  for (const auto& f : std::filesystem::directory_iterator(carpeta)) {
    EXPECT_EQ(f.path().filename().string().rfind("Ticket_opos_", 0), 0u);
    trabajos.push_back(LeerTodo(f.path().string()));
  }
  // The job file's writer names the rule and cut elements.
  EXPECT_EQ(trabajos, std::vector<std::string>{"LINEA#1#centrado#-\r\n"
                                               "1#3#centrado#\r\n"
                                               "1#3#centrado#\r\n"
                                               "1#3#centrado#INICIO DE CAJA\r\n"
                                               "1#3#centrado#Terraza\r\n"
                                               "1#3#centrado#\r\n"
                                               "1#1#izquierda#martes 15 diciembre 2026\r\n"
                                               "1#1#izquierda# a las 10:30\r\n"
                                               "1#1#izquierda#\r\n"
                                               "1#3#centrado#42,50\r\n"
                                               "1#1#izquierda#Observaciones :  Inicio del Dia \r\n"
                                               "LINEA#1#centrado#-\r\n"
                                               "99#1#centrado#CORTE\r\n"});
}

TEST_F(DineroInicioTest, ThePagePrinterIsTheOneWhoseUpperCaseNameIsTheSettingElseTheDefault) {
  const struct {
    const char* ajuste;
    const char* impresora;
  } casos[] = {
      {"HP LASERJET", "HP LaserJet"},
      {"HP LaserJet", "Oficina"},
      {"lpt1", "Oficina"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ajuste);
    Apertura t;
    platform::PrinterRecording& grabacion = t.caja_.m().inst().prueba().grabacion();
    grabacion.AddPrinter("Oficina");
    grabacion.AddPrinter("HP LaserJet");
    t.p().Parte<AjustesImpresion>().PuertoTicket = c.ajuste;
    t.Teclado("42,5");
    DineroInicioSesion(t.p());
    ASSERT_EQ(grabacion.documents().size(), 1u);
    EXPECT_EQ(grabacion.documents()[0].printer, c.impresora);
    EXPECT_EQ(grabacion.documents()[0].Texts(),
              (std::vector<std::string>{"Comprobante de movimientos de la caja", "Terraza",
                                        "martes 15 diciembre 2026 a las 10:30", "42,50",
                                        "Observaciones :  Inicio del Dia "}));
    EXPECT_EQ(t.Puerto(), "");
  }
}

TEST_F(DineroInicioTest, APortThatCannotBeWrittenIsLoggedAndTheMovementStays) {
  p().Parte<AjustesImpresion>().PuertoTicket = "COM9";
  Teclado("42,5");
  DineroInicioSesion(p());
  EXPECT_EQ(caja_.Movimientos(), std::vector<std::string>{kMovimiento});
  const std::vector<std::string> log = caja_.m().Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("Imprimerecibo", 0), 0u);
  EXPECT_TRUE(caja_.m().Mensajes().empty());
}

}  // namespace
