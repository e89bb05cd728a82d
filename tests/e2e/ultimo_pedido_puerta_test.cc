// A customer's order repeated on the real program through the web door:
// the customer with a 10 % discount has an order collected, and "Traer
// último pedido" after it brings each line at its price before the
// discount, also the line that took the discount's rounding cent, so the
// repeated order is collected for the same amount as the first.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

std::string VentasDelDia(InstalacionReal& inst) {
  return inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Numero > 0");
}

// One customer order of 0001 with 10 % off on the orders' table: the
// codes `codigos` typed, or (none) the last order brought; sent to the
// kitchen, parked and collected in cash from the list. The orders' table
// holds `lineas` ("quantity x unit price" in line order) before it is
// sent. The sale it records.
std::string PedidoDelCliente(PuertaWeb& web, InstalacionReal& inst,
                             const std::vector<std::string>& codigos, const std::string& anterior,
                             const std::string& lineas) {
  const std::string antes = VentasDelDia(inst);
  Json tras = EligeClienteDelPedido(web, "0001", "10");
  EXPECT_TRUE(PuertaWeb::Visible(tras, "FrmSeleccionCliente")) << tras.dump();
  int codigo = 200;
  if (codigos.empty()) {
    std::tie(codigo, tras) = web.Pulsa("FrmSeleccionCliente", "CmdTraer");
    EXPECT_EQ(codigo, 200) << tras.dump();
    EXPECT_EQ(PuertaWeb::Leyenda(tras, "FrmSeleccionCliente", "LblAviso"),
              "Se traen las líneas de " + anterior);
  }
  AceptaClienteDelPedido(web, "ANA");
  for (size_t k = 0; k < codigos.size(); ++k) {
    web.EsperaEstado(
        [](const Json& e) { return PuertaWeb::Forma(e, "FrmCamareroGrafico").is_null(); },
        seconds(20));
    std::tie(codigo, tras) = web.TecleaCodigo(codigos[k]);
    EXPECT_EQ(codigo, 200) << tras.dump();
    EsperaHasta(
        [&] {
          return inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '999'") ==
                 std::to_string(k + 1) + "\n";
        },
        seconds(20));
  }
  const auto en_mesa = [&] {
    return inst.Sql(
        "SELECT group_concat(Cantidad || 'x' || Punitario, ' ') FROM (SELECT * FROM mesas WHERE "
        "NMESA = '999' ORDER BY Nlinea)");
  };
  EsperaHasta([&] { return en_mesa() == lineas + "\n"; }, seconds(20));
  EXPECT_EQ(en_mesa(), lineas + "\n");
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Forma(e, "FrmCamareroGrafico").is_null(); },
      seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "lblMesaActual"), "MESA 999");
  EXPECT_EQ(inst.Sql("SELECT Cliente, Descuento FROM DefMesas WHERE nMesa = '999'"), "0001|10.0\n");
  CicloEstacion(web);

  // Sent to the kitchen it is parked; collected in cash from the list.
  std::tie(codigo, tras) = web.Pulsa(kVentana, "CmdCocina");
  EXPECT_EQ(codigo, 200) << tras.dump();
  ContestaQueSi(web, "¿Pedido Para LLEVAR?");
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3") == "1"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label3"), "1") << estado.dump();
  CicloEstacion(web);
  std::tie(codigo, tras) = web.Pulsa(kVentana, "Command3");
  EXPECT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = PulsaTeclaConTexto(web, "FrmSeleccionPedidoAparcado", "BtPedido", "Nº ");
  EXPECT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa("FrmSeleccionPedidoAparcado", "CmdCobrar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  ContestaQueSi(web, "¿Desea imprimir los documentos marcados?");
  const std::string cobradas = std::to_string(std::stoi(antes) + 1) + "\n";
  EXPECT_TRUE(EsperaHasta([&] { return VentasDelDia(inst) == cobradas; }, seconds(30)))
      << VentasDelDia(inst);
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3").empty(); }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label3"), "") << estado.dump();
  CicloEstacion(web);
  std::string venta = inst.Sql(
      "SELECT Documento FROM VentasSinZeta WHERE Numero > 0 ORDER BY Documento DESC LIMIT 1");
  if (!venta.empty() && venta.back() == '\n') venta.pop_back();
  return venta;
}

// Each order typed once and brought once after it: two beers (4,40 less
// 10 %, no cent to share), and three Verdejo at 2,85 and a bottle at 90,00
// (98,55 less 10 % is 88,695, 88,70, shared 2,57, 2,57, 2,56 and 81,00:
// the third Verdejo takes the rounding cent of the whole). Brought back,
// every line costs what it cost before the discount, and the order is
// collected for the same amount again.
TEST(UltimoPedidoPuerta, ARepeatedOrderOfADiscountedCustomerIsCollectedForTheSameAmount) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  inst.Sql(
      "DELETE FROM Parametros WHERE Codigo = 'PEDIDOS'; INSERT INTO Parametros (Codigo, "
      "Descripcion, Valor) VALUES ('PEDIDOS', 'Pedidos', 'S')");
  ParametroLocal(inst, "PEDIDOS_MESA", "999");
  ParametroLocal(inst, "PAUSA_IMP", "1");
  inst.Sql("UPDATE MaestroArticulos SET PVP1 = 2.85 WHERE Codigo = '621'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  CicloEstacion(web);

  struct Pedido {
    std::vector<std::string> codigos;
    std::string lineas;
    std::string importe;
  };
  const Pedido pedidos[] = {
      {{"401", "401"}, "1.0x2.2 1.0x2.2", "3.96"},
      {{"621", "621", "621", "821"}, "1.0x2.85 1.0x2.85 1.0x2.85 1.0x90.0", "88.7"},
  };
  for (const Pedido& pedido : pedidos) {
    SCOPED_TRACE(pedido.lineas);
    const std::string primero = PedidoDelCliente(web, inst, pedido.codigos, "", pedido.lineas);
    const std::string otra = PedidoDelCliente(web, inst, {}, primero, pedido.lineas);
    ASSERT_NE(otra, primero);
    for (const std::string& documento : {primero, otra}) {
      EXPECT_EQ(inst.Sql("SELECT Cliente, Importe FROM VentasSinZeta WHERE Documento = '" +
                         documento + "'"),
                "0001|" + pedido.importe + "\n");
    }
    // Line by line as the first order recorded them.
    const auto vendidas = [&](const std::string& documento) {
      return inst.Sql(
          "SELECT group_concat(codigoarticulo || ':' || Numerico, ' ') FROM (SELECT * FROM "
          "LineasVentasSinZeta WHERE Documento = '" +
          documento + "' ORDER BY Linea)");
    };
    EXPECT_EQ(vendidas(otra), vendidas(primero));
  }
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("Error pago contado"), std::string::npos) << l;
    EXPECT_EQ(l.find("pedidos_click"), std::string::npos) << l;
  }
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
