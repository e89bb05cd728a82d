// A waiter collects a table of the real program through the partial-
// collection key, over its web door as a browser would, with the print
// station cycling: every line chosen, cash handed, the change shown, the
// sale recorded with its lines and the table closed and free.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

TEST(CobroParcialPuerta, AllLinesPaidWithFiftyInCashShowTheChangeRecordTheSaleAndFreeTheTable) {
  InstalacionReal inst;
  // The demo's table 14 keeps its salads, croquettes and water: 27,60.
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14' AND CODIGO IN ('202', '203', '402')");
  // The till numbers its documents in series A.
  inst.Sql(
      "INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('SERIE', 'Serie', "
      "'A')",
      inst.carpeta() + "/ParametrosLocales.mdb");
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  const auto fila = &PuertaWeb::CeldaRejilla;
  Json estado =
      web.EsperaEstado([&](const Json& e) { return fila(e, 3, 1) == "Agua"; }, seconds(30));
  ASSERT_EQ(fila(estado, 3, 1), "Agua") << estado.dump();

  CobraEnEfectivoPorLaPuerta(web, "27,60", {"5", "0"}, "22,40", "50,00");

  // The sale and its lines, under its number; the table empty and closed.
  const std::string venta =
      inst.Sql("SELECT Documento, Tipo, Numero, Importe, FormaPago, Mesa FROM VentasSinZeta");
  EXPECT_EQ(venta.substr(0, 2), "TA") << venta;
  EXPECT_EQ(venta, "TA0000000000001|T|1|27.6|CON|14\n");
  const std::string documento = venta.substr(0, venta.find('|'));
  EXPECT_EQ(inst.Sql("SELECT codigoarticulo, Cantidad, Numerico FROM LineasVentasSinZeta "
                     "WHERE Documento = '" +
                     documento + "' ORDER BY Linea"),
            "101|2.0|17.0\n102|1.0|7.0\n403|2.0|3.6\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '14'"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT MesaAbierta, Norden FROM DefMesas WHERE nMesa = 14"), "0|0\n");
  EXPECT_EQ(inst.Sql("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"), "1\n");
  // The ticket on the demo's ticket printer, with the sale's total.
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_NE(tickets[0].find("Total IVA incluido"), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[0].find("27,60"), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[0].find("Base           25,09"), std::string::npos) << tickets[0];
  for (const std::string& linea : inst.Log()) {
    EXPECT_EQ(linea.find("Error pago contado"), std::string::npos) << linea;
  }
}

}  // namespace
