// The customer tickets on a port, read back byte for byte from the port.
#include "documentos/ticket_puerto.h"

#include <gtest/gtest.h>

#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_globales_anadidos.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "documentos/documento_cliente.h"
#include "documentos/ticket_prueba.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/clock.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/qr_ticket_certificado.h"

namespace {

// The drawer's pulse at the head of a collected ticket on the ticket
// printer's port.
const std::string kPulso = Bs({27, 112, 0, 25, 250});

// The rows shared by the wide tickets of the fixture.
std::string DocumentoYMesa(const std::string& fecha = " 15/12/26") {
  // The labels are padded to 27 columns so that the date and the diners start in the same one. The
  // number loses its leading zeros: 0000000000042 prints as 42.
  return R(RellenaDerecha(" Ticket:42", 27) + fecha) +
         R(RellenaDerecha(" Mesa 5 en Salon", 27) + " Comensales:4") +
         R(" Atendido por " + Cv("Lucía Gómez"));
}
std::string FilasAnchas() {
  // A wide row has 42 columns: 3 for the quantity, a space, 31 for the description and 7 for the
  // amount. Cv goes inside the padding because the UTF-8 text has more bytes than columns, and
  // padding it first would leave the row short.
  return R("  2 " + RellenaDerecha(Cv("Caña"), 31) + "   3,00") +
         R("  1 " + RellenaDerecha(Cv("Menú día"), 31) + "  12,00") +
         R("0,5 " + RellenaDerecha("Vino", 31) + "   4,00") + R(std::string(42, '_'));
}
// The label width plus 11 for the amount gives the row: 31 makes the 42 columns of the wide
// ticket, and the narrow one passes 29 to make 40. Rate 4 is in the fixture with zero amounts and
// has no rows here.
std::string IvaAncho(int16_t ancho = 31) {
  return R(RellenaIzquierda("Base     ", ancho) + RellenaIzquierda("13,64", 11)) +
         R(RellenaIzquierda("IVA 10 %  ", ancho) + RellenaIzquierda("1,36", 11)) +
         R(RellenaIzquierda("Base     ", ancho) + RellenaIzquierda("3,31", 11)) +
         R(RellenaIzquierda("IVA 21 %  ", ancho) + RellenaIzquierda("0,69", 11));
}
// The label changes with the ticket: when there is a discount or supplement row, it carries one
// more trailing space. Mode 24 covers the amount and the euro sign and is closed before the row
// ends; an empty row follows.
std::string TotalAncho(const std::string& etiqueta = "Total    ") {
  return R(RellenaIzquierda(etiqueta, 29) + E(24) + RellenaIzquierda("19,00", 11) + kEuroTicket +
           E(0)) +
         R("");
}

// Does the same as Iva in ticket_prueba.cc, which is local to that file and can't be called from
// here.
TotalesIva IvaFila(double tipo, double base, double cuota) {
  TotalesIva t;
  t.CodigoIva = tipo;
  t.Base = base;
  t.Cuota = cuota;
  t.Total = base + cuota;
  return t;
}

// Each test gets a new fixture, so settings, rows and document fields changed in one test don't
// reach the next. Tests change the program's parts first, then print with Ancho or Estrecho, then
// read the port through t_.Bytes().
class TicketPuertoTest : public ::testing::Test {
 protected:
  Programa& p() { return t_.p(); }
  // The current document printed as the sales screen prints it, what the
  // print left applied to the program's parts.
  bool Ancho(bool pre = false) {
    return ImprimeDocumentoEnCurso(p(), [&](DocumentoCliente& d) {
      return ImprimeTicketPuerto(d, FormaTicketPuerto::kAncho, true, pre);
    });
  }
  // As Ancho, in the narrow form. Both fix the third argument of ImprimeTicketPuerto at true, so a
  // test that needs false has to call it directly.
  bool Estrecho(bool pre = false) {
    return ImprimeDocumentoEnCurso(p(), [&](DocumentoCliente& d) {
      return ImprimeTicketPuerto(d, FormaTicketPuerto::kEstrecho, true, pre);
    });
  }
  // A reference to the program's own document: what a test sets here is what gets printed, and
  // what printing changes in it can be read back.
  DocumentoImpresion& doc() { return p().Parte<DocumentoImpresion>(); }
  SesionVenta& mesa() { return p().Parte<SesionVenta>(); }

  TicketPrueba t_;
};

TEST_F(TicketPuertoTest, WideTicketGoldenBytes) {
  ASSERT_TRUE(Ancho());
  // Compared whole, so that one extra or missing byte anywhere fails. Most other tests only search
  // for the rows they are about and leave the full layout to the golden tests.
  const std::string esperado = kPulso + E(0) + CabeceraAncha() + DocumentoYMesa() +
                               R(E(140) + "Cant   Articulo                       PVP " + E(0)) +
                               FilasAnchas() + IvaAncho() + R(RellenaIzquierda("__________", 42)) +
                               TotalAncho() + FinTicket();
  EXPECT_EQ(t_.Bytes(), esperado);
  EXPECT_TRUE(t_.base().Mensajes().empty());
}

// A rate whose amounts add up below zero (a voucher line alone at its
// rate) prints its rows, so the rows printed add up to the total.
TEST_F(TicketPuertoTest, ARowBelowZeroPrintsItsBaseAndVat) {
  // Three cases in one table: rate 4 is negative, rate 10 is positive and rate 21 is zero.
  p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria = {TotalesIva(), IvaFila(4, -1.13, -0.04),
                                                    IvaFila(10, 18.92, 1.89), IvaFila(21, 0, 0)};
  ASSERT_TRUE(Ancho());
  const std::string bytes = t_.Bytes();
  // The search runs on to the underscore row, which proves that the zero rate 21 adds nothing
  // after the rate 10 rows.
  EXPECT_NE(bytes.find(R(RellenaIzquierda("Base     ", 31) + RellenaIzquierda("-1,13", 11)) +
                       R(RellenaIzquierda("IVA 4 %  ", 31) + RellenaIzquierda("-0,04", 11)) +
                       R(RellenaIzquierda("Base     ", 31) + RellenaIzquierda("18,92", 11)) +
                       R(RellenaIzquierda("IVA 10 %  ", 31) + RellenaIzquierda("1,89", 11)) +
                       R(RellenaIzquierda("__________", 42))),
            std::string::npos);
}

TEST_F(TicketPuertoTest, WideTicketWithUnitPriceGoldenBytes) {
  p().Parte<AjustesVenta>().ImprimePUnitario = true;
  ASSERT_TRUE(Ancho());
  // With the unit price a row grows to 3 + 1 + 31 + 1 + 6 + 1 + 13 = 56 columns, so it is printed
  // in mode 1. Here the return to mode 0 comes after the row's CR LF, not before it as in the
  // header rows.
  const auto fila = [](const std::string& q, const std::string& d, const std::string& pu,
                       const std::string& importe) {
    return E(1) +
           R(q + " " + RellenaDerecha(d, 31) + " " + RellenaIzquierda(pu, 6) + " " +
             RellenaIzquierda(importe, 13)) +
           E(0);
  };
  // Mode 141 replaces the 140 of the plain wide heading, and its closing E(0) also falls after the
  // line end. The rule and the VAT rows keep their 42 columns.
  const std::string esperado =
      kPulso + E(0) + CabeceraAncha() + DocumentoYMesa() + E(141) +
      R("Cant   Articulo                      Punit          PVP") + E(0) +
      fila("  2", Cv("Caña"), "1,50", "3,00") + fila("  1", Cv("Menú día"), "12,00", "12,00") +
      fila("0,5", "Vino", "8,00", "4,00") + R(std::string(42, '_')) + IvaAncho() +
      R(RellenaIzquierda("__________", 42)) + TotalAncho() + FinTicket();
  EXPECT_EQ(t_.Bytes(), esperado);
}

TEST_F(TicketPuertoTest, NarrowTicketGoldenBytesPausingOnTheClock) {
  // Read before printing, because the pauses are measured as a difference on the program's clock.
  const int64_t antes = p().Reloj().MonotonicMs();
  ASSERT_TRUE(Estrecho());
  // The narrow rows have 40 columns: the description loses two, 4 + 29 + 7. The base mode is 1, so
  // each styled part returns to 1 and not to 0, and it is sent once more between the number row
  // and the table row.
  const std::string esperado =
      kPulso + E(1) + CabeceraEstrecha() + R(RellenaDerecha("Ticket: 42", 20) + " 15/12/26") +
      E(1) + R(RellenaDerecha("Mesa 5 en Salon", 20) + " Comensales:4") +
      R("Atendido por " + Cv("Lucía Gómez")) +
      R(E(129) + "Cant   Articulo                     PVP" + E(1)) +
      R("  2 " + RellenaDerecha(Cv("Caña"), 29) + "   3,00") +
      R("  1 " + RellenaDerecha(Cv("Menú día"), 29) + "  12,00") +
      R("0,5 " + RellenaDerecha("Vino", 29) + "   4,00") + R(std::string(40, '_')) + IvaAncho(29) +
      R(RellenaIzquierda("__________", 40)) +
      R(RellenaIzquierda("Total    ", 27) + E(17) + RellenaIzquierda("19,00", 11) + kEuroTicket +
        E(1)) +
      R("") + FinTicket();
  EXPECT_EQ(t_.Bytes(), esperado);
  // Three lines: no pause in the body, one before the footers.
  EXPECT_EQ(p().Reloj().MonotonicMs() - antes, 2500);
}

TEST_F(TicketPuertoTest, DiscountAndSupplementLines) {
  // The stored amount is printed with its sign turned: a discount of 1.9, 10 % of 19, prints
  // -1,90. A negative percentage is a supplement, which changes the label to Spl and prints 1,90.
  // With iva false the row is neither padded nor aligned.
  const struct {
    double pct;
    double importe;
    bool iva;
    std::string linea;
  } casos[] = {
      {10, 1.9, true, RellenaIzquierda("Dto 10% ", 31) + RellenaIzquierda("-1,90", 11)},
      {-10, -1.9, true, RellenaIzquierda("Spl -10% ", 31) + RellenaIzquierda("1,90", 11)},
      {10, 1.9, false, "Dto 10% -1,90"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea);
    // The percentage and the amount are set separately, and before DocumentoClienteDe, since the
    // document is made from the program's current state. The total stays at 19,00 because
    // TotalCalculado isn't called again.
    mesa().CargaDescuento(c.pct);
    mesa().DescuentoCalculado(c.importe);
    DocumentoCliente d = DocumentoClienteDe(p());
    ASSERT_TRUE(ImprimeTicketPuerto(d, FormaTicketPuerto::kAncho, c.iva, false));
    const std::string bytes = t_.Bytes();
    EXPECT_NE(
        bytes.find(R(RellenaIzquierda("__________", 42)) + R(c.linea) + TotalAncho("Total     ")),
        std::string::npos);
  }
}

TEST_F(TicketPuertoTest, SplitPaymentPrintsBothFormsWithTheirAmounts) {
  doc().PagoMixto = true;
  // The amounts are texts with a decimal comma and are printed with two decimals: 12,5 becomes
  // 12,50. Together they make the total of 19.
  doc().ImportePago1 = "12,5";
  doc().ImportePago2 = "6,5";
  doc().NombrePago1 = "Efectivo";
  doc().NombrePago2 = "Tarjeta";
  p().Parte<AjustesImpresion>().ImprimirFCobro = true;
  ASSERT_TRUE(Ancho());
  // Both payment rows go between the sold lines and the VAT rows. Searching for the three blocks
  // joined together checks the position as well as the text.
  EXPECT_NE(t_.Bytes().find(
                FilasAnchas() + R(RellenaDerecha("Efectivo", 16) + RellenaIzquierda("12,50", 11)) +
                R(RellenaDerecha("Tarjeta", 16) + RellenaIzquierda("6,50", 11)) + IvaAncho()),
            std::string::npos);
}

TEST_F(TicketPuertoTest, CustomerBlockWholeAndWithNullFields) {
  // Needed for the points and balance rows of customer 7; without the points card setting this
  // test would not cover them.
  p().Parte<AjustesVenta>().TarjetaPuntos = true;
  const std::string regla = R(std::string(42, '_'));
  // Customer 8 does have a balance of 30 in the database, so the missing balance row comes from
  // the Null points and not from a zero balance.
  const struct {
    const char* cliente;
    std::string bloque;
  } casos[] = {
      {"7", regla + R(E(8) + Cv("Peña Ñu") + E(0)) + R(E(8) + "B123" + E(0)) + R("C/ Mayor 1") +
                R("Le\xA2n  24001") + R("Castilla") + R("Puntos Acumulados 120") +
                R("** Saldo tarjeta prepago  12,50 ***") + regla},
      // A Null Dni leaves the styled row empty; no town; Null points: no
      // points and no balance.
      {"8", regla + R(E(8) + "Ana" + E(0)) + R(E(8) + E(0)) + R("Plaza 2") + R("24002") + regla},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cliente);
    t_.ConCliente(c.cliente);
    ASSERT_TRUE(Ancho());
    // The block must stand directly between the header and the number row, framed by its own two
    // rules.
    EXPECT_NE(t_.Bytes().find(CabeceraAncha() + c.bloque + DocumentoYMesa()), std::string::npos);
  }
}

TEST_F(TicketPuertoTest, MissingCustomerRowPrintsTheRestAndIsLogged) {
  t_.ConCliente("99");
  ASSERT_TRUE(Ancho());
  // With no row for code 99 the whole block goes, its two rules included, and the print still
  // succeeds.
  EXPECT_NE(t_.Bytes().find(CabeceraAncha() + DocumentoYMesa()), std::string::npos);
  // The log is compared as a whole list, so the missing customer has to be logged exactly once and
  // nothing else with it.
  EXPECT_EQ(t_.base().Log(), std::vector<std::string>{"imprimirticket: sin cliente 99"});
}

TEST_F(TicketPuertoTest, DeliveryNoteWithSignatureAndCreditRow) {
  // Type A is what brings the signature block; the payment text alone brings the credit row.
  doc().TipoDocumento = "A";
  doc().FormaPagoDocumento = "Forma de cobro CREDITO";
  ASSERT_TRUE(Ancho());
  // The signature row is followed by four empty rows to sign in and a closing rule, all of it
  // before the final blank rows and the cut.
  const std::string firma =
      R("FIRMA " + std::string(35, '_')) + R("") + R("") + R("") + R("") + R(std::string(42, '_'));
  EXPECT_NE(t_.Bytes().find(TotalAncho() + R("Forma de cobro CREDITO") + firma + FinTicket()),
            std::string::npos);
  // The narrow ticket leaves the credit row out of a delivery note.
  ASSERT_TRUE(Estrecho());
  const std::string estrecha =
      R("FIRMA " + std::string(33, '_')) + R("") + R("") + R("") + R("") + R(std::string(40, '_'));
  const std::string bytes = t_.Bytes();
  EXPECT_EQ(bytes.find("CREDITO"), std::string::npos);
  EXPECT_NE(bytes.find(estrecha + FinTicket()), std::string::npos);
}

TEST_F(TicketPuertoTest, EmergencyNoticeWinsOverThePreBillTexts) {
  // All the conditions for the pre-bill texts are met as well, so the test shows which of the two
  // is chosen.
  p().Parte<EstadoEmergencia>().ModoEmergencia = true;
  p().Parte<EstadoFacturacionCertificada>().NumerarAlCobrar = true;
  TextosTicket& textos = p().Parte<TextosTicket>();
  textos.HayLineasPreticket = true;
  // The second entry stays blank and must not add a row, as the last search of this test shows.
  textos.LineasPreticket.resize(2);
  textos.LineasPreticket[0].Texto = "Pendiente de cobro";
  ASSERT_TRUE(Ancho(true));
  // Mode 8 opens in the first row of the notice and closes only in the fourth, so the rows between
  // carry no mode bytes.
  const std::string aviso = R("") + R(E(8) + "Por problemas informaticos este documento ") +
                            R("        carece de valor como factura") +
                            R("Solicite una copia de factura oficial en") +
                            R("             caja central" + E(0)) + R("");
  std::string bytes = t_.Bytes();
  EXPECT_NE(bytes.find(TotalAncho() + aviso + FinTicket()), std::string::npos);
  EXPECT_EQ(bytes.find("Pendiente"), std::string::npos);

  // Without it, a pre-bill numbered at collection and without customer
  // prints the pre-bill texts, and no document line.
  p().Parte<EstadoEmergencia>().ModoEmergencia = false;
  // textos refers to the program's own part, so this change reaches the second print without
  // loading anything again.
  textos.LineasPreticket[0].Negrita = true;
  ASSERT_TRUE(Ancho(true));
  bytes = t_.Bytes();
  EXPECT_NE(bytes.find(TotalAncho() + R(E(8) + "Pendiente de cobro" + E(0)) + FinTicket()),
            std::string::npos);
  // Numbered at collection, the pre-bill has no number to show yet, so the whole number row is
  // left out.
  EXPECT_EQ(bytes.find("Ticket:"), std::string::npos);
}

TEST_F(TicketPuertoTest, GuestCodeIsTakenOnceFromThePool) {
  // A non-empty address is what turns guest codes on. It has to be set before CreaTablaPinCode,
  // and the table must exist before the inserts.
  p().Parte<AjustesSistema>().PincodeDireccion = " http://pin ";
  // The pool is made by the global parameters' step while guest codes are on.
  CreaTablaPinCode(p());
  t_.base().Ejecuta("INSERT INTO pincode (Codigo) VALUES ('abcdeñ12')");
  t_.base().Ejecuta("INSERT INTO pincode (Codigo) VALUES ('zzzzz99')");
  ASSERT_TRUE(Ancho());
  // The code is split after its fifth character: abcdeñ12 gives the user abcde and the password
  // ñ12. The title row carries a CR LF of its own besides the one from R, which leaves an empty
  // row below it.
  const std::string wifi = R("") + R(E(8) + " Claves de acceso a la WIFI " + E(0) + "\r\n") +
                           R(" " + Cv("Usuario:abcde Contraseña:ñ12"));
  EXPECT_NE(t_.Bytes().find(TotalAncho() + wifi + FinTicket()), std::string::npos);
  // The printed code is deleted from the pool, so the next ticket can't hand it out again; the
  // second one stays.
  EXPECT_EQ(t_.base().Consulta("SELECT Codigo FROM pincode"), Filas{{"zzzzz99"}});
  // The narrow ticket takes none.
  ASSERT_TRUE(Estrecho());
  EXPECT_EQ(t_.base().Consulta("SELECT COUNT(*) FROM pincode"), Filas{{"1"}});
}

// Under certified invoicing the number row shows the series the document
// is declared under; one not signed yet says its paper is provisional.
TEST_F(TicketPuertoTest, UnderCertifiedInvoicingTheNumberShowsTheDeclaredSeries) {
  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  // The series is the letters before the zero-padded number: TA0000000000042 prints as TA/42, not
  // as the plain 42 of the other tests.
  doc().CodigoDocumento = "TA0000000000042";
  ASSERT_TRUE(Ancho());
  std::string bytes = t_.Bytes();
  EXPECT_NE(bytes.find(R(RellenaDerecha(" Ticket:TA/42", 27) + " 15/12/26")), std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find(R(kTextoProvisional)), std::string::npos) << bytes;
  ASSERT_TRUE(Estrecho());
  bytes = t_.Bytes();
  EXPECT_NE(bytes.find(R(RellenaDerecha("Ticket: TA/42", 20) + " 15/12/26")), std::string::npos)
      << bytes;
}

TEST_F(TicketPuertoTest, PortThatCannotOpenIsReportedAndLogged) {
  // The fixture sets up a file only for COM3, so COM9 can't be opened.
  p().Parte<AjustesImpresion>().PuertoTicket = "COM9";
  for (bool estrecho : {false, true}) {
    SCOPED_TRACE(estrecho);
    EXPECT_FALSE(estrecho ? Estrecho() : Ancho());
    const std::vector<std::string> mensajes = t_.base().Mensajes();
    ASSERT_FALSE(mensajes.empty());
    // In plain words on the list; the port's own error in the log.
    EXPECT_EQ(mensajes.back(), "Fallo al Imprimir ,\rla impresora o el dispositivo no respondió");
    const std::vector<std::string> log = t_.base().Log();
    ASSERT_FALSE(log.empty());
    // rfind with position 0 tests for a prefix: the log entry starts with the same words as the
    // message and then differs, since it goes on with the port's error.
    EXPECT_EQ(log.back().rfind("Fallo al Imprimir ,\r", 0), 0u);
    EXPECT_NE(log.back(), mensajes.back());
  }
}

TEST_F(TicketPuertoTest, FailureHalfWayKeepsWhatWasWrittenWithoutCut) {
  // Not a number, so the print fails when it reaches the diners, after the header and the number
  // row have gone out.
  doc().ComensalesDocumento = "cuatro";
  EXPECT_FALSE(Ancho());
  const std::string bytes = t_.Bytes();
  // Nothing of the table row is there, not even its left half, and there are no final rows and no
  // cut. Bytes already sent to a port can't be taken back, so a failed print leaves this partial
  // ticket.
  EXPECT_EQ(bytes,
            kPulso + E(0) + CabeceraAncha() + R(RellenaDerecha(" Ticket:42", 27) + " 15/12/26"));
  EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
}

TEST_F(TicketPuertoTest, DrawerRequestByPaymentForm) {
  p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  // forma is the payment form of the sale, and f1 and f2 its two parts. CON asks for the drawer,
  // on its own or as the second part of a split, but not while the automatic drawer is on.
  const struct {
    const char* forma;
    const char* f1;
    const char* f2;
    bool automatico;
    bool pre;
    bool pide;
  } casos[] = {
      {"CON", "", "", false, false, true},        {"CON", "", "", true, false, false},
      {"TAR", "", "", true, false, false},        {"COS", "", "", false, false, false},
      {"TAR", "", "", false, false, false},       {"CRE", "", "", false, false, false},
      {"XXX", "TAR", "CON", false, false, true},  {"XXX", "TAR", "CON", true, false, false},
      {"XXX", "TAR", "VIS", false, false, false}, {"TAR", "", "", false, true, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.forma) + c.f1 + c.f2);
    // All three forms are written in each pass, also when empty, so that a split case leaves
    // nothing behind for the next one.
    doc().FormaPagoVenta = c.forma;
    doc().FormaPagoVenta1 = c.f1;
    doc().FormaPagoVenta2 = c.f2;
    p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = c.automatico;
    // PideCajon only answers yes or no for a document; no ticket is printed in this test.
    DocumentoCliente d = DocumentoClienteDe(p());
    EXPECT_EQ(PideCajon(d, c.pre), c.pide);
  }
}

TEST(TieneSeparadorDecimalTest, CommaOrPoint) {
  EXPECT_TRUE(TieneSeparadorDecimal("1,5"));
  EXPECT_TRUE(TieneSeparadorDecimal("2.25"));
  EXPECT_FALSE(TieneSeparadorDecimal("12"));
  EXPECT_FALSE(TieneSeparadorDecimal(""));
}

}  // namespace

namespace {

TEST_F(TicketPuertoTest, PlaceLinesOrderNumberAndUnderlinedPreBillWithItsTime) {
  TextosTicket& textos = p().Parte<TextosTicket>();
  textos.HayLineasCabeceraLugar = true;
  // The table belongs to place S, so the Terraza line of place T must not appear, and the blank
  // last entry must not add a row.
  textos.LineasCabeceraLugar = {
      LineaTexto("S", "Salón", true, true), LineaTexto("T", "Terraza", false, false),
      LineaTexto("S", "Bienvenidos", false, false), LineaCabeceraTicket()};
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  p().Parte<AjustesDocumentos>().ImprimeHora = true;
  // The row is changed after the fixture loaded the tables with order 0, and this test doesn't
  // load them again, so the printed 17 has to come from the row at print time.
  t_.base().Ejecuta("UPDATE DefMesas SET NPedido = '17' WHERE nMesa = 5");
  // The number stands in a row of its own between two empty ones. On the narrow ticket it keeps
  // mode 32, unlike the place line in mode 29, and returns to 1.
  const std::string pedido = R("") + R(E(32) + "   N\xA7 pedido: 17" + E(0)) + R("");
  ASSERT_TRUE(Ancho(true));
  std::string bytes = t_.Bytes();
  // The label padded to 27, the date and the time: 42 columns.
  const std::string documento =
      R(E(128) + RellenaDerecha(" Ticket:42", 27) + E(0) + " 15/12/26 10:30");
  EXPECT_NE(bytes.find(CabeceraAncha() + R(E(32) + Cv("Salón") + E(0)) + R("Bienvenidos") + pedido +
                       documento),
            std::string::npos);
  // Not a pre-bill: no order number, no underline.
  ASSERT_TRUE(Ancho(false));
  bytes = t_.Bytes();
  EXPECT_EQ(bytes.find("pedido"), std::string::npos);
  EXPECT_NE(bytes.find(R("Bienvenidos") + R(RellenaDerecha(" Ticket:42", 27) + " 15/12/26 10:30")),
            std::string::npos);
  // The narrow ticket: its own modes, and the plain place line bare.
  ASSERT_TRUE(Estrecho(true));
  bytes = t_.Bytes();
  EXPECT_NE(bytes.find(CabeceraEstrecha() + R(E(29) + Cv("Salón") + E(1)) + R("Bienvenidos") +
                       R("") + R(E(32) + "   N\xA7 pedido: 17" + E(1)) + R("") +
                       R(E(129) + RellenaDerecha("Ticket: 42", 20) + E(1) + " 15/12/26 10:30")),
            std::string::npos);
}

TEST_F(TicketPuertoTest, FooterTextsByTheirSetsAndStyles) {
  TextosTicket& textos = p().Parte<TextosTicket>();
  // Entries 6 to 9 are the ticket's own footer, while the fixture's header uses 0 to 3 of the same
  // list. Entry 8 is hidden and must not be printed.
  textos.LineasCabeceraTicket[6] = LineaTexto("", "Gracias", true, false);
  textos.LineasCabeceraTicket[7] = LineaTexto("", "Vuelva", false, true);
  textos.LineasCabeceraTicket[8] = LineaTexto("", "Oculto", false, false);
  textos.LineasCabeceraTicket[8].Mostrar = false;
  textos.LineasCabeceraTicket[9] = LineaTexto("", "Plano", false, false);
  textos.HayLineasPieLugar = true;
  // A line can belong to several places, with their codes joined by #: T#S includes the table's
  // place S and is printed, while T alone is not.
  textos.LineasPieLugar = {LineaTexto("T#S", "Pie salon", true, false),
                           LineaTexto("T", "Pie terraza", false, false), LineaCabeceraTicket()};
  textos.HayLineasCliente = true;
  textos.LineasCliente = {LineaTexto("cliente", "Socio", true, false), LineaCabeceraTicket()};
  // The customer lines need a chosen customer to be printed.
  t_.ConCliente("7");
  ASSERT_TRUE(Ancho());
  // The order is the ticket's own texts, the place's, the customer's, then the cut. The modes
  // differ by set: large lines use 32, 33 and 1, and the first two put the mode bytes outside the
  // row, with E(0) after its CR LF.
  EXPECT_NE(t_.Bytes().find(TotalAncho() + E(32) + R("Gracias") + E(0) + R(E(8) + "Vuelva" + E(0)) +
                            R("Plano") + E(33) + R("Pie salon") + E(0) + R(E(1) + "Socio" + E(0)) +
                            FinTicket()),
            std::string::npos);
  ASSERT_TRUE(Estrecho());
  // Here the mode bytes are inside the row. The plain line opens mode 1 without closing it, and
  // the customer line uses 32 and returns to 0, not to the narrow base mode.
  const std::string estrecho = R(E(29) + "Gracias" + E(1)) + R(E(9) + "Vuelva" + E(1)) +
                               R(E(1) + "Plano") + R(E(29) + "Pie salon" + E(1)) +
                               R(E(32) + "Socio" + E(0)) + FinTicket();
  EXPECT_NE(t_.Bytes().find(estrecho), std::string::npos);
  // Own consumption: no footer texts at all.
  doc().FormaPagoDocumento = "Forma de cobro CONSUMO PROPIO";
  ASSERT_TRUE(Ancho());
  EXPECT_NE(t_.Bytes().find(TotalAncho() + FinTicket()), std::string::npos);
}

}  // namespace

namespace {

LineaPedido Vendida(double cantidad, double precio, const std::string& tipo = "N") {
  LineaPedido l;
  l.Codigo = "9";
  l.Descripcion = "Cena de empresa para grupo grande";
  l.Cantidad = cantidad;
  // precio goes in as the line amount as it is, not multiplied by the quantity, so a test can
  // choose the two freely. The description has 33 characters, more than either ticket can show, so
  // its cut is always visible.
  l.Precio = precio;
  l.Punitario = precio;
  l.TipoArticulo = tipo;
  return l;
}

TEST_F(TicketPuertoTest, RowLayoutsByQuantityAndAmount) {
  const std::string d = "Cena de empresa para grupo grande";
  // The description gives up the columns that a longer quantity or amount needs. In the wide
  // ticket 1.250,00 takes 10 columns instead of 7 and leaves 28 of the 31; 12,50 takes two more
  // than 0,5 and leaves 29. The narrow ticket does the same from 29, so 1.000,00 leaves 26.
  const struct {
    double cantidad;
    double precio;
    bool estrecho;
    std::string fila;
  } casos[] = {
      {1, 1250, false, "  1 " + d.substr(0, 28) + "  1.250,00"},
      {1.25, 60, false, "1,25 " + d.substr(0, 30) + "  60,00"},
      {12.5, 999.99, false, "12,50 " + d.substr(0, 29) + " 999,99"},
      {1000, 5, false, "1000 " + d.substr(0, 30) + "   5,00"},
      {1, -150, false, "  1 " + d.substr(0, 31) + " -150,00"},
      {0.5, 8, true, "0,5 " + d.substr(0, 29) + "   8,00"},
      {1, 1000, true, "  1 " + d.substr(0, 26) + "  1.000,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fila);
    doc().LineasImpresion = {LineaPedido(), Vendida(c.cantidad, c.precio)};
    ASSERT_TRUE(c.estrecho ? Estrecho() : Ancho());
    // The line ends on both sides make the search match a complete row and not part of a longer
    // one.
    EXPECT_NE(t_.Bytes().find("\r\n" + c.fila + "\r\n"), std::string::npos);
  }
}

// The description field of the fixture's long line on the wide ticket.
std::string d0() { return std::string("Cena de empresa para grupo grande").substr(0, 31); }

TEST_F(TicketPuertoTest, MenuDishesAndLinesWithoutAmountAndTheirPoints) {
  p().Parte<AjustesVenta>().TarjetaPuntos = true;
  LineaPedido cero = Vendida(1, 0, "P");
  cero.Puntos = 5;
  // Two lines of type P: one with an amount of 10 and one of zero that carries the 5 points.
  doc().LineasImpresion = {LineaPedido(), Vendida(1, 10, "P"), cero};
  ASSERT_TRUE(Ancho());
  const std::string bytes = t_.Bytes();
  EXPECT_EQ(bytes.find(" " + d0() + "   0,00\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(" " + d0() + "  10,00\r\n"), std::string::npos);
  // The line without amount prints no row, yet its points still count in the total obtained.
  EXPECT_NE(bytes.find("\r\nHa obtenido 5 Puntos\r\n"), std::string::npos);
  // Printing changes the document itself: the P line with an amount is left as O, and the one
  // without keeps its type. Code that reads the lines after a print sees these values.
  EXPECT_EQ(doc().LineasImpresion[1].TipoArticulo, "O");
  EXPECT_EQ(doc().LineasImpresion[2].TipoArticulo, "P");
}

TEST_F(TicketPuertoTest, NarrowTicketPausesAfterEveryTwelveLines) {
  // pausas counts the pauses inside the body. It isn't simply the lines divided by twelve: 20
  // lines expect two, the same as 30, while 12 expect one and 7 none.
  const struct {
    int lineas;
    int64_t pausas;
  } casos[] = {{30, 2}, {20, 2}, {12, 1}, {7, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lineas);
    // Cuts the list back to the blank element 0, so that lines don't pile up from one case to the
    // next.
    doc().LineasImpresion.assign(1, LineaPedido());
    for (int i = 0; i < c.lineas; ++i) doc().LineasImpresion.push_back(Vendida(1, 1));
    const int64_t antes = p().Reloj().MonotonicMs();
    ASSERT_TRUE(Estrecho());
    // One more before the footers, always.
    EXPECT_EQ(p().Reloj().MonotonicMs() - antes, (c.pausas + 1) * 2500);
  }
}

}  // namespace
