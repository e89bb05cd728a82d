// Money and waiters of a table on the real program, through the web door
// and the print-orders queue: a discounted table closed by another till
// for customers of different amounts, several waiters' lines collected
// through the partial-collection key, and a customer's last order brought
// back with a voucher line, a typed price and a line discount in it.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace mesas_dinero {
namespace {

using std::chrono::seconds;

Json EsperaVentana(PuertaWeb& web) {
  return web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
}

// Table 101's order of the issue: two Ensalada (17,00) on dining-room
// table `n`, 10 % off, as a hand-held writes them.
void DosEnsaladasConDescuento(InstalacionReal& inst, int n) {
  const std::string mesa = std::to_string(n);
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES ('" +
      mesa +
      "', '2', '101', 'Ensalada', 2, 8.5, 17, '0', 'COCINA', '01', '1', date('now'), "
      "'13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, 'N', 10); UPDATE DefMesas SET MesaAbierta = 1, "
      "Impreso = 0, NPedido = '0', Norden = '0', Cliente = '0', Operador = '1', Descuento = 10, "
      "DesactivaIva = 0 WHERE nMesa = " +
      mesa);
}

TEST(MesasDineroPuerta, ADiscountedTableClosedForCustomersOfDifferentAmountsRecordsEachAmount) {
  InstalacionReal inst;
  DosEnsaladasConDescuento(inst, 5);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  EsperaVentana(web);
  // 17,00 less 10 %: 15,30, asked as 5,10 and 10,20; then an order that
  // does not add up to it, which is refused as before.
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador, Importe1, iMPORTE2) VALUES (5, 0, 2, "
      "2, 'CON', 'CON', 'TAR', 'T', '', '5.10#0#0#0#CON,10.20#0#0#0#TAR', '', NULL, NULL)");
  CicloEstacion(web);
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0") == "0\n"; },
      seconds(30)));
  ASSERT_TRUE(EsperaHasta([&] { return inst.Sql("SELECT count(*) FROM VentasSinZeta") == "2\n"; },
                          seconds(20)))
      << inst.Log().size();
  // Each document its amount, the discount of 1,70 shared by them; each
  // one's lines add up to it, and together to the table's line.
  EXPECT_EQ(inst.Sql("SELECT Importe, FormaPago, Descuento, ImporteDescuento FROM VentasSinZeta "
                     "ORDER BY Documento"),
            "5.1|CON|10.0|0.57\n10.2|TAR|10.0|1.13\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta v WHERE abs(v.Importe - (SELECT "
                     "sum(Numerico) FROM LineasVentasSinZeta l WHERE l.Documento = v.Documento)) "
                     "> 0.001"),
            "0\n");
  EXPECT_EQ(inst.Sql("SELECT round(sum(Numerico), 2), round(sum(Cantidad), 3) FROM "
                     "LineasVentasSinZeta WHERE codigoarticulo = '101'"),
            "15.3|2.0\n");
  EXPECT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql(
                   "SELECT count(*), (SELECT MesaAbierta FROM DefMesas WHERE nMesa = 5) "
                   "FROM mesas WHERE NMESA = '5'") == "0|0\n";
      },
      seconds(10)));

  // Amounts that do not add up to the table are still refused with
  // their reason, and the table stays as it was.
  DosEnsaladasConDescuento(inst, 6);
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador, Importe1, iMPORTE2) VALUES (6, 0, 2, "
      "2, 'CON', 'CON', 'TAR', 'T', '', '5.10#0#0#0#CON,10.10#0#0#0#CON', '', NULL, NULL)");
  CicloEstacion(web);
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0") == "0\n"; },
      seconds(30)));
  EXPECT_TRUE(EsperaHasta(
      [&] {
        for (const std::string& l : inst.Log()) {
          if (l.find("los importes suman 15,20 y la mesa 15,30") != std::string::npos) return true;
        }
        return false;
      },
      seconds(10)));
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "2\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '6'"), "1\n");
}

TEST(MesasDineroPuerta, EachLineCollectedByThePartialKeyCreditsTheWaiterWhoSoldIt) {
  InstalacionReal inst;
  inst.Sql(
      "DELETE FROM Parametros WHERE Codigo = 'USA_MULTI_OPER'; INSERT INTO Parametros (Codigo, "
      "Descripcion, Valor) VALUES ('USA_MULTI_OPER', 'Varios camareros', 'S')");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Teclas(e, kVentana, "BtArticulo").count("Caña") > 0; },
      seconds(60));
  // A Caña for MARTA and PABLO, chosen on the customer-orders key.
  auto [codigo, tras] = web.Pulsa(kVentana, "FpPedidos");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, "FrmCamareroGraficoMulti"); }, seconds(20));
  for (const char* camarero : {"MARTA", "PABLO"}) {
    std::tie(codigo, tras) =
        PulsaTeclaConTexto(web, "FrmCamareroGraficoMulti", "Nombres", camarero);
    ASSERT_EQ(codigo, 200) << tras.dump();
  }
  std::tie(codigo, tras) = web.Pulsa("FrmCamareroGraficoMulti", "Command3");
  ASSERT_EQ(codigo, 200) << tras.dump();
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, "FrmCamareroGraficoMulti"); },
                   seconds(20));
  std::tie(codigo, tras) = PulsaTeclaConTexto(web, kVentana, "BtArticulo", "Caña");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Caña"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Caña") << estado.dump();
  ASSERT_EQ(inst.Sql("SELECT group_concat(Operador || ':' || Precio, ' ') FROM mesas WHERE "
                     "NMESA = '16'"),
            "3:1.1 4:1.1\n");

  CobraPorLaPuerta(web, "CmdContado");
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM LineasVentasSinZeta") == "2\n"; }, seconds(30)));
  EXPECT_EQ(inst.Sql("SELECT group_concat(Operador || ':' || Numerico, ' ') FROM (SELECT * FROM "
                     "LineasVentasSinZeta ORDER BY Linea)"),
            "3:1.1 4:1.1\n");

  // The demo's table 14, written by waiter 1's hand-held, collected in
  // two goes by the partial key: every line still waiter 1's.
  estado = MesaDelPlano(web, "TERRAZA", "Mesa 14\n");
  ASSERT_FALSE(PuertaWeb::Visible(estado, kLista)) << estado.dump();
  CobraPorLaPuerta(web, "CmdTarjeta");
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM LineasVentasSinZeta") == "8\n"; }, seconds(30)));
  EXPECT_EQ(inst.Sql("SELECT group_concat(DISTINCT l.Operador) FROM LineasVentasSinZeta l JOIN "
                     "VentasSinZeta v ON v.Documento = l.Documento WHERE v.Mesa = '14'"),
            "1\n");
}

// A sale of customer 0001 recorded earlier today, as the till records it:
// its header with the sale's discount and its lines as "número#code#
// description#quantity#unit price#amount#VAT" joined by ";".
void VentaDelCliente(InstalacionReal& inst, double descuento, double importe_descuento,
                     double importe, const std::vector<std::vector<std::string>>& lineas) {
  inst.Sql(
      "INSERT INTO VentasSinZeta (Documento, Numero, Serie, Tipo, Cliente, Fecha, Hora, Importe, "
      "Base, IVA, FormaPago, Descuento, ImporteDescuento, DocumentoAnula, Mesa, Operador, Caja, "
      "Z) VALUES ('TA0000000000900', 900, 'A', 'T', '0001', date('now'), '12:00:00', " +
      std::to_string(importe) + ", " + std::to_string(importe) + ", 0, 'CON', " +
      std::to_string(descuento) + ", " + std::to_string(importe_descuento) +
      ", '0', '999', 1, 1, 0)");
  int linea = 0;
  for (const std::vector<std::string>& l : lineas) {
    inst.Sql(
        "INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, DESCRIPCION, "
        "Cantidad, PUnitario, Numerico, CodigoFamilia, TipoArticulo, IvaArticulo, Operador, Caja) "
        "VALUES ('TA0000000000900', " +
        std::to_string(++linea) + ", '" + l[0] + "', '" + l[1] + "', " + l[2] + ", " + l[3] + ", " +
        l[4] + ", '" + l[5] + "', 'N', 10, 1, 1)");
  }
}

// The customer-orders key for customer 0001 with 10 %, its last order
// brought, the waiter ANA: the state once the orders' table holds
// `lineas` lines.
Json TraeUltimoPedido(PuertaWeb& web, InstalacionReal& inst, int lineas) {
  EligeClienteDelPedido(web, "0001", "10");
  const auto [codigo, tras] = web.Pulsa("FrmSeleccionCliente", "CmdTraer");
  EXPECT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(tras, "FrmSeleccionCliente", "LblAviso"),
            "Se traen las líneas de TA0000000000900");
  AceptaClienteDelPedido(web, "ANA");
  EsperaHasta(
      [&] {
        return inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '999'") ==
               std::to_string(lineas) + "\n";
      },
      seconds(20));
  return web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Forma(e, "FrmCamareroGrafico").is_null(); },
      seconds(20));
}

void InstalacionDePedidos(InstalacionReal& inst) {
  ParametroLocal(inst, "SERIE", "A");
  inst.Sql(
      "DELETE FROM Parametros WHERE Codigo = 'PEDIDOS'; INSERT INTO Parametros (Codigo, "
      "Descripcion, Valor) VALUES ('PEDIDOS', 'Pedidos', 'S')");
  ParametroLocal(inst, "PEDIDOS_MESA", "999");
}

TEST(MesasDineroPuerta, ALastOrderBringsAVoucherLineBackWithoutChargingItOrSpendingAUse) {
  InstalacionReal inst;
  InstalacionDePedidos(inst);
  // The Vino tinto was paid by card 7002, the Caña in cash.
  VentaDelCliente(inst, 0, 0, 2.2,
                  {{"402", ".BONO. Vino tinto", "1", "3", "0", "04"},
                   {"401", "Caña", "1", "2.2", "2.2", "04"}});
  const std::string usos = inst.Sql("SELECT Numero FROM Bonos WHERE CodigoTarjeta = '7002'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  EsperaVentana(web);
  CicloEstacion(web);
  TraeUltimoPedido(web, inst, 1);
  // Nothing is charged for what the voucher paid, and no use is spent.
  EXPECT_EQ(inst.Sql("SELECT group_concat(DESCRIPCION || ' ' || Precio, ', ') FROM mesas WHERE "
                     "NMESA = '999'"),
            "Caña 2.2\n");
  EXPECT_EQ(inst.Sql("SELECT Numero FROM Bonos WHERE CodigoTarjeta = '7002'"), usos);
}

TEST(MesasDineroPuerta, ALastOrderBringsTypedAndLineDiscountedPricesBackAtTheCentsTheyCost) {
  InstalacionReal inst;
  InstalacionDePedidos(inst);
  // Two Paella typed at 7,70 together and a Croquetas at 7,00 less its
  // line's 10 % (6,30), with the customer's 10 %: 14,00 less 1,40.
  VentaDelCliente(inst, 10, 1.4, 12.6,
                  {{"201", "Paella", "2", "3.47", "6.93", "02"},
                   {"102", "Croquetas", "1", "6.3", "5.67", "01"}});
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  EsperaVentana(web);
  CicloEstacion(web);
  TraeUltimoPedido(web, inst, 2);
  EXPECT_EQ(inst.Sql("SELECT group_concat(CODIGO || ' ' || round(Precio, 2), ', ') FROM mesas "
                     "WHERE NMESA = '999'"),
            "201 7.7, 102 6.3\n");
  // Sent to the kitchen it is parked; collected in cash from the list
  // with the customer's 10 %, it costs what it cost.
  CicloEstacion(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(codigo, 200);
  ContestaQueSi(web, "¿Pedido Para LLEVAR?");
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3") == "1"; },
                   seconds(20));
  CicloEstacion(web);
  std::tie(codigo, tras) = web.Pulsa(kVentana, "Command3");
  ASSERT_EQ(codigo, 200);
  std::tie(codigo, tras) =
      PulsaTeclaConTexto(web, "FrmSeleccionPedidoAparcado", "BtPedido", "Nº 1 ");
  ASSERT_EQ(codigo, 200);
  std::tie(codigo, tras) = web.Pulsa("FrmSeleccionPedidoAparcado", "CmdCobrar");
  ASSERT_EQ(codigo, 200);
  ContestaQueSi(web, "¿Desea imprimir los documentos marcados?");
  ASSERT_TRUE(EsperaHasta([&] { return inst.Sql("SELECT count(*) FROM VentasSinZeta") == "2\n"; },
                          seconds(30)));
  EXPECT_EQ(inst.Sql("SELECT Importe FROM VentasSinZeta WHERE Documento <> 'TA0000000000900'"),
            "12.6\n")
      << inst.Sql("SELECT Documento, Importe FROM VentasSinZeta");
  EXPECT_EQ(inst.Sql("SELECT group_concat(Numerico, ' ') FROM LineasVentasSinZeta WHERE "
                     "Documento <> 'TA0000000000900'"),
            "6.93 5.67\n");
}

// A sale taken back and collected again leaves its cancelling document
// between the two sales; the repeat key then prints the new sale, the
// till's last, not the cancelling document recorded before it.
TEST(MesasDineroPuerta, AfterATakeBackTheRepeatKeyPrintsTheTillsLastSale) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  MesaConCana(web);
  CobraPorLaPuerta(web, "CmdContado");
  ASSERT_TRUE(EsperaHasta([&] { return inst.Sql("SELECT count(*) FROM VentasSinZeta") == "1\n"; },
                          seconds(30)));
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdOpciones");
  std::tie(codigo, tras) = web.Pulsa("frmopciones", "CmdTraerTicket");
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(tras, "frmopciones"), "Documentos", "TA0000000000001");
  ASSERT_TRUE(tecla.has_value()) << tras.dump().substr(0, 2000);
  std::tie(codigo, tras) = web.Pulsa("frmopciones", "Documentos", *tecla);
  web.EsperaEstado([](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; },
                   seconds(20));
  CobraPorLaPuerta(web, "CmdContado");
  ASSERT_TRUE(EsperaHasta([&] { return inst.Sql("SELECT count(*) FROM VentasSinZeta") == "3\n"; },
                          seconds(30)));
  ASSERT_EQ(inst.Sql("SELECT group_concat(Documento || ':' || Importe, ' ') FROM (SELECT * FROM "
                     "VentasSinZeta ORDER BY rowid)"),
            "TA0000000000001:2.2 TA0000000000002:-2.2 TA0000000000003:2.2\n");
  CicloEstacion(web);
  std::tie(codigo, tras) = web.Pulsa(kVentana, "CmdOpciones");
  std::tie(codigo, tras) = web.Pulsa("frmopciones", "CmdRepite");
  EXPECT_EQ(PuertaWeb::Leyenda(tras, "frmopciones", "LblAviso"),
            "Documento repetido TA0000000000003");
}

// The line editor's discount on a line of three: 3 x 8,50 less 15 % is
// 21,675, which rounds to 21,68 as the money rule rounds every amount, and
// 3 x 8,50 less 5 % (24,225) to 24,23; the table charges them.
TEST(MesasDineroPuerta, ALineDiscountRoundsItsAmountHalfAwayFromZero) {
  InstalacionReal inst;
  inst.Sql(
      "INSERT OR REPLACE INTO Parametros (Codigo, Descripcion, Valor) VALUES ('DESCUENTOLINEA', "
      "'Descuento por linea', 'S')");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  EsperaVentana(web);
  const std::pair<const char*, const char*> casos[] = {{"15", "21.68"}, {"5", "24.23"}};
  for (const auto& [porcentaje, importe] : casos) {
    SCOPED_TRACE(porcentaje);
    MesaDelPlano(web, "SALON", "Mesa 2\n");
    web.TecleaCodigo("101");
    ASSERT_TRUE(EsperaHasta(
        [&] { return inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '2'") == "1\n"; },
        seconds(20)));
    // Three of them, then the discount, each on the editor of row 1.
    for (const std::pair<int, std::string>& tecla :
         {std::pair<int, std::string>{2, "3"}, {10, porcentaje}}) {
      web.Eventos(Json::array({{{"form", kVentana},
                                {"control", "Prueba"},
                                {"event", "gridclick"},
                                {"row", 1},
                                {"col", 1}}}));
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmModificarLinea"); },
                       seconds(20));
      web.Pulsa("FrmModificarLinea", "botonmodifica", tecla.first);
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmTecladoNumerico"); },
                       seconds(20));
      Json teclas = Json::array();
      for (char c : tecla.second) {
        teclas.push_back({{"form", "FrmTecladoNumerico"},
                          {"control", "Numeros"},
                          {"index", c - '0'},
                          {"event", "click"}});
      }
      teclas.push_back({{"form", "FrmTecladoNumerico"},
                        {"control", "Aceptarr"},
                        {"index", 0},
                        {"event", "click"}});
      web.Eventos(teclas);
      web.EsperaEstado(
          [](const Json& e) {
            return !PuertaWeb::Visible(e, "FrmModificarLinea") &&
                   !PuertaWeb::Visible(e, "FrmTecladoNumerico");
          },
          seconds(20));
    }
    EXPECT_EQ(inst.Sql("SELECT Cantidad, Precio FROM mesas WHERE NMESA = '2'"),
              std::string("3.0|") + importe + "\n");
    inst.Sql(
        "DELETE FROM mesas WHERE NMESA = '2'; UPDATE DefMesas SET MesaAbierta = 0 WHERE "
        "nMesa = 2");
  }
}

}  // namespace
}  // namespace mesas_dinero
