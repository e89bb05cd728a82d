// The reprint of a recorded document: loaded from the open day's tables
// alone, its VAT worked out from the stored amounts, printed on the route
// of its printer, the table open on the screen left as it was.
#include "documentos/repite_documento.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comun/lugar_mesa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/ajustes_instalacion.h"
#include "core/dinero.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "documentos/anulacion.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_cliente.h"
#include "documentos/documento_disenado_prueba.h"
#include "documentos/ticket_prueba.h"
#include "documentos/venta_grabada_prueba.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/formas_pago.h"
#include "masterdata/tipos_iva.h"
#include "platform/error.h"
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "platform/regional_dates.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/servicios_impresion_programa.h"

namespace {

// The copy of the fixture's document as the port gets it, wide or
// narrow: the header, the customer block, the document and table rows,
// the article rows, the payment rows, the totals and what follows them.
struct Copia {
  // Selects the 40-column copy over the 42-column one. It changes the label widths, the control
  // bytes and the placing of the leading spaces, so it is set before Bytes() runs and not applied
  // to a finished string.
  bool estrecho = false;
  // Already wrapped in R() by the test that fills it, like pagos, descuento and tras, whereas the
  // entries of filas are bare text that Bytes() wraps itself. Empty means the block is not
  // printed, with no blank line in its place.
  std::string cliente;
  std::vector<std::string> filas = {"  2 " + RellenaDerecha(Cv("Caña"), 31) + "   3,00",
                                    "  1 " + RellenaDerecha(Cv("Menú día"), 31) + "  12,00",
                                    "0,5 " + RellenaDerecha("Vino", 30) + "   4,00"};
  std::string pagos;
  // Rate, then base and VAT joined by a bar. The 10 % row covers the first two articles, 3,00 +
  // 12,00 = 15,00, which splits into 13,64 + 1,36; the 21 % row covers the 4,00 of wine, 3,31 +
  // 0,69.
  std::vector<std::pair<std::string, std::string>> iva = {{"10", "13,64|1,36"},
                                                          {"21", "3,31|0,69"}};
  std::string descuento;
  // Padded on the left by Bytes(), so its trailing spaces decide where the text lands and are part
  // of the expected bytes.
  std::string total = "TOTAL IVA incluido    ";
  std::string importe = "19,00";
  std::string tras;

  // Joins the parts in the order the paper shows them: header, customer, document and table rows,
  // article rows, rule, payments, VAT pairs, short rule, discount, total, blank line, trailing
  // text and end of ticket. A block out of this order fails every golden comparison that uses it.
  std::string Bytes() const {
    // Width of the label column of the VAT rows. With the 11 characters of the amount it fills the
    // line: 31 + 11 = 42 wide, 29 + 11 = 40 narrow.
    const int16_t w = estrecho ? 29 : 31;
    std::string b = estrecho ? E(1) + CabeceraEstrecha() : CabeceraAncha();
    b += cliente;
    b += R(RellenaDerecha(estrecho ? "Ticket:42" : " Ticket:42", estrecho ? 20 : 27) + " 15/12/26");
    b += R(RellenaDerecha(estrecho ? "Mesa 5 en Salon" : " Mesa 5 en Salon", estrecho ? 20 : 27) +
           " Comensales:4");
    b += R(" Atendido por " + Cv("Lucía Gómez"));
    b += estrecho ? R(E(129) + "Cant   Articulo                     PVP" + E(1))
                  : R(E(140) + "Cant   Articulo                       PVP " + E(0));
    for (const std::string& f : filas) b += R(f);
    b += R(std::string(estrecho ? 40 : 42, '_')) + pagos;
    for (const auto& [tipo, cifras] : iva) {
      // Cuts "13,64|1,36" at the bar: what precedes it goes on the Base row and what follows it on
      // the IVA row. An entry without a bar would put the whole text on both rows.
      const size_t barra = cifras.find('|');
      b += R(RellenaIzquierda("Base     ", w) + RellenaIzquierda(cifras.substr(0, barra), 11));
      b += R(RellenaIzquierda("IVA " + tipo + " %  ", w) +
             RellenaIzquierda(cifras.substr(barra + 1), 11));
    }
    b += R(RellenaIzquierda("__________", estrecho ? 40 : 42)) + descuento;
    b += R(RellenaIzquierda(total, estrecho ? 27 : 29) + E(estrecho ? 17 : 24) +
           RellenaIzquierda(importe, 11) + kEuroTicket + E(estrecho ? 1 : 0));
    return b + R("") + tras + FinTicket();
  }
};

// The rules and an article row of the cancellation tickets.
const std::string r42(42, '_');
const std::string r40(40, '_');
// One article row: quantity in 3 columns, description in w, amount in 6, with a space between
// them. With w = 31 the row takes 42 columns and with w = 29 it takes 40, the lengths of the two
// rules above.
std::string fila(const std::string& q, const std::string& d, const std::string& importe,
                 int16_t w) {
  return R(RellenaIzquierda(q, 3) + " " + RellenaDerecha(Cv(d), w) + " " +
           RellenaIzquierda(importe, 6));
}

// Each test starts with table 9 open on the screen and a half-built invoice 77 in the print data,
// while the recorded sales belong to table 5. A reprint that leaked into the live state would
// therefore change a value MesaIntacta() compares. Graba() writes a sale, the code under test
// prints it, and the paper is read back through t_.
class RepiteDocumentoTest : public ::testing::Test {
 protected:
  // Sets the values MesaIntacta() checks later, so the two must be changed together. The till is
  // "1", which is why a sale moved to till 2 in a test below stops counting as this till's.
  RepiteDocumentoTest() {
    p().Parte<AjustesPedidos>().CajaDefecto = "1";
    // The first row is an empty placeholder, since these in-memory tables are used from index 1.
    // The names in the second column are the ones the copies print, as in "Forma de cobro CREDITO"
    // and the split payment rows.
    p().Parte<FormasPagoMemoria>().TablaFormasPago = {
        {}, {"CON", "CONTADO", "F"}, {"TAR", "TARJETA", "F"}, {"CRE", "CREDITO", "F"}};
    // Another table on the screen, with a discount and a customer of its
    // own, halfway through its own document.
    SesionVenta& s = p().Parte<SesionVenta>();
    s.HazMesaActual("9");
    s.ClienteElegido("7");
    s.CargaDescuento(15);
    s.DescuentoCalculado(3);
    s.TotalCalculado(17);
    CargaLugarCon(s, [&](LugarMesa& l) { l.LugarServicioMesa = "T"; });
    DocumentoImpresion& doc = p().Parte<DocumentoImpresion>();
    doc.TipoDocumento = "F";
    doc.NumeroDocumento = "77";
    // Row 0 is the unused placeholder, so two rows mean one printed line, at index 1.
    doc.LineasImpresion.resize(2);
    doc.LineasImpresion[1].Descripcion = "De la mesa 9";
    // A copy and not a reference: MesaIntacta() needs the rates as they were before a reprint
    // could add a row or accumulate a base.
    tipos_ = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    p().Parte<AjustesDocumentos>().ImprimeLugar = true;
  }
  Programa& p() { return t_.p(); }
  BaseMaestros& b() { return t_.base(); }

  // The open table and the print data are as the fixture left them.
  void MesaIntacta() {
    // The literals are those the constructor stored. Being a void helper, a failed ASSERT here
    // leaves only the helper: the calling test goes on, though it is already marked as failed.
    const SesionVenta& s = p().Parte<SesionVenta>();
    EXPECT_EQ(s.MesaActual(), "9");
    EXPECT_EQ(s.ClienteMesa(), "7");
    EXPECT_EQ(s.PorcentajeDescuento(), 15);
    EXPECT_EQ(s.ImporteDescuentoMesa(), 3);
    EXPECT_EQ(s.TotalMesa(), 17);
    EXPECT_EQ(s.LugarServicioMesa(), "T");
    const DocumentoImpresion& doc = p().Parte<DocumentoImpresion>();
    EXPECT_EQ(doc.TipoDocumento, "F");
    EXPECT_EQ(doc.NumeroDocumento, "77");
    ASSERT_EQ(doc.LineasImpresion.size(), 2U);
    EXPECT_EQ(doc.LineasImpresion[1].Descripcion, "De la mesa 9");
    const std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    // The sizes are compared first, which catches a rate row added by a reprint and keeps the loop
    // below from reading past the end of tipos_.
    ASSERT_EQ(tipos.size(), tipos_.size());
    for (size_t i = 1; i < tipos.size(); ++i) EXPECT_EQ(tipos[i].Base, tipos_[i].Base) << i;
  }
  // The only recorded sale, loaded as the cancellation of `anulado` by
  // the document number 60.
  CopiaDocumento Anulacion(const VentaGrabada& v, const std::string& anulado) {
    // The load below looks for number 42 of series A, so an earlier sale with that number would
    // compete with this one. For the same reason the sale passed in must keep number 42 and series
    // A; only its type varies, taken from the first letter of its key.
    b().Ejecuta("DELETE FROM VentasSinZeta");
    b().Ejecuta("DELETE FROM LineasVentasSinZeta");
    Graba(b(), v);
    CopiaDocumento c(p());
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(CargaDocumentoSinZeta(p(), v.documento.substr(0, 1), "A", "42", c));
    // Changed after the load, which needs the recorded number. The paper then shows 60 as its own
    // number and `anulado` as the document being cancelled.
    c.doc.NumeroDocumento = "60";
    c.doc.DocumentoAnulado = anulado;
    // The last argument tells whether the line amounts include VAT. A header whose recorded VAT is
    // 0 has amounts with VAT included; any other value means the VAT was added on top.
    CalculaIvaRepeticion(p(), c, c.doc.IvaDocumento == 0);
    return c;
  }
  // Looks for the text inside each log entry, so a test can give just the part that matters. It
  // covers the whole log of the test, not just the latest step.
  bool Contiene(const std::string& texto) {
    const std::vector<std::string> log = b().Log();
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(texto) != std::string::npos; });
  }

  // Holds the program and its database for the test; p() and b() are shortcuts to them.
  TicketPrueba t_;
  // The VAT rates as they stood when the fixture was built, kept for the comparison in
  // MesaIntacta().
  std::vector<TotalesIva> tipos_;
};

// The whole path with the default sale: find the till's last document, reprint it by its key and
// compare the bytes. The mark goes to "True" here, while REpiteDocumentoMarcado() in a later test
// leaves it "Null".
TEST_F(RepiteDocumentoTest, TheLastDocumentOfTheTillPrintsItsOwnOnThePortAndIsMarked) {
  Graba(b(), VentaGrabada{});
  ASSERT_EQ(UltimoDocumentoCaja(p()), "TA0000000000042");
  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA0000000000042"));
  EXPECT_EQ(t_.Bytes(), Copia{}.Bytes());
  MesaIntacta();
  EXPECT_EQ(b().Consulta("SELECT Marcado FROM VentasSinZeta"), (Filas{{"True"}}));
  EXPECT_TRUE(b().Mensajes().empty());
}

// The last document is the one this till recorded last, whatever its
// type, number or time: a ticket then an invoice in one minute, a sale
// recorded after a cancelling document whose time is later in that minute,
// a ticket dated earlier (its table's opening time), and another till's
// document recorded after them.
TEST_F(RepiteDocumentoTest, TheLastDocumentOfTheTillIsTheOneItRecordedLast) {
  // The pairs in grabados are stored in the order written, and that order alone decides the
  // expected answer.
  struct Caso {
    const char* nombre;
    std::vector<std::pair<const char*, const char*>> grabados;  // document, time
    const char* ultimo;
  };
  // Each list defeats a different shortcut. In the second the newest time is 10:30:41, on document
  // 43, yet 44 is the answer; in the third both the highest number and the latest time belong to
  // invoice 7, yet ticket 3 is the answer.
  const Caso casos[] = {
      {"ticket then invoice",
       {{"TA0000000000042", "10:30:00"}, {"FA0000000000007", "10:30:00"}},
       "FA0000000000007"},
      {"cancelling then new sale",
       {{"TA0000000000042", "10:30:00"},
        {"TA0000000000043", "10:30:41"},
        {"TA0000000000044", "10:30:00"}},
       "TA0000000000044"},
      {"invoice then a ticket dated with its table's opening",
       {{"FA0000000000007", "10:31:00"}, {"TA0000000000003", "10:30:00"}},
       "TA0000000000003"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Empties the headers so that a document of the previous case cannot be the last one. The line
    // table needs no clearing, because these sales are recorded without lines.
    b().Ejecuta("DELETE FROM VentasSinZeta");
    for (const auto& [documento, hora] : c.grabados) {
      VentaGrabada v;
      v.documento = documento;
      // Drops the type, the series and the leading zeros: "TA0000000000042" gives "0000000000042",
      // then 42, then "42".
      v.numero = std::to_string(std::stoi(std::string(documento).substr(2)));
      v.lineas.clear();
      Graba(b(), v);
      // The time and type of the case are written over what Graba() stored. An UPDATE keeps the
      // row, and so its place in the recording order.
      b().Ejecuta("UPDATE VentasSinZeta SET Hora = ?, Tipo = ? WHERE Documento = ?",
                  {std::string(hora), std::string(documento).substr(0, 1), std::string(documento)});
    }
    // Another till's sale, recorded after them, is not this till's.
    VentaGrabada otra;
    otra.documento = "TB0000000000099";
    otra.numero = "99";
    otra.lineas.clear();
    Graba(b(), otra);
    // Till 2 differs from the default till "1" of the fixture. Without this change the row would
    // be the newest of this till and the answer in all three cases.
    b().Ejecuta("UPDATE VentasSinZeta SET Caja = 2 WHERE Documento = 'TB0000000000099'");
    EXPECT_EQ(UltimoDocumentoCaja(p()), c.ultimo);
  }
}

// A document its sale's own transaction marked prints the same bytes and
// is not marked again: its mark stays as recorded.
TEST_F(RepiteDocumentoTest, ADocumentMarkedWithItsSalePrintsTheSameAndIsNotMarkedAgain) {
  // The mark is never written in this test, so "Null" below is the value Graba() stored; a second
  // marking would turn it into "True".
  Graba(b(), VentaGrabada{});
  ASSERT_TRUE(REpiteDocumentoMarcado(p(), "TA0000000000042"));
  EXPECT_EQ(t_.Bytes(), Copia{}.Bytes());
  MesaIntacta();
  EXPECT_EQ(b().Consulta("SELECT Marcado FROM VentasSinZeta"), (Filas{{"Null"}}));
  EXPECT_TRUE(b().Mensajes().empty());
}

// An invoice on a port prints again as it printed live: with the slip
// setting the text grid on the invoice printer, without it the ticket
// copy on the ticket's port; a ticket never takes the grid.
TEST_F(RepiteDocumentoTest, AnInvoiceOnASlipPrinterPrintsAgainAsItsTextGrid) {
  // The slip printer's port is a file; the invoice layout's grid heads the
  // document with its type and number.
  ConjuntoFormato& factura = p().Parte<FormatosDocumento>().FormatoFactura;
  // A header of 2 rows, a body of 20 and a foot of 2. The sizes belong to the whole set, apart
  // from the fields that each section is given below.
  factura.Dimensiones = {.AnchoPapel = 30, .CabeceraAlto = 2, .CuerpoAlto = 20, .PieAlto = 2};
  // Sections are sized first and then filled by Elemento(), which counts from 1.
  factura.CamposCabecera.Dimensiona(2);
  factura.CamposCabecera.Elemento(1) = Campo("TIPODOCUMENTO", "", 0, 1, 10, 0);
  factura.CamposCabecera.Elemento(2) = Campo("NDOCUMENTO", "", 8, 1, 10, 0);
  // Size 0 gives a section that is loaded but has no fields, so the grid holds just the header. A
  // section that was never sized is a different state and makes a page copy fail, as the last test
  // shows.
  factura.CamposCuerpo.Dimensiona(0);
  factura.CamposPie.Dimensiona(0);
  const std::string com4 = b().prueba().Fichero("com4.bin");
  // Starts the file empty, so the first read sees nothing but what the reprint sent.
  EscribirTodo(com4, "");
  // The port name is redirected to the file in the local settings; from here on printing to COM4
  // appends to something the test can read.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM4", com4);
  // What the slip printer printed since the last call: the grid document
  // (its start sequence) whose first row shows `numero`, or nothing.
  const auto rejilla = [&](const std::string& numero) {
    // Reads and then empties the file, so each round of the loop sees just its own output and
    // "nothing printed" can be told apart from "printed earlier".
    const std::string bytes = LeerTodo(com4);
    EscribirTodo(com4, "");
    if (bytes.empty()) return std::string();
    // rfind with position 0 tests for a prefix without scanning the rest. The literal is split
    // after \x1b because a hexadecimal escape takes every hex digit that follows it, and "c0"
    // would be swallowed into it.
    EXPECT_EQ(bytes.rfind("\x1b"
                          "c0\x04\r\n",
                          0),
              0u);
    // The space after the number keeps 42 from matching a longer number that merely begins with
    // 42.
    EXPECT_NE(bytes.find("Factura  " + numero + " "), std::string::npos) << bytes;
    return numero;
  };
  AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
  impresion.ImpresoraFactura = "COM4";
  Graba(b(), VentaGrabada{.documento = "FA0000000000042"});
  Graba(b(), VentaGrabada{.documento = "TA0000000000043", .numero = "43"});
  struct Caso {
    const char* documento;
    bool slip;
    bool rejilla;
  };
  // Three of the four combinations: an invoice with the slip setting goes to the grid, a ticket
  // with the same setting does not, and the same invoice without the setting goes back to the
  // ticket port.
  for (const Caso& c : {Caso{"FA0000000000042", true, true}, Caso{"TA0000000000043", true, false},
                        Caso{"FA0000000000042", false, false}}) {
    SCOPED_TRACE(std::string(c.documento) + (c.slip ? " slip" : ""));
    impresion.FacturasSlip = c.slip;
    ASSERT_TRUE(REpiteUltimoDoc(p(), c.documento));
    // A key is two letters and 13 digits, so position 13 leaves the last two digits:
    // "FA0000000000042" gives "42".
    const std::string numero = std::string(c.documento).substr(13);
    EXPECT_EQ(rejilla(numero), c.rejilla ? numero : "");
    // Together with the line above, exactly one of the two outputs must have paper: the ticket
    // port is empty when the grid was printed and filled when it was not.
    EXPECT_EQ(t_.Bytes().empty(), c.rejilla);
  }
  MesaIntacta();
}

// A discounted document of another customer, a split payment, a credit
// note paid on credit: each on the wide and the narrow copy.
TEST_F(RepiteDocumentoTest, TheCopiesOnThePortGoldenBytes) {
  // List amounts 3,00 + 12,00 = 15,00, less 10 % gives 13,50. The lines are recorded already
  // discounted, 2,70 + 10,80, while the copy has to show 3,00 and 12,00 again with the 1,50 on a
  // row of its own.
  VentaGrabada descontada;
  descontada.cliente = "8";
  descontada.descuento = 10;
  descontada.importe = descontada.base = 13.50;
  descontada.importe_descuento = 1.50;
  descontada.lineas = {{"Cañ", "Caña", 2, 2.70, 10}, {"Men", "Menú día", 1, 10.80, 10}};
  // Takes over the amounts and the discount and changes just the customer and the payment. The
  // form "XXX" marks a payment in two parts, whose forms and amounts follow: 10 + 3,50 = 13,50.
  VentaGrabada mixta = descontada;
  mixta.cliente = "0";
  mixta.forma = "XXX";
  mixta.forma1 = "CON";
  mixta.forma2 = "TAR";
  mixta.importe1 = 10;
  mixta.importe2 = 3.50;
  // Quantities and amounts are both negative, -3 - 12 = -15, so a unit price worked out from them
  // stays positive.
  VentaGrabada abono;
  abono.importe = abono.base = -15;
  abono.forma = "CRE";
  abono.lineas = {{"Cañ", "Caña", -2, -3, 10}, {"Men", "Menú día", -1, -12, 10}};

  for (const bool estrecho : {false, true}) {
    const int16_t w = estrecho ? 29 : 31;
    // Hides the function of the same name outside the fixture and takes the width from the current
    // round.
    const auto fila = [&](const std::string& q, const std::string& d, const std::string& importe) {
      return RellenaIzquierda(q, 3) + " " + RellenaDerecha(Cv(d), w) + " " +
             RellenaIzquierda(importe, 6);
    };
    const std::string regla(estrecho ? 40 : 42, '_');
    Copia con_descuento;
    con_descuento.estrecho = estrecho;
    // The block expected for customer 8, between two rules. The row after the name consists of
    // control bytes alone: it is still a row and must be kept.
    con_descuento.cliente =
        R(regla) + R((estrecho ? "   " + E(9) : E(8)) + "Ana" + E(estrecho ? 1 : 0)) +
        R(E(estrecho ? 9 : 8) + E(estrecho ? 1 : 0)) + R("Plaza 2") + R("24002") + R(regla);
    con_descuento.filas = {fila("2", "Caña", "3,00"), fila("1", "Menú día", "12,00")};
    // 13,50 with VAT included at 10 %: 13,50 / 1,10 = 12,27 and the remaining 1,23 is VAT. The VAT
    // is that of the discounted amount, though the rows above show the amounts before the
    // discount.
    con_descuento.iva = {{"10", "12,27|1,23"}};
    con_descuento.descuento = R("Dto 10% -1,50");
    con_descuento.total = estrecho ? "Total     " : "TOTAL IVA incluido    ";
    con_descuento.importe = "13,50";
    // Starts from the discounted copy, since the sale does too; without a customer the block
    // disappears and two payment rows come in.
    Copia dividida = con_descuento;
    dividida.cliente = "";
    dividida.pagos = R(RellenaDerecha("CONTADO", 16) + RellenaIzquierda("10,00", 11)) +
                     R(RellenaDerecha("TARJETA", 16) + RellenaIzquierda("3,50", 11));
    // Copied from the split payment to keep the missing customer block; what differs is then
    // replaced field by field.
    Copia credito = dividida;
    credito.pagos = "";
    credito.filas = {fila("-2", "Caña", "-3,00"), fila("-1", "Menú día", "-12,00")};
    credito.iva = {{"10", "-13,64|-1,36"}};
    credito.descuento = "";
    // One space shorter than the label of the discounted narrow copy. Bytes() pads on the left, so
    // the word moves one column to the right.
    credito.total = estrecho ? "Total    " : "TOTAL IVA incluido    ";
    credito.importe = "-15,00";
    credito.tras = R("Forma de cobro CREDITO");

    p().Parte<AjustesImpresion>().TicketCorto = estrecho;
    // Wide documents are 41 to 43 and narrow ones 51 to 53. The tables are not emptied in between,
    // so each of the six sales needs a key of its own.
    int numero = estrecho ? 50 : 40;
    for (auto [venta, copia] : {std::pair{descontada, con_descuento}, std::pair{mixta, dividida},
                                std::pair{abono, credito}}) {
      venta.numero = std::to_string(++numero);
      // Eleven zeros and the two digits of the number make the 13 digits of a key. A number of
      // another length would give a key of another length.
      venta.documento = "TA00000000000" + venta.numero;
      Graba(b(), venta);
      ASSERT_TRUE(REpiteUltimoDoc(p(), venta.documento)) << venta.documento;
      std::string esperado = copia.Bytes();
      const std::string numero_fila = estrecho ? "Ticket:42" : " Ticket:42";
      // Copia always writes number 42, which is replaced here by the number of the sale. Both have
      // two digits, so the padding up to the date remains right.
      esperado.replace(esperado.find(numero_fila), numero_fila.size(),
                       (estrecho ? "Ticket:" : " Ticket:") + venta.numero);
      EXPECT_EQ(t_.Bytes(), esperado) << venta.documento << (estrecho ? " narrow" : " wide");
    }
  }
  EXPECT_TRUE(b().Mensajes().empty());
  // The breakdown must find a rate row for each line and agree with the recorded total; otherwise
  // one of these two texts would be in the log.
  EXPECT_FALSE(Contiene("sin registro"));
  EXPECT_FALSE(Contiene("distinto del importe"));
  MesaIntacta();
}

// The cancellation tickets of a discounted ticket of a customer (wide), a
// credit note on credit (narrow) and an invoice paid half and half (wide):
// every amount the cancelled document's negated.
TEST_F(RepiteDocumentoTest, TheCancellationTicketsOnThePortGoldenBytes) {
  p().Parte<AjustesImpresion>().PuertoAnulacion = "COM3";
  // A row in normal size: label right-aligned in w columns and the amount in 11.
  const auto plana = [](const std::string& etiqueta, const std::string& importe, int16_t w) {
    return R(RellenaIzquierda(etiqueta, w) + RellenaIzquierda(importe, 11));
  };
  // The total row. Unlike the one in Copia, the label takes the full 31 or 29 columns and no euro
  // sign follows the amount.
  const auto grande = [](const std::string& etiqueta, const std::string& importe, bool estrecho) {
    return R(RellenaIzquierda(etiqueta, estrecho ? 29 : 31) + E(estrecho ? 17 : 24) +
             RellenaIzquierda(importe, 11) + E(estrecho ? 1 : 0));
  };
  // The wide layout shared by two of the cases. The type, the customer block and what follows the
  // column titles vary; the number 60 and the cancelled document 42 are the ones given to
  // Anulacion().
  const auto ancho = [&](const std::string& tipo, const std::string& cliente,
                         const std::string& cuerpo) {
    return CabeceraAncha() + R(r42) + cliente +
           R(RellenaDerecha(" " + tipo + ":60", 27) + " 15/12/26") +
           R(RellenaDerecha(" Mesa 5 en Salon", 27) + " Comensales:4") +
           R(" Atendido por " + Cv("Lucía Gómez")) + R(r42) +
           R(E(32) + "Anulaci\xa2n Doc.42" + E(0)) + R(r42) +
           R(E(140) + "Cant   Articulo                       PVP " + E(0)) + cuerpo + R("") +
           FinTicket();
  };

  VentaGrabada descontada;
  descontada.cliente = "8";
  descontada.descuento = 10;
  descontada.importe = descontada.base = 13.50;
  descontada.importe_descuento = 1.50;
  descontada.lineas = {{"Cañ", "Caña", 2, 2.70, 10}, {"Men", "Menú día", 1, 10.80, 10}};
  // Quantities keep their recorded sign and just the amounts are negated. The discount therefore
  // turns positive: -15,00 + 1,50 = -13,50.
  const std::string con_descuento =
      ancho("Ticket",
            R(r42) + R("   ") + R("   Ana") + R("   Plaza 2") + R("   24002") + R("   ") + R(r42),
            fila("2", "Caña", "-3,00", 31) + fila("1", "Menú día", "-12,00", 31) + R(r42) +
                plana("SubTotal IVA incluido ", "-15,00", 31) +
                plana("Descuento             ", "1,50", 31) +
                grande("Total                 ", "-13,50", false));

  // A negative sale cancels into a positive ticket: the recorded -3 and -12 are expected as 3,00
  // and 12,00, adding up to 15,00, beside quantities still at -2 and -1.
  VentaGrabada abono;
  abono.importe = abono.base = -15;
  abono.forma = "CRE";
  abono.lineas = {{"Cañ", "Caña", -2, -3, 10}, {"Men", "Menú día", -1, -12, 10}};
  // The narrow layout is written out in full because it differs from `ancho` in more than width:
  // the order of the first control bytes, the lack of leading spaces and the padding of the
  // document row.
  const std::string credito =
      CabeceraEstrecha() + E(1) + R(r40) + R(RellenaDerecha("Ticket:60", 25) + " 15/12/26") +
      R(RellenaDerecha("Mesa 5 en Salon", 27) + " Comensales:4") +
      R("Atendido por " + Cv("Lucía Gómez")) + R(r40) + R(E(29) + "Anulaci\xa2n Doc.42" + E(1)) +
      R(r40) + R(E(129) + "Cant   Articulo                     PVP" + E(1)) +
      fila("-2", "Caña", "3,00", 29) + fila("-1", "Menú día", "12,00", 29) + R(r40) +
      grande("TOTAL IVA incluido    ", "15,00", true) + R("") + R("Forma de cobro CREDITO") +
      FinTicket();

  VentaGrabada mixta;
  mixta.documento = "FA0000000000042";
  mixta.importe = mixta.base = 15;
  mixta.forma = "XXX";
  mixta.forma1 = "CON";
  mixta.forma2 = "TAR";
  mixta.importe1 = 10;
  mixta.importe2 = 5;
  mixta.lineas = {{"Cañ", "Caña", 2, 3, 10}, {"Men", "Menú día", 1, 12, 10}};
  // An invoice shows its VAT, 15,00 / 1,10 = 13,64 and 1,36, both negated, where the tickets above
  // show none. The two payment parts do not appear.
  const std::string factura =
      ancho("Factura", "",
            fila("2", "Caña", "-3,00", 31) + fila("1", "Menú día", "-12,00", 31) + R(r42) +
                plana("Base     ", "-13,64", 31) + plana("IVA 10 %  ", "-1,36", 31) +
                R(RellenaIzquierda("__________", 42)) + grande("Total    ", "-15,00", false));

  struct Caso {
    VentaGrabada venta;
    bool estrecho;
    std::string esperado;
  };
  // The second field is passed on to ImprimirAnulacionPuerto(), so it has to match the layout of
  // the expected text beside it.
  for (const Caso& k : {Caso{descontada, false, con_descuento}, Caso{abono, true, credito},
                        Caso{mixta, false, factura}}) {
    const CopiaDocumento c = Anulacion(k.venta, "42");
    // The loaded copy is handed over with the function that prints it, so the cancellation layout
    // runs on the recorded document while the open table stays as it was.
    ASSERT_TRUE(ImprimeDocumentoCargado(p(), c, [&](DocumentoCliente& d) {
      return ImprimirAnulacionPuerto(d, k.estrecho);
    })) << k.venta.documento;
    EXPECT_EQ(t_.Bytes(), k.esperado) << k.venta.documento;
  }
  EXPECT_TRUE(b().Mensajes().empty());
  MesaIntacta();
}

// The failure has to reach four places, with different wording: the message list and the log carry
// a prefix, the motive is the bare reason, and the return value is false.
TEST_F(RepiteDocumentoTest, ASpoolerThatCannotOpenPrintsNothingSaysSoAndRestoresTheTable) {
  Graba(b(), VentaGrabada{});
  // Sends the next document to a printer that does not exist, in place of the ticket port. The
  // empty bytes below show that the port is not used as a fallback.
  p().Parte<AjustesFijadosAlLeer>().ImpresoraSiguienteDocumento = "TICKET NINGUNA";
  // Stands for an answer the caller still needs. Reporting the failure must not leave its own text
  // here, which the check after the log confirms.
  p().Nucleo().TextoMensaje = "14";
  std::string motivo;
  EXPECT_FALSE(REpiteUltimoDoc(p(), "TA0000000000042", &motivo));
  EXPECT_EQ(t_.Bytes(), "");
  // The list, the motive and the log name the printer that is not there.
  const std::string ausente = "La impresora TICKET NINGUNA no esta reconocida O DISPONIBLE";
  // Fatal, because back() on an empty vector is undefined behaviour.
  ASSERT_FALSE(b().Mensajes().empty());
  EXPECT_EQ(b().Mensajes().back(), "Fallo al Imprimir ,\r" + ausente);
  EXPECT_EQ(motivo, ausente);
  EXPECT_TRUE(Contiene("Repetir docFallo al Imprimir ,\r" + ausente))
      << ::testing::PrintToString(b().Log());
  // The answer a dialog left is the caller's again.
  EXPECT_EQ(p().Nucleo().TextoMensaje, "14");
  MesaIntacta();
}

// The spooler's cancellation tickets: a delivery note with a voucher line
// (wide: its expiry, the priceless menu dish left out, the barcode) and a
// ticket that names no cancelled document (narrow).
TEST_F(RepiteDocumentoTest, TheCancellationTicketsThroughTheSpoolerGoldenBytes) {
  // The queue is a folder, with one subfolder for the printer; each job ends up there as a file
  // the test reads back.
  const std::string colas = t_.base().prueba().Fichero("colas");
  std::filesystem::create_directories(colas + "/TICKET1");
  p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas);
  p().Parte<AjustesVenta>().Serie = "A";

  // The type letter A is the first of the key and the series A is the second; Anulacion() takes
  // the type from there.
  VentaGrabada albaran;
  albaran.documento = "AA0000000000042";
  albaran.importe = albaran.base = 3;
  // The last field tells the lines apart: the "D" line is printed at 0,00 and brings the expiry
  // block, while the "P" line, also at 0, does not appear in the expected rows.
  albaran.lineas = {{"Cañ", "Caña", 2, 3, 10},
                    {"Val", "Vale regalo", 1, 0, 10, "D"},
                    {"Men", "Menú día", 1, 0, 10, "P"}};
  std::string numero = "60";
  // Obtained from the program's own generator, so the comparison covers where the code is printed
  // and the bytes around it, not how its digits are worked out.
  const std::string barras = GeneraCodigoBarrasDocumento(p(), "A", "A", numero);
  // The expiry, 30 December, is fifteen days after the document's date. The VAT rows negate 3,00
  // with VAT included: 3,00 / 1,10 = 2,73 and 0,27.
  const std::string con_vale =
      CabeceraAncha() + R(r42) + R(RellenaDerecha(" Albaran: A/60", 27) + " 15/12/26") +
      R(RellenaDerecha(" Mesa 5 en Salon", 27) + " Comensales:4") +
      R(" Atendido por " + Cv("Lucía Gómez")) + R(r42) + R(E(32) + "Anulaci\xa2n Doc.42" + E(0)) +
      R(r42) + R(r42) + R("Este Vale caduca el " + Cv("mié 30/dic/2026")) + R(r42) +
      R(E(140) + "Cant   Articulo                       PVP " + E(0)) +
      fila("2", "Caña", "-3,00", 31) + fila("1", "Vale regalo", "0,00", 31) + R(r42) +
      R(RellenaIzquierda("Base     ", 31) + RellenaIzquierda("-2,73", 11)) +
      R(RellenaIzquierda("IVA 10 %  ", 31) + RellenaIzquierda("-0,27", 11)) +
      R(RellenaIzquierda("Total     ", 31) + E(24) + RellenaIzquierda("-3,00", 11) + E(0)) + R("") +
      R(std::string{'\x1d', 'k', '\x02'} + barras + std::string(1, '\0')) + R("") + R("");

  // With "0" as the cancelled document, the title row and the rules around it disappear and the
  // column titles follow the operator directly. The total is the default sale negated: -3 - 12 - 4
  // = -19,00.
  const std::string sin_anulado =
      CabeceraEstrecha() + R(E(1)) + R(r40) + R(RellenaDerecha("Ticket: A/60", 25) + " 15/12/26") +
      R(RellenaDerecha("Mesa 5 en Salon", 27) + " Comensales:4") +
      R("Atendido por " + Cv("Lucía Gómez")) +
      R(E(129) + "Cant   Articulo                     PVP" + E(1)) +
      fila("2", "Caña", "-3,00", 29) + fila("1", "Menú día", "-12,00", 29) +
      fila("0,5", "Vino", "-4,00", 29) + R(r40) +
      R(RellenaIzquierda("TOTAL IVA incluido    ", 29) + E(17) + RellenaIzquierda("-19,00", 11) +
        E(1)) +
      R("") + R("") + R("");

  struct Caso {
    VentaGrabada venta;
    bool estrecho;
    std::string anulado;
    std::string esperado;
  };
  // Counts the jobs across the cases, because the file names go on counting in the same folder:
  // TICKET-0001.prn, then TICKET-0002.prn.
  int trabajos = 0;
  for (const Caso& k :
       {Caso{albaran, false, "42", con_vale}, Caso{VentaGrabada{}, true, "0", sin_anulado}}) {
    const CopiaDocumento c = Anulacion(k.venta, k.anulado);
    ASSERT_TRUE(ImprimeDocumentoCargado(p(), c, [&](DocumentoCliente& d) {
      TrabajoSpooler trabajo(p(), "TICKET1");
      ImprimirAnulacionHibrido(d, trabajo, k.estrecho);
      // Ends the job inside the callback, before the file is read below.
      trabajo.Cerrar();
      return true;
    }));
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "/TICKET1/TICKET-%04d.prn", ++trabajos);
    // The cut depends on the printer model held in the spooler state, so it is asked for after
    // printing and added to the expected text, not written into it.
    const std::string corte = BytesCorteHibrido(p().Parte<EstadoSpooler>().ajustes.modelo) + "\r\n";
    EXPECT_EQ(LeerTodo(colas + nombre), k.esperado + corte) << k.venta.documento;
  }
  EXPECT_TRUE(b().Mensajes().empty());
  MesaIntacta();
}

// The points are worked out from the articles in memory and the quantities of the recorded lines.
// The menu has no article in memory and adds none, so the sum is 2 x 1 + 0,5 x 4.
TEST_F(RepiteDocumentoTest, TheCopyPrintsThePointsItsLinesEarned) {
  p().Parte<AjustesVenta>().TarjetaPuntos = true;
  DatosArticulo cana;
  cana.Codigo = "Cañ";
  cana.Puntos = 1;
  DatosArticulo vino;
  vino.Codigo = "Vin";
  vino.Puntos = 4;
  // An empty article fills index 0, as in the other tables in memory.
  p().Parte<ArticulosMemoria>().ArticulosEnMemoria = {DatosArticulo{}, cana, vino};
  Graba(b(), VentaGrabada{});
  // The short code, type and series followed by the number without its zeros, reaches the same
  // document as the full key.
  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
  // 2 Caña at 1 point, 0,5 Vino at 4: 4 points.
  Copia copia;
  copia.tras = R("Ha obtenido 4 Puntos");
  EXPECT_EQ(t_.Bytes(), copia.Bytes());
}

// The key is one letter and 13 digits. What follows the type may therefore be a digit at once, and
// the parsing must not take that digit as a series.
TEST_F(RepiteDocumentoTest, ADocumentOfATillWithoutASeriesPrintsByItsKeyOrItsCode) {
  VentaGrabada v;
  v.documento = "T0000000000042";
  Graba(b(), v);
  struct Caso {
    const char* codigo;
    bool hay;
  };
  // The last code asks for series A, which this document does not have. It must not be found by
  // its number alone, or another series' document would be printed.
  const Caso casos[] = {{"T0000000000042", true}, {"T42", true}, {"TA42", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(REpiteUltimoDoc(p(), c.codigo), c.hay);
    // A failed search must leave the port without a single byte, not a header without lines.
    EXPECT_EQ(t_.Bytes(), c.hay ? Copia{}.Bytes() : "");
    MesaIntacta();
  }
  EXPECT_FALSE(Contiene("No existe el documento T0000000000042"));
  EXPECT_FALSE(Contiene("No existe el documento T42"));
  EXPECT_TRUE(Contiene("No existe el documento TA42"));

  // The document it cancels, its key: printed by its number, no digit of
  // it taken for a series.
  b().Ejecuta("UPDATE VentasSinZeta SET DocumentoAnula = 'T1234567890123'");
  CopiaDocumento copia(p());
  // An empty series is how the loader is asked for a document that has none; the key it returns
  // has no letter in second place.
  ASSERT_TRUE(CargaDocumentoSinZeta(p(), "T", "", "42", copia));
  EXPECT_EQ(copia.doc.CodigoDocumento, "T0000000000042");
  EXPECT_EQ(copia.doc.DocumentoAnulado, "T1234567890123");
  ServiciosImpresionDelPrograma servicios(p());
  EXPECT_EQ(DocumentoAnuladoImpreso(servicios, copia.doc.DocumentoAnulado), "1234567890123");
  // Under certified invoicing, by the series it was declared under.
  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  EXPECT_EQ(DocumentoAnuladoImpreso(servicios, copia.doc.DocumentoAnulado), " T/1234567890123");
}

// A document printed again is dated as it was issued; with
// IMPRIME_HORA_APER its table's opening, kept apart in its header, is a
// line of its own.
TEST_F(RepiteDocumentoTest, ADocumentIsDatedWhenIssuedAndItsTablesOpeningIsALineOfItsOwn) {
  VentaGrabada v;
  v.numero = "43";
  v.documento = "TA0000000000043";
  Graba(b(), v);
  // The opening is put on the previous day, so a copy that took its date from there would show
  // 14/12/26 and not 15/12/26.
  b().Ejecuta("UPDATE VentasSinZeta SET DiaInicio = '2026-12-14', HoraInicio = '23:50:00'");
  for (const bool apertura : {true, false}) {
    SCOPED_TRACE(apertura);
    p().Parte<AjustesDocumentos>().ImprimeHoraAper = apertura;
    CopiaDocumento c(p());
    ASSERT_TRUE(CargaDocumentoSinZeta(p(), "T", "A", "43", c));
    EXPECT_EQ(c.doc.FechaDocumento, "15/12/26");
    EXPECT_EQ(platform::FormatDate(c.doc.HoraDocumento, "hh:mm"), "10:30");
    // The setting affects just this text. The issue date and time above are the same in both
    // rounds.
    EXPECT_EQ(c.doc.AperturaDocumento, apertura ? "14/12/26 23:50" : "");
  }
}

// Four ways of not finding a document: a number that was not recorded, a code without a number, a
// number with a letter in it and an empty code. None may print, throw or lose the answer left in
// TextoMensaje.
TEST_F(RepiteDocumentoTest, ADocumentTheDayLacksPrintsNothingAndSaysSo) {
  p().Nucleo().TextoMensaje = "14";
  for (const std::string codigo : {"TA0000000000043", "TA", "TAx1", ""}) {
    EXPECT_FALSE(REpiteUltimoDoc(p(), codigo)) << codigo;
  }
  EXPECT_EQ(t_.Bytes(), "");
  ASSERT_FALSE(b().Mensajes().empty());
  // The first message belongs to the first code of the loop; the others add theirs after it.
  EXPECT_NE(b().Mensajes().front().find("No existe el documento TA0000000000043"),
            std::string::npos);
  EXPECT_TRUE(Contiene("Repetir docNo existe el documento TA0000000000043"));
  EXPECT_EQ(p().Nucleo().TextoMensaje, "14");
  MesaIntacta();
  // With no sale recorded the answer is an empty string, which is also one of the codes refused
  // above.
  EXPECT_EQ(UltimoDocumentoCaja(p()), "");
}

// Covers the fields the printers read after a load. The sale is discounted, split in two payments
// and of another customer, so a value taken from the open table 9 would show.
TEST_F(RepiteDocumentoTest, TheLoaderKeepsTheDocumentsOwnValues) {
  VentaGrabada v;
  v.numero = "43";
  v.documento = "TA0000000000043";
  v.cliente = "8";
  v.descuento = 10;
  v.importe = 13.50;
  v.importe_descuento = 1.50;
  v.base = 13.50;
  v.forma = "XXX";
  v.forma1 = "CON";
  v.forma2 = "TAR";
  v.importe1 = 10;
  v.importe2 = 3.50;
  v.lineas = {{"Cañ", "Caña", 2, 2.70, 10}, {"Men", "Menú día", 1, 10.80, 10}};
  Graba(b(), v);
  CopiaDocumento c(p());
  // The zeros in front of the number are accepted; the document keeps "43" as its number and the
  // full key as its code.
  ASSERT_TRUE(CargaDocumentoSinZeta(p(), "T", "A", "0043", c));
  EXPECT_EQ(c.doc.CodigoDocumento, "TA0000000000043");
  EXPECT_EQ(c.doc.CodigoDocumentoOriginal, "TA0000000000043");
  EXPECT_EQ(c.doc.NumeroDocumento, "43");
  EXPECT_EQ(c.doc.FechaDocumento, "15/12/26");
  EXPECT_EQ(c.doc.NombreOperadorDocumento, "Lucía Gómez");
  EXPECT_EQ(c.mesa.MesaActual(), "5");
  EXPECT_EQ(c.mesa.LugarServicioMesa(), "S");
  EXPECT_EQ(c.mesa.ClienteMesa(), "8");
  EXPECT_EQ(c.mesa.PorcentajeDescuento(), 10);
  EXPECT_DOUBLE_EQ(c.mesa.ImporteDescuentoMesa(), 1.50);
  EXPECT_DOUBLE_EQ(c.mesa.TotalMesa(), 13.50);
  EXPECT_TRUE(c.doc.PagoMixto);
  EXPECT_EQ(c.doc.FormaPagoVenta1, "CON");
  EXPECT_EQ(c.doc.FormaPagoVenta2, "TAR");
  EXPECT_EQ(c.doc.ImportePago2, "3,50");
  // Joins name and amount of both payments, with a space after the last one too.
  EXPECT_EQ(c.doc.FormaPagoDocumento, "CONTADO 10,00€ TARJETA 3,50€ ");
  // The amounts before the document's discount.
  ASSERT_EQ(c.doc.LineasImpresion.size(), 3U);
  // The recorded line amounts are net of the 10 %, so the load undoes it: 2,70 / 0,90 = 3 and
  // 10,80 / 0,90 = 12. The unit price is the restored amount over the quantity, 3 / 2 = 1,5.
  EXPECT_DOUBLE_EQ(c.doc.LineasImpresion[1].Precio, 3);
  EXPECT_DOUBLE_EQ(c.doc.LineasImpresion[1].Punitario, 1.5);
  EXPECT_DOUBLE_EQ(c.doc.LineasImpresion[2].Precio, 12);
  CalculaIvaRepeticion(p(), c, true);
  EXPECT_DOUBLE_EQ(c.totales.Total, 13.50);
  // Index 2 is the row of the 10 % rate. Both lines belong to it, so it carries the whole
  // discounted total.
  EXPECT_DOUBLE_EQ(c.tipos_iva[2].Total, 13.50);
  EXPECT_FALSE(Contiene("distinto del importe"));
  MesaIntacta();
}

// A loaded document prints from values of its own: while it prints, the
// table on the screen, the print data, the VAT types in memory, the table
// totals and the print groups are the live ones, and what a printer writes
// into the document it prints is gone with the print.
TEST_F(RepiteDocumentoTest, ALoadedDocumentPrintsFromItsOwnValuesAndLeavesTheProgramsAlone) {
  p().Parte<TotalesMesaMemoria>().TotalesMesa.Total = 17;
  // A reference to the live groups, so the checks after the print look at the program's own vector
  // and not at an earlier copy.
  std::vector<LineaPedido>& grupos = p().Parte<GruposImpresionMemoria>().GruposImpresion;
  grupos.resize(2);
  grupos[1].Descripcion = "Grupo de la mesa 9";
  VentaGrabada v;
  v.cliente = "8";
  Graba(b(), v);
  CopiaDocumento c(p());
  ASSERT_TRUE(CargaDocumentoSinZeta(p(), "T", "A", "42", c));
  CalculaIvaRepeticion(p(), c, true);
  // Fatal, since the next line reads index 2.
  ASSERT_GT(c.tipos_iva.size(), 2U);
  EXPECT_DOUBLE_EQ(c.tipos_iva[2].Total, 15);
  // Given three rows against the two of the program, so that a mix-up between both vectors shows
  // in the size alone.
  c.grupos.resize(3);
  c.grupos[2].Descripcion = "Grupo del documento";
  // The expectations inside the callback would pass unseen if it were never called; the count
  // makes sure they ran, and just once.
  int llamadas = 0;
  EXPECT_TRUE(ImprimeDocumentoCargado(p(), c, [&](DocumentoCliente& d) {
    ++llamadas;
    MesaIntacta();
    EXPECT_EQ(p().Parte<TotalesMesaMemoria>().TotalesMesa.Total, 17);
    EXPECT_EQ(p().Parte<GruposImpresionMemoria>().GruposImpresion.size(), 2U);
    EXPECT_NE(&d.doc, &p().Parte<DocumentoImpresion>());
    EXPECT_EQ(d.doc.NumeroDocumento, "42");
    EXPECT_EQ(d.mesa.MesaActual(), "5");
    EXPECT_EQ(d.mesa.ClienteMesa(), "8");
    EXPECT_DOUBLE_EQ(d.tipos_iva[2].Total, 15);
    EXPECT_EQ(d.grupos.size(), 3U);
    // A lambda that returns a value cannot use ASSERT, so the size is tested again before reading
    // index 2.
    if (d.grupos.size() == 3) {
      EXPECT_EQ(d.grupos[2].Descripcion, "Grupo del documento");
    }
    // Writes into the document and the table received, as a printer may. The checks after the call
    // expect "0" and 0 % in c, so the callback works on copies of what was loaded.
    d.doc.DocumentoAnulado = "99";
    d.mesa.DescuentoDelCliente(50);
    return true;
  }));
  EXPECT_EQ(llamadas, 1);
  EXPECT_EQ(c.doc.DocumentoAnulado, "0");
  EXPECT_EQ(c.mesa.PorcentajeDescuento(), 0);
  MesaIntacta();
  EXPECT_EQ(p().Parte<TotalesMesaMemoria>().TotalesMesa.Total, 17);
  ASSERT_EQ(grupos.size(), 2U);
  EXPECT_EQ(grupos[1].Descripcion, "Grupo de la mesa 9");
}

// Undoing a discount divides by 1 minus its rate, which at 100 % is 0. The list amount has to come
// from the recorded unit price: 2 x 1,5 = 3, while the total and the base stay at 0.
TEST_F(RepiteDocumentoTest, AFullDiscountTakesTheRecordedUnitPriceWithoutDividingByZero) {
  VentaGrabada v;
  v.descuento = 100;
  v.importe = 0;
  v.importe_descuento = 19;
  v.base = 0;
  // The recorded amounts are 0; the unit prices are the list prices.
  v.lineas = {{"Cañ", "Caña", 2, 0, 10}};
  Graba(b(), v);
  // Sets the unit price apart from the line amount, which is 0 and could not give it.
  b().Ejecuta("UPDATE LineasVentasSinZeta SET PUnitario = 1.5");
  CopiaDocumento c(p());
  ASSERT_TRUE(CargaDocumentoSinZeta(p(), "T", "A", "42", c));
  EXPECT_DOUBLE_EQ(c.doc.LineasImpresion[1].Precio, 3);
  CalculaIvaRepeticion(p(), c, true);
  EXPECT_DOUBLE_EQ(c.totales.Total, 0);
  EXPECT_DOUBLE_EQ(c.tipos_iva[2].Base, 0);
}

// With a text in cod_impresion the recorded lines are left aside: one row is built from that text,
// the header's amount and num_impresion as quantity, 19 / 4 = 4,75 each.
TEST_F(RepiteDocumentoTest, ASummaryDocumentPrintsAsOneLine) {
  VentaGrabada v;
  v.cod_impresion = "Comida de empresa";
  v.num_impresion = 4;
  v.base = 19;
  Graba(b(), v);
  // The row has no article to take a rate from; the 10 expected at the end is the sale rate set
  // here.
  p().Parte<SesionVenta>().IvaDeVenta(10);
  CopiaDocumento c(p());
  ASSERT_TRUE(CargaDocumentoSinZeta(p(), "T", "A", "42", c));
  ASSERT_EQ(c.doc.LineasImpresion.size(), 2U);
  const LineaPedido& l = c.doc.LineasImpresion[1];
  EXPECT_EQ(l.Descripcion, "Comida de empresa");
  EXPECT_EQ(l.Cantidad, 4);
  EXPECT_DOUBLE_EQ(l.Precio, 19);
  EXPECT_DOUBLE_EQ(l.Punitario, 4.75);
  EXPECT_EQ(l.IvaArticulo, 10);
}

// The breakdown by rate of the stored amounts.
struct CasoIva {
  const char* nombre;
  std::vector<std::pair<double, double>> lineas;  // amount, rate
  // Percentage taken off the sum of the lines, which are given before the discount.
  double descuento;
  // Whether the amounts already contain the VAT, passed as it is to CalculaIvaRepeticion().
  bool incluido;
  // Index of the rate in the VAT table: 2 is 10 % and 3 is 21 %.
  size_t fila;
  double total, base, cuota;
};

TEST_F(RepiteDocumentoTest, TheBreakdownRoundsEachRatesSumOnce) {
  // The first two cases tell one rounding from several. Included: 10,00 / 1,10 = 9,09, while
  // rounding each line gives 5,05 + 4,05 = 9,10. Added: 10 % of 10,00 is 1,00, while line by line
  // it is 0,56 + 0,45 = 1,01. The third is 20 less 10 %, 18 / 1,21 = 14,88.
  const CasoIva casos[] = {
      {"included", {{5.55, 10}, {4.45, 10}}, 0, true, 2, 10.00, 9.09, 0.91},
      {"added", {{5.55, 10}, {4.45, 10}}, 0, false, 2, 11.00, 10.00, 1.00},
      {"discount", {{20, 21}}, 10, true, 3, 18.00, 14.88, 3.12},
      {"credit", {{-20, 21}}, 0, true, 3, -20.00, -16.53, -3.47},
  };
  for (const CasoIva& k : casos) {
    CopiaDocumento c(p());
    c.doc.DescuentoDocumento = k.descuento;
    // The recorded amount is set to the expected total, so a breakdown that misses it would log a
    // difference and fail the check at the end.
    c.doc.ImporteDocumento = k.total;
    c.doc.LineasImpresion.resize(1);
    for (const auto& [importe, tipo] : k.lineas) {
      LineaPedido l;
      l.Precio = importe;
      l.IvaArticulo = tipo;
      c.doc.LineasImpresion.push_back(l);
    }
    CalculaIvaRepeticion(p(), c, k.incluido);
    // at() throws if the row is missing, where an index would read outside the vector.
    const TotalesIva& t = c.tipos_iva.at(k.fila);
    EXPECT_NEAR(t.Total, k.total, 1e-9) << k.nombre;
    EXPECT_NEAR(t.Base, k.base, 1e-9) << k.nombre;
    EXPECT_NEAR(t.Cuota, k.cuota, 1e-9) << k.nombre;
    EXPECT_NEAR(c.totales.Total, k.total, 1e-9) << k.nombre;
  }
  EXPECT_FALSE(Contiene("distinto del importe"));
  MesaIntacta();
}

// A sale recorded as the till records it, 15 % off and a line at a rate
// memory has no row for: the copy carries the original's VAT rows to the
// cent.
TEST_F(RepiteDocumentoTest, TheCopysBreakdownIsTheOriginalsToTheCent) {
  // The lines as the till has them before the discount. 8,55 + 3,05 + 12,15 + 0,35 is 24,10, and
  // 15 % off leaves 20,485, half a cent that must be rounded the same way in the original and in
  // the copy.
  struct Original {
    const char* codigo;
    double precio, iva;
  };
  const Original originales[] = {
      {"Ens", 8.55, 10}, {"Cal", 3.05, 5}, {"Vin", 12.15, 21}, {"Pan", 0.35, 10}};
  const double descuento = 15;
  std::vector<LineaPedido> lineas(1);
  // Holds no placeholder row, unlike lineas, so its positions match those of originales when the
  // sale is put together below.
  std::vector<Centimos> importes;
  for (const Original& o : originales) {
    LineaPedido l;
    l.Precio = o.precio;
    l.IvaArticulo = o.iva;
    lineas.push_back(l);
    importes.push_back(ACentimos(o.precio));
  }
  // A working copy, because the breakdown adds a row for the 5 % rate and the program's table must
  // not get it.
  std::vector<TotalesIva> original = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  TotalesIva totales;
  CalculaDesgloseIva(original, totales, lineas, descuento, false, true);
  totales = SumaTotalesIva(original, false);
  // The discounted amounts the sale is recorded with, in whole cents. The reprint has nothing else
  // to start from, so this is where a cent could be lost.
  const std::vector<Centimos> registradas = LineasConDescuento(importes, descuento);
  VentaGrabada v;
  v.descuento = descuento;
  v.importe = totales.Total;
  v.base = totales.Base;
  v.lineas.clear();
  for (size_t i = 0; i < registradas.size(); ++i) {
    v.lineas.push_back(
        {originales[i].codigo, originales[i].codigo, 1, AEuros(registradas[i]), originales[i].iva});
  }
  Graba(b(), v);

  CopiaDocumento c(p());
  ASSERT_TRUE(CargaDocumentoSinZeta(p(), "T", "A", "42", c));
  CalculaIvaRepeticion(p(), c, true);
  // Both tables must have the same rows in the same order; the 5 % row, absent from memory, comes
  // last in both.
  ASSERT_EQ(c.tipos_iva.size(), original.size());
  for (size_t i = 1; i < original.size(); ++i) {
    SCOPED_TRACE(original[i].CodigoIva);
    EXPECT_EQ(c.tipos_iva[i].CodigoIva, original[i].CodigoIva);
    // Compared exactly and not within a tolerance: a copy that differs in the smallest amount is a
    // failure.
    EXPECT_EQ(c.tipos_iva[i].Base, original[i].Base);
    EXPECT_EQ(c.tipos_iva[i].Cuota, original[i].Cuota);
    EXPECT_EQ(c.tipos_iva[i].Total, original[i].Total);
  }
  EXPECT_EQ(c.tipos_iva.back().CodigoIva, 5);
  EXPECT_EQ(c.totales.Base, totales.Base);
  EXPECT_EQ(c.totales.Cuota, totales.Cuota);
  EXPECT_EQ(c.totales.Total, totales.Total);
  EXPECT_FALSE(Contiene("distinto del importe"));
}

// The reprint of what was recorded, read back from the record: a voucher
// line alone at its rate, a cancelling document, and shares of a table
// split without VAT whose recorded VAT is a cent above or below the rule
// on their own lines, over one rate and two. The rows, their sums and the
// total equal the header to the cent; each rate's VAT is the one given.
TEST_F(RepiteDocumentoTest, TheCopysRowsAndTotalAreTheRecordedHeaders) {
  struct Caso {
    const char* nombre;
    // A recorded VAT of 0 means the line amounts include it; otherwise the lines are net and the
    // header adds iva to base to reach importe.
    double importe, iva, base;
    std::vector<VentaGrabada::Linea> lineas;
    // The VAT expected on each rate's row, 0 for a rate the sale does not use.
    double cuota4, cuota10, cuota21;
  };
  // In the last two, 10 % of 3 is 0,30 and 21 % of 4 is 0,84, together 1,14. The header says 1,15
  // or 1,13, and the cent goes to the 21 % row: 0,85 or 0,83. With a single rate, 10 % of 6,33 is
  // 0,63 and the row must say 0,64 or 0,62.
  const Caso casos[] = {
      {"a voucher line alone at its rate",
       19.64,
       0,
       19.64,
       {{"Cañ", "Caña", 2, 20.81, 10}, {"Val", "Vale", 1, -1.17, 4}},
       -0.04,
       1.89,
       0},
      {"a cancelling document without VAT",
       -11.01,
       -1.01,
       -10,
       {{"Cañ", "Caña", -2, -5.55, 10}, {"Men", "Menú día", -1, -4.45, 10}},
       0,
       -1.01,
       0},
      {"a part a cent above, one rate",
       6.97,
       0.64,
       6.33,
       {{"Cañ", "Caña", 1, 6.33, 10}},
       0,
       0.64,
       0},
      {"a part a cent below, one rate",
       6.95,
       0.62,
       6.33,
       {{"Cañ", "Caña", 1, 6.33, 10}},
       0,
       0.62,
       0},
      {"a part a cent above, two rates",
       8.15,
       1.15,
       7,
       {{"Cañ", "Caña", 1, 3, 10}, {"Vin", "Vino", 1, 4, 21}},
       0,
       0.30,
       0.85},
      {"a part a cent below, two rates",
       8.13,
       1.13,
       7,
       {{"Cañ", "Caña", 1, 3, 10}, {"Vin", "Vino", 1, 4, 21}},
       0,
       0.30,
       0.83},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    // The cases share number 42, so the previous sale and its lines have to go before the next is
    // recorded.
    b().Ejecuta("DELETE FROM VentasSinZeta");
    b().Ejecuta("DELETE FROM LineasVentasSinZeta");
    VentaGrabada v;
    v.importe = k.importe;
    v.iva = k.iva;
    v.base = k.base;
    v.lineas = k.lineas;
    Graba(b(), v);
    CopiaDocumento c(p());
    ASSERT_TRUE(CargaDocumentoSinZeta(p(), "T", "A", "42", c));
    CalculaIvaRepeticion(p(), c, c.doc.IvaDocumento == 0);
    // Added up in whole cents, so that the comparison with the header is exact and no error builds
    // up along the rows.
    Centimos base = 0, cuota = 0, total = 0;
    for (size_t i = 1; i < c.tipos_iva.size(); ++i) {
      const TotalesIva& t = c.tipos_iva[i];
      base += ACentimos(t.Base);
      cuota += ACentimos(t.Cuota);
      total += ACentimos(t.Total);
      EXPECT_EQ(ACentimos(t.Total), ACentimos(t.Base) + ACentimos(t.Cuota)) << t.CodigoIva;
      const double esperada =
          t.CodigoIva == 4 ? k.cuota4 : (t.CodigoIva == 10 ? k.cuota10 : k.cuota21);
      EXPECT_EQ(ACentimos(t.Cuota), ACentimos(esperada)) << t.CodigoIva;
    }
    EXPECT_EQ(total, ACentimos(k.importe));
    // With VAT included the header holds no VAT of its own, and its base equals the total, so
    // there is nothing to compare the sums with.
    if (k.iva != 0) {
      EXPECT_EQ(cuota, ACentimos(k.iva));
      EXPECT_EQ(base, ACentimos(k.base));
    }
    EXPECT_EQ(ACentimos(c.totales.Total), ACentimos(k.importe));
    EXPECT_EQ(ACentimos(c.totales.Cuota), cuota);
  }
  EXPECT_FALSE(Contiene("distinto del importe"));
}

// The document is built by hand, with no recorded sale behind it, to give it a rate and a total
// that do not fit. The reprint goes on in both situations and leaves a line in the log.
TEST_F(RepiteDocumentoTest, ARateMemoryLacksGetsItsOwnRowAndAMismatchIsLogged) {
  CopiaDocumento c(p());
  c.doc.CodigoDocumento = "TA0000000000042";
  c.doc.ImporteDocumento = 30;
  c.doc.LineasImpresion.resize(1);
  LineaPedido l;
  l.Precio = 11.5;
  l.IvaArticulo = 15;
  c.doc.LineasImpresion.push_back(l);
  CalculaIvaRepeticion(p(), c, true);
  // Four rows in memory, counting the placeholder, and the new one at index 4. The size is fatal
  // because that index is read next.
  ASSERT_EQ(c.tipos_iva.size(), 5U);
  EXPECT_EQ(c.tipos_iva[4].CodigoIva, 15);
  // 11,50 with 15 % included: 11,50 / 1,15 = 10 of base.
  EXPECT_DOUBLE_EQ(c.tipos_iva[4].Total, 11.5);
  EXPECT_DOUBLE_EQ(c.tipos_iva[4].Base, 10);
  // The total is what was recorded, the difference logged.
  EXPECT_DOUBLE_EQ(c.totales.Total, 30);
  EXPECT_TRUE(Contiene("tipo de IVA sin registro 15,00"));
  EXPECT_TRUE(Contiene("TA0000000000042: desglose 11,50 distinto del importe 30,00"));
  // Memory's own rates are untouched.
  EXPECT_EQ(p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria.size(), 4U);
}

// A page copy that failed is no copy: a printer that refuses it, or a
// layout section that cannot be drawn (never loaded), sends no paper of
// it, and the repeat answers false and says so, so an owed print stays
// owed for the next pass.
TEST_F(RepiteDocumentoTest, APageCopyThatFailedIsReportedFailedAndSendsNothing) {
  // Shared with the printer list, so the test can make the printer refuse, forget its documents or
  // count them while the program prints through it.
  auto grabacion = std::make_shared<platform::PrinterRecording>();
  grabacion->AddPrinter("A4", platform::Paper{210, 297});
  t_.base().prueba().CambiaImpresoras(platform::NewRecordingPrinterList(grabacion));
  p().Parte<AjustesFijadosAlLeer>().ImpresoraSiguienteDocumento = "A4";
  Graba(b(), VentaGrabada{});
  struct Caso {
    bool rechaza;
    bool pie;
    bool impreso;
    const char* registro;
  };
  // The last case prints with the same set-up, which shows that the two failures come from the
  // refusal and from the missing foot and not from the rest of the preparation.
  for (const Caso& c : {Caso{true, true, false, "Repetir doc imprimir copia Printer error"},
                        Caso{false, false, false, "Repetir doc imprimir copia Subscript out"},
                        Caso{false, true, true, ""}}) {
    SCOPED_TRACE(c.registro);
    ConjuntoFormato& f = p().Parte<FormatosDocumento>().FormatoFactura;
    f.Dimensiones = DimensionesFormato{.CabeceraAlto = 5, .CuerpoAlto = 20, .PieAlto = 4};
    for (CamposFormato* campos : {&f.CamposCabecera, &f.CamposCuerpo, &f.CamposPie}) {
      *campos = CamposFormato{};
      // The section was reset just before, so skipping it leaves it never sized. Without the reset
      // it would keep the fields of the previous case and print.
      if (campos == &f.CamposPie && !c.pie) continue;
      campos->Dimensiona(1);
      campos->Elemento(1) = Campo("TEXTO", "CASA", 1, 1);
    }
    grabacion->SetRefusing("A4", c.rechaza);
    // Clears what earlier cases printed, so the count below is that of this case alone.
    grabacion->Forget();
    EXPECT_EQ(REpiteUltimoDoc(p(), "TA0000000000042"), c.impreso);
    EXPECT_EQ(grabacion->documents().size(), c.impreso ? 1U : 0U);
    if (!c.impreso) {
      EXPECT_TRUE(Contiene(c.registro)) << ::testing::PrintToString(b().Log());
      EXPECT_TRUE(Contiene("Repetir doc TA0000000000042 sin imprimir"));
    }
  }
  MesaIntacta();
}

}  // namespace
