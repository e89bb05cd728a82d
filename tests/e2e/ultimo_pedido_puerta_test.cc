// A customer's order repeated on the real program through the web door:
// the customer with a 10 % discount has two beers collected, and each
// "Traer último pedido" after that brings the two beers at their price, so
// the repeated order is collected for the same amount as the first.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

std::string VentasDelDia(InstalacionReal& inst) {
  return inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Numero > 0");
}

TEST(UltimoPedidoPuerta, ARepeatedOrderOfADiscountedCustomerIsCollectedForTheSameAmount) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  inst.Sql(
      "DELETE FROM Parametros WHERE Codigo = 'PEDIDOS'; INSERT INTO Parametros (Codigo, "
      "Descripcion, Valor) VALUES ('PEDIDOS', 'Pedidos', 'S')");
  ParametroLocal(inst, "PEDIDOS_MESA", "999");
  ParametroLocal(inst, "PAUSA_IMP", "1");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  CicloEstacion(web);

  // The first order typed; each later one brings the one before.
  std::string anterior;
  for (int vez = 1; vez <= 3; ++vez) {
    SCOPED_TRACE(vez);
    auto [codigo, tras] = web.Pulsa(kVentana, "FpPedidos");
    ASSERT_EQ(codigo, 200) << tras.dump();
    ASSERT_FALSE(PuertaWeb::Forma(tras, "FrmSeleccionCliente").is_null()) << tras.dump();
    std::tie(codigo, tras) = PulsaTeclaConTexto(web, "FrmSeleccionCliente", "BtCliente", "0001");
    ASSERT_EQ(codigo, 200) << tras.dump();
    std::tie(codigo, tras) = web.Eventos(Json::array({{{"form", "FrmSeleccionCliente"},
                                                       {"control", "TxtDescuento"},
                                                       {"event", "keys"},
                                                       {"text", "10"}}}));
    ASSERT_EQ(codigo, 200) << tras.dump();
    if (!anterior.empty()) {
      std::tie(codigo, tras) = web.Pulsa("FrmSeleccionCliente", "CmdTraer");
      ASSERT_EQ(codigo, 200) << tras.dump();
      EXPECT_EQ(PuertaWeb::Leyenda(tras, "FrmSeleccionCliente", "LblAviso"),
                "Se traen las líneas de " + anterior);
    }
    std::tie(codigo, tras) = web.Pulsa("FrmSeleccionCliente", "CmdAceptar");
    ASSERT_EQ(codigo, 200) << tras.dump();
    ContestaQueSi(web, "¿Es correcto el Cliente ?");
    web.EsperaEstado(
        [](const Json& e) { return !PuertaWeb::Forma(e, "FrmCamareroGrafico").is_null(); },
        seconds(20));
    std::tie(codigo, tras) = PulsaTeclaConTexto(web, "FrmCamareroGrafico", "Nombres", "ANA");
    ASSERT_EQ(codigo, 200) << tras.dump();
    if (anterior.empty()) {
      for (int k = 0; k < 2; ++k) {
        web.EsperaEstado(
            [](const Json& e) { return PuertaWeb::Forma(e, "FrmCamareroGrafico").is_null(); },
            seconds(20));
        std::tie(codigo, tras) = web.TecleaCodigo("401");
        ASSERT_EQ(codigo, 200) << tras.dump();
      }
    }
    Json estado = web.EsperaEstado(
        [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Caña"; }, seconds(20));
    ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Caña") << estado.dump();
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "lblMesaActual"), "MESA 999");
    EXPECT_EQ(inst.Sql("SELECT group_concat(Cantidad || 'x' || Punitario, ' ') FROM mesas WHERE "
                       "NMESA = '999'"),
              "1.0x2.2 1.0x2.2\n");
    EXPECT_EQ(inst.Sql("SELECT Cliente, Descuento FROM DefMesas WHERE nMesa = '999'"),
              "0001|10.0\n");
    CicloEstacion(web);

    // Sent to the kitchen it is parked; collected in cash from the list.
    std::tie(codigo, tras) = web.Pulsa(kVentana, "CmdCocina");
    ASSERT_EQ(codigo, 200) << tras.dump();
    ContestaQueSi(web, "¿Pedido Para LLEVAR?");
    estado = web.EsperaEstado(
        [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3") == "1"; },
        seconds(20));
    ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label3"), "1") << estado.dump();
    CicloEstacion(web);
    std::tie(codigo, tras) = web.Pulsa(kVentana, "Command3");
    ASSERT_EQ(codigo, 200) << tras.dump();
    std::tie(codigo, tras) =
        PulsaTeclaConTexto(web, "FrmSeleccionPedidoAparcado", "BtPedido", "Nº 1 ");
    ASSERT_EQ(codigo, 200) << tras.dump();
    std::tie(codigo, tras) = web.Pulsa("FrmSeleccionPedidoAparcado", "CmdCobrar");
    ASSERT_EQ(codigo, 200) << tras.dump();
    ContestaQueSi(web, "¿Desea imprimir los documentos marcados?");
    ASSERT_TRUE(
        EsperaHasta([&] { return VentasDelDia(inst) == std::to_string(vez) + "\n"; }, seconds(30)))
        << VentasDelDia(inst);
    estado = web.EsperaEstado(
        [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3").empty(); },
        seconds(20));
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label3"), "") << estado.dump();
    const std::string venta = inst.Sql(
        "SELECT Documento, Cliente, Importe FROM VentasSinZeta WHERE Numero > 0 ORDER BY "
        "Documento DESC LIMIT 1");
    EXPECT_EQ(venta.substr(venta.find('|')), "|0001|3.96\n") << venta;
    anterior = venta.substr(0, venta.find('|'));
    CicloEstacion(web);
  }
  EXPECT_EQ(inst.Sql("SELECT group_concat(Importe, ' ') FROM VentasSinZeta WHERE Numero > 0"),
            "3.96 3.96 3.96\n");
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("Error pago contado"), std::string::npos) << l;
    EXPECT_EQ(l.find("pedidos_click"), std::string::npos) << l;
  }
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
