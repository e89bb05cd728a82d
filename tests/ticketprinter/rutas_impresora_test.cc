/*
 * Checks how a printer's name picks the route of a job, where ports and queues lead on the host,
 * and what spooler, port and OPOS jobs leave on the disk. The route tests are tables over plain
 * functions; the others work on a program with test folders and read back the files it wrote. A
 * spooler job is opened, written line by line through the program's one EstadoSpooler, and printed
 * by Cerrar or, failing that, by its destructor. OPOS lines instead gather in a file of the
 * program folder until GenerarCopiaOpos moves it to the agent's folder.
 */
#include "ticketprinter/rutas_impresora.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "core/estado_nucleo.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/impresora_prueba.h"

namespace {

namespace fs = std::filesystem;

// The euro sign of an OPOS element: ESC t 19 and its byte, the open ESC t
// closed with table 19.
const std::string kEuroElemento = B({' ', 27, 't', 19, 0xD5, 27, 't', 19});

// The three flags may overlap, so the route needs an order: OPOSTICKET is both an OPOS and a
// ticket printer, and OPOS wins. Case does not matter, and a port is known by its prefix alone:
// COMANDERA counts as one, while XCOM1 does not.
TEST(PrinterRouteTest, TheNameDecidesTheRoute) {
  const struct {
    const char* nombre;
    bool opos, ticket, puerto;
    RutaImpresora ruta;
  } casos[] = {
      {"caja_opos_1", true, true, false, RutaImpresora::kOpos},
      {"OPOSTICKET", true, true, false, RutaImpresora::kOpos},
      {"TICKET BARRA", false, true, false, RutaImpresora::kHibrido},
      {"miticketera", false, true, false, RutaImpresora::kHibrido},
      {"com3", false, false, true, RutaImpresora::kPuerto},
      {"LPT1", false, false, true, RutaImpresora::kPuerto},
      {"COMANDERA", false, false, true, RutaImpresora::kPuerto},
      {"XCOM1", false, false, false, RutaImpresora::kImpresora},
      {"HP LASER", false, false, false, RutaImpresora::kImpresora},
      {"", false, false, false, RutaImpresora::kImpresora},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(EsImpresoraOpos(c.nombre), c.opos);
    EXPECT_EQ(EsImpresoraTicket(c.nombre), c.ticket);
    EXPECT_EQ(EsImpresoraPuerto(c.nombre), c.puerto);
    EXPECT_EQ(RutaDe(c.nombre), c.ruta);
    // Leaving the order out must mean kComun, so both forms have to agree on every row.
    EXPECT_EQ(RutaDe(c.nombre, OrdenRuta::kComun), c.ruta);
  }
}

// The expected value is itself an exact comparison, so only the first name passes; another case, a
// digit after it or a space before it is enough to fail.
TEST(PrinterRouteTest, OnlyTheExactCapitalNameIsTheSlipPrinter) {
  for (const char* nombre : {"SLIP", "slip", "SLIP1", " SLIP", "TICKET SLIP", ""}) {
    SCOPED_TRACE(nombre);
    EXPECT_EQ(EsImpresoraSlip(nombre), std::string(nombre) == "SLIP");
  }
}

// Unlike the common order, the port prefix is case-sensitive here and is tried first. "COM TICKET
// OPOS" fits all three routes and goes to the port, while "lpt1" falls through to a plain printer.
// OPOS is still found in small letters, as "caja opos" shows.
TEST(PrinterRouteTest, AReceiptTakesThePortOnlyForACapitalPrefixAndAPortBeforeATicketPrinter) {
  const struct {
    const char* nombre;
    RutaImpresora ruta;
  } casos[] = {
      {"LPT1", RutaImpresora::kPuerto},          {"COM TICKET OPOS", RutaImpresora::kPuerto},
      {"lpt1", RutaImpresora::kImpresora},       {"COmandera", RutaImpresora::kImpresora},
      {"OPOS TICKET", RutaImpresora::kOpos},     {"caja opos", RutaImpresora::kOpos},
      {"EPSON TICKET", RutaImpresora::kHibrido}, {"HP LaserJet", RutaImpresora::kImpresora},
      {"", RutaImpresora::kImpresora},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(RutaDe(c.nombre, OrdenRuta::kRecibo), c.ruta);
  }
}

// Only the first step differs from a receipt: "COM OPOS" goes to OPOS here, but "COM TICKET" still
// goes to the port, and "lpt1" is still no port.
TEST(PrinterRouteTest, AnOrderSlipTakesOposBeforeThePortAndElseTheReceiptsOrder) {
  const struct {
    const char* nombre;
    RutaImpresora ruta;
  } casos[] = {
      {"COM OPOS", RutaImpresora::kOpos},         {"caja opos", RutaImpresora::kOpos},
      {"COM TICKET", RutaImpresora::kPuerto},     {"LPT1", RutaImpresora::kPuerto},
      {"lpt1", RutaImpresora::kImpresora},        {"EPSON TICKET", RutaImpresora::kHibrido},
      {"HP LaserJet", RutaImpresora::kImpresora}, {"", RutaImpresora::kImpresora},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(RutaDe(c.nombre, OrdenRuta::kPedido), c.ruta);
  }
}

// A "-" in either setting means that there is no remote printer. An empty string is not the same
// as "-": the row with both empty still gives a port.
TEST(PrinterRouteTest, AKitchenPrinterOnAnotherComputerIsAPort) {
  const struct {
    const char* remoto;
    const char* virtual_;
    bool puerto;
  } casos[] = {
      {"BARRA", "LPT2", true}, {"-", "LPT2", false}, {"BARRA", "-", false}, {"", "", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.remoto) + "/" + c.virtual_);
    EXPECT_EQ(EsImpresoraPuerto("COCINA", c.remoto, c.virtual_), c.puerto);
    EXPECT_EQ(RutaDe("COCINA", c.remoto, c.virtual_),
              c.puerto ? RutaImpresora::kPuerto : RutaImpresora::kImpresora);
  }
  // The name alone makes a port in any case; nothing else of it counts.
  EXPECT_EQ(RutaDe("com2", "-", "-"), RutaImpresora::kPuerto);
  EXPECT_EQ(RutaDe("OPOS COCINA", "-", "-"), RutaImpresora::kImpresora);
}

// The mappings are saved after the program has been built and must still take effect, so a port or
// queue can be changed without a restart.
TEST(PrinterSinkTest, PortsAndQueuesComeFromTheInstallationsSettings) {
  ImpresoraPrueba impresora;
  Programa& p = impresora.p();
  p.Ajustes().Save(kAplicacionAjustes, "Puertos", "\\\\BARRA\\EPSON", "/dev/usb/lp3");
  p.Ajustes().Save(kAplicacionAjustes, "ColasTicket", "TICKET BARRA", "barra_raw");
  const MapaImpresoras& mapa = p.Parte<MapaImpresoras>();
  const auto com3 = mapa.Puerto("com3");
  ASSERT_TRUE(com3);
  EXPECT_EQ(com3->ruta, impresora.puerto());
  EXPECT_TRUE(com3->dispositivo);
  // The device number is one lower than the port's: LPT2 is /dev/lp1.
  EXPECT_EQ(mapa.Puerto("LPT2")->ruta, "/dev/lp1");
  // The share was saved in capitals and is asked for in small letters, so the lookup must ignore
  // case.
  EXPECT_EQ(mapa.Puerto("\\\\barra\\epson")->ruta, "/dev/usb/lp3");
  // A share without a mapping is still a destination: its path is translated to the host and
  // treated as an ordinary file, not as a device.
  const auto sin_mapa = mapa.Puerto("\\\\COCINA\\IMP");
  ASSERT_TRUE(sin_mapa);
  EXPECT_EQ(sin_mapa->ruta, p.Rutas().ToHost("\\\\COCINA\\IMP"));
  EXPECT_FALSE(sin_mapa->dispositivo);
  // A name that is neither a port nor a share gives an empty result, which the TrabajoPuerto
  // constructor below turns into an error. A ticket queue without a mapping, by contrast, falls
  // back to its own name.
  EXPECT_FALSE(mapa.Puerto("TICKET1"));
  EXPECT_EQ(mapa.ColaTicket("ticket barra"), "barra_raw");
  EXPECT_EQ(mapa.ColaTicket("TICKET1"), "TICKET1");
  EXPECT_THROW(TrabajoPuerto(p, "TICKET1"), platform::Error);
}

TEST(PrinterSinkTest, TheInstallationsTicketFolderHoldsEachJobAsAFile) {
  ProgramaPrueba prueba;
  const std::string colas = prueba.Fichero("tickets");
  // A queue is a folder with the printer's name, and it has to exist beforehand: a job does not
  // create it.
  fs::create_directories(colas + "/TICKET CAJA");
  prueba.p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "CarpetaTickets", colas);
  prueba.p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "DestinoOpos", "D:\\opos");
  // The map is built from the settings as the program starts.
  Programa otro(PlataformaPrueba(prueba.carpeta(), prueba.carpeta(),
                                 std::make_unique<platform::VirtualClock>(
                                     platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 0))));
  // This second program runs over the same folder as the first, which serves only to save the
  // settings that this one reads.
  InstalaPrueba(otro, Capa::kImpresoraTicket);
  EXPECT_EQ(otro.Parte<MapaImpresoras>().DestinoOpos, "D:\\opos");
  EXPECT_EQ(otro.Parte<MapaImpresoras>().CarpetaErrorOpos, "");
  TrabajoSpooler trabajo(otro, "TICKET CAJA");
  EscribirLineaHibrido(trabajo.Estado(), TextoTicket::Texto("HOLA"));
  trabajo.Cerrar();
  EXPECT_EQ(LeerTodo(colas + "/TICKET CAJA/TICKET-0001.prn"), "HOLA\r\n");
}

// The EstadoSpooler is read both during the job and after it, because the record of the last calls
// outlives the TrabajoSpooler.
TEST(SpoolerJobTest, AJobRecordsEveryCallAndPrintsAtItsClose) {
  ImpresoraPrueba impresora;
  EstadoSpooler& s = impresora.p().Parte<EstadoSpooler>();
  {
    TrabajoSpooler trabajo(impresora.p(), "ticket1");
    EXPECT_EQ(s.ResultadoImpresora, 1);
    EXPECT_NE(s.HandleImpresora, 0);
    EscribirLineaHibrido(s, TextoTicket::Texto("UNO"));
    EXPECT_EQ(s.TextoSpooler, "UNO\r\n");
    // Three letters and the CR LF that the writer adds make 5 bytes.
    EXPECT_EQ(s.BytesEscritosSpooler, 5);
    EscribirLineaHibrido(s, TextoTicket());
    // TextoSpooler holds just the last write, not the whole job; an empty line leaves only its CR
    // LF there.
    EXPECT_EQ(s.TextoSpooler, "\r\n");
    EXPECT_TRUE(impresora.Trabajos().empty());
    trabajo.Cerrar();
  }
  // The destructor has run by now as well. It must not print again after Cerrar, so exactly one
  // job is expected, with both lines in it.
  EXPECT_EQ(s.ResultadoImpresora, 1);
  EXPECT_EQ(s.TrabajoImpresion, 1);
  EXPECT_EQ(impresora.Trabajos(), std::vector<std::string>{"UNO\r\n\r\n"});
  EXPECT_EQ(s.NombreDocumentoImpresora, "TICKET");
  EXPECT_TRUE(fs::exists(impresora.colas() + "/TICKET1/TICKET-0001.prn"));
}

// Opening a job on a missing queue does not throw. The failure shows in the state as a zero handle
// and result, and it becomes an exception only at Cerrar, so a caller that skips Cerrar gets no
// error from the writes.
TEST(SpoolerJobTest, AMissingQueueIsReportedAtTheCloseNotAsSuccess) {
  ImpresoraPrueba impresora;
  EstadoSpooler& s = impresora.p().Parte<EstadoSpooler>();
  TrabajoSpooler trabajo(impresora.p(), "TICKET NO HAY");
  EXPECT_EQ(s.ResultadoImpresora, 0);
  EXPECT_EQ(s.HandleImpresora, 0);
  // The document goes on; each write is recorded as failed.
  EscribirLineaHibrido(s, TextoTicket::Texto("UNO"));
  EXPECT_EQ(s.ResultadoImpresora, 0);
  EXPECT_EQ(s.BytesEscritosSpooler, 0);
  // The exception is caught by hand because its number and text are checked too: the message must
  // name the queue.
  try {
    trabajo.Cerrar();
    ADD_FAILURE() << "a missing queue closed as success";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kPrinterError);
    EXPECT_NE(e.description().find("TICKET NO HAY"), std::string::npos) << e.description();
  }
  EXPECT_EQ(s.ResultadoImpresora, 0);
  // A failed close must still release the job, or the program could not open another one.
  EXPECT_FALSE(s.HayTrabajo());
}

// The queue exists when the job opens and disappears after the write. Lines are held until the
// close, so that is the first moment the loss can be noticed.
TEST(SpoolerJobTest, AQueueGoneBeforeTheCloseFailsTheClose) {
  ImpresoraPrueba impresora;
  TrabajoSpooler trabajo(impresora.p(), "TICKET1");
  EscribirLineaHibrido(trabajo.Estado(), TextoTicket::Texto("UNO"));
  fs::remove_all(impresora.colas() + "/TICKET1");
  EXPECT_THROW(trabajo.Cerrar(), platform::Error);
  EXPECT_EQ(trabajo.Estado().ResultadoImpresora, 0);
}

TEST(SpoolerJobTest, AFailingRoadStillClosesItsJobAndOneJobIsOpenAtATime) {
  ImpresoraPrueba impresora;
  Programa& p = impresora.p();
  try {
    TrabajoSpooler trabajo(p, "TICKET1");
    // A second job is a programming error, hence logic_error and not a printer error. The refused
    // constructor must leave the open job untouched, since the next line is written through it.
    EXPECT_THROW(TrabajoSpooler(p, "TICKET1"), std::logic_error);
    EscribirLineaHibrido(trabajo.Estado(), TextoTicket::Texto("MEDIO"));
    throw std::runtime_error("el camino falla");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(p.Parte<EstadoSpooler>().HayTrabajo());
  // The destructor closed the job while the exception unwound, so the half-written document is
  // printed, not dropped.
  EXPECT_EQ(impresora.Trabajos(), std::vector<std::string>{"MEDIO\r\n"});
  // The next job opens normally.
  TrabajoSpooler otro(p, "TICKET1");
  otro.Cerrar();
  // A job without any lines still counts as a printed job, which makes two.
  EXPECT_EQ(impresora.Trabajos().size(), 2u);
}

// Ports follow the spooler's rules: the destructor sends what was written, and a device that
// cannot be opened is reported by Cerrar, not by the constructor.
TEST(PortJobTest, AFailingRoadStillClosesItsPortAndAMissingDeviceIsReported) {
  ImpresoraPrueba impresora;
  Programa& p = impresora.p();
  try {
    TrabajoPuerto puerto(p, "COM3");
    puerto.EscribeLinea(TextoTicket::Texto("MEDIO"));
    throw std::runtime_error("el camino falla");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(LeerTodo(impresora.puerto()), "MEDIO\r\n");
  p.Ajustes().Save(kAplicacionAjustes, "Puertos", "COM4", impresora.prueba().Fichero("no/hay"));
  TrabajoPuerto puerto(p, "COM4");
  EXPECT_THROW(puerto.Cerrar(), platform::Error);
  // A job is spent after its first close even if that close failed; calling again is a misuse, not
  // a retry.
  EXPECT_THROW(puerto.Cerrar(), std::logic_error);
}

// A line is type#size#alignment#text, and unknown sizes or alignments leave their field empty, as
// in "1###Hola". Some types override what they are given: 4 is written as 5, bar codes, the logo
// and the cut take size 1, and 99 replaces its text with CORTE. A type without a rule, such as 12,
// goes out as its number, and a # inside the text is not escaped.
TEST(OposJobTest, ElementLinesByTypeSizeAndAlignment) {
  const struct {
    int32_t tipo, tamano, alineacion;
    const char* texto;
    const char* linea;
  } casos[] = {
      {1, 7, 0, "Hola", "1###Hola"},
      {1, 3, 1, "", "1#3#centrado#"},
      {2, 1, 2, "a|b#c", "2#1#izquierda#a|b#c"},
      {3, 4, 3, "x", "3#4#derecha#x"},
      {4, 2, 4, "Cant|Art", "5#2#venta#Cant|Art"},
      {5, 3, 5, "8412345678905", "BARRAS_13#1#venta_punit#8412345678905"},
      {6, 2, 6, "qr", "BARRAS_QR#1#completo#qr"},
      {8, 0, 1, "-", "LOGO#1#centrado#-"},
      {9, 2, 7, "-", "LINEA#2##-"},
      {99, 4, 1, "lo que sea", "99#1#centrado#CORTE"},
      {12, 0, 0, "t", "12###t"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea);
    EXPECT_EQ(LineaOpos(c.tipo, c.tamano, c.alineacion, c.texto), c.linea);
  }
}

TEST(OposJobTest, ElementsAppendToOneFileInTheProgramFolder) {
  ImpresoraPrueba impresora;
  Programa& p = impresora.p();
  p.Pantalla().SetMousePointer(11);
  EscribirLineaOpos(p, "Ticket_opos_X_1030001.txt", 1, 2, 1, "Año 5 €");
  // Writing a line resets the mouse pointer, whatever it was before.
  EXPECT_EQ(p.Pantalla().MousePointer(), 0);
  EscribirLineaOpos(p, "Ticket_opos_X_1030001.txt", 99, 1, 1, "");
  EXPECT_EQ(LeerTodo(impresora.prueba().Fichero("Ticket_opos_X_1030001.txt")),
            "1#2#centrado#A" + B({0xA4}) + "o 5 " + kEuroElemento + "\r\n99#1#centrado#CORTE\r\n");
}

// The pieces of one text are encoded by kind: accented letters become printer bytes (ú is A3, ñ is
// A4), control bytes pass through unchanged, and the euro sign becomes its whole escape sequence.
TEST(OposJobTest, ConvertedTextKeepsThePrinterAccentBytes) {
  ImpresoraPrueba impresora;
  Programa& p = impresora.p();
  EscribirLineaOpos(p, "job.txt", 1, 3, 2,
                    TextoTicket::Acentos("Núñez") + TextoTicket::Texto(" Año ") +
                        TextoTicket::Control(B({0x81, 0x9D})) + TextoTicket::Texto("€"));
  EXPECT_EQ(LeerTodo(impresora.prueba().Fichero("job.txt")),
            "1#3#izquierda#N" + B({0xA3, 0xA4}) + "ez A" + B({0xA4}) + "o " + B({0x81, 0x9D}) +
                kEuroElemento + "\r\n");
}

TEST(OposJobTest, TheRandomSuffixLiesInOneToAHundred) {
  ImpresoraPrueba impresora;
  std::set<int32_t> vistos;
  for (int i = 0; i < 200; ++i) {
    const int32_t n = NumeroAleatorioCien(impresora.p());
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 100);
    vistos.insert(n);
    impresora.prueba().reloj().Advance(37);
  }
  // With 200 draws over 100 values, more than 50 distinct ones rule out a constant or a short
  // cycle without asking for an even spread.
  EXPECT_GT(vistos.size(), 50u);
}

TEST(OposJobTest, TwoJobsOfOneSecondGetDifferentNames) {
  ImpresoraPrueba impresora;
  Programa& p = impresora.p();
  const std::string primero = FicheroTicketOpos(p);
  EXPECT_EQ(primero.rfind("Ticket_opos_" + DameNombreOrdenador(p) + "_103000", 0), 0u) << primero;
  EXPECT_EQ(primero.substr(primero.size() - 4), ".txt");
  // A name is taken once its file exists, so a line is written before the next name is asked for.
  // The clock is not moved in between, which keeps both in the same second.
  EscribirLineaOpos(p, primero, 1, 1, 1, "uno");
  const std::string segundo = FicheroTicketOpos(p);
  EXPECT_NE(segundo, primero);
  // A job already handed over holds its name too.
  fs::create_directories(p.Rutas().ToHost("C:\\"));
  GenerarCopiaOpos(p, primero, "");
  // These two checks make sure that the name is now held only by the file handed over, so the last
  // comparison really tests that folder.
  ASSERT_FALSE(fs::exists(impresora.prueba().Fichero(primero)));
  ASSERT_TRUE(fs::exists(p.Rutas().ToHost("C:\\" + primero)));
  EXPECT_NE(FicheroTicketOpos(p), primero);
}

TEST(OposJobTest, TheHandOverLeavesTheWholeJobInTheFolder) {
  ImpresoraPrueba impresora;
  Programa& p = impresora.p();
  const std::string carpeta = impresora.prueba().Fichero("agente");
  fs::create_directories(carpeta);
  EscribirLineaOpos(p, "job.txt", 1, 1, 1, "uno");
  // An older job of the same name is already waiting, and the hand-over must replace it, not
  // append to it or fail.
  EscribirTodo(carpeta + "/job.txt", "viejo");
  GenerarCopiaOpos(p, "job.txt", carpeta);
  EXPECT_EQ(LeerTodo(carpeta + "/job.txt"), "1#1#centrado#uno\r\n");
  EXPECT_FALSE(fs::exists(carpeta + "/Espera.txt"));
  EXPECT_FALSE(fs::exists(impresora.prueba().Fichero("job.txt")));
  // The full listing also catches a temporary file of any other name left behind by the hand-over.
  std::vector<std::string> quedan;
  for (const auto& f : fs::directory_iterator(carpeta)) quedan.push_back(f.path().filename());
  EXPECT_EQ(quedan, std::vector<std::string>{"job.txt"});
}

TEST(OposJobTest, AnEmptyFolderIsTheRootOfTheCurrentDrive) {
  ImpresoraPrueba impresora;
  Programa& p = impresora.p();
  fs::create_directories(p.Rutas().ToHost("C:\\"));
  EscribirLineaOpos(p, "job.txt", 1, 1, 1, "uno");
  // DestinoOpos is not set in this test, so its default value is what leads to C:\.
  GenerarCopiaOpos(p, "job.txt", p.Parte<MapaImpresoras>().DestinoOpos);
  EXPECT_EQ(LeerTodo(p.Rutas().ToHost("C:\\job.txt")), "1#1#centrado#uno\r\n");
}

// GenerarCopiaOpos does not throw: a missing source ends as a log entry, with no wait marker left
// behind. When the target folder is missing, the source file stays, so the job can be handed over
// again.
TEST(OposJobTest, AFailedHandOverIsLoggedAndKeepsTheJob) {
  ImpresoraPrueba impresora;
  Programa& p = impresora.p();
  const std::string carpeta = impresora.prueba().Fichero("agente");
  fs::create_directories(carpeta);
  GenerarCopiaOpos(p, "no_existe.txt", carpeta);
  ASSERT_FALSE(impresora.prueba().Log().empty());
  EXPECT_EQ(impresora.prueba().Log().back().rfind("Generar copia opos", 0), 0u);
  EXPECT_FALSE(fs::exists(carpeta + "/Espera.txt"));
  EscribirLineaOpos(p, "job.txt", 1, 1, 1, "uno");
  GenerarCopiaOpos(p, "job.txt", impresora.prueba().Fichero("no/hay"));
  EXPECT_TRUE(fs::exists(impresora.prueba().Fichero("job.txt")));
}

// The presence of error.txt is the whole signal, so an empty file is enough. The warning goes both
// to the message fields and to the end of the main window's list, with the caller's text after the
// fixed part.
TEST(OposJobTest, TheAgentsErrorFileShowsAWarning) {
  ImpresoraPrueba impresora;
  Programa& p = impresora.p();
  const std::string carpeta = impresora.prueba().Fichero("agente");
  fs::create_directories(carpeta);
  EXPECT_FALSE(HayErrorImpresora(p, carpeta, "Ticket 12"));
  EXPECT_EQ(p.Nucleo().TextoMensaje, "");
  EscribirTodo(carpeta + "/error.txt", "");
  EXPECT_TRUE(HayErrorImpresora(p, carpeta, "Ticket 12"));
  EXPECT_EQ(p.Nucleo().TipoMensaje, 1);
  EXPECT_EQ(p.Nucleo().TextoMensaje, "Hay un error en la impresora. Ticket 12");
  auto& lista = p.Parte<VentanaPrincipal>().Frm().List1;
  ASSERT_GE(lista.ListCount(), 1);
  EXPECT_EQ(lista.List(lista.ListCount() - 1), "Hay un error en la impresora. Ticket 12");
}

}  // namespace
