// The invoice footer's elements, on the recording page printer.

#include "documentos/pie_factura.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/dinero.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_disenado.h"
#include "documentos/documento_disenado_prueba.h"
#include "documentos/filas_pie.h"
#include "masterdata/tipos_iva.h"
#include "platform/page_printer_recording.h"
#include "platform/regional_format.h"
#include "salesrules/documento_impresion.h"

namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Pair;

constexpr char kHoja[] = "Hoja";

class PieFacturaTest : public ::testing::Test {
 protected:
  PieFacturaTest() {
    prueba_.grabacion().AddPrinter(kHoja, platform::Paper{210, 297});
    impresora_ = p().Impresoras().Open(kHoja);
    std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    tipos.assign(4, TotalesIva{});
    auto tipo = [&](size_t i, double codigo, double base, double cuota) {
      tipos[i].CodigoIva = codigo;
      tipos[i].Base = base;
      tipos[i].Cuota = cuota;
    };
    tipo(1, 4, 0, 0);
    tipo(2, 10, 27.3, 2.73);
    tipo(3, 21, 100, 21);
    p().Parte<SesionVenta>().TotalCalculado(151.03);
  }
  Programa& p() { return prueba_.p(); }
  CampoFormato& Uno(const std::string& tipo, const std::string& texto = "", double alto = 0) {
    CamposFormato& pie = p().Parte<FormatosDocumento>().FormatoFactura.CamposPie;
    pie.Dimensiona(1);
    CampoFormato& c = pie.Elemento(1);
    c.TipoDato = tipo;
    c.Texto = texto;
    c.Columna = 1;
    c.Fila = 20;
    c.Fuente = "Arial";
    c.Tamano = 9;
    c.Alto = alto;
    return c;
  }
  // The texts the footer printed, and their rows in cm.
  std::vector<std::pair<std::string, double>> Imprime(bool IvaIncluido) {
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    ImprimirPieFactura(d, *impresora_, IvaIncluido, false);
    impresora_->EndDoc();
    std::vector<std::pair<std::string, double>> r;
    const auto documentos = prueba_.grabacion().DocumentsOf(kHoja);
    if (documentos.empty() || documentos.size() == vistos_) return r;
    vistos_ = documentos.size();
    for (const platform::PageItem& i : documentos.back().pages[0].items) {
      if (i.kind == platform::PageItem::Kind::kText) r.emplace_back(i.text, i.y / 567.0);
    }
    return r;
  }

  ProgramaPrueba prueba_;
  std::unique_ptr<platform::PagePrinter> impresora_;
  size_t vistos_ = 0;
};

using FilasPie = std::vector<std::pair<std::string, double>>;

TEST_F(PieFacturaTest, TheVatAndBaseRowsComeFromEveryRateInUseHalfACentimetreApart) {
  CampoFormato& iva = Uno("IVA", "", 8);
  EXPECT_THAT(Imprime(true), ElementsAre(FilasPie::value_type{"  2,73 al 10%", 20},
                                         FilasPie::value_type{" 21,00 al 21%", 20.5}));
  // Widened to the row and one, in the loaded layout.
  EXPECT_DOUBLE_EQ(iva.Alto, 14);
  Uno("BASE", "€");
  EXPECT_THAT(Imprime(true), ElementsAre(FilasPie::value_type{"27,30 €", 20},
                                         FilasPie::value_type{"100,00 €", 20.5}));
  // The document's base and VAT are those of its breakdown.
  const DocumentoImpresion& doc = p().Parte<DocumentoImpresion>();
  EXPECT_DOUBLE_EQ(doc.BaseImponibleDocumento, 127.3);
  EXPECT_DOUBLE_EQ(doc.IvaDocumento, 23.73);
  EXPECT_DOUBLE_EQ(doc.ImporteDocumento, 151.03);
}

// A footer drawn with its base, VAT and total on consecutive rows half a
// centimetre apart, each with its label, in a footer that ends at 22.5 cm:
// the rate rows push the rows below them down, so every rate's base and
// VAT print on a row of their own, the labels beside their first rows;
// past the footer's end they print all the same and the log says so.
TEST_F(PieFacturaTest, RateRowsPushTheRowsBelowThemDownAndAddUpToTheTotal) {
  ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
  f.Dimensiones = {.AnchoPapel = 21, .CabeceraAlto = 9, .CuerpoAlto = 10, .PieAlto = 3.5};
  const std::vector<CampoFormato> campos = {
      Campo("TEXTO", "Base", 12, 20),  Campo("BASE", "", 17, 20, 9, 8),
      Campo("TEXTO", "IVA", 12, 20.5), Campo("IVA", "", 17, 20.5, 9, 8),
      Campo("TEXTO", "TOTAL", 12, 21), Campo("TOTAL", "", 17, 21, 9, 8)};
  struct Tipo {
    double tasa, base, cuota;
  };
  const std::vector<Tipo> todos = {{10, 2, 0.2}, {21, 12.4, 2.6}, {4, 1, 0.04}, {5, 3, 0.15}};
  for (size_t n : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(n);
    CamposFormato& pie = f.CamposPie;
    pie.Dimensiona(static_cast<int>(campos.size()));
    for (size_t i = 0; i < campos.size(); ++i) pie.Elemento(static_cast<int>(i) + 1) = campos[i];
    std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    tipos.assign(n + 1, TotalesIva{});
    Centimos total = 0;
    FilasPie esperadas = {{"Base", 20}};
    for (size_t i = 0; i < n; ++i) {
      tipos[i + 1].CodigoIva = todos[i].tasa;
      tipos[i + 1].Base = todos[i].base;
      tipos[i + 1].Cuota = todos[i].cuota;
      total += ACentimos(todos[i].base) + ACentimos(todos[i].cuota);
      esperadas.emplace_back(FormatoImporte(todos[i].base) + " ", 20 + 0.5 * i);
    }
    const double fila_iva = 20 + 0.5 * n;
    esperadas.emplace_back("IVA", fila_iva);
    for (size_t i = 0; i < n; ++i) {
      const std::string tasa = platform::CStr(todos[i].tasa) + "%";
      esperadas.emplace_back(
          RellenaIzquierda(FormatoImporte(todos[i].cuota), 6) + " al " + RellenaIzquierda(tasa, 3),
          fila_iva + 0.5 * i);
    }
    p().Parte<SesionVenta>().TotalCalculado(AEuros(total));
    esperadas.emplace_back("TOTAL", fila_iva + 0.5 * n);
    esperadas.emplace_back(FormatoImporte(AEuros(total)) + " ", fila_iva + 0.5 * n);
    EXPECT_THAT(Imprime(true), ElementsAreArray(esperadas));
    const bool sin_sitio = fila_iva + 0.5 * n > 22.5;
    EXPECT_EQ(prueba_.TextoLog().find(kPieSinSitio) != std::string::npos, sin_sitio);
  }
}

TEST_F(PieFacturaTest, ATenderedAmountThatIsNoNumberReadsAsNothingTendered) {
  DocumentoImpresion& doc = p().Parte<DocumentoImpresion>();
  struct Caso {
    std::string entregado, devolucion;
    bool iva;
    std::vector<std::string> textos;
  };
  const std::vector<Caso> casos = {
      {"20", "7,5", true, {"Entregado 20,00 € Devolución : 7,50 €"}},
      {"", "", true, {}},
      {"veinte", "x", true, {}},
      {"0", "0", true, {}},
      {"12,5", "", false, {"12,5 €"}},
      {"veinte", "", false, {"0 €"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entregado);
    Uno("ENTREGADO", "€");
    doc.ImporteEntregado = c.entregado;
    doc.ImporteDevolucion = c.devolucion;
    std::vector<std::string> textos;
    for (const auto& [texto, fila] : Imprime(c.iva)) textos.push_back(texto);
    EXPECT_THAT(textos, ElementsAreArray(c.textos));
  }
  // The invoice footer leaves "0" for an empty amount.
  doc.ImporteEntregado = "";
  Imprime(true);
  EXPECT_EQ(doc.ImporteEntregado, "0");
}

TEST_F(PieFacturaTest, DiscountSupplementAndTotalTexts) {
  DocumentoImpresion& doc = p().Parte<DocumentoImpresion>();
  doc.DescuentoDocumento = -10;
  doc.ImporteDescuentoDocumento = 1.5;
  Uno("DESCUENTO", "Servicio");
  EXPECT_THAT(Imprime(true),
              ElementsAre(FilasPie::value_type{"Suplemento -10%   1,50 Servicio", 20}));
  EXPECT_THAT(Imprime(false), ElementsAre(FilasPie::value_type{"Servicio -10%  -1,50 €", 20}));
  doc.DescuentoDocumento = 10;
  // A footer without a DESCUENTO element prints the discount all the same:
  // at the total's row, which moves down a row, or under a footer without
  // a total.
  const std::string dto = "Dto 10%  -1,50 €";
  const double bajo = 20.5;
  Uno("SUBTOTAL", "Subtotal");
  EXPECT_THAT(Imprime(true), ElementsAre(FilasPie::value_type{"152,53 Subtotal", 20},
                                         Pair(dto, DoubleNear(bajo, 1e-6))));
  Uno("TOTAL", "€");
  EXPECT_THAT(Imprime(true),
              ElementsAre(FilasPie::value_type{"151,03 €", 20.5}, FilasPie::value_type{dto, 20}));
  // The customer's rows only for a document with a customer.
  Uno("OPCCLIENTE", "*IVA");
  p().Parte<SesionVenta>().ClienteDeDocumento("0");
  EXPECT_THAT(Imprime(true), ElementsAre(Pair(dto, DoubleNear(bajo, 1e-6))));
  p().Parte<SesionVenta>().ClienteDeDocumento("0007");
  EXPECT_EQ(Imprime(false).size(), 4u);
}

// A footer drawn as the demo's A4 one, its total in a box, without a
// DESCUENTO element: a discounted document's discount takes the box's
// top row, the box, the total and the rows below it move a row down, and
// the lines less the discount are the total. A layout that has its own
// place for the discount, in the footer or in a header that prints its
// amount, prints it there alone; a repeated document's header prints only
// the percentage, so the footer's discount prints then.
TEST_F(PieFacturaTest, ADiscountWithoutItsElementTakesTheTotalsRowsWhichMoveDown) {
  DocumentoImpresion& doc = p().Parte<DocumentoImpresion>();
  doc.DescuentoDocumento = 10;
  doc.ImporteDescuentoDocumento = 2.75;
  p().Parte<SesionVenta>().TotalCalculado(24.8);
  // One rate in use: its base row pushes nothing down.
  p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria[3] = TotalesIva{};
  CampoFormato caja = Campo("CUADRADORELLENO", "", 11.8, 26, 0.8, 8.4);
  caja.Color = "15132390";
  CampoFormato etiqueta = Campo("TEXTO", "TOTAL", 12, 26.1, 11);
  etiqueta.Negrita = true;
  const std::vector<CampoFormato> base = {
      Campo("LINEA", "", 1, 24.2, 0, 20),  Campo("BASE", "", 10.5, 25, 9, 8), caja, etiqueta,
      Campo("TOTAL", "", 17, 26.1, 11, 8), Campo("TEXTO", "Gracias", 4.5, 27)};
  struct Caso {
    const char* nombre;
    bool en_pie, en_cabecera, copia;
    // The discount's text and row, and the total's row.
    std::string texto;
    double fila_dto, fila_total;
  } casos[] = {
      {"no element", false, false, false, "Dto 10%  -2,75 €", 26, 26.6},
      {"a footer element", true, false, false, "Menos 10%  -2,75 €", 25.5, 26.1},
      {"a header element", false, true, false, "", 0, 26.1},
      {"a repeated document's header", false, true, true, "Dto 10%  -2,75 €", 26, 26.6},
  };
  ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<CampoFormato> pie = base;
    if (c.en_pie) pie.push_back(Campo("DESCUENTO", "Menos", 12, 25.5));
    f.CamposPie.Dimensiona(static_cast<int>(pie.size()));
    for (size_t i = 0; i < pie.size(); ++i) f.CamposPie.Elemento(static_cast<int>(i) + 1) = pie[i];
    f.CamposCabecera.Dimensiona(c.en_cabecera ? 1 : 0);
    if (c.en_cabecera) f.CamposCabecera.Elemento(1) = Campo("DESCUENTO", "Dto", 1, 7);
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    d.PaginasDeCopia = c.copia;
    ImprimirPieFactura(d, *impresora_, true, false);
    impresora_->EndDoc();
    const platform::PrintedDocument documento = prueba_.grabacion().DocumentsOf(kHoja).back();
    const platform::PageItem* total = Texto(documento, "24,80 ");
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->y / 567.0, c.fila_total, 1e-9);
    EXPECT_NEAR(Texto(documento, "TOTAL")->y / 567.0, c.fila_total, 1e-9);
    EXPECT_NEAR(Texto(documento, "Gracias")->y / 567.0, c.fila_total + 0.9, 1e-9);
    int descuentos = 0;
    for (const platform::PageItem& i : documento.pages[0].items) {
      if (i.kind == platform::PageItem::Kind::kBox) {
        // The box keeps the total inside it.
        EXPECT_NEAR(i.y / 567.0, c.fila_total - 0.1, 1e-9);
      }
      if (i.kind != platform::PageItem::Kind::kText || i.text.find("10%") == std::string::npos) {
        continue;
      }
      ++descuentos;
      EXPECT_EQ(i.text, c.texto);
      EXPECT_NEAR(i.y / 567.0, c.fila_dto, 1e-9);
      EXPECT_NEAR(i.x / 567.0, 12, 1e-9);
    }
    EXPECT_EQ(descuentos, c.texto.empty() ? 0 : 1);
    // The base rows stay where they were.
    EXPECT_NEAR(Texto(documento, "27,30 ")->y / 567.0, 25, 1e-9);
  }
}

}  // namespace
