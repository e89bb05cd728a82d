// A table with lines at two VAT rates on the demo, billed, invoiced and
// collected by the real program's station from another till's print
// orders: every document shows the VAT of each rate from its lines, and a
// PDF printer set makes no copy for a customer without an address.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

// A Caña of 2,20 at 10 % and a Camiseta of 15,00 at 21 % on the table, put
// there by till 2, the table open.
void LineasDosTipos(InstalacionReal& inst, int mesa) {
  const std::string m = "'" + std::to_string(mesa) + "', '2', ";
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES (" +
      m +
      "'401', 'Caña', 1, 2.2, 2.2, '0', 'BARRA', '04', '1', date('now'), '13:31:00', '0', 0, 1, "
      "0, 0, 0, 0, 0, 0, 'N', 10), (" +
      m +
      "'901', 'Camiseta', 1, 15, 15, '0', 'BARRA', '04', '1', date('now'), '13:31:00', '0', 0, 1, "
      "0, 0, 0, 0, 0, 0, 'N', 21); "
      "UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0', Operador = '1' WHERE nMesa = " +
      std::to_string(mesa) + ";");
}

// A print order of till 2; its nlinea.
std::string Orden(InstalacionReal& inst, const std::string& columnas, const std::string& valores) {
  return inst.Sql("INSERT INTO OrdenesImpresion (Impreso, Caja, " + columnas + ") VALUES (0, 2, " +
                  valores + "); SELECT max(nlinea) FROM OrdenesImpresion;");
}
// Closes the whole table in cash as a document of type `tipo`.
std::string Cierre(InstalacionReal& inst, int mesa, const std::string& tipo) {
  return Orden(inst,
               "Nmesa, Tipo, Formapago, FormaPago1, FormaPago2, Tipodocumento, Lineas, Clientes, "
               "cliente, operador",
               std::to_string(mesa) + ", 2, 'CON', 'CON', '', '" + tipo + "', '', '0', 0, ''");
}

bool Tiene(const std::string& trabajo, const std::string& texto) {
  return trabajo.find(texto) != std::string::npos;
}

TEST(IvaTiposReal, ABillAnInvoiceAndATicketShowTheVatOfEachRateOfTheirLines) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "NFACTURAS_EMITIRF1", "1");
  // The invoices on the ticket printer too; a PDF printer of the
  // installation for the e-mailed copies.
  ParametroLocal(inst, "IMPRESORAFACTURA", "TICKET CAJA");
  ParametroLocal(inst, "IMPRESORAFACTURA_PDF", "BARRA");
  LineasDosTipos(inst, 12);
  LineasDosTipos(inst, 13);
  const std::string cuenta = Orden(inst, "Nmesa, Tipo, operador", "12, 1, '2'");
  const std::string factura = Cierre(inst, 12, "F");
  const std::string ticket = Cierre(inst, 13, "T");

  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "4"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  for (const std::string& n : {cuenta, factura, ticket}) {
    EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + n), "1\n") << n;
  }
  EXPECT_EQ(inst.Sql("SELECT Tipo, Importe FROM VentasSinZeta ORDER BY Mesa"), "F|17.2\nT|17.2\n");

  // The bill, the invoice and the ticket, each with the base and VAT of
  // each rate of its lines, never the whole total at one rate.
  const std::vector<std::string> trabajos = TrabajosTicket(inst);
  ASSERT_EQ(trabajos.size(), 3u) << ::testing::PrintToString(inst.Log());
  for (size_t i = 0; i < trabajos.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string& t = trabajos[i];
    EXPECT_TRUE(Tiene(t,
                      "1 Ca\xA4"
                      "a"));
    EXPECT_TRUE(Tiene(t, "Camiseta"));
    EXPECT_TRUE(Tiene(t, "17,20"));
    for (const char* fila : {"Base            2,00", "IVA 10%         0,20", "Base           12,40",
                             "IVA 21%         2,60"}) {
      EXPECT_TRUE(Tiene(t, fila)) << fila;
    }
    EXPECT_FALSE(Tiene(t, "15,93"));
    EXPECT_FALSE(Tiene(t, "1,27"));
  }
  EXPECT_TRUE(Tiene(trabajos[1], "Factura: A/1"));
  EXPECT_TRUE(Tiene(trabajos[2], "Ticket: A/1"));
  // No customer with an address: no e-mailed copy, whatever the printer.
  EXPECT_TRUE(Comandas(inst, "BARRA").empty());
}

}  // namespace
