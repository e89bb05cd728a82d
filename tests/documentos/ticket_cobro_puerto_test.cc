// The collection ticket on a port, one part of a split document.
#include <gtest/gtest.h>

#include <string>

#include "config/ajustes_globales.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "documentos/documento_cliente.h"
#include "documentos/ticket_prueba.h"
#include "documentos/ticket_puerto.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/documento_impresion.h"

namespace {

// Checks the bytes the collection ticket sends to a printer port: rows and shares when a bill is
// split, discount rows, VAT rows, the customer block and the room charge. Each test changes the
// program state held by the fixture, prints through Imprime, and compares the result with text
// built from the same padding and row helpers. The split test demands equality of the whole
// ticket, while the others search for a run of adjacent rows. State must be set before Imprime is
// called, because the document is built from it there.
const std::string kRegla = R(std::string(42, '_'));

// The drawer's pulse first: the ticket printer's port opens the drawer.
std::string Cabecera() {
  return Bs({27, 112, 0, 25, 250}) + CabeceraAncha() + kRegla +
         R(RellenaDerecha(" Ticket:42", 27) + " 15/12/26") +
         R(RellenaDerecha(" Mesa 5 en Salon", 27) + " Comensales:4") +
         R(" Atendido por " + Cv("Lucía Gómez")) + kRegla;
}

// The signature block for a ticket with no guest and no room. The row "Cliente   :  " ends in two
// spaces because an empty name still has one space on either side, so a test that sets a guest
// can't use this block.
std::string Firma() {
  return R("") + R("") + kRegla + R("Cliente   :  ") + R("Habitacion: ") + R("") + R("") + R("") +
         R("") + R("") + kRegla + R("") + R("") + R("") + R("");
}

class TicketCobroPuertoTest : public ::testing::Test {
 protected:
  Programa& p() { return t_.p(); }
  DocumentoImpresion& doc() { return p().Parte<DocumentoImpresion>(); }
  // Builds a new DocumentoCliente on every call, so a loop can change the part, type or customer
  // and print again. The golden test compares for equality on each pass, so Bytes() has to yield
  // the latest print alone. A failed print is recorded without stopping the test, and the byte
  // comparison still runs.
  std::string Imprime(bool iva = true) {
    DocumentoCliente d = DocumentoClienteDe(p());
    EXPECT_TRUE(ImprimeTicketCobroPuerto(d, iva, false));
    return t_.Bytes();
  }

  TicketPrueba t_;
};

TEST_F(TicketCobroPuertoTest, GoldenBytesForOneTwoAndThreeParts) {
  // The label is padded to 31 columns before E(24) is added, so those bytes don't use up width; 31
  // plus the 11 of the amount fills the 42-column row.
  const std::string total = RellenaIzquierda("TOTAL IVA incluido    ", 31) + E(24);
  // Quantities and amounts are both divided by the number of parts: in two parts, 0,5 of Vino at
  // 4,00 becomes 0,25 at 2,00. A quantity such as 0,25 takes five columns with its space instead
  // of four, so the name gets 30 columns instead of 31 and the row stays at 42.
  const struct {
    int16_t partes;
    int16_t parte;
    std::string filas;
    std::string importe;
  } casos[] = {
      {1, 1,
       R("  2 " + RellenaDerecha(Cv("Caña"), 31) + "   3,00") +
           R("  1 " + RellenaDerecha(Cv("Menú día"), 31) + "  12,00") +
           R("0,5 " + RellenaDerecha("Vino", 31) + "   4,00"),
       "19,00"},
      {2, 1,
       R("  1 " + RellenaDerecha(Cv("Caña"), 31) + "   1,50") +
           R("0,5 " + RellenaDerecha(Cv("Menú día"), 31) + "   6,00") +
           R("0,25 " + RellenaDerecha("Vino", 30) + "   2,00"),
       "9,50"},
      // Three parts of 19,00: the first 6,34, then 6,33 and 6,33.
      {3, 3,
       R("0,67 " + RellenaDerecha(Cv("Caña"), 30) + "   1,00") +
           R("0,33 " + RellenaDerecha(Cv("Menú día"), 30) + "   4,00") +
           R("0,17 " + RellenaDerecha("Vino", 30) + "   1,33"),
       "6,33"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.partes);
    doc().PartesDocumento = c.partes;
    doc().ParteDocumento = c.parte;
    EXPECT_EQ(Imprime(), Cabecera() + c.filas + kRegla +
                             R(total + RellenaIzquierda(c.importe, 11) + E(0)) + Firma() +
                             FinTicket());
  }
}

TEST_F(TicketCobroPuertoTest, DiscountLinesAddUpOnEveryPart) {
  p().Parte<SesionVenta>().CargaDescuento(10);
  p().Parte<SesionVenta>().DescuentoCalculado(2.11);
  doc().TipoDocumento = "F";
  doc().PartesDocumento = 3;
  for (int16_t parte : {1, 3}) {
    SCOPED_TRACE(parte);
    doc().ParteDocumento = parte;
    const std::string bytes = Imprime();
    // 19,00 is 6,34 + 6,33 + 6,33; the discount 2,11 is 0,71 + 0,70 + 0,70.
    const std::string cobrado = parte == 1 ? "6,34" : "6,33";
    const std::string dto = parte == 1 ? "0,71" : "0,70";
    // The subtotal is the part's payment plus its own share of the discount: 6,34 + 0,71 is 7,05
    // and 6,33 + 0,70 is 7,03. Dividing 21,11 by itself and rounding could give a row that does
    // not add up.
    const std::string sub = parte == 1 ? "7,05" : "7,03";
    EXPECT_NE(
        bytes.find(R(RellenaIzquierda("__________", 42)) +
                   R(RellenaIzquierda("SubTotal  ", 31) + RellenaIzquierda(sub, 11)) +
                   R(RellenaIzquierda("Dto 10% ", 31) + RellenaIzquierda("-" + dto, 11)) +
                   R(RellenaIzquierda("Total     ", 31) + RellenaIzquierda(cobrado, 11)) + Firma()),
        std::string::npos);
  }
}

// 1,00 in six parts with 0,10 off: each part pays 0,16 or 0,17 and its
// share of the discount, as the collection records the parts, never a
// last part left with what the others' rounding did not take.
TEST_F(TicketCobroPuertoTest, EveryPartIsWithinACentOfItsShare) {
  p().Parte<SesionVenta>().CargaDescuento(10);
  p().Parte<SesionVenta>().TotalCalculado(1);
  p().Parte<SesionVenta>().DescuentoCalculado(0.1);
  doc().TipoDocumento = "F";
  doc().PartesDocumento = 6;
  // Four parts of 0,17 and two of 0,16 make 1,00, and four of 0,02 and two of 0,01 make 0,10.
  // Rounding 1,00 / 6 to 0,17 five times would leave 0,15 for the last part, and five discounts of
  // 0,02 would leave it none.
  const char* const cobrados[] = {"0,17", "0,17", "0,17", "0,17", "0,16", "0,16"};
  const char* const dtos[] = {"0,02", "0,02", "0,02", "0,02", "0,01", "0,01"};
  const char* const subs[] = {"0,19", "0,19", "0,19", "0,19", "0,17", "0,17"};
  for (int16_t parte = 1; parte <= 6; ++parte) {
    SCOPED_TRACE(parte);
    doc().ParteDocumento = parte;
    const size_t k = static_cast<size_t>(parte - 1);
    EXPECT_NE(
        Imprime().find(
            R(RellenaIzquierda("SubTotal  ", 31) + RellenaIzquierda(subs[k], 11)) +
            R(RellenaIzquierda("Dto 10% ", 31) + RellenaIzquierda(std::string("-") + dtos[k], 11)) +
            R(RellenaIzquierda("Total     ", 31) + RellenaIzquierda(cobrados[k], 11))),
        std::string::npos);
  }
}

TEST_F(TicketCobroPuertoTest, TotalsByDocumentTypeVatAndCustomer) {
  // The four amounts add up to the 19,00 total: 13,64 + 1,36 is 15,00 and 3,31 + 0,69 is 4,00. The
  // 0,69 is what remains of 4,00 after the base; 21 % of 3,31 would round to 0,70.
  const std::string iva = R(RellenaIzquierda("Base     ", 31) + RellenaIzquierda("13,64", 11)) +
                          R(RellenaIzquierda("IVA 10 %  ", 31) + RellenaIzquierda("1,36", 11)) +
                          R(RellenaIzquierda("Base     ", 31) + RellenaIzquierda("3,31", 11)) +
                          R(RellenaIzquierda("IVA 21 %  ", 31) + RellenaIzquierda("0,69", 11)) +
                          R(RellenaIzquierda("__________", 42));
  const std::string importe = RellenaIzquierda("19,00", 11);
  // Type A depends on the customer: with "0" it prints a single total with VAT included, with "8"
  // the same VAT breakdown as F. Type T prints the breakdown even with iva false. Type X expects
  // no totals, so the signature must follow the rule directly.
  const struct {
    const char* tipo;
    bool iva;
    const char* cliente;
    std::string totales;
  } casos[] = {
      {"F", true, "0", iva + R(RellenaIzquierda("Total    ", 31) + E(24) + importe + E(0))},
      {"T", false, "0", iva + R(RellenaIzquierda("Total     ", 31) + E(8) + importe + E(0))},
      {"A", true, "0", R(RellenaIzquierda("TOTAL IVA incluido ", 29) + E(9) + importe + E(1))},
      {"A", true, "8", iva + R(RellenaIzquierda("Total    ", 31) + E(24) + importe + E(0))},
      {"X", true, "0", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + (c.iva ? " iva " : " ") + c.cliente);
    doc().TipoDocumento = c.tipo;
    t_.ConCliente(c.cliente);
    const std::string bytes = Imprime(c.iva);
    EXPECT_NE(bytes.find(R("0,5 " + RellenaDerecha("Vino", 31) + "   4,00") + kRegla + c.totales +
                         Firma()),
              std::string::npos);
  }
}

// A rate whose amounts add up below zero (a voucher line alone at its
// rate) prints its rows on the part's ticket as every other rate does.
TEST_F(TicketCobroPuertoTest, ARowBelowZeroPrintsItsBaseAndVat) {
  TotalesIva vale;
  vale.CodigoIva = 4;
  vale.Base = -1.13;
  vale.Cuota = -0.04;
  vale.Total = -1.17;
  // The negative rate goes in slot 1 and its rows are expected just before the 13,64 base, so the
  // search pins the order as well as the sign. A filter that kept only amounts above zero would
  // drop these rows.
  p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria[1] = vale;
  doc().TipoDocumento = "F";
  const std::string bytes = Imprime();
  EXPECT_NE(bytes.find(R(RellenaIzquierda("Base     ", 31) + RellenaIzquierda("-1,13", 11)) +
                       R(RellenaIzquierda("IVA 4 %  ", 31) + RellenaIzquierda("-0,04", 11)) +
                       R(RellenaIzquierda("Base     ", 31) + RellenaIzquierda("13,64", 11))),
            std::string::npos);
}

TEST_F(TicketCobroPuertoTest, RoomChargeAndShortCustomerBlock) {
  doc().NombreHuespedCargo = "Sr. Pérez";
  doc().HabitacionCargo = "204";
  t_.ConCliente("7");
  const std::string bytes = Imprime();
  // The search starts at the wide header, after the drawer pulse, and ends at the next rule, so an
  // extra row inside the customer block would make it fail.
  EXPECT_NE(bytes.find(CabeceraAncha() + kRegla + R(E(8) + Cv("Peña Ñu")) + R("B123" + E(0)) +
                       R("C/ Mayor 1") + R("24001") + R("Castilla") + kRegla),
            std::string::npos);
  // The é is expected as the single byte 0x82. The escape ends there because r is not a
  // hexadecimal digit; a name with a letter from a to f next would need the literal split in two.
  EXPECT_NE(bytes.find(R("Cliente   : Sr. P\x82rez ") + R("Habitacion: 204")), std::string::npos);
}

}  // namespace
