// The headers of the invoice sets and the body's page overflow, on the
// recording page printer.

#include "documentos/cabecera_factura.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "documentos/cuerpo_factura.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_disenado.h"
#include "fiscal/facturacion_certificada.h"
#include "platform/page_printer_recording.h"
#include "platform/regional_dates.h"
#include "salesrules/documento_impresion.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Checks what an invoice header prints for each design element and where the body breaks its
// pages, by reading back the texts, boxes and positions a recording printer kept. A test designs a
// header or body with PonElementos, sets the customer, document and settings in the program's
// shared parts, builds a DocumentoDisenado from them and prints. Ending the document makes the
// output readable, so results are read after Termina, Textos or EndDoc. The body tests reuse the
// header fixture, and both the printer and the shared parts outlive each print. Loops over several
// cases therefore set their inputs anew or look only at the newest documents.
constexpr char kImpresora[] = "Facturas";

// One design element in short form. The defaults let a test name only the keyword and the values
// it checks; column and row share the units of the set's measures, and Color is text, as in
// CampoFormato.
struct ElementoDisenado {
  std::string TipoDato;
  std::string Texto = "";
  double Columna = 1;
  double Fila = 1;
  double Tamano = 10;
  double Alto = 0;
  std::string Color = "0";
};

// Replaces the whole list of elements, so a second call in a test leaves nothing of the first
// design. Elemento counts from 1 while the vector counts from 0, hence the + 1.
void PonElementos(CamposFormato& campos, const std::vector<ElementoDisenado>& elementos) {
  campos.Dimensiona(static_cast<int>(elementos.size()));
  for (size_t i = 0; i < elementos.size(); ++i) {
    CampoFormato& c = campos.Elemento(static_cast<int>(i) + 1);
    const ElementoDisenado& e = elementos[i];
    c.TipoDato = e.TipoDato;
    c.Texto = e.Texto;
    c.Columna = e.Columna;
    c.Fila = e.Fila;
    c.Fuente = "Arial";
    c.Tamano = e.Tamano;
    c.Alto = e.Alto;
    c.Color = e.Color;
  }
}

class CabeceraFacturaTest : public ::testing::Test {
 protected:
  // The printer has to be added to the recording before it is opened by name. The number carries
  // its leading zeros because the headers are expected to drop them: 0000000000123 prints as 123.
  CabeceraFacturaTest() {
    grabacion().AddPrinter(kImpresora, platform::Paper{210, 297});
    impresora_ = p().Impresoras().Open(kImpresora);
    mesa_.Sql(
        "INSERT INTO Clientes (CodInterno, Nombre, Telefono, poblacion, provincia, "
        "Observaciones) VALUES ('0007', 'Ana Ruiz', NULL, 'Olite', ' - ', 'Sin observaciones')");
    DocumentoImpresion& d = doc();
    d.TipoDocumento = "F";
    d.CodigoDocumento = "FA0000000000123";
    d.NumeroDocumento = "0000000000123";
    d.FechaDocumento = "01/03/24";
    // Slot 0 is a placeholder, since the document's lines count from 1. Two entries therefore mean
    // one real line, the one the voucher test marks at index 1.
    d.LineasImpresion.assign(2, LineaPedido{});
  }

  Programa& p() { return mesa_.p(); }
  platform::PrinterRecording& grabacion() { return mesa_.inst().prueba().grabacion(); }
  DocumentoImpresion& doc() { return p().Parte<DocumentoImpresion>(); }
  CamposFormato& Cabecera() { return p().Parte<FormatosDocumento>().FormatoFactura.CamposCabecera; }

  // The texts of the page so far, ended as one document.
  std::vector<platform::PageItem> Termina() {
    impresora_->EndDoc();
    const auto documentos = grabacion().DocumentsOf(kImpresora);
    if (documentos.empty() || documentos.back().pages.empty()) return {};
    return documentos.back().pages[0].items;
  }
  // Keeps the text items in printing order and drops images and boxes, so a box never shows in the
  // expected lists.
  std::vector<std::string> Textos() {
    std::vector<std::string> r;
    for (const platform::PageItem& i : Termina()) {
      if (i.kind == platform::PageItem::Kind::kText) r.push_back(i.text);
    }
    return r;
  }

  // Declared before the printer so that it is destroyed after it: the printer was opened from this
  // program's printers.
  MesaEnPantalla mesa_;
  std::unique_ptr<platform::PagePrinter> impresora_;
};

TEST_F(CabeceraFacturaTest, TheInvoiceHeaderPrintsEachKeywordByItsRule) {
  // Ten elements give seven texts. An empty telephone still prints its label, while empty remarks
  // drop theirs as well; the logo file and CABECERA1 add no text here. The blank before the date
  // is the separator after an empty label.
  PonElementos(Cabecera(), {{"NOMBRE", "Cliente:"},
                            {"TELEFONO", "Tel."},
                            {"POBLACION", "Pob."},
                            {"OBSERVACIONES", "Obs."},
                            {"DESCUENTO", "Dto."},
                            {"NDOCUMENTO", "Nº"},
                            {"FECHA"},
                            {"TIPODOCUMENTO"},
                            {"logo", "no.bmp"},
                            {"CABECERA1", "x"}});
  doc().DescuentoDocumento = 10;
  doc().ImporteDescuentoDocumento = 1234.5;
  mesa_.s().ClienteElegido("0007");
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  ImprimirCabeceraFactura(d, *impresora_, false);
  // A Null telephone and a province of blanks and "-" read as none; the
  // remarks "Sin observaciones" are none either.
  EXPECT_THAT(Textos(),
              ElementsAre("Cliente: Ana Ruiz", "Tel. ", "Pob. Olite", "Dto. 10%  -1.234,50 €",
                          "Nº Factura: A/123", " 01/03/24", "Factura"));
  EXPECT_EQ(mesa_.s().ClienteDocumento(), "0007");
}

TEST_F(CabeceraFacturaTest, ACustomerNotOnFileOrNoneLeavesTheFieldsEmptyAndTheHeaderWhole) {
  PonElementos(
      Cabecera(),
      {{"NOMBRE", "Cliente:"}, {"DNI", "NIF:"}, {"OBSERVACIONES", "Obs."}, {"TEXTO", "Fin"}});
  // No customer as "0", none as an empty code, and a code without a record. Labels stay with
  // nothing after them, the remarks vanish, and the closing TEXTO shows that the header was not
  // cut short.
  for (const char* cliente : {"0", "", "9999"}) {
    SCOPED_TRACE(cliente);
    mesa_.s().ClienteElegido(cliente);
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    ImprimirCabeceraFactura(d, *impresora_, false);
    EXPECT_THAT(Textos(), ElementsAre("Cliente: ", "NIF: ", "Fin"));
    EXPECT_EQ(mesa_.s().ClienteDocumento(), cliente);
    // The table reads "0" as no customer, but keeps a code that is not on file; the document keeps
    // each code just as it was chosen.
    EXPECT_EQ(mesa_.s().ClienteMesa(), std::string(cliente) == "9999" ? "9999" : "");
  }
}

TEST_F(CabeceraFacturaTest, APreBillNumberedAtCollectionShowsTheDraftTitle) {
  PonElementos(Cabecera(), {{"NDOCUMENTO", "Nº"}, {"TIPODOCUMENTO"}});
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  // The draft title needs both this flag and the last argument of the header call. With the flag
  // still set, the e-mailed header printed with false below shows its number again.
  d.NumerarAlCobrar = true;
  ImprimirCabeceraFactura(d, *impresora_, true);
  EXPECT_THAT(Textos(), ElementsAre("BORRADOR", "Factura"));
  // The e-mailed invoice's header shows neither then.
  PonElementos(p().Parte<FormatosDocumento>().FormatoFacturaEmail.CamposCabecera,
               {{"NDOCUMENTO", "Nº"}, {"TIPODOCUMENTO"}, {"TEXTO", "Fin"}});
  ImprimirCabeceraFacturaEmail(d, *impresora_, true);
  EXPECT_THAT(Textos(), ElementsAre("Fin"));
  ImprimirCabeceraFacturaEmail(d, *impresora_, false);
  EXPECT_THAT(Textos(), ElementsAre("Nº A123", "Factura", "Fin"));
}

// Under certified invoicing the number shows the series the invoice is
// declared under, on the invoice and on the e-mailed one.
TEST_F(CabeceraFacturaTest, UnderCertifiedInvoicingTheNumberShowsTheDeclaredSeries) {
  // The document type joins the series: the same document that prints A/123 without certification
  // prints FA/123 here, and FA123 in the e-mailed form, which has no slash.
  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  PonElementos(Cabecera(), {{"NDOCUMENTO", "Nº"}});
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  ImprimirCabeceraFactura(d, *impresora_, false);
  EXPECT_THAT(Textos(), ElementsAre("Nº Factura: FA/123"));
  PonElementos(p().Parte<FormatosDocumento>().FormatoFacturaEmail.CamposCabecera,
               {{"NDOCUMENTO", "Nº"}});
  ImprimirCabeceraFacturaEmail(d, *impresora_, false);
  EXPECT_THAT(Textos(), ElementsAre("Nº FA123"));
}

TEST_F(CabeceraFacturaTest, TheCancelledDocumentIsConsumedByTheFirstCancellationElement) {
  // Two cancellation elements in one header both show the number, without its leading zeros, even
  // though the document's own copy ends as "0". Clearing it keeps the reference from being
  // repeated on later pages.
  PonElementos(Cabecera(), {{"DOCANULA"}, {"DOCANULA"}, {"TEXTO", "Fin"}});
  doc().DocumentoAnulado = "000123";
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  ImprimirCabeceraFactura(d, *impresora_, false);
  EXPECT_THAT(Textos(), ElementsAre("Anulación Doc.123", "Anulación Doc.123", "Fin"));
  EXPECT_EQ(doc().DocumentoAnulado, "0");
  // The next page's header no longer has it.
  ImprimirCabeceraFactura(d, *impresora_, false);
  const std::vector<std::string> segunda = Textos();
  EXPECT_THAT(segunda, Contains("Fin"));
  EXPECT_THAT(segunda, Not(Contains(HasSubstr("Anulación"))));
}

TEST_F(CabeceraFacturaTest, AVoucherLineOnADeliveryNoteGivesItsExpiry) {
  PonElementos(Cabecera(), {{"DOCANULA"}});
  // Type "D" marks the line as a voucher, which changes what the DOCANULA element prints.
  doc().LineasImpresion[1].TipoArticulo = "D";
  // The document's date, 01/03/24, plus the 15 days of the first case gives 16 March 2024.
  const std::string caduca =
      platform::FormatDate(platform::DateTime::FromCivil(2024, 3, 16), "ddd dd/mmm/yyyy");
  struct Caso {
    std::string tipo;
    int16_t dias;
    std::string texto;
  };
  // Zero days means the voucher does not expire, and a document that is not a delivery note gets
  // the bare word without any expiry.
  for (const Caso& c : {Caso{"A", 15, "VALE Este Vale caduca el " + caduca},
                        Caso{"A", 0, "VALEEste Vale no tiene caducidad"}, Caso{"F", 15, "VALE"}}) {
    SCOPED_TRACE(c.texto);
    doc().TipoDocumento = c.tipo;
    // A cancelled document is at hand in each case, so the expected texts also show that the
    // voucher wording takes the place of the cancellation reference.
    doc().DocumentoAnulado = "55";
    p().Parte<AjustesDocumentos>().DevolucionesDias = c.dias;
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    ImprimirCabeceraFactura(d, *impresora_, false);
    EXPECT_THAT(Textos(), ElementsAre(c.texto));
  }
}

TEST_F(CabeceraFacturaTest, TheRepeatedInvoiceHeaderTakesTheDocumentsOwnCustomerAndForms) {
  PonElementos(Cabecera(), {{"TEXTO", "Debajo", 1, 1},
                            {"LOGO", "no_hay.bmp", 1, 1},
                            {"NDOCUMENTO", "Nº"},
                            {"DESCUENTO", "Dto."},
                            {"NOMBRE", "Cliente:"},
                            {"DOCANULA"},
                            {"TIPODOCUMENTO", "", 1, 5, 12},
                            {"CUADRADO", "", 1, 6, 1, 2},
                            {"CUADRADO", "SinRelleno", 1, 6, 1, 2}});
  // The document's customer and the chosen one differ on purpose: the repeated header must print
  // the document's "0007" and make it the table's customer too. The 7 is a leftover discount,
  // which must give way to the one on the customer's record.
  mesa_.s().ClienteDeDocumento("0007");
  mesa_.s().ClienteElegido("");
  mesa_.s().DescuentoDelCliente(7);
  doc().DocumentoAnulado = "9";
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  // In this mode the document type element prints the two-line notice in place of the title.
  d.ModoEmergencia = true;
  ImprimirCabeceraCopiaFactura(d, *impresora_);
  const std::vector<platform::PageItem> items = Termina();
  std::vector<std::string> textos;
  std::vector<bool> cajas;
  for (const platform::PageItem& i : items) {
    if (i.kind == platform::PageItem::Kind::kText) textos.push_back(i.text);
    if (i.kind == platform::PageItem::Kind::kBox) cajas.push_back(i.filled);
  }
  // The customer has no discount on file: it becomes 0.
  EXPECT_THAT(textos, ElementsAre("Debajo", "Nº Factura A 123", "Dto. 0", "Cliente: Ana Ruiz",
                                  "Anulación Doc.9", "Por problemas informaticos este documento",
                                  "carece de Valor como Factura"));
  // The text "SinRelleno" leaves the second box unfilled; the first, with no text, is filled.
  EXPECT_THAT(cajas, ElementsAre(true, false));
  EXPECT_EQ(mesa_.s().ClienteMesa(), "0007");
  EXPECT_EQ(mesa_.s().ClienteDocumento(), "0007");
  EXPECT_EQ(doc().DocumentoAnulado, "0");
  for (const platform::PageItem& i : items) {
    if (i.text == "Por problemas informaticos este documento") {
      // The element was placed at row 5 with size 12, and the notice's first line comes out at row
      // 4, size 11 and bold. Positions are recorded at 567 to one unit of row.
      EXPECT_DOUBLE_EQ(i.y, 4 * 567.0);
      EXPECT_DOUBLE_EQ(i.font.size, 11);
      EXPECT_TRUE(i.font.bold);
    }
    if (i.text == "Cliente: Ana Ruiz") {
      // The repeated header gives the customer's name colour 4, although the element itself asks
      // for "0".
      EXPECT_EQ(i.color, 4u);
    }
  }
}

// The body over pages: how many lines each printed document holds.
class CuerpoFacturaTest : public CabeceraFacturaTest {
 protected:
  // Sets the two heights that bound the body: it starts at the header's height and ends at the sum
  // of both. The CABECERA text shows which documents got a header, and SUMAYSIGUE prints the total
  // carried over to the next page.
  void Disena(double cabecera, double cuerpo) {
    ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
    f.Dimensiones.CabeceraAlto = cabecera;
    f.Dimensiones.CuerpoAlto = cuerpo;
    PonElementos(f.CamposCabecera, {{"TEXTO", "CABECERA"}});
    PonElementos(f.CamposCuerpo, {{"DESCRIPCION", "", 2, 0}, {"SUMAYSIGUE", "Suma", 5, 1}});
  }
  // Fills the lines from index 1, after the placeholder in slot 0. At a price of 1 each, the
  // carried total equals the number of lines printed so far.
  void Lineas(int n) {
    doc().LineasImpresion.assign(1, LineaPedido{});
    for (int i = 1; i <= n; ++i) {
      LineaPedido l;
      l.Descripcion = "L" + std::to_string(i);
      l.Precio = 1;
      l.TipoArticulo = "N";
      doc().LineasImpresion.push_back(l);
    }
  }
  // Counts the lines in each recorded document by their initial "L", so no other text of the
  // design may start with that letter.
  std::vector<int> LineasPorDocumento() {
    std::vector<int> r;
    for (const platform::PrintedDocument& d : grabacion().DocumentsOf(kImpresora)) {
      int n = 0;
      for (const std::string& t : d.Texts()) n += t.starts_with("L");
      r.push_back(n);
    }
    return r;
  }
};

TEST_F(CuerpoFacturaTest, APageEndsOnceTheRowReachesOrPassesTheBodysBound) {
  struct Caso {
    double cabecera, cuerpo;
    int lineas;
    std::vector<int> por_pagina;
  };
  // Lines advance by 0.5, and the one that reaches the bound still prints. With 9 + 10 the bound
  // is 19: rows 9 to 19 hold 21 lines, and later pages hold one fewer, 20. With 9 + 12.3 the bound
  // is 21.3, first passed at row 21.5, the 26th line. Exactly 21 lines open no second page.
  const std::vector<Caso> casos = {
      {9, 10, 45, {21, 20, 4}},
      {9, 10, 21, {21}},
      // A bound that is not a whole number of halves is passed, not met.
      {9, 12.3, 60, {26, 25, 9}},
      // A header height whose sums of halves miss the bound by a hair.
      {4.1, 10, 45, {21, 20, 4}},
      {0.7, 3.3, 20, {8, 7, 5}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.cabecera) + " + " + std::to_string(c.cuerpo));
    Disena(c.cabecera, c.cuerpo);
    Lineas(c.lineas);
    // The recording keeps the documents of the earlier cases, so only those after this count
    // belong to the current one.
    const size_t antes = grabacion().DocumentsOf(kImpresora).size();
    DocumentoDisenado d = DocumentoDisenadoDe(p());
    ImprimirCabeceraFactura(d, *impresora_, false);
    ImprimirCuerpoFactura(d, *impresora_,
                          p().Parte<FormatosDocumento>().FormatoFactura.CamposCuerpo, false, false);
    impresora_->EndDoc();
    std::vector<int> por_pagina = LineasPorDocumento();
    por_pagina.erase(por_pagina.begin(), por_pagina.begin() + static_cast<long>(antes));
    EXPECT_EQ(por_pagina, c.por_pagina);
    const auto documentos = grabacion().DocumentsOf(kImpresora);
    for (size_t i = antes; i < documentos.size(); ++i) {
      EXPECT_THAT(documentos[i].Texts(), Contains("CABECERA"));
      if (i > antes) {
        int hasta = 0;
        // Adds up the lines of the pages before this one: for 21, 20 and 4 lines, the second page
        // carries 21,00 and the third 41,00.
        for (size_t j = antes; j < i; ++j) hasta += c.por_pagina[j - antes];
        // The carried total, an amount, with two decimals.
        EXPECT_THAT(documentos[i].Texts(), Contains("Suma " + std::to_string(hasta) + ",00"));
      }
    }
    EXPECT_DOUBLE_EQ(d.TotalArrastradoDocumento, c.lineas);
  }
}

TEST_F(CuerpoFacturaTest, WithoutPageBreaksTheLinesRunOnAndTheEmailedBodyIsOneDocument) {
  Disena(9, 10);
  Lineas(45);
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  // The last argument turns page breaks off: all 45 lines stay in one document and the row runs on
  // to 31.5, well past the bound of 19.
  ImprimirCuerpoFactura(d, *impresora_, p().Parte<FormatosDocumento>().FormatoFactura.CamposCuerpo,
                        false, true);
  impresora_->EndDoc();
  EXPECT_THAT(LineasPorDocumento(), ElementsAre(45));
  EXPECT_DOUBLE_EQ(d.PosicionFilaDocumento, 9 + 45 * 0.5);
  // The e-mailed body keeps to its own set's measures and header.
  ConjuntoFormato& email = p().Parte<FormatosDocumento>().FormatoFacturaEmail;
  email.Dimensiones.CabeceraAlto = 9;
  email.Dimensiones.CuerpoAlto = 10;
  PonElementos(email.CamposCabecera, {{"TEXTO", "CABECERA PDF"}});
  PonElementos(email.CamposCuerpo, {{"DESCRIPCION", "", 2, 0}});
  // Here the page breaks stay within a single document, three pages for 45 lines, whereas the
  // printed invoice makes a document of each page. No header is printed beforehand, so CABECERA
  // PDF can only come from the breaks. Contains compares whole texts, so the invoice set's
  // CABECERA would be told apart.
  ImprimirCuerpoFacturaEmail(d, *impresora_, false);
  impresora_->EndDoc();
  const auto documentos = grabacion().DocumentsOf(kImpresora);
  ASSERT_EQ(documentos.size(), 2u);
  ASSERT_EQ(documentos[1].pages.size(), 3u);
  EXPECT_THAT(documentos[1].Texts(), Contains("CABECERA PDF"));
  EXPECT_THAT(documentos[1].Texts(), Not(Contains("CABECERA")));
}

TEST_F(CuerpoFacturaTest, SkippedLinesTakeNoRowAndMarkedLinesPrintTheirOwnWay) {
  Disena(9, 10);
  Lineas(0);
  auto linea = [&](const std::string& codigo, const std::string& desc, const std::string& tipo,
                   double precio) {
    LineaPedido l;
    l.Codigo = codigo;
    l.Descripcion = desc;
    l.TipoArticulo = tipo;
    l.Precio = precio;
    doc().LineasImpresion.push_back(l);
  };
  // The lines differ in code, type, price and leading underscore, the things that decide whether a
  // line takes a row, prints its text and adds to the total.
  linea("1", "L1", "N", 2);
  linea("2", "Lw", "W", 0);
  linea("3", "Lp", "P", 0);
  linea("4", "Lpp", "P", 3);
  linea("0098", "_nota", "N", 4);
  linea("0098", "Lz", "N", 5);
  linea("5", "Lzeta", "Z", 6);
  DocumentoDisenado d = DocumentoDisenadoDe(p());
  ImprimirCuerpoFactura(d, *impresora_, p().Parte<FormatosDocumento>().FormatoFactura.CamposCuerpo,
                        false, true);
  std::vector<std::pair<std::string, double>> filas;
  for (const platform::PageItem& i : Termina()) {
    filas.emplace_back(i.text, i.y / 567.0);
  }
  // Lw and the unpriced Lp take no row, so Lpp follows L1 directly at 9.5. The line "_nota" does
  // use row 10 but prints no description, which leaves the gap before Lz at 10.5.
  EXPECT_THAT(filas, ElementsAre(std::pair<std::string, double>{"L1", 9},
                                 std::pair<std::string, double>{"Lpp", 9.5},
                                 std::pair<std::string, double>{"Lz", 10.5},
                                 std::pair<std::string, double>{"Lzeta", 11}));
  // The 4 of "_nota" counts although its text is not printed, while the 6 of the line that came in
  // as type "Z" does not.
  EXPECT_DOUBLE_EQ(d.TotalArrastradoDocumento, 2 + 3 + 4 + 5);
  std::vector<std::string> tipos;
  for (size_t i = 1; i < doc().LineasImpresion.size(); ++i) {
    tipos.push_back(doc().LineasImpresion[i].TipoArticulo);
  }
  // Printing writes its marks back into the document's lines: a priced "P" becomes "PP", and the
  // lines with code 0098 become "O" with the underscore and "Z" without it. Code that reads the
  // types after printing sees these marks, not the original ones.
  EXPECT_THAT(tipos, ElementsAre("N", "W", "P", "PP", "O", "Z", "Z"));
}

}  // namespace
