// The parked customer orders: the kitchen send's parking of the orders
// table, the parked-orders key bringing one back, and the collection of a
// list through the cash collection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aparcados/aparcados_prueba.h"
#include "aparcados/pedidos_aparcados.h"
#include "aparcados/seleccion_aparcados.h"
#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/estado_nucleo.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "kitchen/envio_cocina.h"
#include "mainwindow/contadores_aparcados.h"
#include "mainwindow/teclas_ventana.h"
#include "tables/mesa_actual.h"

namespace {

class PedidosAparcadosTest : public testing::Test, public AparcadosPrueba {
 protected:
  PedidosAparcadosTest() { p().Parte<AjustesGlobalesDatos>().PedidosActivos = true; }

  // The parked-orders list marks the orders and presses `tecla`.
  void EnLaLista(const std::vector<std::string>& marcados, const std::string& tecla,
                 int16_t forma = 0) {
    AlMostrar(kSeleccionPedidoAparcado, [=](platform::Form& f) {
      auto& frm = static_cast<FrmSeleccionPedidoAparcado&>(f);
      for (const std::string& numero : marcados) {
        for (int16_t k = 0; k < static_cast<int16_t>(frm.Pedidos().size()); ++k) {
          if (frm.Pedidos()[static_cast<size_t>(k)].Valor == numero) frm.BtPedido[k].Click();
        }
      }
      frm.BtFormaPago[forma].Click();
      if (tecla == "Recuperar") frm.CmdRecuperar.Click();
      if (tecla == "Cobrar") frm.CmdCobrar.Click();
      if (tecla == "Salir") frm.CmdSalir.Click();
    });
  }

  // The ticket printer on port `com`, a file of the test's folder.
  void Puerto(const std::string& com) {
    const std::string fichero = m().inst().prueba().Fichero(com + ".bin");
    EscribirTodo(fichero, "");
    p().Ajustes().Save(kAplicacionAjustes, "Puertos", com, fichero);
    p().Parte<AjustesImpresion>().ImpresoraTicket = "EPSON";
  }
  // What port `com` printed since the last call.
  std::string Impreso(const std::string& com) {
    const std::string fichero = m().inst().prueba().Fichero(com + ".bin");
    const std::string bytes = LeerTodo(fichero);
    EscribirTodo(fichero, "");
    return bytes;
  }
  static bool Tiene(const std::string& bytes, const std::string& texto) {
    return bytes.find(texto) != std::string::npos;
  }
};

TEST_F(PedidosAparcadosTest, TheOrdersTableParksUnderTheLowestFreeNumberAndIsFreed) {
  for (int n : {1, 2, 4}) Aparcado("AparcadosPedidos", n, "90" + std::to_string(n));
  m().Abre(kPedidos, {Linea("101", 2), Linea("201"), Linea("401")});
  m().Sql(
      "UPDATE DefMesas SET Norden = 'T0000000000000031', Cliente = '0001', NPedido = '42', "
      "MesaAbierta = 1 WHERE nMesa = '999'");
  s().SinHoraPreparacion();
  frm().Command3.SetEnabled(false);
  // A take-away order: the send's answer is handed.
  AparcaPedido(p(), true);
  EXPECT_EQ(Numeros("AparcadosPedidos"), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(CodigosAparcados("AparcadosPedidos", 3),
            (std::vector<std::string>{"101", "201", "401"}));
  EXPECT_EQ(m().Valor("SELECT COUNT(DISTINCT Norden || Clientes || NPedido || casa || loca || "
                      "Impreso || Prepago) FROM AparcadosPedidos WHERE Aparcado = 3"),
            "1");
  EXPECT_EQ(m().Valor("SELECT Norden || '/' || Clientes || '/' || NPedido || '/' || casa || '/' || "
                      "loca || '/' || Impreso || '/[' || Prepago || ']' FROM AparcadosPedidos "
                      "WHERE Aparcado = 3 AND Codigo = '101'"),
            "T0000000000000031/0001/42/1/0/1/[ ]");
  EXPECT_EQ(s().HoraPreparacion(), " ");
  EXPECT_TRUE(CodigosMesa(kPedidos).empty());
  EXPECT_EQ(m().Valor("SELECT MesaAbierta || '/' || NPedido || '/' || Cliente || '/' || Norden "
                      "FROM DefMesas WHERE nMesa = '999'"),
            "0/0/0/0");
  EXPECT_EQ(frm().Label3.Caption(), "4");
  EXPECT_EQ(frm().Label3.ForeColor(), TeclasVentana::kVerde);
  EXPECT_TRUE(frm().Command3.Enabled());
}

TEST_F(PedidosAparcadosTest, TheKitchenSendOfTheOrdersTableParksItsOrder) {
  LineaPedido sin_cocina = Linea("401");
  sin_cocina.LugarPreparacion = "0";
  m().Abre(kPedidos, {sin_cocina});
  Responde(false);
  CmdCocina_Click(p());
  EXPECT_EQ(Pregunta(), "¿Pedido Para LLEVAR?");
  EXPECT_EQ(CodigosAparcados("AparcadosPedidos", 1), std::vector<std::string>{"401"});
  EXPECT_EQ(m().Valor("SELECT casa FROM AparcadosPedidos"), "False");
  EXPECT_TRUE(CodigosMesa(kPedidos).empty());
  EXPECT_EQ(s().MesaActual(), kDefecto);
  EXPECT_EQ(frm().Label3.Caption(), "1");
}

TEST_F(PedidosAparcadosTest, TheKeyBringsTheChosenOrderBackOntoTheOrdersTable) {
  Aparcado("AparcadosPedidos", 4, "201", "2", "T0000000000000007", "2");
  Aparcado("AparcadosPedidos", 4, "202", "2", "T0000000000000007", "2");
  m().Sql("UPDATE AparcadosPedidos SET Prepago = '13:30'");
  m().Abre(kDefecto);
  EnLaLista({"4"}, "Recuperar");
  Command3_Click(p());
  EXPECT_EQ(CodigosMesa(kPedidos), (std::vector<std::string>{"201", "202"}));
  EXPECT_EQ(m().Valor("SELECT MIN(Cocina) FROM mesas WHERE NMESA = '999'"), "1");
  EXPECT_TRUE(Numeros("AparcadosPedidos").empty());
  EXPECT_EQ(s().MesaActual(), kPedidos);
  EXPECT_EQ(s().OperadorMesa(), "2");
  EXPECT_EQ(s().HoraPreparacion(), "13:30");
  EXPECT_EQ(m().Valor("SELECT Norden || '/' || NPedido || '/' || MesaAbierta || '/' || Operador "
                      "FROM DefMesas WHERE nMesa = '999'"),
            "T0000000000000007/7/1/2");
  EXPECT_EQ(frm().Label3.Caption(), "");
  EXPECT_FALSE(frm().Command3.Enabled());
  EXPECT_EQ(p().Nucleo().TextoMensaje, "");
}

TEST_F(PedidosAparcadosTest, AListIsCollectedOrderByOrderEachWithItsOwnPaymentForm) {
  // Order 1's bill was a delivery note: it alone goes on account.
  Aparcado("AparcadosPedidos", 1, "201", "2", "A0000000000000003");
  Aparcado("AparcadosPedidos", 2, "202");
  Aparcado("AparcadosPedidos", 3, "203");
  // The recycler takes the cash of every other sale; the orders' documents
  // are handed to no device.
  PeticionesDispositivos dispositivos(p());
  p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
  Puerto("COM3");
  impresion.PuertoTicket = "COM3";
  impresion.ImpresoraAlbaranes = "COM3";
  impresion.ImprimeContado = false;
  m().Abre(kDefecto);
  const std::string forma = m().Valor("SELECT Codigo FROM FormasPago ORDER BY Orden, Descripcion");
  EnLaLista({"1", "2"}, "Cobrar");
  Responde(true);
  Command3_Click(p());
  EXPECT_EQ(Pregunta(), "¿Desea imprimir los documentos marcados?");
  // Each order its own sale on the orders table, with its own payment form.
  EXPECT_EQ(m().Valor("SELECT group_concat(v.Mesa || ':' || l.codigoarticulo || ':' || "
                      "v.FormaPago, ' ') FROM VentasSinZeta v JOIN LineasVentasSinZeta l ON "
                      "l.Documento = v.Documento ORDER BY v.Documento DESC"),
            "999:201:CRE 999:202:" + forma);
  // Both printed, as the list's answer said, with the setting left off: a
  // sale not printed would be marked.
  EXPECT_EQ(m().Valor("SELECT COUNT(*) FROM VentasSinZeta WHERE Marcado <> 0"), "0");
  const std::string impreso = Impreso("COM3");
  EXPECT_TRUE(Tiene(impreso, "Articulo 202")) << impreso;
  EXPECT_EQ(dispositivos.Nuevas(), std::vector<std::string>{});
  EXPECT_EQ(Numeros("AparcadosPedidos"), std::vector<int>{3});
  EXPECT_FALSE(p().Parte<AjustesImpresion>().ImprimeContado);
  EXPECT_EQ(s().MesaActual(), kDefecto);
  EXPECT_EQ(frm().Label3.Caption(), "1");
  // The next sale of the till is no customer order's: the recycler gets
  // its cash.
  m().Abre(kDefecto, {Linea("101", 2)});
  ASSERT_TRUE(CobraMesaContado(p(), "CON"));
  EXPECT_EQ(dispositivos.Nuevas().size(), 1U);
}

TEST_F(PedidosAparcadosTest, TheCashCollectionRecordsOneSalePerOrderOfTheList) {
  // Order 1's bill was printed as delivery note 3; orders 2 and 3 are
  // plain. The list takes 1 and 2 with the second payment form.
  Aparcado("AparcadosPedidos", 1, "201", "2", "AA0000000000003");
  Aparcado("AparcadosPedidos", 1, "202", "2", "AA0000000000003");
  m().Sql("UPDATE AparcadosPedidos SET Impreso = 1 WHERE Aparcado = 1");
  Aparcado("AparcadosPedidos", 2, "203");
  Aparcado("AparcadosPedidos", 3, "204");
  m().Abre(kDefecto);
  const std::string segunda =
      m().Valor("SELECT Codigo FROM FormasPago ORDER BY Orden, Descripcion LIMIT 1 OFFSET 1");
  EnLaLista({"1", "2"}, "Cobrar", 1);
  Responde(false);
  Command3_Click(p());
  EXPECT_EQ(m().Valor("SELECT group_concat(Documento || '/' || FormaPago || '/' || Importe || '/' "
                      "|| Mesa, ' ') FROM (SELECT * FROM VentasSinZeta ORDER BY Documento)"),
            "AA0000000000003/CRE/5.0/999 TA0000000000001/" + segunda + "/2.5/999");
  EXPECT_EQ(m().Valor("SELECT group_concat(Documento || ':' || codigoarticulo, ' ') FROM (SELECT * "
                      "FROM LineasVentasSinZeta ORDER BY Documento, Linea)"),
            "AA0000000000003:201 AA0000000000003:202 TA0000000000001:203");
  EXPECT_EQ(Numeros("AparcadosPedidos"), std::vector<int>{3});
  EXPECT_TRUE(CodigosMesa(kPedidos).empty());
  EXPECT_EQ(m().Valor("SELECT MesaAbierta || '/' || Norden FROM DefMesas WHERE nMesa = '999'"),
            "0/0");
  EXPECT_EQ(s().MesaActual(), kDefecto);
  EXPECT_EQ(frm().Label3.Caption(), "1");
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"¿Desea imprimir los documentos marcados?"});
}

TEST_F(PedidosAparcadosTest, WithoutTheCashCollectionTheOrderStaysParked) {
  // A delivery note's order while delivery notes are paid at once: the
  // cash collection declines it, as it settles those only as room charges.
  Aparcado("AparcadosPedidos", 1, "201", "2", "A0000000000000003");
  p().Parte<AjustesDocumentos>().AlbaranPagoContado = true;
  m().Abre(kDefecto);
  EnLaLista({"1"}, "Cobrar");
  Responde(false);
  Command3_Click(p());
  EXPECT_EQ(Numeros("AparcadosPedidos"), std::vector<int>{1});
  EXPECT_EQ(CodigosAparcados("AparcadosPedidos", 1), std::vector<std::string>{"201"});
  EXPECT_TRUE(CodigosMesa(kPedidos).empty());
  EXPECT_EQ(Mensajes(),
            (std::vector<std::string>{"¿Desea imprimir los documentos marcados?",
                                      "El pedido aparcado 1 no se ha cobrado: sigue aparcado"}));
  EXPECT_EQ(m().Valor("SELECT COUNT(*) FROM VentasSinZeta"), "0");
  EXPECT_EQ(s().MesaActual(), kDefecto);
  EXPECT_EQ(frm().Label3.Caption(), "1");
}

TEST_F(PedidosAparcadosTest, PrintingAnOrderBringsItBackPrintsItTwiceAndParksItAgain) {
  Aparcado("AparcadosPedidos", 1, "101");
  Aparcado("AparcadosPedidos", 2, "201", "2", "T0000000000000005");
  Aparcado("AparcadosPedidos", 2, "202", "2", "T0000000000000005");
  // A bill printed before, with unsent lines the automatic kitchen send
  // would take, were it run.
  m().Sql("UPDATE AparcadosPedidos SET Impreso = 1, Cocina = 0 WHERE Aparcado = 2");
  p().Parte<AjustesCocinaEstacion>().CocinaAuto = true;
  AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
  Puerto("COM3");
  Puerto("COM4");
  impresion.PuertoTicket = "COM3";
  impresion.ImpresoraPedidos = "COM4";
  m().Abre(kDefecto);
  AlMostrar(kSeleccionPedidoAparcado, [](platform::Form& f) {
    auto& frm = static_cast<FrmSeleccionPedidoAparcado&>(f);
    frm.BtPedido[1].Click();
    frm.CmdImprimir.Click();
  });
  Command3_Click(p());
  // The bill with both lines on the ticket printer and once more on the
  // orders printer, without a kitchen send of its own.
  for (const char* com : {"COM3", "COM4"}) {
    const std::string impreso = Impreso(com);
    EXPECT_TRUE(Tiene(impreso, "201") && Tiene(impreso, "202")) << com << ": " << impreso;
  }
  EXPECT_EQ(impresion.PuertoTicket, "COM3");
  EXPECT_EQ(m().Valor("SELECT MAX(Cocina) FROM AparcadosPedidos WHERE Aparcado = 2"), "0");
  // Parked again, under the lowest number free once it was taken back.
  EXPECT_EQ(Numeros("AparcadosPedidos"), (std::vector<int>{1, 2}));
  EXPECT_EQ(CodigosAparcados("AparcadosPedidos", 2), (std::vector<std::string>{"201", "202"}));
  EXPECT_EQ(m().Valor("SELECT MAX(Norden) FROM AparcadosPedidos WHERE Aparcado = 2"),
            "T0000000000000005");
  EXPECT_TRUE(CodigosMesa(kPedidos).empty());
  EXPECT_EQ(m().Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = '999'"), "False");
  EXPECT_EQ(s().MesaActual(), kDefecto);
  EXPECT_EQ(frm().Label3.Caption(), "2");
}
TEST_F(PedidosAparcadosTest, LeavingTheListDoesNothingButRefreshTheCount) {
  Aparcado("AparcadosPedidos", 1, "201");
  m().Abre(kDefecto);
  EnLaLista({"1"}, "Salir");
  Command3_Click(p());
  EXPECT_EQ(Numeros("AparcadosPedidos"), std::vector<int>{1});
  EXPECT_EQ(s().MesaActual(), kDefecto);
  EXPECT_EQ(frm().Label3.Caption(), "1");
  EXPECT_TRUE(frm().Command3.Enabled());
}

}  // namespace
