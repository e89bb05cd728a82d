/*
 * Checks how a kitchen notice becomes a line in a printer's batch in memory. Each notice is
 * inserted in avisococina, read back as the intake reads it and passed to GuardaLineaEnLote with a
 * printer the test picks by index, so the choice of printer by place plays no part here. The tests
 * then look at the orders and lines of that batch, and at the log.
 */
#include "station/guarda_lote.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"

namespace {

using platform::DateTime;
using platform::Variant;
using ::testing::Contains;

class GuardaLoteTest : public ::testing::Test {
 protected:
  GuardaLoteTest() { base_.Impresoras({{"COCINA", 1}, {"BARRA", 1}}); }

  void Guarda(size_t impresora, int32_t id) {
    // Reading the row back by id means the values have gone through the database, Nulls included,
    // and are not taken straight from AvisoPrueba.
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "select * from avisococina where id = ?", {Variant(id)});
    GuardaLineaEnLote(base_.p(), base_.Impresora(impresora), LeeFila(base_.p(), rs));
  }
  int32_t GuardaNuevo(const AvisoPrueba& aviso, size_t impresora = 0) {
    const int32_t id = base_.InsertaAviso(aviso);
    Guarda(impresora, id);
    return id;
  }

  EstacionPrueba base_;
};

// The order number alone joins the notices: the second is for table 15 at 10:20 and still lands in
// order 340, whose header changes from table 12 and Ana to table 15 and Luis. The lines keep their
// arrival order. The third notice goes to printer 1, which holds its own copy of the order.
TEST_F(GuardaLoteTest, NoticesOfOneOrderShareItAndTheLatestGivesTheHeader) {
  AvisoPrueba primero;
  AvisoPrueba segundo;
  segundo.NMesa = 15;
  segundo.DescripcionMesa = "Mesa 15";
  segundo.Operador = "Luis";
  segundo.Descripcion = "Sopa";
  segundo.FechaHora = DateTime::FromCivil(2026, 12, 15, 10, 20, 0);
  const int32_t a = GuardaNuevo(primero);
  const int32_t b = GuardaNuevo(segundo);
  GuardaNuevo(primero, 1);
  ASSERT_EQ(base_.Impresora(0).Pedidos.size(), 1u);
  const PedidoLote& pedido = base_.Impresora(0).Pedidos[0];
  EXPECT_EQ(pedido.NumeroPedido, 340);
  EXPECT_EQ(pedido.NMesa, "15");
  EXPECT_EQ(pedido.DescripcionMesa, "Mesa 15");
  EXPECT_EQ(pedido.Operador, "Luis");
  EXPECT_EQ(pedido.Comensales, 2);
  EXPECT_EQ(pedido.FechaHora, DateTime::FromCivil(2026, 12, 15, 10, 20, 0));
  EXPECT_EQ(base_.IdsEnLote(0), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(pedido.Lineas[1].Descripcion, "Sopa");
  EXPECT_EQ(pedido.Lineas[1].Cantidad, 2);
  EXPECT_EQ(pedido.Lineas[1].TIPOORDEN, "0");
  EXPECT_FALSE(pedido.Lineas[1].Impreso);
  EXPECT_EQ(base_.Impresora(1).Pedidos.size(), 1u);
}

TEST_F(GuardaLoteTest, NullOrderNumberPrintsUnderOrderZeroWithALogLine) {
  AvisoPrueba aviso;
  aviso.NumeroPedido = Variant::Null();
  const int32_t id = GuardaNuevo(aviso);
  ASSERT_EQ(base_.Impresora(0).Pedidos.size(), 1u);
  EXPECT_EQ(base_.Impresora(0).Pedidos[0].NumeroPedido, 0);
  EXPECT_EQ(base_.IdsEnLote(0), std::vector<int32_t>{id});
  EXPECT_THAT(base_.Log(), Contains("Aviso de cocina " + std::to_string(id) +
                                    " sin numero de pedido: pedido 0"));
}

// The Nulls do not all end alike: the description becomes a single space, the course an empty
// text, and the quantity and diners zero.
TEST_F(GuardaLoteTest, NullValuesLeaveTheirFieldsAndTheLineIsStored) {
  AvisoPrueba aviso;
  aviso.Descripcion = Variant::Null();
  aviso.Grupo = Variant::Null();
  aviso.Cantidad = Variant::Null();
  aviso.Comensales = Variant::Null();
  GuardaNuevo(aviso);
  const PedidoLote& pedido = base_.Impresora(0).Pedidos.at(0);
  const LineaLote& linea = pedido.Lineas.at(0);
  EXPECT_EQ(linea.Descripcion, " ");
  EXPECT_EQ(linea.Grupo, "");
  EXPECT_EQ(linea.Cantidad, 0);
  EXPECT_EQ(pedido.Comensales, 0);
}

// Table 3 is not among the loaded tables, so it gets "Mesa Borrada" and an empty place, although
// the notice itself carries TERRAZA. A name written in the notice wins over the cached one.
TEST_F(GuardaLoteTest, TableNamesComeFromTheCacheWhenTheNoticeHasNone) {
  struct Caso {
    Variant nmesa, descripcion;
    const char* mesa;
    const char* lugar;
  } casos[] = {{12, "", "Mesa 12", "TERRAZA"},
               {12, Variant::Null(), "Mesa 12", "TERRAZA"},
               {3, "", "Mesa Borrada", ""},
               {12, "Mesa de Ana", "Mesa de Ana", "TERRAZA"}};
  int numero = 1;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(platform::DebugString(caso.descripcion));
    AvisoPrueba aviso;
    // A new order number per case starts a new order, so back() below is the one this case stored.
    aviso.NumeroPedido = numero++;
    aviso.NMesa = caso.nmesa;
    aviso.DescripcionMesa = caso.descripcion;
    GuardaNuevo(aviso);
    const PedidoLote& pedido = base_.Impresora(0).Pedidos.back();
    EXPECT_EQ(pedido.DescripcionMesa, caso.mesa);
    EXPECT_EQ(pedido.DescripcionLugar, caso.lugar);
  }
}

TEST_F(GuardaLoteTest, UpdateCarriesTheLineAsItWasBeforeIt) {
  AvisoPrueba original;
  original.Calificador1 = "Poco hecho";
  // Inserted but not stored in the batch, so the batch holds just the updates while the original
  // can still be found in the table.
  const int32_t o = base_.InsertaAviso(original);
  AvisoPrueba cambio;
  cambio.TIPOORDEN = 1;
  cambio.NLineaActualizar = o;
  cambio.Cantidad = 3.0;
  cambio.Calificador1 = "Al punto";
  const int32_t c1 = GuardaNuevo(cambio);
  cambio.Cantidad = 4.5;
  cambio.Calificador1 = "Muy hecho";
  // Both updates name the original row, yet each carries the values in force just before it: the
  // first shows 2 from the original, the second shows 3 from the first update.
  const int32_t c2 = GuardaNuevo(cambio);
  const auto& lineas = base_.Impresora(0).Pedidos.at(0).Lineas;
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[0].CantidadAnterior, "2");
  EXPECT_EQ(lineas[0].Calificador1Anterior, "Poco hecho");
  EXPECT_EQ(lineas[0].DescripcionMesaAnterior, "Mesa 12");
  EXPECT_EQ(lineas[1].CantidadAnterior, "3");
  EXPECT_EQ(lineas[1].Calificador1Anterior, "Al punto");
  EXPECT_EQ(lineas[1].NLineaActualizar, o);
  // Once the earlier rows are gone, the update is stored without them.
  base_.Ejecuta("delete from avisococina where id in (?, ?, ?)", {o, c1, c2});
  GuardaNuevo(cambio);
  // With no earlier row to read, the previous quantity stays empty while the new values are stored
  // as usual.
  EXPECT_EQ(base_.Impresora(0).Pedidos.at(0).Lineas.at(2).CantidadAnterior, "");
  EXPECT_EQ(base_.Impresora(0).Pedidos.at(0).Lineas.at(2).Calificador1, "Muy hecho");
}

}  // namespace
