// A designed invoice of the demo restaurant on the page printer and as the
// PDF sent by e-mail: its pages, headers, carried totals, group subtotals
// and footer, read back from the PDF files.

#include "documentos/documento_disenado.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "comun/carpeta_temporal.h"
#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_disenado_prueba.h"
#include "masterdata/formas_pago.h"
#include "masterdata/tipos_iva.h"
#include "platform/page_printer_recording.h"
#include "platform/regional_format.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kFacturas[] = "Facturas";
constexpr char kPdf[] = "PDF Facturas";

// A table's invoice of n lines of the demo: odd lines at 10 % (group 1),
// even ones at 21 % (group 2), each a quarter more than the one before.
class DocumentoDisenadoTest : public ::testing::Test {
 protected:
  DocumentoDisenadoTest() {
    CargaFormatosDemo(p());
    CargaFormasPago(p());
    CargaMesas(p());
    grabacion().AddPrinter(kFacturas, platform::Paper{210, 297});
    grabacion().AddPrinter(kPdf, platform::Paper{210, 297});
    p().Parte<AjustesImpresion>().ImpresoraFacturaPdf = " pdf facturas ";
    mesa_.Sql(
        "INSERT INTO Clientes (CodInterno, Nombre, Dni, Direccion, poblacion, provincia, "
        "Observaciones) VALUES ('0007', 'Ana Ruiz', '12345678Z', 'Calle Sol 3', 'Tafalla', "
        "'Navarra', 'SIN OBSERVACIONES')");
  }

  Programa& p() { return mesa_.p(); }
  platform::PrinterRecording& grabacion() { return mesa_.inst().prueba().grabacion(); }
  DocumentoImpresion& doc() { return p().Parte<DocumentoImpresion>(); }

  // Fills the document being printed as the invoice road leaves it.
  void Factura(int n) {
    DocumentoImpresion& d = doc();
    d.TipoDocumento = "F";
    d.CodigoDocumento = "FA0000000000042";
    d.NumeroDocumento = "0000000000042";
    d.FechaDocumento = "15/12/26";
    d.MesaDocumento = "1";
    d.ComensalesDocumento = "4";
    d.NombreOperadorDocumento = "Luis";
    d.FormaPagoDocumento = "CON";
    d.EmailFacturaCliente = "ana.ruiz@example.com";
    d.LineasImpresion.assign(1, LineaPedido{});
    std::vector<LineaPedido>& grupos = p().Parte<GruposImpresionMemoria>().GruposImpresion;
    grupos.assign(6, LineaPedido{});
    grupos[1].Descripcion = "Comida";
    grupos[2].Descripcion = "Bebida";
    total_ = 0;
    for (int i = 1; i <= n; ++i) {
      LineaPedido l;
      l.Codigo = std::to_string(100 + i);
      l.Descripcion = "Plato " + std::to_string(i);
      l.Cantidad = 1;
      l.Punitario = 1 + 0.25 * i;
      l.Precio = l.Punitario;
      l.TipoArticulo = "N";
      l.IvaArticulo = i % 2 == 1 ? 10 : 21;
      d.LineasImpresion.push_back(l);
      LineaPedido& g = grupos[i % 2 == 1 ? 1 : 2];
      g.Cantidad += 1;
      g.Precio += l.Precio;
      total_ += l.Precio;
      hasta_.push_back(total_);
    }
    p().Parte<AjustesDocumentos>().ImprimirGrupo = true;
    std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    tipos.assign(3, TotalesIva{});
    tipos[1].CodigoIva = 10;
    tipos[2].CodigoIva = 21;
    CalculaDesgloseIva(tipos, p().Parte<TotalesMesaMemoria>().TotalesMesa, d.LineasImpresion, 0,
                       false, true);
    mesa_.s().TotalCalculado(total_);
    mesa_.s().ClienteElegido("0007");
  }

  std::string Pdf(const platform::PrintedDocument& documento, const std::string& nombre) {
    return EscribePdf(documento, carpeta_.ruta() + "/" + nombre + ".pdf");
  }

  MesaEnPantalla mesa_;
  CarpetaTemporal carpeta_{"zov_documento_disenado_"};
  double total_ = 0;
  // The carried total after each line, hasta_[i - 1] after line i.
  std::vector<double> hasta_;
};

TEST_F(DocumentoDisenadoTest, TheInvoiceRunsOverThreePagesEachWithItsHeaderAndTheCarriedTotal) {
  // The demo's body holds 31 lines on the first page (rows 9 to 24 cm) and
  // 30 on each later one.
  Factura(70);
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  auto impresora = p().Impresoras().Open(kFacturas);
  EXPECT_TRUE(ImprimeDocumentoDisenado(d, *impresora, ConjuntoDisenado::kFactura, true, false));
  EXPECT_THAT(mesa_.Log(), Not(Contains(HasSubstr("imprimir factura"))));

  // A page of the invoice set ends its print job: three documents.
  const std::vector<platform::PrintedDocument> documentos = grabacion().DocumentsOf(kFacturas);
  ASSERT_EQ(documentos.size(), 3u);
  std::vector<std::string> textos;
  for (size_t i = 0; i < documentos.size(); ++i) {
    EXPECT_EQ(documentos[i].pages.size(), 1u);
    const std::string pdf = Pdf(documentos[i], "factura-" + std::to_string(i + 1));
    textos.push_back(TextoPdf(pdf));
    if (i != 1) CapturaPagina(pdf, 1, "factura-disenada-pagina-" + std::to_string(i + 1));
  }
  for (const std::string& t : textos) {
    EXPECT_THAT(t, HasSubstr("RESTAURANTE DEMO"));
    EXPECT_THAT(t, HasSubstr("Número Factura: A/42"));
    EXPECT_THAT(t, HasSubstr("Cliente: Ana Ruiz"));
    EXPECT_THAT(t, HasSubstr("Población: Tafalla (Navarra)"));
    EXPECT_THAT(t, HasSubstr("NIF: 12345678Z"));
  }
  EXPECT_THAT(textos[0], HasSubstr("Plato 31"));
  EXPECT_THAT(textos[0], Not(HasSubstr("Plato 32")));
  EXPECT_THAT(textos[0], Not(HasSubstr("Suma anterior")));
  EXPECT_THAT(textos[1], HasSubstr("Suma anterior " + FormatoImporte(hasta_[30])));
  EXPECT_THAT(textos[1], HasSubstr("Plato 61"));
  EXPECT_THAT(textos[2], HasSubstr("Suma anterior " + FormatoImporte(hasta_[60])));
  EXPECT_THAT(textos[2], HasSubstr("Plato 70"));

  // The group subtotals and the footer on the last page: one VAT and one
  // base row per rate, from the document's own breakdown.
  const std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  const std::vector<LineaPedido>& grupos = p().Parte<GruposImpresionMemoria>().GruposImpresion;
  // The group names take 20 characters, which the PDF's text shows
  // narrower.
  const std::vector<std::string> ultima = documentos[2].Texts();
  EXPECT_THAT(ultima, Contains("Comida              " + FormatoImporte(grupos[1].Precio)));
  EXPECT_THAT(ultima, Contains("Bebida              " + FormatoImporte(grupos[2].Precio)));
  EXPECT_THAT(textos[2], HasSubstr("EFECTIVO"));
  EXPECT_THAT(textos[2], HasSubstr(FormatoImporte(tipos[1].Cuota) + " al 10%"));
  EXPECT_THAT(textos[2], HasSubstr(FormatoImporte(tipos[2].Cuota) + " al 21%"));
  EXPECT_THAT(textos[2], HasSubstr(FormatoImporte(tipos[1].Base)));
  EXPECT_THAT(textos[2], HasSubstr(FormatoImporte(tipos[2].Base)));
  EXPECT_THAT(textos[2], HasSubstr("Gracias por su visita"));
  EXPECT_THAT(textos[0] + textos[1], Not(HasSubstr("Gracias por su visita")));
  EXPECT_DOUBLE_EQ(doc().BaseImponibleDocumento, RedondeaImporte(tipos[1].Base + tipos[2].Base));
  EXPECT_DOUBLE_EQ(doc().IvaDocumento, RedondeaImporte(tipos[1].Cuota + tipos[2].Cuota));
  EXPECT_DOUBLE_EQ(doc().ImporteDocumento, total_);
  // The customer became the document's.
  EXPECT_EQ(mesa_.s().ClienteDocumento(), "0007");
}

TEST_F(DocumentoDisenadoTest, TheEmailedInvoiceIsOneDocumentOfThreePagesOnThePdfPrinter) {
  Factura(70);
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  EXPECT_TRUE(ImprimeFacturaPdfDisenada(d, true, false));
  EXPECT_TRUE(grabacion().DocumentsOf(kFacturas).empty());
  const std::vector<platform::PrintedDocument> documentos = grabacion().DocumentsOf(kPdf);
  ASSERT_EQ(documentos.size(), 1u);
  ASSERT_EQ(documentos[0].pages.size(), 3u);
  const std::string pdf = Pdf(documentos[0], "factura-correo");
  const std::string texto = TextoPdf(pdf);
  // pdftotext parts the pages with a form feed.
  std::vector<std::string> paginas;
  std::stringstream s(texto);
  for (std::string pagina; std::getline(s, pagina, '\f');) paginas.push_back(pagina);
  ASSERT_GE(paginas.size(), 3u);
  // The e-mail set's own header on every page.
  for (const std::string& pagina : paginas) {
    EXPECT_THAT(pagina, HasSubstr("Número A42"));
    EXPECT_THAT(pagina, Not(HasSubstr("Número Factura: A/42")));
  }
  EXPECT_THAT(paginas[1], HasSubstr("Suma anterior " + FormatoImporte(hasta_[30])));
  EXPECT_THAT(paginas[2],
              HasSubstr("Factura enviada por correo electrónico. Gracias por su visita"));
  // The VAT of each rate of the lines, and the base of each.
  const std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  for (size_t i : {1u, 2u}) {
    EXPECT_THAT(paginas[2], HasSubstr(FormatoImporte(tipos[i].Cuota) + " al " +
                                      platform::CStr(tipos[i].CodigoIva) + "%"));
    EXPECT_THAT(paginas[2], HasSubstr(FormatoImporte(tipos[i].Base)));
  }
  CapturaPagina(pdf, 3, "factura-correo-pagina-3");
}

// The amounts of a PDF text's lines "1 Plato n ...", its "Dto 10% -..."
// rows and its "TOTAL ..." rows, in cents, as a reader adds them up.
struct SumaPapel {
  long lineas = 0;
  std::vector<long> descuentos, totales;
};
SumaPapel SumaDelPapel(const std::string& texto) {
  const auto centimos = [](std::string importe) {
    std::erase(importe, '.');
    std::replace(importe.begin(), importe.end(), ',', '.');
    return std::lround(std::stod(importe) * 100);
  };
  SumaPapel r;
  std::stringstream s(texto);
  for (std::string fila; std::getline(s, fila);) {
    std::stringstream palabras(fila);
    std::vector<std::string> p;
    for (std::string w; palabras >> w;) p.push_back(w);
    if (p.size() >= 4 && p[0] == "1" && p[1] == "Plato") r.lineas += centimos(p.back());
    if (p.size() == 4 && p[0] == "Dto" && p[1] == "10%" && p[3] == "€" && p[2][0] == '-') {
      r.descuentos.push_back(centimos(p[2].substr(1)));
    }
    if (p.size() == 2 && p[0] == "TOTAL") r.totales.push_back(centimos(p[1]));
  }
  return r;
}

// A discounted invoice on the demo's A4 layout and on its e-mail one, read
// back with pdftotext: its lines, its discount and its total are on the
// paper, and the lines less the discount are the total.
TEST_F(DocumentoDisenadoTest, ADiscountedInvoicesLinesDiscountAndTotalAddUpOnThePaper) {
  Factura(4);
  doc().DescuentoDocumento = 10;
  doc().ImporteDescuentoDocumento = 0.65;
  mesa_.s().TotalCalculado(5.85);
  {
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    auto impresora = p().Impresoras().Open(kFacturas);
    ASSERT_TRUE(ImprimeDocumentoDisenado(d, *impresora, ConjuntoDisenado::kFactura, true, false));
  }
  Factura(4);
  doc().DescuentoDocumento = 10;
  doc().ImporteDescuentoDocumento = 0.65;
  mesa_.s().TotalCalculado(5.85);
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  ASSERT_TRUE(ImprimeFacturaPdfDisenada(d, true, false));
  for (const char* impresora : {kFacturas, kPdf}) {
    SCOPED_TRACE(impresora);
    const std::vector<platform::PrintedDocument> documentos = grabacion().DocumentsOf(impresora);
    ASSERT_EQ(documentos.size(), 1u);
    const std::string pdf = Pdf(documentos[0], std::string("descuento-") + impresora);
    const std::string texto = TextoPdf(pdf);
    const SumaPapel suma = SumaDelPapel(texto);
    EXPECT_EQ(suma.lineas, 650) << texto;
    ASSERT_EQ(suma.descuentos, std::vector<long>{65}) << texto;
    ASSERT_EQ(suma.totales, std::vector<long>{585}) << texto;
    EXPECT_EQ(suma.lineas - suma.descuentos[0], suma.totales[0]) << texto;
    EXPECT_LT(texto.find("Dto 10%"), texto.find("TOTAL ")) << texto;
  }
}

// The invoice set of a slip printer counts lines, not centimetres: its
// header height of 2.7 never places the PDF's lines, which start under the
// e-mail set's own header (9 cm) on the first page and half a centimetre
// lower on the next.
TEST_F(DocumentoDisenadoTest, TheEmailedInvoicesLinesStartBelowItsOwnHeaderOnEveryPage) {
  p().Parte<FormatosDocumento>().FormatoFactura.Dimensiones.CabeceraAlto = 2.7;
  Factura(70);
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  ASSERT_TRUE(ImprimeFacturaPdfDisenada(d, true, false));
  const std::vector<platform::PrintedDocument> documentos = grabacion().DocumentsOf(kPdf);
  ASSERT_EQ(documentos.size(), 1u);
  ASSERT_EQ(documentos[0].pages.size(), 3u);
  for (size_t k = 0; k < documentos[0].pages.size(); ++k) {
    SCOPED_TRACE(k);
    double primera = 1e9;
    for (const platform::PageItem& item : documentos[0].pages[k].items) {
      if (item.text.starts_with("Plato ")) primera = std::min(primera, item.y);
    }
    EXPECT_DOUBLE_EQ(primera, (k == 0 ? 9 : 9.5) * 567);
  }
  CapturaPagina(Pdf(documentos[0], "factura-correo-slip"), 2, "factura-correo-slip-pagina-2");
}

// Without an address there is no copy to mail: nothing is printed, and
// nothing is wrong.
TEST_F(DocumentoDisenadoTest, ADocumentForNoAddressGetsNoPdfCopy) {
  Factura(3);
  doc().EmailFacturaCliente.clear();
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  EXPECT_TRUE(ImprimeFacturaPdfDisenada(d, true, false));
  EXPECT_TRUE(grabacion().documents().empty());
}

TEST_F(DocumentoDisenadoTest, APdfPrinterNotInstalledPrintsNothingAnywhere) {
  Factura(3);
  for (const char* ajuste : {"", "PDF Ausente"}) {
    SCOPED_TRACE(ajuste);
    p().Parte<AjustesImpresion>().ImpresoraFacturaPdf = ajuste;
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    EXPECT_FALSE(ImprimeFacturaPdfDisenada(d, true, false));
    EXPECT_TRUE(grabacion().documents().empty());
    EXPECT_THAT(mesa_.Log(), Contains(HasSubstr("imprimir factura pdf")));
  }
}

// A document a step of which failed is no document: a printer that
// refuses it, or a footer that cannot be drawn (a shape whose colour is no
// number), sends no paper of it and answers false, so a print owed stays
// owed; the next document is one of its own, not appended to the failed
// one.
TEST_F(DocumentoDisenadoTest, ADocumentAStepOfWhichFailedIsDroppedAndAnsweredFalse) {
  struct Caso {
    ConjuntoDisenado conjunto;
    const char* impresora;
    bool rechaza;
    bool pie_roto;
    bool impreso;
    const char* registro;
  };
  for (const Caso& c : {Caso{ConjuntoDisenado::kFactura, kFacturas, true, false, false,
                             "imprimir facturaPrinter error"},
                        Caso{ConjuntoDisenado::kFactura, kFacturas, false, true, false,
                             "imprimir facturaType mismatch"},
                        Caso{ConjuntoDisenado::kEmail, kPdf, false, true, false,
                             "imprimir factura pdfType mismatch"},
                        Caso{ConjuntoDisenado::kFactura, kFacturas, false, false, true, ""}}) {
    SCOPED_TRACE(c.registro);
    CargaFormatosDemo(p());
    Factura(3);
    FormatosDocumento& f = p().Parte<FormatosDocumento>();
    ConjuntoFormato& conjunto =
        c.conjunto == ConjuntoDisenado::kEmail ? f.FormatoFacturaEmail : f.FormatoFactura;
    if (c.pie_roto) conjunto.CamposPie.Elemento(1).Color = "rojo";
    grabacion().SetRefusing(c.impresora, c.rechaza);
    grabacion().Forget();
    const size_t antes = mesa_.Log().size();
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    auto impresora = p().Impresoras().Open(c.impresora);
    EXPECT_EQ(ImprimeDocumentoDisenado(d, *impresora, c.conjunto, true, false), c.impreso);
    EXPECT_EQ(grabacion().documents().size(), c.impreso ? 1u : 0u);
    if (!c.impreso) {
      const std::vector<std::string> log = mesa_.Log();
      EXPECT_THAT(std::vector<std::string>(log.begin() + static_cast<long>(antes), log.end()),
                  Contains(HasSubstr(c.registro)));
      grabacion().SetRefusing(c.impresora, false);
      CargaFormatosDemo(p());
      Factura(2);
      DocumentoDisenado siguiente = DocumentoDisenadoDe(p());
      EXPECT_TRUE(ImprimeDocumentoDisenado(siguiente, *impresora, c.conjunto, true, false));
      const std::vector<platform::PrintedDocument> documentos = grabacion().documents();
      ASSERT_EQ(documentos.size(), 1u);
      EXPECT_THAT(documentos[0].Texts(), Contains(HasSubstr("Plato 2")));
      EXPECT_THAT(documentos[0].Texts(), Not(Contains(HasSubstr("Plato 3"))));
    }
  }
}

TEST_F(DocumentoDisenadoTest, ARefusedDocumentIsLoggedAndAnsweredFalse) {
  Factura(2);
  grabacion().SetRefusing(kFacturas);
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  auto impresora = p().Impresoras().Open(kFacturas);
  EXPECT_FALSE(ImprimeDocumentoDisenado(d, *impresora, ConjuntoDisenado::kFactura, true, false));
  EXPECT_THAT(mesa_.Log(), Contains(HasSubstr("imprimir factura")));
}

}  // namespace
