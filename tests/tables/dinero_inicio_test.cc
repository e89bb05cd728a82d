/*
 * Exercises DineroInicioSesion on a scripted till: the amount comes from the keypad dialog or a
 * cash recycler's reply file, becomes a row among the till's movements, and a typed amount is then
 * printed as a receipt. Apertura owns the till and prepares both sources. Scripts and settings
 * must be in place before DineroInicioSesion is called, because it runs the whole flow in one go.
 * The tests then read back the movements, the printed bytes or page, the messages and the log, and
 * so tell a refused amount from a failed print or a failed store.
 */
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
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "tables/caja_prueba.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

const std::string kFin = "\r\n";
const std::string kRaya(32, '_');
const std::string kNegrita = "\x1b\x21\x08";
const std::string kAncho = "\x1b\x21\x20";
// The length is given because the last byte is NUL: built from the bare literal, the string would
// stop after two bytes and the expected receipt would lack the byte that ends bold or wide text.
const std::string kNormal = std::string("\x1b\x21\x00", 3);
const std::string kCorte = "\x1b\x69";

// The receipt's 14 lines on the port and the spooler for 42,50 at Terraza
// on Tuesday 15/12/2026 at 10:30.
const std::string kLineas = kRaya + kFin + kFin + kFin + kNegrita + "INICIO DE CAJA" + kNormal +
                            kFin + kAncho + "Terraza" + kNormal + kFin + kFin +
                            "martes 15 diciembre 2026" + kFin + " a las 10:30" + kFin + kFin +
                            kAncho + "42,50" + kNormal + kFin + "Observaciones :  Inicio del Dia " +
                            kFin + kRaya + kFin + kFin + kFin;

// The amount typed as "42,5" is stored with a decimal point and no padding, while the receipt
// shows it as "42,50".
const char kMovimiento[] = "0|INICIACAJA|7|42.5|1|15/12/2026|10:30:00|Inicio Caja ";

// Till 7 about to record its opening cash, the suite's dialogs scripted as
// each test needs.
class Apertura {
 public:
  Programa& p() { return caja_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }
  // The amount keypad, answering with that amount or cancelled.
  void Teclado(const std::string& importe, bool cancela = false) {
    // The script runs later, inside DineroInicioSesion, so the amount and the flag are captured by
    // value. It also keeps `this`, so the Apertura has to stay where it is until the dialog has
    // run.
    GuionDialogo(p(), kTecladoImporte, [this, importe, cancela] {
      ++tecleos_;
      n().ValorIntroducido = importe;
      // The amount is written even when the dialog is cancelled, so a cancelled case passes only
      // if Cancelado is heeded and not just the amount.
      n().Cancelado = cancela;
    });
  }
  // A cash recycler of the model that answers a line with the cents, its
  // reply to the money query of 10:30 already in its reply folder: the
  // cents it holds, or a refusal.
  void Reciclador(const std::string& centimos, bool rehusa = false) {
    p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
    p().Parte<AjustesDispositivosGlobales>().CajonTipo = "2";
    AjustesDispositivos& a = p().Parte<AjustesDispositivos>();
    a.CajonRuta = "C:\\cash";
    a.CajonRutaResult = "C:\\cash\\resp";
    // The reply is matched by name: I, the time stamp of the query, then .OK for an amount or .KO
    // for a refusal, as in I15122026_103000.OK. It is written in advance, so the query finds its
    // answer at once.
    const std::filesystem::path respuesta =
        p().Rutas().ToHost(std::string("C:\\cash\\resp\\I") + kPeticion + (rehusa ? ".KO" : ".OK"));
    // The reply folder lies inside the request folder, so this one call creates both.
    std::filesystem::create_directories(respuesta.parent_path());
    EscribirTodo(respuesta.string(), centimos + "\r\n");
  }
  // The money queries written in the recycler's request folder, each as
  // its name and lines.
  std::vector<std::string> Peticiones() {
    std::vector<std::string> peticiones;
    const std::filesystem::path carpeta = p().Rutas().ToHost("C:\\cash");
    // Iterating over a folder that does not exist would throw; without a recycler the answer is
    // simply no queries.
    if (!std::filesystem::exists(carpeta)) return peticiones;
    for (const auto& f : std::filesystem::directory_iterator(carpeta)) {
      // The reply folder sits among the requests and is skipped here; the iterator does not
      // descend, so the prepared reply is not counted as a query.
      if (f.is_regular_file()) {
        peticiones.push_back(f.path().filename().string() + " " + LeerTodo(f.path().string()));
      }
    }
    return peticiones;
  }
  std::string Puerto() { return LeerTodo(caja_.Puerto()); }

  // Day, month and year, then hour, minute and second of the till's clock: 15/12/2026 10:30:00
  // gives 15122026_103000.
  static constexpr char kPeticion[] = "15122026_103000";
  CajaPrueba caja_;
  int tecleos_ = 0;
};

// Tests of a single situation use the fixture's own till; those that loop over cases build a new
// Apertura for each, so no movement, message or file carries over.
class DineroInicioTest : public ::testing::Test, public Apertura {};

TEST_F(DineroInicioTest, TheTypedAmountIsRecordedAndItsReceiptPrintedOnThePort) {
  Teclado("42,5");
  DineroInicioSesion(p());
  EXPECT_EQ(tecleos_, 1);
  EXPECT_EQ(caja_.Movimientos(), std::vector<std::string>{kMovimiento});
  // On the port one empty line comes between the receipt and the cut, and nothing follows the cut;
  // the spooler's job differs in both.
  EXPECT_EQ(Puerto(), kLineas + kFin + kCorte);
  EXPECT_EQ(n().TextoMensaje, "Dinero para iniciar la sesión en Terraza");
  EXPECT_EQ(n().ParametroDialogo, "NONEGATIVOS");
  EXPECT_EQ(n().ValorIntroducido, "42,5");
  EXPECT_TRUE(caja_.m().Mensajes().empty());
}

TEST_F(DineroInicioTest, WithoutAMovementNoReceiptIsPrinted) {
  const std::string kSinTeclado = "Error al inicio de sesiòn fallo interno del programa";
  struct Caso {
    const char* nombre;
    std::function<void(Apertura&)> prepara;
    std::vector<std::string> mensajes;
  };
  // Only the absent keypad is reported; cancelling, typing 0 or not being asked ends silently.
  const Caso casos[] = {
      {"keypad absent", [](Apertura&) {}, {kSinTeclado}},
      {"keypad cancelled after typing", [](Apertura& t) { t.Teclado("30", true); }, {}},
      {"amount 0", [](Apertura& t) { t.Teclado("0"); }, {}},
      {"amount not asked, a stale answer left",
       [](Apertura& t) {
         // With this setting the keypad is not to be asked. Its script would answer 30
         // uncancelled, and 30 is also left in ValorIntroducido, so recording either one makes the
         // test fail.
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
  // The keypad is scripted with another amount as a trap: if it were shown, tecleos_ would be 1
  // and 99 could reach the movement.
  Teclado("99");
  // The reply is in cents: 12550 becomes 125.5 in the movement.
  Reciclador("12550");
  DineroInicioSesion(p());
  EXPECT_EQ(tecleos_, 0);
  EXPECT_EQ(Peticiones(), std::vector<std::string>{"I15122026_103000.txt 0\r\n"});
  EXPECT_EQ(caja_.Movimientos(),
            std::vector<std::string>{"0|INICIACAJA|7|125.5|1|15/12/2026|10:30:00|Inicio Caja "});
  EXPECT_EQ(Puerto(), "");
}

TEST_F(DineroInicioTest, ARecyclerWithoutMoneyRecordsNothing) {
  const struct {
    const char* nombre;
    std::string centimos;
    // A refusal differs from an empty recycler only in the reply's extension and content; both
    // must lead to the same message and no movement.
    bool rehusa;
  } casos[] = {
      {"refused", "", true},
      {"empty", "0", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Apertura t;
    t.Reciclador(c.centimos, c.rehusa);
    DineroInicioSesion(t.p());
    EXPECT_EQ(t.Peticiones(), std::vector<std::string>{"I15122026_103000.txt 0\r\n"});
    EXPECT_TRUE(t.caja_.Movimientos().empty());
    EXPECT_EQ(t.caja_.m().Mensajes(),
              std::vector<std::string>{"El cajon no dispone de dinero para dar cambios"});
    // The message form is shared by the whole program, so a mark left on it would affect whichever
    // message is shown next.
    EXPECT_EQ(t.p().Parte<DialogosMensaje>().frmMensaje->EsImportante, 0) << "left as found";
    EXPECT_EQ(t.Puerto(), "");
  }
}

TEST_F(DineroInicioTest, TheSpoolerGetsTheLinesTwoEmptyOnesAndTheCutAsOneJob) {
  const std::string colas = caja_.m().inst().prueba().Fichero("colas");
  // The folder spooler keeps the jobs of a printer as files in a folder of that name, so the
  // printer has to exist as a folder before the receipt is sent.
  std::filesystem::create_directories(colas + "/EPSON TICKET");
  p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas);
  p().Parte<AjustesImpresion>().PuertoTicket = "EPSON TICKET";
  Teclado("42,5");
  DineroInicioSesion(p());
  std::vector<std::string> trabajos;
  for (const auto& f : std::filesystem::directory_iterator(colas + "/EPSON TICKET")) {
    trabajos.push_back(LeerTodo(f.path().string()));
  }
  // A list with one element also proves that the lines and the cut went out together; a job per
  // line would give several files.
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
    // Only the start of the file name is fixed here; the content is compared whole below.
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

// The setting is compared as it stands with the printer's name in capitals. "HP LASERJET" finds HP
// LaserJet, but "HP LaserJet" in mixed case matches nothing and falls to the default, Oficina, as
// does a port name.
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
    // Stops the test here if nothing was printed, since the next lines index the first document.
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
  // rfind with position 0 only tests the beginning, so the log line must start with Imprimerecibo.
  EXPECT_EQ(log.back().rfind("Imprimerecibo", 0), 0u);
  EXPECT_TRUE(caja_.m().Mensajes().empty());
}

// A movement the store refuses is told to the person at the till in plain
// words; the daily log keeps the store's own text.
TEST_F(DineroInicioTest, AMovementTheStoreRefusesIsToldInPlainWordsAndLoggedByItsText) {
  // With the table renamed the insert fails inside the store itself, so the log receives a genuine
  // database text that names MovCaja.
  caja_.m().Sql("ALTER TABLE MovCaja RENAME TO MovCajaApartada");
  Teclado("42,5");
  DineroInicioSesion(p());
  EXPECT_EQ(caja_.m().Mensajes(),
            std::vector<std::string>{"Error al inicio de sesiòn error en la base de datos"});
  const std::vector<std::string> log = caja_.m().Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("DineroInicioSesion", 0), 0u) << log.back();
  EXPECT_NE(log.back().find("MovCaja"), std::string::npos) << log.back();
  // The receipt depends on the stored movement: a refused one prints nothing.
  EXPECT_EQ(Puerto(), "");
}

}  // namespace
