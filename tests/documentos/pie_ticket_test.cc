// The ticket-sized designed document: its logo, centred header lines,
// stacked block, lines, footer rows, footer lines and payment QR, with the
// QR generator's stand-in not running (on the program's clock) and running.

#include "documentos/pie_ticket.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dinero.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "documentos/cabecera_factura.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_disenado.h"
#include "documentos/documento_disenado_prueba.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/formas_pago.h"
#include "masterdata/tipos_iva.h"
#include "platform/clock.h"
#include "platform/page_printer_recording.h"
#include "platform/process.h"
#include "platform/regional_numbers.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "startup/servicios_apagado.h"

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kTicket[] = "Ticket Caja";
constexpr double kCm = 567;

// Adds elements after those a section holds.
void Agrega(CamposFormato& campos, const std::vector<CampoFormato>& nuevos) {
  std::vector<CampoFormato> todos(campos.Elementos().begin(), campos.Elementos().end());
  todos.insert(todos.end(), nuevos.begin(), nuevos.end());
  campos.Dimensiona(static_cast<int>(todos.size()));
  for (size_t i = 0; i < todos.size(); ++i) campos.Elemento(static_cast<int>(i) + 1) = todos[i];
}

// Removes a section's elements whose kind starts with `tipo` (the ticket
// header lines "CABECERA1" and on, the "QR").
void SinElementos(CamposFormato& campos, const std::string& tipo) {
  std::vector<CampoFormato> quedan;
  for (const CampoFormato& c : campos.Elementos()) {
    if (c.TipoDato.rfind(tipo, 0) != 0) quedan.push_back(c);
  }
  campos.Dimensiona(static_cast<int>(quedan.size()));
  for (size_t i = 0; i < quedan.size(); ++i) campos.Elemento(static_cast<int>(i) + 1) = quedan[i];
}

// The rows (cm) of the lines a picture was drawn with, between two rows.
int LineasEntre(const platform::PrintedDocument& d, double desde, double hasta) {
  int n = 0;
  for (const platform::PrintedPage& pagina : d.pages) {
    for (const platform::PageItem& i : pagina.items) {
      if (i.kind == platform::PageItem::Kind::kLine && i.y >= desde * kCm && i.y < hasta * kCm) ++n;
    }
  }
  return n;
}

// The demo's ticket set with a logo, two header lines, a footer line and
// the payment QR; a ticket of four lines at two rates.
class PieTicketTest : public ::testing::Test {
 protected:
  PieTicketTest() {
    CargaFormatosDemo(p());
    CargaFormasPago(p());
    CargaMesas(p());
    grabacion().AddPrinter(kTicket, platform::Paper{80, 0});
    EscribirTodo(mesa_.inst().prueba().Fichero("logo.bmp"), BmpNegro(4, 2));
    ConjuntoFormato& t = p().Parte<FormatosDocumento>().FormatoFacturaTicket;
    // This test's header lines in place of the demo's business.
    SinElementos(t.CamposCabecera, "CABECERA");
    // This test's QR in place of the demo's.
    SinElementos(t.CamposPie, "QR");
    Agrega(t.CamposCabecera,
           {Campo("LOGO", "logo.bmp", 2, 0, 1.5, 4), Campo("CABECERA1", "BAR DEMO", 5, 0, 12),
            Campo("CABECERA2", "Calle Mayor 1", 0, 0.5), Campo("CABECERA3", "NUNCA", 0, 1)});
    Agrega(t.CamposPie, {Campo("QR", "", 2, 4, 3, 3), Campo("PIE1", "Vuelva pronto", 0, 0)});
    TextosTicket& textos = p().Parte<TextosTicket>();
    textos.LineasCabeceraTicket[0].Texto = "x";
    textos.LineasCabeceraTicket[1].Texto = "x";
    p().Parte<InterruptoresServicios>().GeneradorQrActivo = true;

    DocumentoImpresion& d = doc();
    d.TipoDocumento = "T";
    d.CodigoDocumento = "TA0000000000007";
    d.NumeroDocumento = "7";
    d.FechaDocumento = "15/12/26";
    d.MesaDocumento = "1";
    d.FormaPagoDocumento = "CON";
    d.ImporteEntregado = "";
    d.LineasImpresion.assign(1, LineaPedido{});
    double total = 0;
    for (int i = 1; i <= 4; ++i) {
      LineaPedido l;
      l.Descripcion = "Articulo " + std::to_string(i);
      l.Cantidad = 1;
      l.Precio = l.Punitario = 2.5 * i;
      l.TipoArticulo = "N";
      l.IvaArticulo = i <= 2 ? 10 : 21;
      d.LineasImpresion.push_back(l);
      total += l.Precio;
    }
    std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    tipos.assign(3, TotalesIva{});
    tipos[1].CodigoIva = 10;
    tipos[2].CodigoIva = 21;
    CalculaDesgloseIva(tipos, p().Parte<TotalesMesaMemoria>().TotalesMesa, d.LineasImpresion, 0,
                       false, true);
    mesa_.s().TotalCalculado(total);
    mesa_.s().ClienteElegido("0");
  }

  Programa& p() { return mesa_.p(); }
  platform::PrinterRecording& grabacion() { return mesa_.inst().prueba().grabacion(); }
  DocumentoImpresion& doc() { return p().Parte<DocumentoImpresion>(); }

  // The document being printed on the ticket set, as the printer took it;
  // no pages when it did not take it whole.
  platform::PrintedDocument ImprimeTicket() {
    grabacion().Forget();
    DocumentoDisenado dd = DocumentoDisenadoDe(p());
    auto impresora = p().Impresoras().Open(kTicket);
    EXPECT_TRUE(
        ImprimeDocumentoDisenado(dd, *impresora, ConjuntoDisenado::kFacturaTicket, true, false));
    const std::vector<platform::PrintedDocument> documentos = grabacion().DocumentsOf(kTicket);
    EXPECT_EQ(documentos.size(), 1u);
    return documentos.size() == 1 ? documentos[0] : platform::PrintedDocument{};
  }

  MesaEnPantalla mesa_;
};

TEST_F(PieTicketTest, TheTicketStacksItsHeaderLinesAndFooterWithoutTheGenerator) {
  // A picture left from an earlier document is not this one's QR.
  fs::create_directories(mesa_.inst().prueba().Fichero("qr"));
  EscribirTodo(mesa_.inst().prueba().Fichero("qr/qr.bmp"), BmpNegro(4, 2));
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  auto impresora = p().Impresoras().Open(kTicket);
  const int64_t antes = p().Reloj().MonotonicMs();
  EXPECT_TRUE(
      ImprimeDocumentoDisenado(d, *impresora, ConjuntoDisenado::kFacturaTicket, true, false));
  // The request waited its eight seconds on the program's clock.
  EXPECT_GE(p().Reloj().MonotonicMs() - antes, 8000);
  EXPECT_FALSE(fs::exists(mesa_.inst().prueba().Fichero("qr/qr.bmp")));
  const std::vector<platform::PrintedDocument> documentos = grabacion().DocumentsOf(kTicket);
  ASSERT_EQ(documentos.size(), 1u);
  const platform::PrintedDocument& t = documentos[0];
  CapturaPagina(EscribePdf(t, mesa_.inst().prueba().Fichero("ticket.pdf")), 1, "ticket-disenado");

  // The logo at column 0 and its row, 1.5 cm high; the header lines from
  // there, centred on the 8 cm paper; CABECERA3's line has no text.
  EXPECT_GT(LineasEntre(t, 0, 1.5), 0);
  const platform::PageItem* bar = Texto(t, "BAR DEMO");
  const platform::PageItem* calle = Texto(t, "Calle Mayor 1");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(calle, nullptr);
  EXPECT_EQ(Texto(t, "NUNCA"), nullptr);
  EXPECT_DOUBLE_EQ(bar->y, 1.5 * kCm);
  EXPECT_GT(calle->y, bar->y);
  auto impresora_medida = p().Impresoras().Open(kTicket);
  impresora_medida->SetFontName("Arial");
  impresora_medida->SetFontSize(12);
  EXPECT_NEAR(bar->x + impresora_medida->TextWidth("BAR DEMO") / 2, 4 * kCm, 30);

  // The block keeps its designed distances half a centimetre below the
  // last header line; the lines follow the block's lowest element.
  const platform::PageItem* numero = Texto(t, " Ticket: A/7");
  const platform::PageItem* fecha = Texto(t, " 15/12/26");
  ASSERT_NE(numero, nullptr);
  ASSERT_NE(fecha, nullptr);
  EXPECT_NEAR(fecha->y - numero->y, 0.5 * kCm, 1);
  const platform::PageItem* primera = Texto(t, "Articulo 1");
  ASSERT_NE(primera, nullptr);
  EXPECT_NEAR(primera->y, d.CabeceraAltoDocumento * kCm, 1);
  // The invoice set keeps its own header height for the next document.
  EXPECT_DOUBLE_EQ(p().Parte<FormatosDocumento>().FormatoFactura.Dimensiones.CabeceraAlto, 9);

  // The footer's first row a centimetre below the last line.
  const platform::PageItem* ultima = Texto(t, "Articulo 4");
  const platform::PageItem* total = Texto(t, "TOTAL");
  ASSERT_NE(ultima, nullptr);
  ASSERT_NE(total, nullptr);
  // (The last line lies half a centimetre above the body's end; the
  // footer's topmost element is its rule, 0.8 cm above TOTAL: the
  // discount's row lies between them.)
  EXPECT_NEAR(total->y - ultima->y, (0.5 + 1 + 0.8) * kCm, 1);
  std::vector<std::string> textos = t.Texts();
  EXPECT_THAT(textos, Contains(HasSubstr(" al 10%")));
  EXPECT_THAT(textos, Contains(HasSubstr(" al 21%")));
  EXPECT_THAT(textos, Contains("EFECTIVO"));
  // Nothing tendered: no tendered line.
  EXPECT_THAT(textos, Not(Contains(HasSubstr("Entregado"))));
  // The footer line at the lowest element's row, centred.
  const double qr = (4 - 0.2 + 1) + d.PosicionFilaDocumento;
  const platform::PageItem* pie = Texto(t, "Vuelva pronto");
  const platform::PageItem* gracias = Texto(t, "Gracias por su visita");
  ASSERT_NE(pie, nullptr);
  ASSERT_NE(gracias, nullptr);
  EXPECT_NEAR(pie->y, gracias->y, 1);
  // No QR picture: the generator did not answer.
  EXPECT_EQ(LineasEntre(t, qr, qr + 3), 0);
}

// Four rates on the demo's ticket paper, whose BASE and IVA rows are drawn
// 0.4 cm apart in one column: every base and every VAT row prints on a row
// of its own, below the one before, and they add up to the total.
TEST_F(PieTicketTest, RateRowsPushTheRowsBelowThemDownInTheirColumn) {
  DocumentoImpresion& d = doc();
  d.LineasImpresion.assign(1, LineaPedido{});
  const double tasas[] = {4, 10, 21, 5};
  double total = 0;
  for (int i = 0; i < 4; ++i) {
    LineaPedido l;
    l.Descripcion = "Articulo " + std::to_string(i + 1);
    l.Cantidad = 1;
    l.Precio = l.Punitario = 2.5 * (i + 1);
    l.TipoArticulo = "N";
    l.IvaArticulo = tasas[i];
    d.LineasImpresion.push_back(l);
    total += l.Precio;
  }
  std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  tipos.assign(5, TotalesIva{});
  for (int i = 0; i < 4; ++i) tipos[static_cast<size_t>(i) + 1].CodigoIva = tasas[i];
  CalculaDesgloseIva(tipos, p().Parte<TotalesMesaMemoria>().TotalesMesa, d.LineasImpresion, 0,
                     false, true);
  mesa_.s().TotalCalculado(total);
  const std::vector<platform::PrintedDocument> documentos = {ImprimeTicket()};
  ASSERT_FALSE(documentos[0].pages.empty());
  // The texts of the rate rows' column, from the "Base" heading's row to
  // the payment form's, top to bottom.
  const platform::PageItem* base = Texto(documentos[0], "Base");
  const platform::PageItem* forma = Texto(documentos[0], "EFECTIVO");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(forma, nullptr);
  std::vector<const platform::PageItem*> columna;
  for (const platform::PrintedPage& pagina : documentos[0].pages) {
    for (const platform::PageItem& i : pagina.items) {
      if (i.kind == platform::PageItem::Kind::kText && i.x >= 5.5 * kCm && i.y >= base->y - 1 &&
          i.y < forma->y - 1) {
        columna.push_back(&i);
      }
    }
  }
  std::sort(columna.begin(), columna.end(),
            [](const platform::PageItem* a, const platform::PageItem* b) { return a->y < b->y; });
  ASSERT_EQ(columna.size(), 8u);
  Centimos suma = 0;
  for (size_t i = 0; i < columna.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(columna[i]->y - columna[i - 1]->y, 0.4 * kCm - 1) << columna[i]->text;
    }
    const std::string& t = columna[i]->text;
    const size_t desde = t.find_first_not_of(' ');
    suma += ACentimos(platform::CDbl(t.substr(desde, t.find(' ', desde) - desde)));
  }
  EXPECT_EQ(suma, ACentimos(total));
}

// A ticket with 10 % off its 25,00 of lines: the discount prints between
// the lines and the total, and the lines less the discount are the total;
// on the demo's layout in the row it has for it, on a layout without one
// in the total's rows, which move a row down.
TEST_F(PieTicketTest, TheDiscountPrintsBetweenTheLinesAndTheTotalAndTheyAddUp) {
  p().Parte<InterruptoresServicios>().GeneradorQrActivo = false;
  DocumentoImpresion& d = doc();
  d.DescuentoDocumento = 10;
  d.ImporteDescuentoDocumento = 2.5;
  mesa_.s().TotalCalculado(22.5);
  for (const bool propio : {true, false}) {
    SCOPED_TRACE(propio ? "the demo's element" : "no element");
    ConjuntoFormato& t = p().Parte<FormatosDocumento>().FormatoFacturaTicket;
    if (!propio) SinElementos(t.CamposPie, "DESCUENTO");
    const platform::PrintedDocument ticket = ImprimeTicket();
    ASSERT_FALSE(ticket.pages.empty());
    const std::vector<std::string> textos = ticket.Texts();
    EXPECT_EQ(std::count(textos.begin(), textos.end(), "Dto 10%  -2,50 €"), 1);
    const platform::PageItem* ultima = Texto(ticket, "Articulo 4");
    const platform::PageItem* dto = Texto(ticket, "Dto 10%  -2,50 €");
    const platform::PageItem* etiqueta = Texto(ticket, "TOTAL");
    const platform::PageItem* total = Texto(ticket, "22,50 ");
    ASSERT_NE(ultima, nullptr);
    ASSERT_NE(dto, nullptr);
    ASSERT_NE(etiqueta, nullptr);
    ASSERT_NE(total, nullptr);
    EXPECT_LT(ultima->y, dto->y);
    EXPECT_LT(dto->y, total->y);
    EXPECT_DOUBLE_EQ(etiqueta->y, total->y);
    // Half a centimetre apart: neither prints over the other.
    EXPECT_NEAR(total->y - dto->y, 0.5 * kCm, 1);
    // The demo's element in its own size; without it the row takes the
    // total label's column and size.
    EXPECT_DOUBLE_EQ(dto->x, etiqueta->x);
    EXPECT_DOUBLE_EQ(dto->font.size, propio ? 8 : 11);
    Centimos lineas = 0;
    for (const LineaPedido& l : d.LineasImpresion) lineas += ACentimos(l.Precio);
    EXPECT_EQ(lineas - ACentimos(2.5), ACentimos(platform::CDbl(total->text)));
  }
}

// The stand-in generator, a child process, answers on the computer's
// clock: the QR picture is drawn at its row.
TEST(PieTicketGeneradorTest, TheGeneratorsPictureIsDrawnAtTheQrsRow) {
  CarpetaTemporal carpeta("zov_pie_ticket_");
  fs::create_directories(carpeta.ruta() + "/unidades");
  fs::create_directories(carpeta.ruta() + "/qr");
  auto grabacion = std::make_shared<platform::PrinterRecording>();
  grabacion->AddPrinter(kTicket, platform::Paper{80, 0});
  Plataforma plataforma =
      PlataformaPrueba(carpeta.ruta(), carpeta.ruta(), platform::NewSystemClock());
  plataforma.impresoras = platform::NewRecordingPrinterList(grabacion);
  Programa p(std::move(plataforma));
  InstalaPrueba(p, kCapaPrueba);
  ConjuntoFormato& t = p.Parte<FormatosDocumento>().FormatoFacturaTicket;
  t.CamposCabecera.Dimensiona(1);
  t.CamposCabecera.Elemento(1) = Campo("TEXTO", "CABECERA", 0, 0);
  t.CamposCuerpo.Dimensiona(1);
  t.CamposCuerpo.Elemento(1) = Campo("DESCRIPCION", "", 0, 0);
  t.CamposPie.Dimensiona(2);
  t.CamposPie.Elemento(1) = Campo("TEXTO", "FIN", 0, 0);
  t.CamposPie.Elemento(2) = Campo("QR", "", 2, 1, 3, 3);
  p.Parte<InterruptoresServicios>().GeneradorQrActivo = true;
  DocumentoImpresion& doc = p.Parte<DocumentoImpresion>();
  doc.TipoDocumento = "T";
  doc.CodigoDocumento = "TA0000000000007";
  LineaPedido l;
  l.Descripcion = "Cafe";
  l.Precio = 1.5;
  doc.LineasImpresion = {LineaPedido{}, l};
  p.Parte<SesionVenta>().TotalCalculado(1.5);
  // The operator of the QR's data, from the operators in memory.
  doc.OperadorDocumento = "1";
  RegistroCamarero ana;
  ana.Nombre = "Ana";
  ana.Codigo = "1";
  p.Parte<CamarerosMemoria>().CamarerosPorCodigo = {RegistroCamarero{}, ana};

  std::unique_ptr<platform::ProcessControl> procesos = platform::NewPosixProcessControl();
  const int pid = procesos->Start({ZOV_GENERADOR_QR, carpeta.ruta()});
  struct Termina {
    int pid;
    ~Termina() {
      if (pid > 0) ::kill(pid, SIGKILL);
    }
  } termina{pid};

  DocumentoDisenado d = DocumentoDisenadoDe(p);
  auto impresora = p.Impresoras().Open(kTicket);
  EXPECT_TRUE(
      ImprimeDocumentoDisenado(d, *impresora, ConjuntoDisenado::kFacturaTicket, true, false));
  ASSERT_EQ(grabacion->DocumentsOf(kTicket).size(), 1u);
  const platform::PrintedDocument ticket = grabacion->DocumentsOf(kTicket)[0];
  const platform::PageItem* fin = Texto(ticket, "FIN");
  ASSERT_NE(fin, nullptr);
  // The QR element a centimetre below the footer's first row, 3 cm high.
  const double fila = fin->y / kCm + 1;
  EXPECT_GT(LineasEntre(ticket, fila, fila + 3), 0);
  EXPECT_EQ(LineasEntre(ticket, fila + 3.1, 100), 0);
}

}  // namespace
