// A waiter collects, on the real program over its web door, a table with
// a line at a VAT rate the installation has no VAT row for: the line is
// charged as the ticket shows it, and the sale, the printed ticket and its
// VAT rows all carry it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

TEST(IvaSinTipoPuerta, ALineAtARateWithoutARowIsChargedRecordedAndPrintedWithItsVat) {
  InstalacionReal inst;
  // Table 14 keeps one salad of 8,50 at 10 %, and gets a broth of 3,00 at
  // 5 %, a rate the demo has no row for.
  inst.Sql(
      "DELETE FROM mesas WHERE NMESA = '14' AND CODIGO <> '101'; "
      "UPDATE mesas SET Cantidad = 1, Precio = 8.5, Punitario = 8.5 WHERE NMESA = '14'; "
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) SELECT NMESA, CAJA, '199', 'Caldo', 1, 3, 3, GRupo, Lugarpreparacion, "
      "codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, Calificador1, "
      "Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, 5 FROM mesas "
      "WHERE NMESA = '14' AND CODIGO = '101'; "
      "DELETE FROM TiposIva WHERE CodigoIva = 5;");
  inst.Sql(
      "INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('SERIE', 'Serie', "
      "'A')",
      inst.carpeta() + "/ParametrosLocales.mdb");
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  const auto fila = &PuertaWeb::CeldaRejilla;
  Json estado =
      web.EsperaEstado([&](const Json& e) { return fila(e, 2, 1) == "Caldo"; }, seconds(30));
  ASSERT_EQ(fila(estado, 2, 1), "Caldo") << estado.dump();

  CobraEnEfectivoPorLaPuerta(web, "11,50", {"2", "0"}, "8,50");

  // The sale is charged the line at 5 %.
  EXPECT_EQ(inst.Sql("SELECT Documento, Importe FROM VentasSinZeta"), "TA0000000000001|11.5\n");
  EXPECT_EQ(inst.Sql("SELECT codigoarticulo, IvaArticulo, Numerico FROM LineasVentasSinZeta "
                     "ORDER BY Linea"),
            "101|10.0|8.5\n199|5.0|3.0\n");
  // The ticket shows the total and a VAT row for each rate.
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 1u);
  const std::string& t = tickets[0];
  EXPECT_NE(t.find("11,50"), std::string::npos) << t;
  for (const char* importe : {"Base            7,73", "IVA 10%         0,77",
                              "Base            2,86", "IVA 5%          0,14"}) {
    EXPECT_NE(t.find(importe), std::string::npos) << importe << "\n" << t;
  }
  bool anotado = false;
  for (const std::string& linea : inst.Log()) {
    anotado =
        anotado || linea.find("Tipo de IVA sin registro en TiposIva 5,00") != std::string::npos;
  }
  EXPECT_TRUE(anotado) << ::testing::PrintToString(inst.Log());
}

}  // namespace
