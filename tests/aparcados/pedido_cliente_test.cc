// The customer-orders key without several operators: the customer chosen on
// its form, the confirmation asked, the order number from the "PD" counter
// and the discount on the orders table; a cancel or a No annuls it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aparcados/aparcados_prueba.h"
#include "aparcados/pedido_cliente.h"
#include "aparcados/seleccion_aparcados.h"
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
  EXPECT_EQ(s().MesaActual, kPedidos);
  EXPECT_EQ(s().ClienteMesa, "0001");
  EXPECT_EQ(s().PorcentajeDescuento, 10);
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
    EXPECT_EQ(s().MesaActual, kDefecto);
    EXPECT_EQ(s().ClienteMesa, "0");
    EXPECT_EQ(p().Parte<DocumentoImpresion>().NombreTitularTarjeta, "");
  }
}

}  // namespace
