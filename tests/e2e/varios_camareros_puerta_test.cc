// Three waiters share one beer, then one combination of a drink at its own
// price, on the real program, through the web door: the customer-orders
// key chooses them on the choice of several waiters, the touched beer and
// the drink chosen once in the combination dialog each become one line for
// each waiter whose amounts add up to its price, the table's total is the
// two prices, and the sale collected is that total with its lines adding
// up to it.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kEleccionCamareros[] = "FrmCamareroGraficoMulti";

// Touches the visible key of the control array whose caption starts with
// the text, on the form as the state holds it; the state after it.
Json TocaTecla(PuertaWeb& web, const Json& estado, const std::string& forma,
               const std::string& control, const std::string& texto) {
  const std::optional<int> k = PuertaWeb::Tecla(PuertaWeb::Forma(estado, forma), control, texto);
  EXPECT_TRUE(k.has_value()) << forma << " " << control << " " << texto << " " << estado.dump();
  if (!k) return estado;
  const auto [codigo, tras] = web.Pulsa(forma, control, *k);
  EXPECT_EQ(codigo, 200) << tras.dump();
  return tras;
}

// Chooses MARTA, PABLO and LUCIA on the customer-orders key; the state
// after the choice closed.
Json EligeTresCamareros(PuertaWeb& web, Json estado) {
  auto [codigo, tras] = web.Pulsa(kVentana, "FpPedidos");
  EXPECT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kEleccionCamareros); },
                            seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kEleccionCamareros)) << estado.dump();
  for (const char* camarero : {"MARTA", "PABLO", "LUCIA"}) {
    estado = TocaTecla(web, estado, kEleccionCamareros, "Nombres", camarero);
  }
  std::tie(codigo, tras) = web.Pulsa(kEleccionCamareros, "Command3");
  EXPECT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Visible(e, kEleccionCamareros); }, seconds(20));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kEleccionCamareros)) << estado.dump();
  return estado;
}

TEST(VariosCamarerosPuerta, ABeerAndACombinationForThreeWaitersTotalTheirPricesAndAreCollected) {
  InstalacionReal inst;
  inst.Sql(
      "DELETE FROM Parametros WHERE Codigo = 'USA_MULTI_OPER'; INSERT INTO Parametros (Codigo, "
      "Descripcion, Valor) VALUES ('USA_MULTI_OPER', 'Varios camareros', 'S'); INSERT INTO "
      "ProductosRapidos (codigo, mostrarcontarifa, mostrarlugar) VALUES ('CB2', 'T', 'T')");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Teclas(e, kVentana, "BtArticulo").count("Caña") > 0; },
      seconds(60));
  ASSERT_TRUE(PuertaWeb::Teclas(estado, kVentana, "BtArticulo").count("Caña")) << estado.dump();

  // Three waiters chosen on the customer-orders key.
  estado = EligeTresCamareros(web, estado);
  if (HasFailure()) return;

  // The beer touched: one line for each waiter, 0,74 + 0,73 + 0,73.
  estado = TocaTecla(web, estado, kVentana, "BtArticulo", "Caña");
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 3, 1) == "Caña"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 3, 1), "Caña") << estado.dump();
  // Quantity, amount and unit price of each row; the first share's third
  // of a unit needs 2,21 to make 0,74.
  const std::vector<std::vector<std::string>> filas = {
      {"0,334", "0,74", "2,21"}, {"0,333", "0,73", "2,20"}, {"0,333", "0,73", "2,20"}};
  for (size_t f = 0; f < filas.size(); ++f) {
    SCOPED_TRACE(f + 1);
    EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, f + 1, 2), filas[f][0]);
    EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, f + 1, 3), filas[f][1]);
    EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, f + 1, 5), filas[f][2]);
  }
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 4, 1), "");
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "LblTotal"), "2,20");

  // A combination whose components keep their own prices, for the same
  // three: the dialog is asked once, and the beer chosen in it is shared
  // as the beer touched was (its hundredths shares made 2,21).
  estado = EligeTresCamareros(web, estado);
  if (HasFailure()) return;
  // The demo's combination of a dish and a drink, among the quick products.
  estado = TocaTecla(web, estado, kVentana, "BtArticulo", "Plato y beb");
  estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, "FrmCombinacion").is_null(); }, seconds(20));
  estado = TocaTecla(web, estado, "FrmCombinacion", "BtFamilia", "Bebidas");
  estado = TocaTecla(web, estado, "FrmCombinacion", "BtArticulo", "Caña");
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 6, 1) == "Caña"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 6, 1), "Caña") << estado.dump();
  EXPECT_TRUE(PuertaWeb::Forma(estado, "FrmCombinacion").is_null());
  for (size_t f = 0; f < filas.size(); ++f) {
    SCOPED_TRACE(f + 4);
    EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, f + 4, 2), filas[f][0]);
    EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, f + 4, 3), filas[f][1]);
    EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, f + 4, 5), filas[f][2]);
  }
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 7, 1), "");
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "LblTotal"), "4,40");
  // Each line under its waiter, the combination's with its type.
  EXPECT_EQ(
      inst.Sql("SELECT Operador, CODIGO, Cantidad, Punitario, Precio, TipoArticulo FROM mesas "
               "WHERE NMESA = '16' ORDER BY Nlinea"),
      "3|401|0.334|2.21|0.74|N\n4|401|0.333|2.2|0.73|N\n5|401|0.333|2.2|0.73|N\n"
      "3|401|0.334|2.21|0.74|V\n4|401|0.333|2.2|0.73|V\n5|401|0.333|2.2|0.73|V\n");

  // Collected in cash: the sale is the two prices and its lines add up to it.
  CobraPorLaPuerta(web, "CmdContado");
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Numero > 0") == "1\n"; },
      seconds(30)))
      << inst.Sql("SELECT Documento, Importe FROM VentasSinZeta");
  EXPECT_EQ(inst.Sql("SELECT Importe, FormaPago, Mesa FROM VentasSinZeta WHERE Numero > 0"),
            "4.4|CON|16\n");
  EXPECT_EQ(inst.Sql("SELECT round(sum(l.Numerico), 2), round(sum(l.Cantidad), 3) FROM "
                     "LineasVentasSinZeta l JOIN VentasSinZeta v ON v.Documento = l.Documento "
                     "WHERE v.Numero > 0"),
            "4.4|2.0\n")
      << inst.Sql("SELECT codigoarticulo, Cantidad, PUnitario, Numerico FROM LineasVentasSinZeta");
  // Every line is whole cents.
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM LineasVentasSinZeta WHERE abs(Numerico * 100 - "
                     "round(Numerico * 100)) > 1e-6"),
            "0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '16'"), "0\n");
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("VerificaCodigoTactilMulti"), std::string::npos) << l;
    EXPECT_EQ(l.find("Error pago contado"), std::string::npos) << l;
  }
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
