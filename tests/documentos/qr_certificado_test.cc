// The fiscal identifier and its QR on paper under certified invoicing: the
// QR picture on the page printer of a name in any case, the identifier's
// rows ending a ticket on a raw queue of a real scheduler, and the "QR"
// element of the designed footers, with the QR generator's stand-in
// answering on the computer's clock.

#include "documentos/qr_certificado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/carpeta_temporal.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_disenado.h"
#include "documentos/documento_disenado_prueba.h"
#include "documentos/pie_factura.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/qr_ticketbai.h"
#include "fiscal/tablas_certificacion.h"
#include "masterdata/definicion_ticket.h"
#include "platform/clock.h"
#include "platform/page_printer_recording.h"
#include "platform/process.h"
#include "platform/raw_spooler.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/planificador_cups.h"
#include "ticketprinter/qr_ticket_certificado.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

namespace fs = std::filesystem;

constexpr double kCentimetro = 567;
constexpr char kDoc[] = "TA0000000000001";
constexpr char kSinFirmar[] = "TA0000000000002";
constexpr char kHuella[] = "TBAI-B95123456-151226-0123456789abc-042";
constexpr char kUrl[] =
    "https://batuz.eus/QRTBAI/?id=TBAI-B95123456-151226-0123456789abc-042&s=A&nf=1&i=1.50&cr=042";
constexpr char kCola[] = "TicketCaja";
// The page printer of the ticket's name, installed in other letters.
constexpr char kPaginaTicket[] = "TICKETCAJA";

// Where the lines a picture is drawn with lie, in twips.
struct Extension {
  int lineas = 0;
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
};
Extension Lineas(const platform::PrintedDocument& d) {
  Extension e;
  for (const platform::PrintedPage& pagina : d.pages) {
    for (const platform::PageItem& i : pagina.items) {
      if (i.kind != platform::PageItem::Kind::kLine) continue;
      ++e.lineas;
      e.x0 = std::min({e.x0, i.x, i.x2});
      e.x1 = std::max({e.x1, i.x, i.x2});
      e.y0 = std::min({e.y0, i.y, i.y2});
      e.y1 = std::max({e.y1, i.y, i.y2});
    }
  }
  return e;
}

// The picture's lines lie in the square of side `lado` (cm) whose top left
// corner is (x, y), centred in it (the QR's quiet zone is as wide on every
// side), covering most of it.
void EnCuadro(const Extension& e, double x, double y, double lado) {
  EXPECT_GT(e.lineas, 100);
  EXPECT_GE(e.x0 / kCentimetro, x - 0.02);
  EXPECT_LE(e.x1 / kCentimetro, x + lado + 0.02);
  EXPECT_GE(e.y0 / kCentimetro, y - 0.02);
  EXPECT_LE(e.y1 / kCentimetro, y + lado + 0.02);
  EXPECT_NEAR((e.x0 + e.x1) / 2 / kCentimetro, x + lado / 2, 0.03);
  EXPECT_NEAR((e.y0 + e.y1) / 2 / kCentimetro, y + lado / 2, 0.03);
  EXPECT_GT((e.x1 - e.x0) / kCentimetro, 0.75 * lado);
  EXPECT_GT((e.y1 - e.y0) / kCentimetro, 0.75 * lado);
}

void Pon(CamposFormato& campos, const std::vector<CampoFormato>& elementos) {
  campos.Dimensiona(static_cast<int>(elementos.size()));
  for (size_t i = 0; i < elementos.size(); ++i) {
    campos.Elemento(static_cast<int>(i) + 1) = elementos[i];
  }
}

// A program on the computer's clock and processes over a main database with
// the fiscal tables and one signed document, with certified invoicing on
// and the QR generator's stand-in as the installation's generator, which
// the preparation starts; printers: an A4 invoice printer (the default), a
// wide and a narrow ticket printer.
class QrCertificadoVivoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { planificador_ = Planificador::ConCola(kCola).release(); }
  static void TearDownTestSuite() {
    delete planificador_;
    planificador_ = nullptr;
  }

  QrCertificadoVivoTest() {
    const std::string c = carpeta_.ruta();
    fs::create_directories(c + "/unidades");
    fs::create_directories(c + "/servidor");
    fs::create_directories(c + "/qr/tbai");
    fs::copy_file(ZOV_GENERADOR_QR, Generador());
    CopiaPlantillaInstalacion(c + "/servidor/ZUPBASE.sqlite");
    grabacion_->AddPrinter("Factura", platform::Paper{210, 297});
    grabacion_->AddPrinter(kPaginaTicket, platform::Paper{80, 0});
    grabacion_->AddPrinter("Estrecho", platform::Paper{58, 0});
    grabacion_->SetDefault("Factura");
    Plataforma plataforma = PlataformaPrueba(c, c, platform::NewSystemClock());
    plataforma.procesos = platform::NewPosixProcessControl();
    plataforma.impresoras = platform::NewRecordingPrinterList(grabacion_);
    p_ = std::make_unique<Programa>(std::move(plataforma));
    InstalaPrueba(*p_, kCapaPrueba);
    p().Nucleo().EsSqlServer = true;
    ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
    ActualizaEsquemaCertificacion(p());
    DE(p()).Connection1().Execute(
        "INSERT INTO FCertificadaDocumento (Doc, Url, Huella) VALUES (?, ?, ?)",
        {kDoc, kUrl, kHuella});
    p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  }
  ~QrCertificadoVivoTest() override {
    if (p_) p_->Procesos().EndByExecutable(Generador());
  }

  Programa& p() { return *p_; }
  std::string Generador() { return carpeta_.ruta() + "/qr/tbai/Zelqo.exe"; }
  std::string Mapa() { return carpeta_.ruta() + "/qr/tbai/qr/qr.bmp"; }
  DocumentoImpresion& Doc() { return p().Parte<DocumentoImpresion>(); }

  // The ticket set: a header line, the lines, and a footer of a text, the
  // "QR" element a centimetre below it (3 cm by 3 cm) and a footer line.
  void FormatoTicket() {
    ConjuntoFormato& t = p().Parte<FormatosDocumento>().FormatoFacturaTicket;
    t.Dimensiones.AnchoPapel = 8;
    Pon(t.CamposCabecera, {Campo("TEXTO", "CABECERA", 0.5, 0)});
    Pon(t.CamposCuerpo, {Campo("DESCRIPCION", "", 0.5, 0)});
    Pon(t.CamposPie, {Campo("TEXTO", "FIN", 0.5, 0), Campo("QR", "", 0.5, 1, 3, 3),
                      Campo("PIE1", "Gracias", 0, 0)});
    p().Parte<TextosTicket>().LineasCabeceraTicket[0].Texto = "x";
    LineaPedido l;
    l.Descripcion = "Cafe";
    l.Precio = 1.5;
    Doc().TipoDocumento = "T";
    Doc().LineasImpresion = {LineaPedido{}, l};
    p().Parte<SesionVenta>().TotalCalculado(1.5);
  }
  // The designed ticket on a page printer; the document it printed.
  platform::PrintedDocument Ticket(const std::string& impresora, bool IvaIncluido) {
    grabacion_->Forget();
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    auto pagina = p().Impresoras().Open(impresora);
    EXPECT_TRUE(
        ImprimeDocumentoDisenado(d, *pagina, ConjuntoDisenado::kFacturaTicket, IvaIncluido, false));
    const auto documentos = grabacion_->DocumentsOf(impresora);
    EXPECT_EQ(documentos.size(), 1u);
    return documentos.empty() ? platform::PrintedDocument{} : documentos[0];
  }

  static inline Planificador* planificador_ = nullptr;
  // Declared first: removed once the program has ended.
  CarpetaTemporal carpeta_{"zov_qr_certificado_"};
  std::shared_ptr<platform::PrinterRecording> grabacion_ =
      std::make_shared<platform::PrinterRecording>();
  std::unique_ptr<Programa> p_;
};

TEST_F(QrCertificadoVivoTest, ATicketOnARawQueueCarriesItsIdentifierAndTheQrAsItsOwnRaster) {
  if (planificador_ == nullptr) GTEST_SKIP() << "no CUPS scheduler can start on this machine";
  p().Parte<MapaImpresoras>().spooler = platform::NewCupsRawSpooler(planificador_->Socket());
  struct Caso {
    int16_t ancho;
    std::string filas;
  };
  const Caso casos[] = {
      {42, std::string(kHuella) + "\r\n"},
      {32, "TBAI-B95123456-151226\r\n-0123456789abc-042\r\n"},
  };
  // The QR 3 cm square at the printer's 80 dots a centimetre, left: ESC a
  // 0, then GS v 0 of 30 bytes by 240 rows.
  const std::string raster = std::string(
                                 "\x1b"
                                 "a") +
                             '\0' + "\x1dv0" + '\0' + '\x1e' + '\0' + '\xf0' + '\0';
  size_t antes = LeerTodo(planificador_->Dispositivo(kCola)).size();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ancho);
    grabacion_->Forget();
    Doc().CodigoDocumento = kDoc;
    Doc().AnchoUtilTicket = c.ancho;
    {
      TrabajoSpooler trabajo(p(), kCola);
      EscribirLineaHibrido(trabajo.Estado(), TextoTicket::Texto("TICKET"));
      EXPECT_TRUE(FinTicketCertificado(p(), p().Parte<DocumentoImpresion>(), trabajo));
      // The job stays open for the caller's feed and cut.
      EXPECT_TRUE(trabajo.Estado().HayTrabajo());
      EscribirLineaHibrido(trabajo.Estado(), TextoTicket::Texto("FIN"));
      trabajo.Cerrar();
    }
    const std::string inicio = "TICKET\r\n" + c.filas + raster;
    const size_t total = inicio.size() + 30 * 240 + 4 + 5;
    const std::string recibido = planificador_->Recibido(kCola, antes + total).substr(antes);
    ASSERT_EQ(recibido.size(), total) << planificador_->Registro();
    EXPECT_EQ(recibido.substr(0, inicio.size()), inicio);
    // Dark dots in the picture, and the ticket going on below it.
    EXPECT_NE(recibido.substr(inicio.size(), 30 * 240).find_first_not_of('\0'), std::string::npos);
    EXPECT_EQ(recibido.substr(inicio.size() + 30 * 240), std::string("\n\x1b"
                                                                     "a") +
                                                             '\0' + "FIN\r\n");
    antes += recibido.size();
    // Never a page printer's document, whatever printers there are.
    EXPECT_TRUE(grabacion_->documents().empty());
    EXPECT_FALSE(fs::exists(Mapa()));
  }
  // A document not signed prints no identifier nor QR: it says it is
  // provisional; with certified invoicing off nothing is added.
  for (bool certificada : {true, false}) {
    SCOPED_TRACE(certificada);
    p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = certificada;
    Doc().CodigoDocumento = kSinFirmar;
    TrabajoSpooler trabajo(p(), kCola);
    EscribirLineaHibrido(trabajo.Estado(), TextoTicket::Texto("OTRO"));
    EXPECT_FALSE(FinTicketCertificado(p(), p().Parte<DocumentoImpresion>(), trabajo));
    EXPECT_TRUE(trabajo.Estado().HayTrabajo());
    trabajo.Cerrar();
    const std::string esperado =
        "OTRO\r\n" + (certificada ? std::string(kTextoProvisional) + "\r\n" : std::string());
    EXPECT_EQ(planificador_->Recibido(kCola, antes + esperado.size()).substr(antes), esperado);
    antes += esperado.size();
  }
  EXPECT_TRUE(grabacion_->documents().empty());
}

TEST_F(QrCertificadoVivoTest,
       TheTicketSetsQrPrintsTheIdentifierOnOneOrTwoLinesWithItsPictureBelow) {
  FormatoTicket();
  Doc().CodigoDocumento = kDoc;
  struct Caso {
    const char* impresora;
    std::vector<std::string> lineas;
  };
  const Caso casos[] = {
      {kPaginaTicket, {kHuella}},
      {"Estrecho", {"TBAI-B95123456-", "151226-0123456789abc-042"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.impresora);
    const platform::PrintedDocument t = Ticket(c.impresora, true);
    const platform::PageItem* fin = Texto(t, "FIN");
    ASSERT_NE(fin, nullptr);
    const double y = fin->y / kCentimetro + 1;
    for (size_t i = 0; i < c.lineas.size(); ++i) {
      const platform::PageItem* linea = Texto(t, c.lineas[i]);
      ASSERT_NE(linea, nullptr) << c.lineas[i];
      EXPECT_NEAR(linea->y / kCentimetro, y + 0.5 * static_cast<double>(i), 0.01);
      EXPECT_NEAR(linea->x / kCentimetro, 0.5, 0.01);
      EXPECT_DOUBLE_EQ(linea->font.size, 9);
    }
    // The picture half a centimetre below the last line, 3 cm high; the
    // footer line below it.
    const double arriba = y + 0.5 * static_cast<double>(c.lineas.size());
    EnCuadro(Lineas(t), 0.5, arriba, 3);
    const platform::PageItem* gracias = Texto(t, "Gracias");
    ASSERT_NE(gracias, nullptr);
    EXPECT_NEAR(gracias->y / kCentimetro, arriba + 3, 0.01);
    if (c.lineas.size() == 2) {
      const std::string pdf = EscribePdf(t, carpeta_.ruta() + "/ticket.pdf");
      const std::string texto = TextoPdf(pdf);
      EXPECT_NE(texto.find("TBAI-B95123456-"), std::string::npos) << texto;
      EXPECT_NE(texto.find("151226-0123456789abc-042"), std::string::npos) << texto;
      CapturaPagina(pdf, 1, "ticket-qr-certificado");
    }
  }
}

TEST_F(QrCertificadoVivoTest, TheTicketSetAsksForTheOriginalsIdentifierInTheIncludedModeOnly) {
  FormatoTicket();
  Doc().CodigoDocumento = kSinFirmar;
  Doc().CodigoDocumentoOriginal = kDoc;
  // Included: the original's identifier.
  EXPECT_NE(Texto(Ticket(kPaginaTicket, true), kHuella), nullptr);
  // Excluded: the document's own, which has none: nothing.
  const platform::PrintedDocument t = Ticket(kPaginaTicket, false);
  EXPECT_EQ(Texto(t, kHuella), nullptr);
  EXPECT_EQ(Lineas(t).lineas, 0);
  EXPECT_EQ(HuellaTicketBai(p()), "");
}

// A document that carries its own identifier and address, as the repeat
// reads them, prints them without a look-up; one that carries none, or a
// footer asking for another document, looks them up by the code.
TEST_F(QrCertificadoVivoTest, ADocumentCarryingItsIdentifierPrintsItWithoutALookUp) {
  FormatoTicket();
  constexpr char kPropia[] = "TBAI-B95123456-151226-fedcba9876543-007";
  struct Caso {
    const char* codigo;
    const char* original;
    const char* huella;
    const char* impresa;
  };
  const Caso casos[] = {
      // No signer's row for the code: only the value can print.
      {kSinFirmar, "", kPropia, kPropia},
      // Nothing carried: the signer's row of the code, as before.
      {kDoc, "", "", kHuella},
      // The included mode asks for the original's: its row, not the value.
      {kSinFirmar, kDoc, kPropia, kHuella},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + "/" + c.original + "/" + c.huella);
    Doc().CodigoDocumento = c.codigo;
    Doc().CodigoDocumentoOriginal = c.original;
    Doc().HuellaTicketBai = c.huella;
    Doc().UrlTicketBai = *c.huella ? std::string("https://v/?id=") + c.huella : "";
    const platform::PrintedDocument t = Ticket(kPaginaTicket, true);
    EXPECT_NE(Texto(t, c.impresa), nullptr);
    EXPECT_EQ(HuellaTicketBai(p()), c.impresa);
    EXPECT_GT(Lineas(t).lineas, 100);
  }
}

TEST_F(QrCertificadoVivoTest, TheInvoiceFootersQrPrintsTheIdentifierAndPictureButNotOnAPreBill) {
  ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
  ConjuntoFormato& e = p().Parte<FormatosDocumento>().FormatoFacturaEmail;
  Pon(f.CamposPie, {Campo("QR", "", 12, 20, 3, 3)});
  Pon(e.CamposPie, {Campo("QR", "", 12, 20, 3, 3)});
  Doc().TipoDocumento = "F";
  struct Caso {
    const char* propio;
    const char* original;
    bool email;
    bool Pre;
    bool imprime;
  };
  const Caso casos[] = {
      {kDoc, "", false, false, true},
      {"", kDoc, false, false, true},
      {kDoc, "", false, true, false},
      // A reprint: the invoice set asks for the document's own code, the
      // e-mail set for the original's.
      {kSinFirmar, kDoc, false, false, false},
      {kSinFirmar, kDoc, true, false, true},
      {kDoc, kSinFirmar, true, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.propio) + "/" + c.original + (c.email ? " email" : "") +
                 (c.Pre ? " pre" : ""));
    Doc().CodigoDocumento = c.propio;
    Doc().CodigoDocumentoOriginal = c.original;
    grabacion_->Forget();
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    auto pagina = p().Impresoras().Open("Factura");
    if (c.email) {
      ImprimirPieFacturaEmail(d, *pagina, true);
    } else {
      ImprimirPieFactura(d, *pagina, true, c.Pre);
    }
    pagina->Print("FIN");
    pagina->EndDoc();
    const platform::PrintedDocument doc = grabacion_->DocumentsOf("Factura").at(0);
    const platform::PageItem* huella = Texto(doc, kHuella);
    const Extension qr = Lineas(doc);
    if (!c.imprime) {
      EXPECT_EQ(huella, nullptr);
      EXPECT_EQ(qr.lineas, 0);
      continue;
    }
    ASSERT_NE(huella, nullptr);
    EXPECT_NEAR(huella->x / kCentimetro, 12, 0.01);
    EXPECT_NEAR(huella->y / kCentimetro, 20, 0.01);
    EnCuadro(qr, 12, 20.5, 3);
  }
  // An identifier that would fit the page from its left edge but not from
  // the element's column is cut, so no line runs off the paper.
  auto medida = p().Impresoras().Open("Factura");
  medida->SetFontName("Arial");
  medida->SetFontSize(9);
  const double columna = (medida->ScaleWidth() - medida->TextWidth(kHuella)) / kCentimetro + 1;
  Pon(f.CamposPie, {Campo("QR", "", columna, 20, 3, 3)});
  Doc().CodigoDocumento = kDoc;
  grabacion_->Forget();
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  auto pagina = p().Impresoras().Open("Factura");
  ImprimirPieFactura(d, *pagina, true, false);
  pagina->EndDoc();
  const platform::PrintedDocument doc = grabacion_->DocumentsOf("Factura").at(0);
  EXPECT_EQ(Texto(doc, kHuella), nullptr);
  const platform::PageItem* primera = Texto(doc, "TBAI-B95123456-");
  const platform::PageItem* segunda = Texto(doc, "151226-0123456789abc-042");
  ASSERT_NE(primera, nullptr);
  ASSERT_NE(segunda, nullptr);
  EXPECT_NEAR(primera->x / kCentimetro, columna, 0.01);
  EXPECT_NEAR(segunda->y / kCentimetro, 20.5, 0.01);
  EnCuadro(Lineas(doc), columna, 21, 3);
}

// A layout without a "QR" element, as an installation may design it: the
// identifier and its QR print below the footer's lowest element, at its
// leftmost column, over nothing; when the layout's page has no room left
// for them, at the top of a page of their own.
TEST_F(QrCertificadoVivoTest, AnInvoiceFooterWithoutItsQrElementPrintsThemBelowItsLastElement) {
  ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
  f.Dimensiones.CabeceraAlto = 6;
  f.Dimensiones.CuerpoAlto = 15;
  f.Dimensiones.PieAlto = 6;
  Doc().TipoDocumento = "F";
  Doc().CodigoDocumento = kDoc;
  struct Caso {
    double fila;
    size_t pagina;
    double arriba;
  };
  // A text of 9 points ends 0.3175 cm below its row; the identifier half a
  // centimetre lower.
  for (const Caso& c : {Caso{21, 0, 21.8175}, Caso{24, 1, 0.5}}) {
    SCOPED_TRACE(c.fila);
    Pon(f.CamposPie, {Campo("TEXTO", "GRACIAS", 4, c.fila - 1), Campo("TEXTO", "FIN", 2, c.fila)});
    grabacion_->Forget();
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    auto pagina = p().Impresoras().Open("Factura");
    ImprimirPieFactura(d, *pagina, true, false);
    pagina->EndDoc();
    const platform::PrintedDocument doc = grabacion_->DocumentsOf("Factura").at(0);
    ASSERT_EQ(doc.pages.size(), c.pagina + 1);
    platform::PrintedDocument sola;
    sola.pages = {doc.pages[c.pagina]};
    const platform::PageItem* huella = Texto(sola, kHuella);
    ASSERT_NE(huella, nullptr);
    EXPECT_NEAR(huella->x / kCentimetro, 2, 0.01);
    EXPECT_NEAR(huella->y / kCentimetro, c.arriba, 0.01);
    EnCuadro(Lineas(sola), 2, c.arriba + 0.5, 3);
    EXPECT_LE(c.arriba + 3.5, 27);
  }
  // A pre-bill carries none.
  grabacion_->Forget();
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  auto pagina = p().Impresoras().Open("Factura");
  ImprimirPieFactura(d, *pagina, true, true);
  pagina->EndDoc();
  const platform::PrintedDocument doc = grabacion_->DocumentsOf("Factura").at(0);
  EXPECT_EQ(Texto(doc, kHuella), nullptr);
  EXPECT_EQ(Lineas(doc).lineas, 0);
}

// The ticket set without its "QR" element: the identifier a centimetre
// below the footer's text, the picture under it, the footer line after.
TEST_F(QrCertificadoVivoTest, ATicketFooterWithoutItsQrElementPrintsThemBelowItsLastElement) {
  FormatoTicket();
  ConjuntoFormato& t = p().Parte<FormatosDocumento>().FormatoFacturaTicket;
  Pon(t.CamposPie, {Campo("TEXTO", "FIN", 0.5, 0), Campo("PIE1", "Gracias", 0, 0)});
  Doc().CodigoDocumento = kDoc;
  const platform::PrintedDocument ticket = Ticket(kPaginaTicket, true);
  const platform::PageItem* fin = Texto(ticket, "FIN");
  const platform::PageItem* huella = Texto(ticket, kHuella);
  const platform::PageItem* gracias = Texto(ticket, "Gracias");
  ASSERT_NE(fin, nullptr);
  ASSERT_NE(huella, nullptr);
  ASSERT_NE(gracias, nullptr);
  const double y = fin->y / kCentimetro + 9 * 2.54 / 72 + 0.5;
  EXPECT_NEAR(huella->y / kCentimetro, y, 0.01);
  EXPECT_NEAR(huella->x / kCentimetro, 0.5, 0.01);
  EnCuadro(Lineas(ticket), 0.5, y + 0.5, 3);
  EXPECT_NEAR(gracias->y / kCentimetro, y + 3.5, 0.01);
}

}  // namespace
