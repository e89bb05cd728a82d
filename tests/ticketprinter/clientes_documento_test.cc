/*
 * Checks that a document's customers and order number are read when its print data is made, and
 * that printing uses that reading even if the database changes afterwards. DatosDocumentoTicket
 * carries the readings; the tests print from it to an OPOS file and search the text, or ask its
 * ClientesDocumento for rows directly. A failed reading is kept and raised only when the customer
 * is asked for.
 */
#include "ticketprinter/clientes_documento.h"

#include <gtest/gtest.h>

#include <string>

#include "config/ajustes_locales.h"
#include "data/cliente_mesa_actual.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "platform/database_errors.h"
#include "platform/error.h"
#include "ticketprinter/documento_prueba.h"
#include "ticketprinter/documento_ticket.h"

namespace {

// The OPOS job of the document's first half printed from `datos`.
std::string ImprimeOpos(DocumentoPrueba& doc, const DatosDocumentoTicket& datos) {
  // No spooler job is passed, since an OPOS document goes to a file, whose name is found in
  // fichero_opos.
  ImpresionDocumento d(doc.impresion().ajustes(), doc.impresion().servicios(), datos, true, false,
                       "CAJA_OPOS", nullptr);
  ImprimeInicioDocumento(d);
  return LeerTodo(doc.base().prueba().Fichero(d.fichero_opos));
}

// Gives 0 when Filas succeeds and the error's number otherwise. An exception of another type is
// not caught and fails the test.
int32_t ErrorDe(const ClientesDocumento& c, const std::string& codigo) {
  try {
    c.Filas(codigo);
  } catch (const platform::Error& e) {
    return e.number();
  }
  return 0;
}

TEST(DocumentCustomersTest, TheCustomerAndTheOrderNumberPrintAsReadWhenThePrintDataWasMade) {
  const struct {
    const char* despues;  // SQL run between making the data and printing
    const char* impreso;
    const char* no_impreso;
  } casos[] = {
      {"UPDATE Clientes SET Dni = 'Z999'", "izquierda#B123", "Z999"},
      {"UPDATE DefMesas SET NPedido = '88'", "pedido: 77", "pedido: 88"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.despues);
    DocumentoPrueba doc;
    doc.p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    doc.p().Parte<AjustesVenta>().MesaDefecto = "5";
    // The fixture stores '0' as the order number, so a recognisable one is set before the data is
    // made.
    doc.base().Ejecuta("UPDATE DefMesas SET NPedido = '77' WHERE nMesa = 5");
    const DatosDocumentoTicket datos = doc.impresion().datos();
    // The change has to fall between making the data and printing it. A printer that queried again
    // would show 88 or Z999, which is why each case also checks that the new value is absent.
    doc.base().Ejecuta(c.despues);
    const std::string job = ImprimeOpos(doc, datos);
    EXPECT_NE(job.find(c.impreso), std::string::npos) << job;
    EXPECT_EQ(job.find(c.no_impreso), std::string::npos);
  }
}

TEST(DocumentCustomersTest, AFailedReadingRaisesWhereThePrinterAsksForTheCustomer) {
  DocumentoPrueba doc;
  doc.base().Ejecuta("DROP TABLE Clientes");
  // The table is already gone, yet making the data must not throw.
  DatosDocumentoTicket datos = doc.impresion().datos();
  EXPECT_ANY_THROW(ImprimeOpos(doc, datos));
  EXPECT_NE(ErrorDe(datos.clientes, "7"), 0);
  // The number must not be kItemNotFound, so that a caller can tell a reading that failed from a
  // customer who was never read.
  EXPECT_NE(ErrorDe(datos.clientes, "7"), platform::kItemNotFound);
}

// "0" and an empty code mean no customer, so the row "0"/"0" reads nobody and "0"/"8" reads only
// 8. Customer 9 was asked for but has no row: Filas then returns an empty recordset, not an error.
TEST(DocumentCustomersTest, TheTablesAndTheDocumentsCustomersAreReadAndNoOther) {
  DocumentoPrueba doc;
  doc.base().Ejecuta("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('8', 'Ocho')");
  const struct {
    const char* mesa;
    const char* documento;
    const char* leido;  // "" for none
    const char* nombre;
  } casos[] = {
      {"7", "8", "7", "Peña Ñu"}, {"7", "8", "8", "Ocho"}, {"0", "8", "8", "Ocho"},
      {"", "7", "7", "Peña Ñu"},  {"0", "0", "", ""},      {"9", "9", "9", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.mesa) + "/" + c.documento + ": " + c.leido);
    ClienteMesaActual cliente;
    cliente.ClienteDeDocumento(c.documento);
    cliente.ClienteElegido(c.mesa);
    const ClientesDocumento leidos = ClientesDocumentoDe(DE(doc.p()), cliente);
    EXPECT_EQ(ErrorDe(leidos, "0"), platform::kItemNotFound);
    EXPECT_EQ(ErrorDe(leidos, ""), platform::kItemNotFound);
    // Nobody was read in this case, so there are no rows to look at.
    if (*c.leido == '\0') continue;
    platform::Recordset rs = leidos.Filas(c.leido);
    if (*c.nombre == '\0') {
      EXPECT_TRUE(rs.Eof()) << "a customer without a row";
    } else {
      ASSERT_FALSE(rs.Eof());
      EXPECT_EQ(rs["Nombre"].AsText(), c.nombre);
    }
  }
}

}  // namespace
