// A close order of some of a table's lines through the station's real
// roads while the automatic kitchen send is on: the send the collection
// starts sends the order's own lines and the sale records only those.

#include <gtest/gtest.h>

#include <string>

#include "cobro/caja_cobro_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "ordenes/ordenes_impresion.h"
#include "station/impresoras_lotes.h"

namespace {

TEST(OrdenCierreCocinaTest, APartialOrderWithTheAutomaticSendSellsOnlyTheLinesItNames) {
  MesaEnPantalla m;
  PreparaCajaCobro(m);
  LineaPedido ensalada = LineaCobro("101", 2, 8.5, "Ensalada");
  ensalada.LugarPreparacion = "1";
  m.Abre("12", {ensalada, LineaCobro("401", 2, 2)});
  const std::string nlinea = m.Valor("SELECT min(Nlinea) FROM mesas WHERE nmesa = '12'");
  m.Abre("15");
  m.p().Parte<AjustesCocinaEstacion>().CocinaAuto = true;
  LoteImpresora pantalla;
  pantalla.Codigo = "1";
  pantalla.Impresora = "PANTALLA";
  m.p().Parte<ImpresorasLotes>().Lista = {pantalla};
  m.ComoLaDejaLaEstacion();
  // One of the two salads, in cash, as another terminal writes the order.
  m.Sql(
      "insert into ordenesimpresion (Nmesa, Impreso, Tipo, Caja, operador, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes) values (12, 0, 2, 3, '1', 'CON', 'CON', '', "
      "'T', '1#" +
      nlinea + "', '0')");

  EjecutaOrdenesImpresion(m.p(), RutasOrdenImpresionDe(m.p()));

  EXPECT_EQ(m.Filas("SELECT Importe FROM VentasSinZeta"), "8.5\n");
  EXPECT_EQ(m.Filas("SELECT Codigo, Cantidad, Precio FROM mesas WHERE nmesa = 12 ORDER BY Nlinea"),
            "101|1|8.5\n401|2|4\n");
  // The kitchen got the salad the order named.
  EXPECT_EQ(m.Filas("SELECT Descripcion FROM avisococina"), "Ensalada\n");
}

}  // namespace
