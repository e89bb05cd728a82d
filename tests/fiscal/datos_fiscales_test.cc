/*
 * Checks how customer and line data are screened before a fiscal document is made from them. The
 * screening is entered at four depths: the whole registration of a stored sale, the check of a
 * stored sale alone, the check of a type, amount and customer before any sale is stored, and the
 * reading of a typed tax id. In the first three an empty text stands for "accepted" and anything
 * else is the message for the till. Messages are compared whole, so rewording one in the program
 * means rewording it here.
 */
#include "fiscal/datos_fiscales.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/cierre_fiscal.h"
#include "fiscal/concatena_serie.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/fiscal_prueba.h"
#include "fiscal/ticketbai_utiles.h"
#include "platform/cp1252.h"
#include "platform/error.h"

namespace {

// A sale to a customer whose data the fiscal document carries as text when
// it can, and whose data it cannot carry is refused before the sale is
// chained: no chain row, no lock, the reason logged and raised.
TEST(DatosFiscalesTest, DataTheDocumentCannotCarryIsRefusedBeforeTheSaleIsChained) {
  // Rows fill this by position, so the field order must match the table below. A row that stops
  // after rechazo leaves factura false and is run as a ticket.
  struct Caso {
    const char* nombre;
    std::string dni;
    std::string cliente;
    std::string direccion;
    std::string postal;
    std::string linea;
    // "" when accepted.
    std::string rechazo;
    // A full invoice, which must name its recipient.
    bool factura = false;
  };
  // A refusal is put together from a beginning in the row, which names the customer and the field,
  // and one of these four endings. Each ending starts with its own blank because the row's part
  // stops without one.
  const std::string fin =
      " caracteres que el documento fiscal no admite: corrija su ficha y "
      "cobre de nuevo";
  const std::string numero =
      " un número que el documento fiscal no admite: corrija su ficha y cobre de nuevo";
  // The control is worked out from the digits. 12345678 leaves 14 when divided by 23, which is Z,
  // so A is refused; the X of an NIE counts as 0, and 1234567 leaves 19, which is L. For B1234567
  // the 1st, 3rd, 5th and 7th digits are doubled and their digits added, 2+6+1+5, then 2+4+6 makes
  // 26, and 4 is missing to 30: a final 4 passes and a 5 does not.
  const std::string control =
      " de control que no corresponde a su número: corrija su ficha y cobre de nuevo";
  // Follows the limit itself, as in "más de 120". Limits count characters, not bytes: 119 n's and
  // one ñ take 121 bytes in UTF-8 but are 120 characters, and pass.
  const std::string largo =
      " caracteres, que el documento fiscal no admite: corrija su ficha y "
      "cobre de nuevo";
  // Apart from the markup row, a refused row spoils one field and keeps the others good, so the
  // message can only come from that field. The postcode with a control character is written as two
  // literals because a hex escape takes every hex digit after it, and "\x0B01" would be read as a
  // single escape. The last row has a bad name but no NIF, and passes as a ticket.
  const Caso casos[] = {
      {"markup", "12345678Z", "Bar \"Ana\" & <Co>", "C/ O'Neill <3>", "20<0>01", "Caña & <tapa>",
       ""},
      {"markup in the NIF", "12345678Z</NIF><X/>", "Ana", "Calle", "20001", "Caña",
       "El cliente 9001 tiene en el NIF" + numero},
      {"a NIF typed with blanks, dots and dashes", " 12.345.678-z ", "Ana", "Calle", "20001",
       "Caña", "", true},
      {"an NIE", "X1234567L", "Ana", "Calle", "20001", "Caña", "", true},
      {"an EU VAT number", "FR12345678901", "Ana", "Calle", "20001", "Caña", "", true},
      {"a NIF a digit short", "1234567Z", "Ana", "Calle", "20001", "Caña",
       "El cliente 9001 tiene en el NIF" + numero},
      {"a NIF whose letter is not its number's", "12345678-a", "Ana", "Calle", "20001", "Caña",
       "El cliente 9001 tiene en el NIF 12345678A una letra" + control, true},
      {"an NIE whose letter is not its number's", "X1234567A", "Ana", "Calle", "20001", "Caña",
       "El cliente 9001 tiene en el NIF X1234567A una letra" + control},
      {"a company's NIF whose control is not its digits'", "B12345675", "Ana", "Calle", "20001",
       "Caña", "El cliente 9001 tiene en el NIF B12345675 un carácter" + control, true},
      {"a company's NIF", "b-12345674", "Ana", "Calle", "20001", "Caña", "", true},
      {"a name of 120 characters", "12345678Z", std::string(119, 'n') + "ñ", "Calle", "20001",
       "Caña", "", true},
      {"a name of 121 characters", "12345678Z", std::string(120, 'n') + "ñ", "Calle", "20001",
       "Caña", "El cliente 9001 tiene en el nombre más de 120" + largo},
      {"a postcode of 21 characters", "12345678Z", "Ana", "Calle", std::string(21, '2'), "Caña",
       "El cliente 9001 tiene en el código postal más de 20" + largo},
      {"an address of 251 characters", "12345678Z", "Ana", std::string(251, 'c'), "20001", "Caña",
       "El cliente 9001 tiene en la dirección más de 250" + largo},
      {"an invoice to a customer without a NIF", "", "Ana", "Calle", "20001", "Caña",
       "El cliente 9001 no tiene NIF, que la factura necesita: corrija su ficha y cobre de nuevo",
       true},
      {"control in the name", "12345678Z", "Ana\x01", "Calle", "20001", "Caña",
       "El cliente 9001 tiene en el nombre" + fin},
      {"broken UTF-8 in the NIF", "1234\xC3Z", "Ana", "Calle", "20001", "Caña",
       "El cliente 9001 tiene en el NIF" + fin},
      {"escape in the address", "12345678Z", "Ana", "Calle\x1B", "20001", "Caña",
       "El cliente 9001 tiene en la dirección" + fin},
      {"control in the postcode", "12345678Z", "Ana", "Calle",
       "20\x0B"
       "01",
       "Caña", "El cliente 9001 tiene en el código postal" + fin},
      {"control in a line", "12345678Z", "Ana", "Calle", "20001", "Caña\x02",
       "La línea 1 tiene en la descripción caracteres que el documento fiscal no admite: "
       "corrija el artículo y cobre de nuevo"},
      // Without a NIF the document names no recipient.
      {"no NIF", "", "Ana\x01", "Calle", "20001", "Caña", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new database for each case, so that a chain row, a lock or a log line left by one cannot
    // decide the checks of the next.
    FiscalPrueba base;
    const std::string id = "TA0000000000001";
    base.Venta(id);
    // The updates have no WHERE: the sale just made is the one they are meant for. They replace
    // the customer, type and description that Venta gave it.
    base.Ejecuta("UPDATE VentasSinZeta SET Cliente = '9001', Tipo = ?", {c.factura ? "F" : "T"});
    base.Ejecuta("UPDATE LineasVentasSinZeta SET DESCRIPCION = ?", {c.linea});
    base.Ejecuta(
        "INSERT INTO Clientes (CodInterno, Dni, Nombre, Direccion, CodigoPostal) VALUES "
        "('9001', ?, ?, ?, ?)",
        {c.dni, c.cliente, c.direccion, c.postal});
    // Accepted data must go the whole way: the registration returns true and this sale is the one
    // document listed.
    if (c.rechazo.empty()) {
      EXPECT_TRUE(RegistraCierreFiscal(base.p(), id));
      EXPECT_EQ(base.Documentos(), std::vector<std::string>{id});
      continue;
    }
    try {
      RegistraCierreFiscal(base.p(), id);
      // ADD_FAILURE records the failure and goes on, where FAIL would leave the test, so the
      // checks below and the remaining cases still run.
      ADD_FAILURE() << "not refused";
    } catch (const platform::Error& e) {
      // Number and text are both compared, so an error of another kind, such as one from the
      // database, cannot pass for the refusal.
      EXPECT_EQ(e.number(), platform::kApplicationDefined);
      EXPECT_EQ(e.description(), c.rechazo);
    }
    EXPECT_TRUE(base.Documentos().empty());
    EXPECT_FALSE(LeeBloqueoSerie(base.p(), "A").bloqueada);
    // The log is searched in Windows-1252 while the expected text here is UTF-8, so accented
    // letters would not match without the conversion. Exactly one entry is wanted: a refusal
    // logged at two levels fails too.
    EXPECT_EQ(base.VecesLog(platform::ToCp1252("Documento " + id + " rechazado: " + c.rechazo)), 1)
        << base.prueba().TextoLog();
  }
}

// An invoice names its customer: one without a customer is refused as the
// till refuses it; a ticket without one is declared without a recipient.
TEST(DatosFiscalesTest, AnInvoiceWithoutACustomerIsRefused) {
  // Three stored forms that count as no customer. The same sale is judged twice, before and after
  // its Tipo becomes 'F', so the type alone explains the different answers.
  for (const char* cliente : {"0", "", "  "}) {
    SCOPED_TRACE(std::string("customer \"") + cliente + "\"");
    FiscalPrueba base;
    base.Venta("TA0000000000001");
    base.Ejecuta("UPDATE VentasSinZeta SET Cliente = ?", {cliente});
    EXPECT_EQ(DatosFiscalesNoAdmitidos(base.p(), "TA0000000000001"), "");
    base.Ejecuta("UPDATE VentasSinZeta SET Tipo = 'F'");
    EXPECT_EQ(DatosFiscalesNoAdmitidos(base.p(), "TA0000000000001"),
              "La factura no tiene cliente: elija el cliente con su NIF y cobre de nuevo");
  }
}

// Before its number is taken, a document the regulation refuses is told
// from one it lets be issued: below 0 nothing on a collection's road
// corrects, a ticket above 3.000,00 is owed as an invoice, and the
// customer as the fiscal document must name it. Only under certified
// invoicing, and only for tickets and invoices.
TEST(DatosFiscalesTest, ADocumentTheRegulationRefusesIsToldBeforeItIsNumbered) {
  // Completes "El documento suma -2,20". The amount is shown the Spanish way, with a comma for
  // decimals and a point for thousands.
  const std::string negativo =
      " y no rectifica ningún documento: corrija las líneas o anule el documento que corrige";
  const std::string tope = "Un ticket no puede pasar de 3.000,00 euros (este suma ";
  // The rows stand on both sides of each limit: 0 passes and -0,01 does not, 3000 passes and
  // 3000,01 does not. Customer 9001 has a good NIF and 9002 a wrong letter. The ceiling holds for
  // a ticket even when its customer is good, and the delivery note passes in spite of a negative
  // amount and a bad NIF, because its type is outside the check.
  const struct {
    const char* nombre;
    const char* tipo;
    double importe;
    const char* cliente;
    std::string rechazo;
  } casos[] = {
      {"a ticket", "T", 12.5, "0", ""},
      {"a return line's ticket", "T", -2.2, "0", "El documento suma -2,20" + negativo},
      {"an invoice below 0", "F", -0.01, "9001", "El documento suma -0,01" + negativo},
      {"a ticket of nothing", "T", 0, "0", ""},
      {"a ticket at the ceiling", "T", 3000, "0", ""},
      {"a ticket a cent above it", "T", 3000.01, "0",
       tope + "3.000,01): cobre con Factura a un cliente"},
      {"a ticket of 3.300,00", "T", 3300, "9001",
       tope + "3.300,00): cobre con Factura a un cliente"},
      {"an invoice of 3.300,00", "F", 3300, "9001", ""},
      {"an invoice to a NIF with a wrong letter", "F", 10, "9002",
       "El cliente 9002 tiene en el NIF 12345678A una letra de control que no corresponde a su "
       "número: corrija su ficha y cobre de nuevo"},
      {"a ticket to a NIF with a wrong letter", "T", 10, "9002",
       "El cliente 9002 tiene en el NIF 12345678A una letra de control que no corresponde a su "
       "número: corrija su ficha y cobre de nuevo"},
      {"an invoice without a customer", "F", 10, "0",
       "La factura no tiene cliente: elija el cliente con su NIF y cobre de nuevo"},
      {"a delivery note below 0", "A", -2.2, "9002", ""},
  };
  // One database serves all the cases: the check takes type, amount and customer as arguments, and
  // only the two customers have to be stored.
  FiscalPrueba base;
  base.Ejecuta(
      "INSERT INTO Clientes (CodInterno, Dni, Nombre) VALUES ('9001', '12345678Z', 'Ana'), "
      "('9002', '12345678A', 'Luis')");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Set again in each round because the round before ended with it off. With it off, the same
    // arguments must give no refusal at all.
    base.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    EXPECT_EQ(DocumentoNoAdmitido(base.p(), c.tipo, c.importe, c.cliente), c.rechazo);
    base.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = false;
    EXPECT_EQ(DocumentoNoAdmitido(base.p(), c.tipo, c.importe, c.cliente), "");
  }
}

// How a tax id is declared: its plain form, a Spanish one as NIF.
TEST(DatosFiscalesTest, ATaxIdIsDeclaredInItsPlainForm) {
  // Blanks, dots and dashes are dropped, letters are raised, and the ES before a Spanish number
  // goes, while FR stays as part of a foreign one. Only the form is judged: B95123456 is admitted
  // although its digits give 1 as control. A bare country code or markup among the digits is not
  // admitted.
  const struct {
    const char* tecleado;
    bool admitido;
    bool nif;
    const char* declarado;
  } casos[] = {
      {"12345678Z", true, true, "12345678Z"},
      {"12345678-z", true, true, "12345678Z"},
      {"12.345.678 Z", true, true, "12345678Z"},
      {"X-1234567-L", true, true, "X1234567L"},
      {"y1234567x", true, true, "Y1234567X"},
      {"B95123456", true, true, "B95123456"},
      {"ES B-95123456", true, true, "B95123456"},
      {"FR12345678901", true, false, "FR12345678901"},
      {"1234567Z", false, false, ""},
      {"X12<34>567L", false, false, ""},
      {"", false, false, ""},
      {"DE", false, false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    const IdFiscalTicketBai id = IdFiscalDeclarado(c.tecleado);
    EXPECT_EQ(id.admitido, c.admitido);
    EXPECT_EQ(id.nif, c.nif);
    // For an id that is not admitted the text is left unchecked; callers have to look at admitido
    // first.
    if (c.admitido) {
      EXPECT_EQ(id.id, c.declarado);
    }
  }
}

}  // namespace
