// The customer-orders key without several operators: the customer chosen on
// its form, the confirmation asked, the order number from the "PD" counter
// and the discount on the orders table; a cancel or a No annuls it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aparcados/aparcados_prueba.h"
#include "aparcados/pedido_cliente.h"
#include "aparcados/pedidos_aparcados.h"
#include "aparcados/seleccion_aparcados.h"
#include "config/ajustes_globales.h"
#include "core/estado_nucleo.h"
#include "data/sesion_venta.h"
#include "platform/screen.h"
#include "salesrules/documento_impresion.h"
#include "tables/operador.h"

namespace {

class PedidoClienteTest : public testing::Test, public AparcadosPrueba {
 protected:
  // The operator chooser the order ends with is left without a choice.
  PedidoClienteTest() {
    p().Pantalla().user().Whenever(kElegirCamareroGrafico, [](platform::Form& f) {
      if (f.HasWindow()) f.Unload();
    });
  }

  // The customer form finds the demo's regular customer by its name and
  // takes it with the discount.
  void EligeCliente(const std::string& descuento) {
    AlMostrar(kSeleccionCliente, [descuento](platform::Form& f) {
      auto& frm = static_cast<FrmSeleccionCliente&>(f);
      frm.TxtBuscar.SetText("habitual");
      frm.CmdBuscar.Click();
      ASSERT_EQ(frm.Clientes().size(), 1u);
      frm.BtCliente[0].Click();
      frm.TxtDescuento.SetText(descuento);
      frm.CmdAceptar.Click();
    });
  }
  std::string Cabecera() {
    return m().Valor(
        "SELECT Cliente || '/' || Descuento || '/' || COALESCE(NPedido, '0') FROM DefMesas "
        "WHERE nMesa = '999'");
  }
};

TEST_F(PedidoClienteTest, TheConfirmedCustomerGetsTheNextOrderNumberAndTheDiscount) {
  m().Sql("UPDATE ContadorDocumentos SET Numero = '41' WHERE Codigo = 'PD'");
  m().Abre(kDefecto);
  EligeCliente("10");
  Responde(true);
  PedidoCliente(p());
  EXPECT_EQ(Pregunta(), "¿Es correcto el Cliente ?");
  EXPECT_EQ(s().MesaActual(), kPedidos);
  EXPECT_EQ(s().ClienteMesa(), "0001");
  EXPECT_EQ(s().PorcentajeDescuento(), 10);
  EXPECT_EQ(Cabecera(), "0001/10.0/42");
  EXPECT_EQ(m().Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'PD'"), "42");
  EXPECT_EQ(m().Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'BL'"), "0");
  EXPECT_FALSE(s().ModoPedidos);
}

TEST_F(PedidoClienteTest, ATableWithAnOrderNumberKeepsItAndTheCounterIsNotTouched) {
  m().Sql("UPDATE DefMesas SET NPedido = '12' WHERE nMesa = '999'");
  m().Abre(kDefecto);
  EligeCliente("0");
  Responde(true);
  PedidoCliente(p());
  EXPECT_EQ(Cabecera(), "0001/0.0/12");
  EXPECT_EQ(m().Valor("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'PD'"), "0");
}

TEST_F(PedidoClienteTest, TheCustomersNewestOrderOfTheDayIsBroughtIntoTheNewOne) {
  // The regular customer's two tickets of the day and another customer's,
  // newer than both.
  m().Sql(
      "INSERT INTO VentasSinZeta (Documento, Cliente, Fecha, Hora, Importe, Caja, Z) VALUES "
      "('TA0000000000004', '0001', '2026-12-15', '09:10:00', 8.5, 1, 0), "
      "('TA0000000000007', '0001', '2026-12-15', '13:45:00', 23.1, 1, 0), "
      "('TA0000000000009', '0002', '2026-12-15', '14:00:00', 3, 1, 0)");
  m().Sql(
      "INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, DESCRIPCION, Cantidad, "
      "PUnitario, Numerico) VALUES ('TA0000000000004', 1, '101', 'Ensalada', 1, 8.5, 8.5), "
      "('TA0000000000007', 1, '202', 'Entrecot', 1, 19.5, 19.5), "
      "('TA0000000000007', 2, '403', 'Agua', 2, 1.8, 3.6), "
      "('TA0000000000009', 1, '402', 'Vino tinto', 1, 3, 3)");
  m().Abre(kDefecto);
  std::vector<std::string> avisos;
  AlMostrar(kSeleccionCliente, [&](platform::Form& f) {
    auto& frm = static_cast<FrmSeleccionCliente&>(f);
    frm.TxtBuscar.SetText("habitual");
    frm.CmdBuscar.Click();
    ASSERT_EQ(frm.Clientes().size(), 1u);
    frm.BtCliente[0].Click();
    // A second touch takes the mark off again.
    frm.CmdTraer.Click();
    avisos.push_back(frm.LblAviso.Caption() + "|" + frm.ATraer());
    frm.CmdTraer.Click();
    avisos.push_back(frm.LblAviso.Caption() + "|" + frm.ATraer());
    frm.CmdTraer.Click();
    frm.CmdAceptar.Click();
  });
  Responde(true);
  PedidoCliente(p());
  EXPECT_EQ(avisos, (std::vector<std::string>{
                        "Se traen las líneas de TA0000000000007|TA0000000000007", "|"}));
  EXPECT_EQ(s().MesaActual(), kPedidos);
  EXPECT_EQ(CodigosMesa(kPedidos), (std::vector<std::string>{"202", "403"}));
  EXPECT_EQ(m().Valor("SELECT group_concat(Cantidad || 'x' || Punitario, ' ') FROM (SELECT * FROM "
                      "mesas WHERE NMESA = '999' ORDER BY Nlinea)"),
            "1.0x19.5 2.0x1.8");
  EXPECT_EQ(Cabecera(), "0001/0.0/1");
  // The recorded sale stays as it was.
  EXPECT_EQ(m().Valor("SELECT COUNT(*) FROM LineasVentasSinZeta WHERE Documento = "
                      "'TA0000000000007'"),
            "2");
}

TEST_F(PedidoClienteTest, EachParkedOrderIsCollectedWithItsOwnDiscount) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  // The regular customer's order at 10 %, parked; then a plain order.
  m().Abre(kDefecto);
  EligeCliente("10");
  Responde(true);
  PedidoCliente(p());
  m().Abre(kPedidos, {Linea("101")});
  AparcaPedido(p(), false);
  EXPECT_EQ(s().PorcentajeDescuento(), 0);
  m().Abre(kPedidos, {Linea("102")});
  EXPECT_EQ(s().PorcentajeDescuento(), 0);
  AparcaPedido(p(), false);
  m().Abre(kDefecto);
  EXPECT_EQ(s().PorcentajeDescuento(), 0);
  AlMostrar(kSeleccionPedidoAparcado, [](platform::Form& f) {
    auto& frm = static_cast<FrmSeleccionPedidoAparcado&>(f);
    ASSERT_EQ(frm.Pedidos().size(), 2u);
    frm.BtPedido[0].Click();
    frm.BtPedido[1].Click();
    frm.CmdCobrar.Click();
  });
  Responde(false);
  Command3_Click(p());
  EXPECT_EQ(m().Valor("SELECT group_concat(Cliente || '/' || Importe, ' ') FROM (SELECT * FROM "
                      "VentasSinZeta ORDER BY Documento)"),
            "0001/2.25 0/2.5");
  EXPECT_EQ(s().PorcentajeDescuento(), 0);
}

TEST_F(PedidoClienteTest, ACustomerWithoutAnOrderOfTheDayBringsNothing) {
  m().Sql("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('0005', 'Cliente nuevo')");
  m().Abre(kDefecto);
  std::string aviso = "sin leer";
  AlMostrar(kSeleccionCliente, [&](platform::Form& f) {
    auto& frm = static_cast<FrmSeleccionCliente&>(f);
    frm.TxtBuscar.SetText("nuevo");
    frm.CmdBuscar.Click();
    ASSERT_EQ(frm.Clientes().size(), 1u);
    frm.BtCliente[0].Click();
    frm.CmdTraer.Click();
    aviso = frm.LblAviso.Caption() + "|" + frm.ATraer();
    frm.CmdAceptar.Click();
  });
  Responde(true);
  PedidoCliente(p());
  EXPECT_EQ(aviso, "El cliente no tiene pedidos hoy|");
  EXPECT_EQ(p().Nucleo().ParametroDialogo, "");
  EXPECT_TRUE(CodigosMesa(kPedidos).empty());
  EXPECT_EQ(Cabecera(), "0005/0.0/1");
}

TEST_F(PedidoClienteTest, ACancelOrANoAnnulsTheOrderAndGoesBackToTheDefaultTable) {
  for (const bool cancela : {true, false}) {
    SCOPED_TRACE(cancela);
    m().Sql("UPDATE DefMesas SET Cliente = '0009', Descuento = 5 WHERE nMesa = '999'");
    m().Abre(kDefecto);
    p().Parte<DocumentoImpresion>().NombreTitularTarjeta = "ANA";
    const size_t antes = Mensajes().size();
    if (cancela) {
      AlMostrar(kSeleccionCliente, [](platform::Form& f) {
        static_cast<FrmSeleccionCliente&>(f).CmdCancelar.Click();
      });
    } else {
      EligeCliente("10");
      Responde(false);
    }
    PedidoCliente(p());
    const std::vector<std::string> mensajes = Mensajes();
    ASSERT_GT(mensajes.size(), antes);
    EXPECT_EQ(mensajes.back(), "Se anula Pedido cliente");
    EXPECT_EQ(Cabecera(), "0/0.0/0");
    EXPECT_EQ(s().MesaActual(), kDefecto);
    EXPECT_EQ(s().ClienteMesa(), "0");
    EXPECT_EQ(p().Parte<DocumentoImpresion>().NombreTitularTarjeta, "");
  }
}

}  // namespace
