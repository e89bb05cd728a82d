// The document on the printer of its type: the route each printer name
// takes, the one-shot printer, the designed documents and the PDF copy.
#include "documentos/impresion_documento.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "config/impresoras_documento.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_cliente.h"
#include "documentos/documento_disenado_prueba.h"
#include "documentos/ticket_prueba.h"
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

namespace fs = std::filesystem;

class ImpresionDocumentoTest : public ::testing::Test {
 protected:
  ImpresionDocumentoTest() {
    colas_ = t_.base().prueba().Fichero("colas");
    fs::create_directories(colas_ + "/TICKET1");
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas_);
    // Each layout set heads its page with its name, and a default page
    // printer takes what names no installed one.
    FormatosDocumento& f = p().Parte<FormatosDocumento>();
    Disena(f.FormatoFactura, "factura");
    Disena(f.FormatoFacturaTicket, "ticket");
    Disena(f.FormatoFacturaEmail, "email");
    t_.base().prueba().grabacion().AddPrinter(kPredeterminada);
  }
  static constexpr const char* kPredeterminada = "Predeterminada";
  static void Disena(ConjuntoFormato& c, const std::string& nombre) {
    c.Dimensiones = {.AnchoPapel = 21, .CabeceraAlto = 3, .CuerpoAlto = 15, .PieAlto = 3};
    c.CamposCabecera.Dimensiona(1);
    c.CamposCabecera.Elemento(1) = Campo("TEXTO", nombre, 1, 1, 10, 0);
    c.CamposCuerpo.Dimensiona(0);
    c.CamposPie.Dimensiona(0);
  }
  Programa& p() { return t_.p(); }
  // A copy of the live document of its own, as a printing road takes one.
  DocumentoCliente& Vivo() { return vivo_.emplace(DocumentoClienteDe(p())); }
  std::optional<DocumentoCliente> vivo_;
  AjustesImpresion& impresion() { return p().Parte<AjustesImpresion>(); }
  size_t Trabajos() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(colas_ + "/TICKET1")) ++n;
    return n;
  }
  size_t FicherosOpos() {
    size_t n = 0;
    for (const auto& f : fs::directory_iterator(t_.base().prueba().carpeta())) {
      if (f.path().filename().string().rfind("Ticket_opos_", 0) == 0) ++n;
    }
    return n;
  }

  // The designed documents the page printers took so far, each as its
  // printer ("" for the default one) and the name of the set it shows.
  std::vector<std::string> Paginas() {
    platform::PrinterRecording& grabacion = t_.base().prueba().grabacion();
    for (const platform::PrintedDocument& d : grabacion.documents()) {
      const std::vector<std::string> textos = d.Texts();
      paginas_.push_back((d.printer == kPredeterminada ? "" : d.printer) + " " +
                         (textos.empty() ? "?" : textos.front()));
    }
    grabacion.Forget();
    return paginas_;
  }

  TicketPrueba t_;
  std::string colas_;
  std::vector<std::string> paginas_;
};

TEST_F(ImpresionDocumentoTest, EachTypeGoesByItsPrinterName) {
  impresion().ImpresoraFactura = "TICKET1";
  impresion().ImpresoraAlbaranes = "Oficina";
  DocumentoCliente d = DocumentoClienteDe(p());
  // A ticket on the port, an invoice on the raw spooler, a delivery note on
  // the page printer of that name (the list has none: the default one).
  EXPECT_TRUE(ImprimeDocumentoCliente(d, "T", true, true));
  EXPECT_NE(t_.Bytes().find("Ticket:42"), std::string::npos);
  EXPECT_TRUE(ImprimeDocumentoCliente(d, "F", true, true));
  EXPECT_EQ(Trabajos(), 1u);
  EXPECT_TRUE(ImprimeDocumentoCliente(d, "A", true, true));
  EXPECT_EQ(Paginas(), std::vector<std::string>{" factura"});
  // "com3" in small letters is no port: the page route.
  impresion().PuertoTicket = "com3";
  EXPECT_TRUE(ImprimeDocumentoCliente(d, "T", true, true));
  EXPECT_EQ(t_.Bytes(), "");
  EXPECT_EQ(Paginas().size(), 2u);
}

// A road that hands its printers (a customer order's copy) sends every
// type there, and the settings stay as they were.
// The print consumes the cancelled number on a copy of its own: the
// document handed to the road is as it was, and the program's print data
// gets what the print left.
TEST_F(ImpresionDocumentoTest, APrintChangesItsOwnCopyAndTheRoadAppliesWhatItLeft) {
  impresion().ImpresoraFactura = "TICKET1";
  p().Parte<DocumentoImpresion>().DocumentoAnulado = "77";
  const DocumentoCliente d = DocumentoClienteDe(p());
  EXPECT_TRUE(ImprimeYAplicaResultado(p(), d, [](DocumentoCliente& copia) {
    return ImprimeDocumentoCliente(copia, "F", true, false);
  }));
  EXPECT_EQ(Trabajos(), 1u);
  EXPECT_EQ(d.doc.DocumentoAnulado, "77");
  EXPECT_EQ(p().Parte<DocumentoImpresion>().DocumentoAnulado, "0");
}

TEST_F(ImpresionDocumentoTest, TheHandedPrintersTakeEveryTypeAndTheSettingsStay) {
  impresion().ImpresoraFactura = "Oficina";
  impresion().ImpresoraAlbaranes = "Oficina";
  const std::string ticket = impresion().PuertoTicket;
  DocumentoCliente d =
      DocumentoClienteDe(p(), ImpresorasDocumento{"TICKET1", "TICKET1", "TICKET1"});
  for (const char* tipo : {"T", "F", "A"}) {
    SCOPED_TRACE(tipo);
    EXPECT_EQ(ImpresoraDelTipo(d, tipo), "TICKET1");
    EXPECT_TRUE(ImprimeDocumentoCliente(d, tipo, true, true));
  }
  EXPECT_EQ(Trabajos(), 3u);
  EXPECT_EQ(t_.Bytes(), "");
  EXPECT_TRUE(Paginas().empty());
  EXPECT_EQ(impresion().PuertoTicket, ticket);
  EXPECT_EQ(impresion().ImpresoraFactura, "Oficina");
  // Without printers handed, each type's setting.
  const DocumentoCliente propio = DocumentoClienteDe(p());
  EXPECT_EQ(ImpresoraDelTipo(propio, "T"), ticket);
  EXPECT_EQ(ImpresoraDelTipo(propio, "A"), "Oficina");
  EXPECT_EQ(ImpresoraDelTipo(propio, "Z"), "");
}

TEST_F(ImpresionDocumentoTest, OposTicketAndTheOneShotPrinter) {
  DocumentoCliente d = DocumentoClienteDe(p());
  impresion().ImpresoraFactura = "CAJA_OPOS";
  EXPECT_TRUE(ImprimirFactura(d, true, false, "F"));
  EXPECT_EQ(FicherosOpos(), 1u);
  // The next document's printer wins over the type's, and stays set.
  p().Parte<AjustesFijadosAlLeer>().ImpresoraSiguienteDocumento = "TICKET1";
  EXPECT_TRUE(ImprimirFactura(d, true, false, "F"));
  EXPECT_TRUE(ImprimirFactura(d, true, false, "Z"));
  EXPECT_EQ(Trabajos(), 2u);
  EXPECT_EQ(p().Parte<AjustesFijadosAlLeer>().ImpresoraSiguienteDocumento, "TICKET1");
  // A type letter of no printer and no override: the default page printer.
  p().Parte<AjustesFijadosAlLeer>().ImpresoraSiguienteDocumento.clear();
  EXPECT_TRUE(ImprimirFactura(d, true, false, "Z"));
  EXPECT_EQ(Paginas(), std::vector<std::string>{" factura"});
}

TEST_F(ImpresionDocumentoTest, TicketSizedSetOnTheMarkedPagePrinters) {
  impresion().ImpresoraFactura = "Oficina Estrecha";
  impresion().TicketNombreWin2 = "estrecha";
  DocumentoCliente d = DocumentoClienteDe(p());
  ImprimirFactura(d, true, false, "F");
  impresion().TicketDefWindows = true;
  ImprimirFactura(d, true, false, "F");
  impresion().TicketNombreWin2 = "";
  impresion().ImpresoraFactura = "Otra";
  ImprimirFactura(d, true, false, "F");
  EXPECT_EQ(Paginas(), (std::vector<std::string>{" factura", " ticket", " ticket"}));
}

TEST_F(ImpresionDocumentoTest, RawPrinterThatFailsIsReportedAndAnswersFalse) {
  impresion().ImpresoraFactura = "TICKET9";
  EXPECT_FALSE(ImprimirFactura(Vivo(), true, false, "F"));
  const std::vector<std::string> mensajes = t_.base().Mensajes();
  ASSERT_FALSE(mensajes.empty());
  EXPECT_EQ(mensajes.back(), "Fallo al Imprimir ,\rla impresora o el dispositivo no respondió");
  const std::vector<std::string> log = t_.base().Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("imprimir factura", 0), 0u);
  EXPECT_NE(log.back().find("TICKET9"), std::string::npos) << log.back();
}

TEST_F(ImpresionDocumentoTest, WithoutTheDesignedDocumentsThePageRouteSaysNothingPrinted) {
  // No invoice layout loaded: neither the page nor the slip printer has a
  // designed document to print.
  p().Parte<FormatosDocumento>().FormatoFactura = ConjuntoFormato{};
  impresion().ImpresoraFactura = "Oficina";
  EXPECT_FALSE(ImprimirFactura(Vivo(), true, false, "F"));
  EXPECT_EQ(t_.base().Mensajes().back(),
            "Fallo al Imprimir ,\rNo hay documento diseñado para la impresora por defecto");
  impresion().FacturasSlip = true;
  impresion().ImpresoraFactura = "LPT1";
  EXPECT_FALSE(ImprimeDocumentoCliente(Vivo(), "F", true, false));
  EXPECT_EQ(t_.base().Mensajes().back(),
            "Fallo al Imprimir ,\rNo hay documento diseñado para LPT1");
  // The daily log in the system's code page.
  const std::string log = t_.base().Log().back();
  EXPECT_EQ(log.rfind("imprimir facturaFallo al Imprimir ,\rNo hay documento dise", 0), 0u);
  EXPECT_TRUE(log.ends_with("ado para LPT1")) << log;
  EXPECT_TRUE(Paginas().empty());
  EXPECT_EQ(t_.Bytes(), "");
}

TEST_F(ImpresionDocumentoTest, PdfCopyOnlyWithAnAddressAndAPrinterFound) {
  // Each print takes the current document as it stands then.
  const auto pdf = [&] { return ImprimirFacturaPdf(Vivo(), true, false); };
  DocumentoImpresion& doc = p().Parte<DocumentoImpresion>();
  impresion().ImpresoraFacturaPdf = " pdf ";
  EXPECT_TRUE(pdf());
  EXPECT_TRUE(Paginas().empty());
  doc.EmailFacturaCliente = "ana@example.com";
  // The PDF printer is not installed: nothing, and the log says so.
  EXPECT_FALSE(pdf());
  EXPECT_TRUE(Paginas().empty());
  EXPECT_EQ(t_.base().Log().back(), "imprimir factura pdfno se encuentra la impresora pdf");
  impresion().ImpresoraFacturaPdf = " ";
  EXPECT_FALSE(pdf());
  EXPECT_EQ(t_.base().Log().back(), "imprimir factura pdfsin impresora pdf");
  // Installed, and named in any case: the e-mailed set on it.
  t_.base().prueba().grabacion().AddPrinter("PDFCreator");
  impresion().ImpresoraFacturaPdf = "pdfcreator ";
  EXPECT_TRUE(pdf());
  EXPECT_EQ(Paginas(), std::vector<std::string>{"PDFCreator email"});
}

TEST_F(ImpresionDocumentoTest, AnInstalledPrinterIsMatchedInAnyCase) {
  t_.base().prueba().grabacion().AddPrinter("Oficina");
  impresion().ImpresoraFactura = "OFICINA";
  ImprimirFactura(Vivo(), true, false, "F");
  EXPECT_EQ(Paginas(), std::vector<std::string>{"Oficina factura"});
}

}  // namespace
