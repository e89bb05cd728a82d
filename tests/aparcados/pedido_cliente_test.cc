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
#include "devices/deshace_cobro.h"
#include "fiscal/numeracion_documentos.h"
#include "platform/screen.h"
#include "platform/variant.h"
#include "salesrules/documento_impresion.h"
#include "tables/operador.h"

namespace {

using platform::Variant;

// The customer form searches `busca` and takes the one customer found;
// false, the failure said, when it did not find exactly one.
[[nodiscard]] bool EligeElUnico(FrmSeleccionCliente& frm, const std::string& busca) {
  frm.TxtBuscar.SetText(busca);
  frm.CmdBuscar.Click();
  EXPECT_EQ(frm.Clientes().size(), 1u) << busca;
  if (frm.Clientes().size() != 1) return false;
  frm.BtCliente[0].Click();
  return true;
}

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
      if (!EligeElUnico(frm, "habitual")) return;
      frm.TxtDescuento.SetText(descuento);
      frm.CmdAceptar.Click();
    });
  }
  // Two Cañas at the article's price.
  LineaPedido Cana() {
    LineaPedido cana = Linea("401", 2);
    cana.Descripcion = cana.DescripcionTactil = "Caña";
    cana.CodigoFamilia = "04";
    cana.Punitario = 2.2;
    cana.Precio = 4.4;
    return cana;
  }
  // The regular customer's order at 10 %: the lines typed, or with none
  // the last order brought (the form's notice then in `aviso`); parked by
  // the kitchen send and collected from the parked-orders list. The sale
  // recorded.
  std::string PedidoCobrado(const std::vector<LineaPedido>& tecleadas, std::string* aviso) {
    m().Abre(kDefecto);
    const bool traer = tecleadas.empty();
    AlMostrar(kSeleccionCliente, [traer, aviso](platform::Form& f) {
      auto& frm = static_cast<FrmSeleccionCliente&>(f);
      if (!EligeElUnico(frm, "habitual")) return;
      frm.TxtDescuento.SetText("10");
      if (traer) frm.CmdTraer.Click();
      if (aviso != nullptr) *aviso = frm.LblAviso.Caption();
      frm.CmdAceptar.Click();
    });
    Responde(true);
    PedidoCliente(p());
    if (traer) {
      m().Abre(kPedidos);
    } else {
      m().Abre(kPedidos, tecleadas);
    }
    AparcaPedido(p(), false);
    m().Abre(kDefecto);
    AlMostrar(kSeleccionPedidoAparcado, [](platform::Form& f) {
      auto& frm = static_cast<FrmSeleccionPedidoAparcado&>(f);
      ASSERT_EQ(frm.Pedidos().size(), 1u);
      frm.BtPedido[0].Click();
      frm.CmdCobrar.Click();
    });
    Responde(false);
    Command3_Click(p());
    return m().Valor(
        "SELECT Documento FROM VentasSinZeta WHERE Numero > 0 ORDER BY Documento DESC");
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
    if (!EligeElUnico(frm, "habitual")) return;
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

// A repeated order brings the articles, not the money: the last sale's
// lines at their prices before the sale's discount, so the customer's
// discount comes off once; cancelling documents, and the sales they
// cancel, are no order to repeat.
TEST_F(PedidoClienteTest,
       TheLastOrderIsBroughtAtItsPricesBeforeTheDiscountPassingOverCancellations) {
  struct Caso {
    const char* nombre;
    // The customer's documents of the day: header values, then lines.
    const char* ventas;
    const char* lineas;
    const char* aviso;
    const char* traidas;
  };
  const Caso casos[] = {
      {"the newest sale cancelled by the newest document",
       "('TA0000000000004', '0001', '09:10:00', 8.5, 0, '0'), "
       "('TA0000000000005', '0001', '12:00:00', 3.96, 10, '0'), "
       "('TA0000000000006', '0001', '13:00:00', -3.96, 10, 'TA0000000000005')",
       "('TA0000000000004', 1, '101', 'Ensalada', 1, 8.5, 8.5), "
       "('TA0000000000005', 1, '401', 'Caña', 2, 1.98, 3.96), "
       "('TA0000000000006', 1, '401', 'Caña', -2, 1.98, -3.96)",
       "Se traen las líneas de TA0000000000004|TA0000000000004", "101:1.0x8.5"},
      // The Caña at its tariff's price; the wine's price was typed (no
      // tariff gives it), so its discount is undone in cents.
      {"an earlier sale cancelled, the newest discounted",
       "('TA0000000000004', '0001', '09:10:00', 8.5, 0, '0'), "
       "('TA0000000000005', '0001', '12:00:00', 6.21, 10, '0'), "
       "('TA0000000000006', '0001', '12:30:00', -8.5, 0, 'TA0000000000004')",
       "('TA0000000000004', 1, '101', 'Ensalada', 1, 8.5, 8.5), "
       "('TA0000000000005', 1, '401', 'Caña', 2, 1.98, 3.96), "
       "('TA0000000000005', 2, '402', 'Vino tinto', 1, 2.25, 2.25), "
       "('TA0000000000006', 1, '101', 'Ensalada', -1, 8.5, -8.5)",
       "Se traen las líneas de TA0000000000005|TA0000000000005", "401:2.0x2.2 402:1.0x2.5"},
      {"no sale left that was not cancelled",
       "('TA0000000000005', '0001', '12:00:00', 3.96, 10, '0'), "
       "('TA0000000000006', '0001', '13:00:00', -3.96, 10, 'TA0000000000005')",
       "('TA0000000000005', 1, '401', 'Caña', 2, 1.98, 3.96), "
       "('TA0000000000006', 1, '401', 'Caña', -2, 1.98, -3.96)",
       "El cliente no tiene pedidos hoy|", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    m().Sql("DELETE FROM VentasSinZeta; DELETE FROM LineasVentasSinZeta; DELETE FROM mesas");
    m().Sql(std::string("INSERT INTO VentasSinZeta (Documento, Cliente, Hora, Importe, Descuento, "
                        "DocumentoAnula) VALUES ") +
            c.ventas);
    m().Sql(std::string("INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, "
                        "DESCRIPCION, Cantidad, PUnitario, Numerico) VALUES ") +
            c.lineas);
    m().Sql("UPDATE VentasSinZeta SET Fecha = '2026-12-15', Caja = 1, Z = 0");
    m().Abre(kDefecto);
    std::string aviso = "sin leer";
    AlMostrar(kSeleccionCliente, [&](platform::Form& f) {
      auto& frm = static_cast<FrmSeleccionCliente&>(f);
      if (!EligeElUnico(frm, "habitual")) return;
      frm.TxtDescuento.SetText("10");
      frm.CmdTraer.Click();
      aviso = frm.LblAviso.Caption() + "|" + frm.ATraer();
      frm.CmdAceptar.Click();
    });
    Responde(true);
    PedidoCliente(p());
    EXPECT_EQ(aviso, c.aviso);
    EXPECT_EQ(m().Valor("SELECT COALESCE(group_concat(CODIGO || ':' || Cantidad || 'x' || "
                        "Punitario, ' '), '') FROM (SELECT * FROM mesas WHERE NMESA = '999' "
                        "ORDER BY Nlinea)"),
              c.traidas);
    // The customer's discount is on the order once, whatever was brought.
    EXPECT_EQ(m().Valor("SELECT Cliente || '/' || Descuento FROM DefMesas WHERE nMesa = '999'"),
              "0001/10.0");
  }
}

// The same order repeated, collected each time, asks the same amount each
// time: two Cañas at 2,20 less 10 % are 3,96, the first time and after.
TEST_F(PedidoClienteTest, ADiscountedOrderRepeatedIsCollectedForTheSameAmountEachTime) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  std::vector<std::string> importes;
  std::string anterior;
  for (int vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE(vez);
    std::string aviso;
    const std::string venta = PedidoCobrado(
        vez == 0 ? std::vector<LineaPedido>{Cana()} : std::vector<LineaPedido>{}, &aviso);
    if (vez > 0) {
      EXPECT_EQ(aviso, "Se traen las líneas de " + anterior);
    }
    importes.push_back(
        m().Valor("SELECT Importe FROM VentasSinZeta WHERE Documento = ?", {Variant(venta)}));
    anterior = venta;
  }
  EXPECT_EQ(importes, (std::vector<std::string>{"3.96", "3.96", "3.96"}));
}

// A ticket taken back is answered by its cancelling document, the
// customer's newest: neither it nor the ticket it cancels is repeated, the
// sale before them is.
TEST_F(PedidoClienteTest, ATicketTakenBackAndItsCancellingDocumentArePassedOver) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  const std::string canas = PedidoCobrado({Cana()}, nullptr);
  const std::string ensalada = PedidoCobrado({Linea("101")}, nullptr);
  IniciaTransaccion(p());
  const std::string anulacion = GrabaDocumentoAnulacion(p(), ensalada, "", "");
  ASSERT_TRUE(ConfirmaTransaccion(p()));
  EXPECT_EQ(m().Valor("SELECT Cliente || '/' || Importe FROM VentasSinZeta WHERE Documento = ?",
                      {Variant(anulacion)}),
            "0001/-2.25");
  std::string aviso;
  const std::string venta = PedidoCobrado({}, &aviso);
  EXPECT_EQ(aviso, "Se traen las líneas de " + canas);
  EXPECT_EQ(m().Valor("SELECT Importe FROM VentasSinZeta WHERE Documento = ?", {Variant(venta)}),
            "3.96");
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
    if (!EligeElUnico(frm, "nuevo")) return;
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
