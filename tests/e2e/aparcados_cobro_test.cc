// Parked customer orders on the real program through the web door while the
// print station cycles: a list of them collected from the parked-orders
// key, one sale per order with its own payment form and one ticket each;
// and a customer order from the customer-orders key, with its customer,
// discount, order number and the customer's morning order brought in,
// parked by the kitchen send and collected from the list.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "comun/programa_prueba.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kListaPedidos[] = "FrmSeleccionPedidoAparcado";

// A parked order of the orders table 999 as a till parks it: one line of the
// article, sent to the kitchen, its bill's document code and printed mark.
void Aparcado(InstalacionReal& inst, int numero, const std::string& codigo,
              const std::string& descripcion, double precio, const std::string& norden = "0",
              int impreso = 0) {
  const std::string p = std::to_string(precio);
  inst.Sql(
      "INSERT INTO AparcadosPedidos (Aparcado, Caja, Codigo, Descripcion, Cantidad, Precio, "
      "Punitario, Cocina, Impreso, NMESA, Norden, Operador, Clientes, Npedido, LugarPreparacion, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, Puntos, IvaArticulo, "
      "TipoArticulo, Grupo, CodigoFamilia, Fecha, Hora) VALUES (" +
      std::to_string(numero) + ", '2', '" + codigo + "', '" + descripcion + "', 1, " + p + ", " +
      p + ", 1, " + std::to_string(impreso) + ", '999', '" + norden + "', '1', '0', '" +
      std::to_string(40 + numero) +
      "', 'BARRA', 0, 0, 0, 0, 0, 0, 10, 'N', '0', '04', date('now', 'localtime') || ' 00:00:00', "
      "datetime('now', 'localtime'))");
}

// The till numbers in series A and takes customer orders on table 999; its
// delivery notes print on its ticket printer too, and the wait after each
// printed order of a list is short.
void CajaPedidos(InstalacionReal& inst) {
  ParametroLocal(inst, "SERIE", "A");
  inst.Sql(
      "DELETE FROM Parametros WHERE Codigo = 'PEDIDOS'; INSERT INTO Parametros (Codigo, "
      "Descripcion, Valor) VALUES ('PEDIDOS', 'Pedidos', 'S')");
  ParametroLocal(inst, "PEDIDOS_MESA", "999");
  ParametroLocal(inst, "PAUSA_IMP", "1");
  ParametroLocal(inst, "IMPRESORAALBARANES", "TICKET CAJA");
}

// Opens the parked orders' list, picks order 1 and touches `accion` on
// the list (CmdCobrar, CmdImprimir).
void PrimerPedido(PuertaWeb& web, const std::string& accion) {
  auto [codigo, tras] = web.Pulsa(kVentana, "Command3");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = PulsaTeclaConTexto(web, kListaPedidos, "BtPedido", "Nº 1 ");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kListaPedidos, accion);
  ASSERT_EQ(codigo, 200) << tras.dump();
}

// The customer orders' printer, a folder printer "TICKET PEDIDOS"; its
// folder.
std::filesystem::path ImpresoraPedidos(InstalacionReal& inst) {
  ParametroLocal(inst, "IMPRESORAPEDIDOS", "TICKET PEDIDOS");
  const std::filesystem::path carpeta =
      std::filesystem::path(inst.carpeta()) / "tickets" / "TICKET PEDIDOS";
  std::filesystem::create_directories(carpeta);
  return carpeta;
}

// The jobs a folder printer took.
std::vector<std::string> TrabajosEn(const std::filesystem::path& carpeta) {
  std::vector<std::string> trabajos;
  for (const auto& f : std::filesystem::directory_iterator(carpeta)) {
    // A hidden file is a job still being written.
    if (f.path().filename().string().front() != '.')
      trabajos.push_back(LeerTodo(f.path().string()));
  }
  return trabajos;
}

// The program listening, showing `cuantos` parked orders, after a cycle
// of the print station.
void ArrancaConAparcados(PuertaWeb& web, const std::string& cuantos) {
  ASSERT_TRUE(web.Escucha());
  const Json estado = web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3") == cuantos; },
      seconds(60));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label3"), cuantos) << estado.dump();
  CicloEstacion(web);
}

// On the parked orders' list (its state `tras`, the orders marked): the
// payment form `forma` chosen, collected, and the marked ones printed.
void CobraMarcados(PuertaWeb& web, const Json& tras, const std::string& forma) {
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(tras, kListaPedidos), "BtFormaPago", forma);
  ASSERT_TRUE(tecla.has_value()) << tras.dump();
  auto [codigo, estado] = web.Pulsa(kListaPedidos, "BtFormaPago", *tecla);
  ASSERT_EQ(codigo, 200) << estado.dump();
  std::tie(codigo, estado) = web.Pulsa(kListaPedidos, "CmdCobrar");
  ASSERT_EQ(codigo, 200) << estado.dump();
  ContestaQueSi(web, "¿Desea imprimir los documentos marcados?");
}

// No line of the daily log holds any of `textos`.
void NingunaLineaDice(InstalacionReal& inst, const std::vector<std::string>& textos) {
  for (const std::string& l : inst.Log()) {
    for (const std::string& t : textos) EXPECT_EQ(l.find(t), std::string::npos) << l;
  }
}

TEST(AparcadosCobro, AListOfParkedOrdersRecordsASaleAndPrintsATicketForEach) {
  InstalacionReal inst;
  CajaPedidos(inst);
  // Order 1's bill went out as delivery note AA3; orders 2 and 3 are
  // plain tickets.
  Aparcado(inst, 1, "402", "Vino tinto", 3, "AA0000000000003", 1);
  Aparcado(inst, 2, "401", "Caña", 2.2);
  Aparcado(inst, 3, "403", "Agua", 1.8);
  PuertaWeb web(inst);
  ASSERT_NO_FATAL_FAILURE(ArrancaConAparcados(web, "3"));

  // Orders 1 and 2 marked, the card chosen, collected.
  auto [codigo, tras] = web.Pulsa(kVentana, "Command3");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json lista = PuertaWeb::Forma(tras, kListaPedidos);
  ASSERT_FALSE(lista.is_null()) << tras.dump();
  ASSERT_EQ(PuertaWeb::Teclas(tras, kListaPedidos, "BtPedido").size(), 3u) << lista.dump();
  for (const char* numero : {"Nº 1 ", "Nº 2 "}) {
    const std::optional<int> tecla = PuertaWeb::Tecla(lista, "BtPedido", numero);
    ASSERT_TRUE(tecla.has_value()) << numero << lista.dump();
    std::tie(codigo, tras) = web.Pulsa(kListaPedidos, "BtPedido", *tecla);
    ASSERT_EQ(codigo, 200) << tras.dump();
  }
  ASSERT_NO_FATAL_FAILURE(CobraMarcados(web, tras, "TARJETA"));

  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3") == "1"; }, seconds(30));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label3"), "1") << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "lblMesaActual"), "MESA 16");
  // One sale per order, each under a number of its own in series A: the
  // delivery note's order on account, the other by card.
  EXPECT_EQ(inst.Sql("SELECT v.FormaPago, v.Importe, v.Mesa, group_concat(l.codigoarticulo) FROM "
                     "VentasSinZeta v JOIN LineasVentasSinZeta l ON l.Documento = v.Documento "
                     "GROUP BY v.Documento ORDER BY v.Importe DESC"),
            "CRE|3.0|999|402\nTAR|2.2|999|401\n");
  EXPECT_EQ(inst.Sql("SELECT count(DISTINCT Documento) FROM VentasSinZeta WHERE Numero > 0 AND "
                     "substr(Documento, 2, 1) = 'A'"),
            "2\n");
  EXPECT_EQ(inst.Sql("SELECT DISTINCT Aparcado FROM AparcadosPedidos"), "3\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '999'"), "0\n");
  // Each ticket printed once, in the list's order.
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() >= 2; }, seconds(20)));
  CicloEstacion(web);
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 2u);
  EXPECT_NE(tickets[0].find("Vino tinto"), std::string::npos) << tickets[0];
  EXPECT_EQ(tickets[0].find("Ca\xA4"
                            "a"),
            std::string::npos)
      << tickets[0];
  EXPECT_NE(tickets[1].find("Ca\xA4"
                            "a"),
            std::string::npos)
      << tickets[1];
  EXPECT_EQ(tickets[1].find("Vino tinto"), std::string::npos) << tickets[1];
  NingunaLineaDice(inst, {"DevuelveUnAparcado", "Error pago contado"});
  TerminaPrograma(web);
}

// A cash-up by payment form counts cash once: cash collected from the
// parked-orders list and cash through the payment form are recorded under
// the one cash code, though this installation's forms table calls its cash
// form by a code of its own.
TEST(AparcadosCobro, CashFromTheListAndFromThePaymentFormIsRecordedUnderOneCode) {
  InstalacionReal inst;
  CajaPedidos(inst);
  inst.Sql(
      "DELETE FROM FormasPago; INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, "
      "Orden) VALUES ('01', 'EFECTIVO', 'T', 1), ('02', 'TARJETA', 'T', 2)");
  Aparcado(inst, 1, "403", "Agua", 1.8);
  PuertaWeb web(inst);
  ASSERT_NO_FATAL_FAILURE(ArrancaConAparcados(web, "1"));

  // The parked order collected in cash from the list.
  auto [codigo, tras] = web.Pulsa(kVentana, "Command3");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const std::optional<int> pedido =
      PuertaWeb::Tecla(PuertaWeb::Forma(tras, kListaPedidos), "BtPedido", "Nº 1 ");
  ASSERT_TRUE(pedido.has_value()) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kListaPedidos, "BtPedido", *pedido);
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_NO_FATAL_FAILURE(CobraMarcados(web, tras, "EFECTIVO"));
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Numero > 0") == "1\n"; },
      seconds(30)))
      << inst.Sql("SELECT Documento, FormaPago FROM VentasSinZeta");

  // A beer on the default table, paid in cash through the payment form.
  MesaConCana(web);
  CobraPorLaPuerta(web, "CmdContado");
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Numero > 0") == "2\n"; },
      seconds(30)));
  EXPECT_EQ(inst.Sql("SELECT Mesa, FormaPago, Importe FROM VentasSinZeta WHERE Numero > 0 ORDER "
                     "BY Importe"),
            "999|CON|1.8\n16|CON|2.2\n");
  NingunaLineaDice(inst, {"DevuelveUnAparcado", "Error pago contado"});
  TerminaPrograma(web);
}

TEST(AparcadosCobro, ACustomerOrderTakesItsNumberIsParkedAndCollected) {
  InstalacionReal inst;
  CajaPedidos(inst);
  // The regular customer's ticket of this morning.
  inst.Sql(
      "INSERT INTO VentasSinZeta (Documento, Cliente, Fecha, Hora, Importe, Caja, Z) VALUES "
      "('TA0000000000004', '0001', date('now', 'localtime'), '09:10:00', 23.1, 1, 0); "
      "INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, DESCRIPCION, Cantidad, "
      "PUnitario, Numerico) VALUES ('TA0000000000004', 1, '202', 'Entrecot', 1, 19.5, 19.5), "
      "('TA0000000000004', 2, '403', 'Agua', 2, 1.8, 3.6)");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  CicloEstacion(web);

  // The customer chosen with a discount and this morning's order brought.
  Json tras = EligeClienteDelPedido(web, "0001", "10");
  ASSERT_TRUE(PuertaWeb::Visible(tras, "FrmSeleccionCliente")) << tras.dump();
  int codigo = 0;
  std::tie(codigo, tras) = web.Pulsa("FrmSeleccionCliente", "CmdTraer");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(tras, "FrmSeleccionCliente", "LblAviso"),
            "Se traen las líneas de TA0000000000004");
  // Accepted under the order's waiter.
  AceptaClienteDelPedido(web, "ANA");
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Agua"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "lblMesaActual"), "MESA 999") << estado.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Entrecot");
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua");
  EXPECT_EQ(inst.Sql("SELECT Cliente, Descuento, NPedido FROM DefMesas WHERE nMesa = '999'"),
            "0001|10.0|1\n");
  EXPECT_EQ(inst.Sql("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'PD'"), "1\n");
  CicloEstacion(web);

  // Sent to the kitchen, the order is parked under number 1 with its
  // customer and order number.
  std::tie(codigo, tras) = web.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ContestaQueSi(web, "¿Pedido Para LLEVAR?");
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3") == "1"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label3"), "1") << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "lblMesaActual"), "MESA 16");
  EXPECT_EQ(
      inst.Sql(
          "SELECT Aparcado, Codigo, Clientes, Npedido, Operador, Descuento FROM AparcadosPedidos "
          "ORDER BY Codigo"),
      "1|202|0001|1|1|10.0\n1|403|0001|1|1|10.0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '999'"), "0\n");
  CicloEstacion(web);

  // Brought back from the list and collected in cash: the customer's sale.
  PrimerPedido(web, "CmdCobrar");
  ContestaQueSi(web, "¿Desea imprimir los documentos marcados?");
  // The kitchen send printed the order's slip; the collection its ticket.
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() >= 2; }, seconds(20)));
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3").empty(); }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label3"), "") << estado.dump();
  EXPECT_EQ(inst.Sql("SELECT Cliente, FormaPago, Importe, Mesa FROM VentasSinZeta WHERE "
                     "Documento <> 'TA0000000000004'"),
            "0001|CON|20.79|999\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM AparcadosPedidos"), "0\n");
  CicloEstacion(web);
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 2u);
  for (const char* texto : {"PEDIDO 1", "Para LLEVAR", "BORRADOR", "Cliente habitual"}) {
    EXPECT_NE(tickets[0].find(texto), std::string::npos) << texto << "\n" << tickets[0];
  }
  for (const char* texto :
       {"Ticket: A/1", "Cliente habitual", "Atendido por ANA", "Dto 10% -2,31", "20,79"}) {
    EXPECT_NE(tickets[1].find(texto), std::string::npos) << texto << "\n" << tickets[1];
  }
  NingunaLineaDice(inst, {"pedidos_click", "DevuelveUnAparcado"});
  TerminaPrograma(web);
}

// The customer orders' printer: a parked order printed from the list goes
// once to the ticket printer and once to the orders printer, and the
// collection after it prints on the ticket printer alone.
TEST(AparcadosCobro, APrintedOrderGetsItsCopyOnTheOrdersPrinterAndTheNextTicketDoesNot) {
  InstalacionReal inst;
  CajaPedidos(inst);
  const std::filesystem::path pedidos = ImpresoraPedidos(inst);
  const auto copias = [&] { return TrabajosEn(pedidos).size(); };
  Aparcado(inst, 1, "401", "Caña", 2.2);
  PuertaWeb web(inst);
  ASSERT_NO_FATAL_FAILURE(ArrancaConAparcados(web, "1"));

  PrimerPedido(web, "CmdImprimir");
  ASSERT_TRUE(
      EsperaHasta([&] { return TrabajosTicket(inst).size() >= 1 && copias() >= 1; }, seconds(20)));
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3") == "1"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label3"), "1") << estado.dump();
  CicloEstacion(web);
  EXPECT_EQ(TrabajosTicket(inst).size(), 1u);
  EXPECT_EQ(copias(), 1u);

  // Collected in cash from the list and printed: on the ticket printer.
  PrimerPedido(web, "CmdCobrar");
  ContestaQueSi(web, "¿Desea imprimir los documentos marcados?");
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() >= 2; }, seconds(20)));
  CicloEstacion(web);
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 2u);
  EXPECT_NE(tickets[1].find("Ticket: A/1"), std::string::npos) << tickets[1];
  EXPECT_EQ(copias(), 1u);
  EXPECT_EQ(inst.Sql("SELECT FormaPago, Importe, Mesa FROM VentasSinZeta"), "CON|2.2|999\n");
  NingunaLineaDice(inst, {"copia en la impresora de pedidos no impresa", "DevuelveUnAparcado"});
  TerminaPrograma(web);
}

// The kitchen send of a take-away customer order prints its bill on the
// ticket printer and its copy on the customer orders' printer.
TEST(AparcadosCobro, ATakeAwayOrderSentToTheKitchenGetsItsCopyOnTheOrdersPrinter) {
  InstalacionReal inst;
  CajaPedidos(inst);
  const std::filesystem::path pedidos = ImpresoraPedidos(inst);
  const auto copias = [&] { return TrabajosEn(pedidos); };
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  CicloEstacion(web);

  auto [codigo, tras] = web.Pulsa(kVentana, "FpPedidos");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = PulsaTeclaConTexto(web, "FrmSeleccionCliente", "BtCliente", "0001");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa("FrmSeleccionCliente", "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ContestaQueSi(web, "¿Es correcto el Cliente ?");
  web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, "FrmCamareroGrafico").is_null(); },
      seconds(20));
  std::tie(codigo, tras) = PulsaTeclaConTexto(web, "FrmCamareroGrafico", "Nombres", "ANA");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.TecleaCodigo("401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "lblMesaActual"), "MESA 999") << estado.dump();
  CicloEstacion(web);

  std::tie(codigo, tras) = web.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ContestaQueSi(web, "¿Pedido Para LLEVAR?");
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label3") == "1"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label3"), "1") << estado.dump();
  ASSERT_TRUE(
      EsperaHasta([&] { return !TrabajosTicket(inst).empty() && !copias().empty(); }, seconds(20)));
  CicloEstacion(web);
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  const std::vector<std::string> copia = copias();
  ASSERT_EQ(tickets.size(), 1u);
  ASSERT_EQ(copia.size(), 1u);
  for (const std::string* t : {&tickets[0], &copia[0]}) {
    for (const char* texto : {"PEDIDO 1", "Para LLEVAR", "Cliente habitual"}) {
      EXPECT_NE(t->find(texto), std::string::npos) << texto << "\n" << *t;
    }
  }
  TerminaPrograma(web);
}

}  // namespace
