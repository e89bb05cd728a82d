/*
 * Checks, byte by byte, how the header, body and footer layouts of a document become rows of text
 * on two test ports. One suite composes single rows with ComponerFilaRejilla. The fixture's tests
 * print a whole invoice with ImprimirDocumentoMatricial, apart from the last one, which fills the
 * grids with CargaRejillasDocumento and reads their cells. Expected pages are rebuilt by Cabecera
 * and LineaCuerpo between kInicio and kFin. The footer prints whatever the VAT rows in memory
 * hold, so the tests with VAT by rate run CalculaDesgloseIva before printing. Recibido() hands
 * over what came since it was last read, so the loops empty the port before each print.
 */
#include "documentos/rejilla_documento.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/dinero.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "documentos/diseno_formatos.h"
#include "documentos/filas_pie.h"
#include "masterdata/maestros_prueba.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional_format.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "station/puerto_prueba.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The printer's bytes of a grid row's runs.
std::string Bytes(const FilaRejilla& f) { return f.Texto.Bytes("\x80"); }

// One layout element, filled by position: type, column, row, text, width, number, bold. The column
// comes before the row here, while Rejilla::Celda takes the row first. Alto ends up as the cell's
// width: {"CANTIDAD", 0, 0, "", 4, true} prints right-aligned in 4 cells.
struct Elemento {
  std::string TipoDato = "";
  double Columna = 0;
  double Fila = 0;
  std::string Texto = "";
  double Alto = 0;
  bool EsNumero = false;
  bool Negrita = false;
};

// Replaces the layout's elements with the list, keeping its order, which matters when two elements
// share a cell: the later one wins. Elements are numbered from 1, hence the i + 1. Just these
// seven fields are written; other fields keep what Dimensiona leaves in them.
void Pon(CamposFormato& campos, const std::vector<Elemento>& elementos) {
  campos.Dimensiona(static_cast<int>(elementos.size()));
  for (size_t i = 0; i < elementos.size(); ++i) {
    CampoFormato& c = campos.Elemento(static_cast<int>(i) + 1);
    const Elemento& e = elementos[i];
    c.TipoDato = e.TipoDato;
    c.Columna = e.Columna;
    c.Fila = e.Fila;
    c.Texto = e.Texto;
    c.Alto = e.Alto;
    c.EsNumero = e.EsNumero;
    c.Negrita = e.Negrita;
  }
}

// Each case puts its cells in row 0 from column 0 on and compares the bytes of the composed row. A
// row holding a value covers columns 0 to the paper's width inclusive, so paper of 10 gives 11
// characters, while a row without any value gives exactly 10.
TEST(ComponerFilaRejillaTest, ValuesCoverTheirWidthAndTheLeftOneWins) {
  struct Caso {
    const char* nombre;
    std::vector<CeldaRejilla> celdas;  // at columns 0, 1, ... of row 0
    double ancho_papel;
    std::string bytes;
    bool negrita;
  };
  // Empty cells only move the next value to its column. In the covering case "UNO12" stands at
  // column 2 and takes columns 2 to 6, so "XY" at column 4 is lost: 2 blanks, 5 letters and 4
  // blanks make the 11 characters.
  const CeldaRejilla vacia;
  const CeldaRejilla negrita_vacia{.Negrita = true};
  const std::vector<Caso> casos = {
      {"an empty row is the paper's width", {}, 10, std::string(10, ' '), false},
      {"a value is followed by the cells up to the paper's width",
       {{.Texto = "ABCDEFGH"}},
       10,
       "ABCDEFGH   ",
       false},
      {"the left value covers the right one",
       {vacia, vacia, {.Texto = "UNO12"}, vacia, {.Texto = "XY"}},
       10,
       "  UNO12    ",
       false},
      {"a number right-aligned in its width",
       {{.Texto = "12,50", .EsNumero = true, .Ancho = 8}},
       10,
       "   12,50   ",
       false},
      {"a number longer than its width is never cut",
       {{.Texto = "123456789012", .EsNumero = true, .Ancho = 8}},
       10,
       "123456789012",
       false},
      {"a text is cut to its width in printer letters",
       {{.Texto = "cañada", .Ancho = 3}},
       10,
       "ca\xa4        ",
       false},
      {"a text without width whole",
       {{.Texto = "cañada"}},
       10,
       "ca\xa4"
       "ada     ",
       false},
      {"a bold value makes the row bold", {{.Negrita = true, .Texto = "A"}}, 3, "A  ", true},
      {"an empty bold cell does not", {negrita_vacia}, 3, "   ", false},
      {"control characters never reach the port",
       {{.Texto = "A\x1b"
                  "B"}},
       3,
       "AB ",
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Rejilla r;
    // The bounds are the last valid indices, not counts: row bound 0 still leaves row 0, and paper
    // of 10 gives columns 0 to 10. Adding 0.5 before the cast rounds the width instead of cutting
    // it.
    r.Dimensiona(0, static_cast<int>(c.ancho_papel + 0.5));
    for (size_t i = 0; i < c.celdas.size(); ++i) r.Celda(0, static_cast<int>(i)) = c.celdas[i];
    const FilaRejilla f = ComponerFilaRejilla(r, 0, c.ancho_papel);
    EXPECT_EQ(Bytes(f), c.bytes);
    EXPECT_EQ(f.Negrita, c.negrita);
  }
}

// An invoice set of 40 characters: header 10 lines, body 20, footer 3, and
// the slip printer on COM1, the ticket printer on COM2.
class RejillaDocumentoTest : public ::testing::Test {
 protected:
  // The ports are built from p() and the test folder, both reached through base_, so base_ has to
  // be declared before them.
  RejillaDocumentoTest()
      : com1_(p(), base_.prueba().carpeta(), "COM1"), com2_(p(), base_.prueba().carpeta(), "COM2") {
    AjustesImpresion& a = p().Parte<AjustesImpresion>();
    a.ImpresoraFactura = "COM1";
    a.PuertoTicket = "COM2";
    ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
    // These heights decide where pages break. Header rows 1 to 10 print and row 0 does not; a body
    // of 20 rows takes 19 lines before the page changes; the footer prints its rows 0 to 2.
    f.Dimensiones = {.AnchoPapel = 40, .CabeceraAlto = 10, .CuerpoAlto = 20, .PieAlto = 3};
    // "NUNCA" stands on header row 0, which is not printed. The LOGO element adds no text to its
    // row 5, and the "Cliente:" label of NOMBRE does not show either, as the rows expected by
    // Cabecera tell.
    Pon(f.CamposCabecera, {{"TEXTO", 0, 0, "NUNCA"},
                           {"TEXTO", 0, 1, "BAR LA PEÑA", 0, false, true},
                           {"TIPODOCUMENTO", 0, 2},
                           {"NDOCUMENTO", 10, 2},
                           {"FECHA", 30, 2},
                           {"NMESA", 0, 3},
                           {"NOMBRE", 0, 4, "Cliente:"},
                           {"DNI", 25, 4},
                           {"LOGO", 0, 5, "logo.bmp"}});
    // The row of a body element is 0 here, yet it prints on the row of each document line.
    // Quantity takes columns 0 to 3, description 5 to 24 and amount 30 to 39, the widths
    // LineaCuerpo rebuilds.
    Pon(f.CamposCuerpo, {{"CANTIDAD", 0, 0, "", 4, true},
                         {"DESCRIPCION", 5, 0, "", 20},
                         {"IMPORTE", 30, 0, "", 10, true}});
    // Row 3 lies past a footer of 3 rows, so its "NUNCA" stays off the paper, even when several
    // VAT rates make the footer longer.
    Pon(f.CamposPie, {{"TEXTO", 0, 0, "BASE"},
                      {"BASE", 10, 0, "", 10, true},
                      {"TEXTO", 0, 1, "IVA"},
                      {"IVA", 10, 1, "", 10, true},
                      {"TEXTO", 0, 2, "TOTAL"},
                      {"TOTAL", 10, 2, "", 10, true},
                      {"TEXTO", 0, 3, "NUNCA"}});
    base_.Ejecuta(
        "INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('7', 'Juan Pérez', '12345678Z')");
    SesionVenta& s = p().Parte<SesionVenta>();
    // The header's name and DNI come from the Clientes row inserted just above under this same
    // code.
    s.ClienteElegido("7");
    s.IvaDeVenta(10);
    DocumentoImpresion& d = doc();
    d.TipoDocumento = "F";
    d.NumeroDocumento = "000123";
    d.FechaDocumento = "15/12/26";
    d.MesaDocumento = "999";
    d.ImporteDocumento = 110;
    Lineas(25);
    Tipos({4, 10, 21});
    // Index 2 is the 10 % rate, since slot 0 is a filler and the rates 4, 10 and 21 follow it. The
    // reference has to be taken after Tipos, which rebuilds the vector and would leave an earlier
    // one dangling.
    TotalesIva& diez = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria[2];
    diez.Base = 100;
    diez.Cuota = 10;
  }

  // The VAT rows of the installation, nothing of a document yet.
  void Tipos(const std::vector<double>& tasas) {
    std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    // Slot 0 is a filler, so the rates count from index 1. Assigning it also drops the bases and
    // VAT amounts of a previous document.
    tipos.assign(1, TotalesIva{});
    for (double t : tasas) {
      TotalesIva tipo;
      tipo.CodigoIva = t;
      tipos.push_back(tipo);
    }
  }

  Programa& p() { return base_.p(); }
  DocumentoImpresion& doc() { return p().Parte<DocumentoImpresion>(); }
  void Lineas(int n) {
    // Slot 0 is a filler here too; document lines start at index 1, and row i of the body grid
    // shows line i.
    doc().LineasImpresion.assign(1, LineaPedido{});
    for (int i = 1; i <= n; ++i) {
      LineaPedido l;
      l.Cantidad = i;
      l.Descripcion = "Plato " + std::to_string(i);
      l.Precio = i;
      doc().LineasImpresion.push_back(l);
    }
  }

  // Destroyed last, after the two ports that were built from its program and folder.
  BaseMaestros base_;
  PuertoPrueba com1_;
  PuertoPrueba com2_;
};

// What a port receives at the start of each page. The literal is split after \x1b because the "c0"
// that follows would otherwise be read as more hexadecimal digits of the escape.
const std::string kInicio =
    "\x1b"
    "c0\x04\r\n\x1b!\r\n";
// What closes each page, on either port. Comparing the end of the received bytes with it also
// proves that nothing was sent after the footer.
const std::string kFin =
    "\x1b"
    "c0\x02";
std::string Linea(const std::string& texto) { return texto + "\r\n"; }
std::string Blancos(size_t n) { return std::string(n, ' '); }

// The ten header rows of a page, without row 0. Rows 5 to 10 hold no text: the first page sends
// them as 40 blanks and a continuation page as bare line ends, which is the one difference
// `repetida` makes.
std::string Cabecera(bool repetida) {
  const std::string vacia = repetida ? "\r\n" : Linea(Blancos(40));
  // The bold row goes between two mode sequences, so the rows after it print normally. Ñ is the
  // single byte \xa5 on the port, and the literal is split there because the next letter, A, is
  // also a hexadecimal digit.
  std::string c = "\x1b!\x11" +
                  Linea(
                      "BAR LA PE\xa5"
                      "A" +
                      Blancos(30)) +
                  "\x1b!\x01";
  // Number "000123" prints as " 123" from column 10: 7 letters and 3 blanks come before it, 16
  // blanks take the row from column 14 to the date at column 30, and 3 more after the date reach
  // the 41 characters of a row with values.
  c += Linea("Factura" + Blancos(3) + " 123" + Blancos(16) + "15/12/26" + Blancos(3));
  c += Linea("Mesa Borrada" + Blancos(29));
  c += Linea("Juan P\x82rez" + Blancos(15) + "12345678Z" + Blancos(7));
  for (int i = 5; i <= 10; ++i) c += vacia;
  return c;
}

// The body row of line i as Lineas fills it, 41 characters and a line end. For i = 7: 3 blanks and
// "7", a blank, "Plato 7" and 18 blanks up to column 30, 6 blanks and "7,00", and the last blank.
// The blank counts are unsigned, so a text longer than its column would wrap round to a huge size.
std::string LineaCuerpo(int i) {
  const std::string n = std::to_string(i);
  const std::string descripcion = "Plato " + n;
  const std::string importe = n + ",00";
  return Linea(Blancos(4 - n.size()) + n + " " + descripcion + Blancos(25 - descripcion.size()) +
               Blancos(10 - importe.size()) + importe + " ");
}

TEST_F(RejillaDocumentoTest, AnInvoiceOfTwentyFiveLinesChangesPageOntoTheTicketPort) {
  EXPECT_TRUE(ImprimirDocumentoMatricial(p(), false));

  std::string pagina1 = kInicio + Cabecera(false);
  for (int i = 1; i <= 19; ++i) pagina1 += LineaCuerpo(i);
  pagina1 += kFin;
  std::string pagina2 = kInicio + Cabecera(true);
  for (int i = 20; i <= 25; ++i) pagina2 += LineaCuerpo(i);
  // The body keeps its 20 rows on the last page, so the footer falls at its fixed height: 6 lines
  // and 14 empty rows.
  for (int i = 0; i < 14; ++i) pagina2 += "\r\n";
  pagina2 += Linea("BASE" + Blancos(6) + "    100,00" + Blancos(21));
  // The amount is padded to 6, then " al " and the rate make 13 characters, and one blank more in
  // front makes 14. That is wider than the element's 10 cells, so 17 blanks follow instead of 21.
  pagina2 += Linea("IVA" + Blancos(7) + "  10,00 al 10%" + Blancos(17));
  pagina2 += Linea("TOTAL" + Blancos(5) + "    110,00" + Blancos(21));
  pagina2 += kFin;
  EXPECT_EQ(com1_.Recibido(), pagina1);
  EXPECT_EQ(com2_.Recibido(), pagina2);
  EXPECT_EQ(base_.Mensajes(), std::vector<std::string>{});
  // The base and VAT stay for later readers.
  EXPECT_DOUBLE_EQ(doc().BaseImponibleDocumento, 100);
  EXPECT_DOUBLE_EQ(doc().IvaDocumento, 10);
}

TEST_F(RejillaDocumentoTest, WithTheInvoicePortOpenTheWholeDocumentGoesToTheTicketPort) {
  Lineas(2);
  {
    // Holds COM1 open until the block ends, so printing finds the invoice port taken and sends
    // everything to the ticket port. Nothing is written through this job, which is why COM1 must
    // come out empty.
    TrabajoPuerto ocupado(p(), "COM1");
    ImprimirDocumentoMatricial(p(), false);
  }
  const std::string recibido = com2_.Recibido();
  EXPECT_EQ(recibido.substr(0, kInicio.size()), kInicio);
  EXPECT_NE(recibido.find(LineaCuerpo(2)), std::string::npos);
  EXPECT_EQ(recibido.substr(recibido.size() - kFin.size()), kFin);
  EXPECT_EQ(com1_.Recibido(), "");
  EXPECT_EQ(base_.Mensajes(), std::vector<std::string>{});
}

TEST_F(RejillaDocumentoTest, EachCopyFillsAndPrintsTheWholeDocumentAgain) {
  Lineas(2);
  ImprimirDocumentoMatricial(p(), false);
  const std::string primera = com1_.Recibido();
  // The second copy finds the port closed again and the grids afresh.
  doc().LineasImpresion.resize(2);
  ImprimirDocumentoMatricial(p(), false);
  const std::string segunda = com1_.Recibido();
  EXPECT_NE(primera.find(LineaCuerpo(2)), std::string::npos);
  EXPECT_EQ(segunda.find(LineaCuerpo(2)), std::string::npos);
  EXPECT_NE(segunda.find(LineaCuerpo(1)), std::string::npos);
  // The grid row of the missing line still prints, as a bare line end of 2 bytes. The second copy
  // is therefore shorter by the length of that line less 2.
  EXPECT_EQ(segunda.size() + LineaCuerpo(2).size() - 2, primera.size());
  EXPECT_EQ(com2_.Recibido(), "");
}

TEST_F(RejillaDocumentoTest, APortThatCannotBeOpenedIsOnTheMessageList) {
  p().Parte<AjustesImpresion>().ImpresoraFactura = "COM5";
  // Points COM5 at a file inside a folder that does not exist, so opening it fails. Unlike a port
  // that is merely in use, this does not divert the document to the ticket port: both ports stay
  // empty and the call returns false.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM5", base_.prueba().Fichero("no/com5"));
  EXPECT_FALSE(ImprimirDocumentoMatricial(p(), false));
  const std::vector<std::string> mensajes = base_.Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  // In plain words on the list; the port's own error in the log.
  EXPECT_EQ(mensajes[0], "Fallo al Imprimir ,\rla impresora o el dispositivo no respondió");
  const std::vector<std::string> log = base_.Log();
  ASSERT_FALSE(log.empty());
  // rfind with position 0 tests only the start of the string, so this asks for the prefix and
  // leaves the rest of the logged error open.
  EXPECT_EQ(log.back().rfind("Fallo al Imprimir ,\r", 0), 0u) << ::testing::PrintToString(log);
  EXPECT_NE(log.back(), mensajes[0]);
  EXPECT_EQ(com1_.Recibido() + com2_.Recibido(), "");
}

TEST_F(RejillaDocumentoTest, ALayoutOfZeroDimensionsNeverChangesPage) {
  p().Parte<FormatosDocumento>().FormatoFactura.Dimensiones = {};
  Lineas(3);
  ImprimirDocumentoMatricial(p(), false);
  // With every height and the width at 0 there is no header, no footer and no text, just one empty
  // row for each of the 3 lines, all on one page.
  EXPECT_EQ(com1_.Recibido(), kInicio + "\r\n\r\n\r\n" + kFin);
  EXPECT_EQ(com2_.Recibido(), "");
}

TEST_F(RejillaDocumentoTest, ABodyEndingOnItsLastLinePutsTheFooterOnAContinuationPage) {
  Lineas(19);
  ImprimirDocumentoMatricial(p(), false);
  const std::string com1 = com1_.Recibido();
  EXPECT_NE(com1.find(LineaCuerpo(19) + kFin), std::string::npos);
  std::string pagina2 = kInicio + Cabecera(true);
  for (int i = 0; i < 20; ++i) pagina2 += "\r\n";
  EXPECT_EQ(com2_.Recibido().substr(0, pagina2.size()), pagina2);
}

// A Caña of 2,20 at 10 % and a Camiseta of 15,00 at 21 %, prices with
// VAT: each rate in use gets its own base and VAT row, whatever the sales
// rate (8 %), and the document's base and VAT are their sums.
TEST_F(RejillaDocumentoTest, TheFooterPrintsBaseAndVatRateByRateFromTheLines) {
  p().Parte<SesionVenta>().IvaDeVenta(8);
  ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
  f.Dimensiones.PieAlto = 6;
  Pon(f.CamposPie, {{"TEXTO", 0, 0, "BASE"},
                    {"BASE", 10, 0, "", 10, true},
                    {"TEXTO", 0, 2, "IVA"},
                    {"IVA", 10, 2, "", 10, true},
                    {"TEXTO", 0, 5, "TOTAL"},
                    {"TOTAL", 10, 5, "", 10, true}});
  doc().LineasImpresion.assign(1, LineaPedido{});
  for (const auto& [descripcion, importe, tasa] :
       {std::tuple{"Caña", 2.20, 10.0}, std::tuple{"Camiseta", 15.00, 21.0}}) {
    LineaPedido l;
    l.Cantidad = 1;
    l.Descripcion = descripcion;
    l.Precio = l.Punitario = importe;
    l.IvaArticulo = tasa;
    doc().LineasImpresion.push_back(l);
  }
  doc().ImporteDocumento = 17.20;
  // Clears the base of 100 and VAT of 10 that the constructor put in the 10 % row, so the footer
  // can only show what CalculaDesgloseIva works out from these two lines.
  Tipos({4, 10, 21});
  TotalesIva totales;
  CalculaDesgloseIva(p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria, totales, doc().LineasImpresion,
                     0, false, true);

  // Both modes have to give the same footer, as the amounts come from the VAT rows already worked
  // out.
  for (bool iva_incluido : {true, false}) {
    SCOPED_TRACE(iva_incluido);
    com1_.Recibido();
    EXPECT_TRUE(ImprimirDocumentoMatricial(p(), iva_incluido));
    // 2,20 at 10 % splits into 2,00 and 0,20, and 15,00 at 21 % into 12,40 and 2,60. BASE has rows
    // 0 and 1 and IVA rows 2 and 3, so two rates fit without moving the total from row 5. Only the
    // first row of each group carries the label.
    const std::string pie = Linea("BASE" + Blancos(6) + "      2,00" + Blancos(21)) +
                            Linea(Blancos(10) + "     12,40" + Blancos(21)) +
                            Linea("IVA" + Blancos(7) + "   0,20 al 10%" + Blancos(17)) +
                            Linea(Blancos(10) + "   2,60 al 21%" + Blancos(17)) +
                            Linea(Blancos(40)) +
                            Linea("TOTAL" + Blancos(5) + "     17,20" + Blancos(21)) + kFin;
    const std::string recibido = com1_.Recibido();
    ASSERT_GE(recibido.size(), pie.size());
    EXPECT_EQ(recibido.substr(recibido.size() - pie.size()), pie);
    EXPECT_DOUBLE_EQ(doc().BaseImponibleDocumento, 14.40);
    EXPECT_DOUBLE_EQ(doc().IvaDocumento, 2.80);
  }
}

// A DESCUENTO element prints the discount the document takes off its lines,
// as the designed footer does (without the currency sign, as every amount
// of the grid): its text, the percentage and the amount; a document
// without one leaves the row empty.
TEST_F(RejillaDocumentoTest, TheFooterPrintsTheDiscountTheLinesLeaveOut) {
  ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
  Pon(f.CamposPie, {{"DESCUENTO", 0, 0, "Dto"}, {"TOTAL", 20, 1, "", 10, true}});
  Lineas(2);
  // The lines add up to 1 + 2 = 3,00, and 10 % off is 0,30, which leaves 2,70. The test sets total
  // and discount by hand; the printing takes them as given.
  doc().ImporteDocumento = 2.70;
  struct Caso {
    double porcentaje;
    double importe;
    std::string fila;
  };
  for (const Caso& c : {Caso{10, 0.30, "Dto 10%  -0,30"}, Caso{0, 0, ""}}) {
    SCOPED_TRACE(c.porcentaje);
    doc().DescuentoDocumento = c.porcentaje;
    doc().ImporteDescuentoDocumento = c.importe;
    com1_.Recibido();
    EXPECT_TRUE(ImprimirDocumentoMatricial(p(), true));
    // A row with a value runs one cell past the paper's width.
    const std::string pie =
        Linea(c.fila.empty() ? Blancos(40) : c.fila + Blancos(41 - c.fila.size())) +
        Linea(Blancos(20) + "      2,70" + Blancos(11)) + Linea(Blancos(40)) + kFin;
    const std::string recibido = com1_.Recibido();
    ASSERT_GE(recibido.size(), pie.size());
    EXPECT_EQ(recibido.substr(recibido.size() - pie.size()), pie);
  }
}

// A footer without a DESCUENTO element prints the discount all the same,
// on the total's row, the total a row below it; without a discount the
// footer prints as drawn.
TEST_F(RejillaDocumentoTest, AFooterWithoutItsElementPrintsTheDiscountAboveTheTotal) {
  ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
  Pon(f.CamposPie, {{"TEXTO", 0, 0, "TOTAL"}, {"TOTAL", 20, 0, "", 10, true}});
  Lineas(2);
  doc().ImporteDocumento = 2.70;
  // Label and amount share row 0, so they must move down together. With the discount the rows are
  // discount, total and blank; without it total and two blanks, so the footer keeps its 3 rows in
  // both cases.
  const std::string total = Linea("TOTAL" + Blancos(15) + "      2,70" + Blancos(11));
  struct Caso {
    double porcentaje;
    double importe;
    std::string pie;
  };
  for (const Caso& c :
       {Caso{10, 0.30, Linea("Dto 10%  -0,30" + Blancos(27)) + total + Linea(Blancos(40))},
        Caso{0, 0, total + Linea(Blancos(40)) + Linea(Blancos(40))}}) {
    SCOPED_TRACE(c.porcentaje);
    doc().DescuentoDocumento = c.porcentaje;
    doc().ImporteDescuentoDocumento = c.importe;
    com1_.Recibido();
    EXPECT_TRUE(ImprimirDocumentoMatricial(p(), true));
    const std::string pie = c.pie + kFin;
    const std::string recibido = com1_.Recibido();
    ASSERT_GE(recibido.size(), pie.size());
    EXPECT_EQ(recibido.substr(recibido.size() - pie.size()), pie);
  }
}

// A footer drawn with BASE, IVA and TOTAL on three consecutive rows, each
// row with its label: with one rate it prints as drawn; with two, three and
// four rates in use the rate rows
// push the rows below them down, the footer grows past its three rows and
// the log says so; every rate's base and VAT print on their own row and
// add up to the total.
TEST_F(RejillaDocumentoTest, RateRowsPushTheFooterRowsBelowThemDown) {
  struct Linea_ {
    const char* descripcion;
    double importe;
    double tasa;
  };
  const std::vector<Linea_> todas = {
      {"Caña", 2.20, 10}, {"Camiseta", 15.00, 21}, {"Pan", 1.04, 4}, {"Aceite", 3.15, 5}};
  Tipos({4, 5, 10, 21});
  // With n rates the footer needs n base rows, n VAT rows and the total: 3 rows for one rate, 5
  // for two and 9 for four, against the 3 drawn. One rate goes first, so its check of the log runs
  // before any pass that writes the message.
  for (size_t n : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(n);
    doc().LineasImpresion.assign(1, LineaPedido{});
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
      LineaPedido l;
      l.Cantidad = 1;
      l.Descripcion = todas[i].descripcion;
      l.Precio = l.Punitario = todas[i].importe;
      l.IvaArticulo = todas[i].tasa;
      doc().LineasImpresion.push_back(l);
      total += todas[i].importe;
    }
    doc().ImporteDocumento = total;
    std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    // Keeps each rate and zeroes its amounts, so that nothing of the previous pass is left in the
    // rows. Slot 0 is the filler and is skipped.
    for (size_t i = 1; i < tipos.size(); ++i) {
      const double tasa = tipos[i].CodigoIva;
      tipos[i] = TotalesIva{};
      tipos[i].CodigoIva = tasa;
    }
    TotalesIva totales;
    CalculaDesgloseIva(tipos, totales, doc().LineasImpresion, 0, false, true);
    com1_.Recibido();
    EXPECT_TRUE(ImprimirDocumentoMatricial(p(), true));

    std::string bases, cuotas;
    Centimos centimos = 0;
    for (size_t i = 1; i < tipos.size(); ++i) {
      // Rates no line uses get no row. The rest print in the order of the rates in memory, not of
      // the lines: with three lines that is 4, 10 and 21 %.
      if (!FilaIvaImprimible(tipos[i])) continue;
      const std::string base = FormatoImporte(tipos[i].Base);
      const std::string cuota = FormatoImporte(tipos[i].Cuota);
      const std::string tasa = platform::CStr(tipos[i].CodigoIva) + "%";
      bases += Linea((bases.empty() ? "BASE" + Blancos(6) : Blancos(10)) +
                     Blancos(10 - base.size()) + base + Blancos(21));
      // The VAT cell is widened to its text and one blank more after the
      // rate, right-aligned.
      const std::string texto = RellenaIzquierda(cuota, 6) + " al " + RellenaIzquierda(tasa, 3);
      // A rate of two digits has 3 characters with its sign and gets the extra blank: 13 + 1 = 14.
      // "4%" has 2, is padded to 3 inside the text and gets none, so its cell is 13 wide. The 10
      // is the width drawn for the element.
      const std::string fila = RellenaIzquierda(
          texto, static_cast<int16_t>(std::max<size_t>(10, texto.size() + (tasa.size() >= 3))));
      cuotas += Linea((cuotas.empty() ? "IVA" + Blancos(7) : Blancos(10)) + fila +
                      Blancos(31 - fila.size()));
      centimos += ACentimos(tipos[i].Base) + ACentimos(tipos[i].Cuota);
    }
    EXPECT_EQ(centimos, ACentimos(total));
    const std::string importe = FormatoImporte(total);
    const std::string pie =
        bases + cuotas +
        Linea("TOTAL" + Blancos(5) + Blancos(10 - importe.size()) + importe + Blancos(21)) + kFin;
    const std::string recibido = com1_.Recibido();
    ASSERT_GE(recibido.size(), pie.size());
    EXPECT_EQ(recibido.substr(recibido.size() - pie.size()), pie);
    // One rate fits in the rows drawn.
    if (n == 1) {
      EXPECT_THAT(base_.Log(), Not(Contains(HasSubstr(kPieSinSitio))));
    } else {
      EXPECT_THAT(base_.Log(), Contains(HasSubstr(kPieSinSitio)));
    }
  }
}

TEST_F(RejillaDocumentoTest, HeaderAndFooterElementsFillTheirCells) {
  ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
  // The constructor has already chosen this customer, so a 10 in the grid shows that the discount
  // is read from the table after that choice.
  base_.Ejecuta("UPDATE Clientes SET Descuento = 10 WHERE CodInterno = '7'");
  Pon(f.CamposCabecera, {{"DESCUENTO", 0, 1},
                         {"TIPODOCUMENTO", 0, 2.5, "", 3, true, true},
                         {"TEXTO", 0, 3.5, "cuatro"},
                         {"texto", 5, 1, "minusculas"},
                         {"TEXTO", 41, 1, "fuera"},
                         {"TEXTO", 2, 1, "primero"},
                         {"TEXTO", 2, 1, "segundo", 7, true}});
  Pon(f.CamposPie, {{"TEXTO", 0, 0, "CONTADO"},
                    {"FORMAPAGO", 0, 0},
                    {"ENTREGADO", 10, 1},
                    {"TEXTO", 0, 4, "fuera"}});
  doc().TipoDocumento = "X";
  doc().ImporteEntregado = "20";
  RejillasDocumento& r = p().Parte<RejillasDocumento>();
  r.RejillaCabecera.Dimensiona(10, 40);
  r.RejillaCuerpo.Dimensiona(25, 40);
  r.RejillaPie.Dimensiona(3, 40);
  CargaRejillasDocumento(p(), false);

  EXPECT_EQ(r.RejillaCabecera.Celda(1, 0).Texto, " 10");
  // Loading the header also changes the sale: the session now carries the customer's discount.
  EXPECT_DOUBLE_EQ(p().Parte<SesionVenta>().PorcentajeDescuento(), 10);
  // An unknown type letter sets everything but the text; 2.5 rounds to 2.
  const CeldaRejilla& tipo = r.RejillaCabecera.Celda(2, 0);
  EXPECT_EQ(tipo.Texto, "");
  EXPECT_TRUE(tipo.Negrita && tipo.EsNumero);
  EXPECT_EQ(tipo.Ancho, 3);
  // Half rows go to the even neighbour: 3.5 gives row 4, just as 2.5 gave row 2.
  EXPECT_EQ(r.RejillaCabecera.Celda(4, 0).Texto, "cuatro");
  // Element types are matched with their case, so "texto" fills nothing.
  EXPECT_EQ(r.RejillaCabecera.Celda(1, 5).Texto, "");
  const CeldaRejilla& doble = r.RejillaCabecera.Celda(1, 2);
  // Two elements share row 1, column 2; the later one replaces both the text and the width.
  EXPECT_EQ(doble.Texto, "segundo");
  EXPECT_EQ(doble.Ancho, 7);
  // An empty payment form leaves the text there; an amount tendered prints
  // with two decimals, as every amount does.
  EXPECT_EQ(r.RejillaPie.Celda(0, 0).Texto, "CONTADO");
  EXPECT_EQ(r.RejillaPie.Celda(1, 10).Texto, "20,00");
  // Every body element on every line row, row 0 untouched.
  EXPECT_EQ(r.RejillaCuerpo.Celda(0, 5).Texto, "");
  EXPECT_EQ(r.RejillaCuerpo.Celda(25, 5).Texto, "Plato 25");
  // Cells hold the bare value. Padding to the width comes later, when the row is composed.
  EXPECT_EQ(r.RejillaCuerpo.Celda(3, 0).Texto, "3");
  EXPECT_EQ(r.RejillaCuerpo.Celda(3, 30).Texto, "3,00");
}

}  // namespace
