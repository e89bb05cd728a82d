#include "fiscal/recargo_equivalencia.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/fiscal_prueba.h"
#include "masterdata/articulos_memoria.h"
#include "platform/error.h"

namespace {

TEST(RecargoEquivalenciaTest, AnArticlesRateByItsExactCode) {
  FiscalPrueba f;
  auto& articulos = f.p().Parte<ArticulosMemoria>().ArticulosEnMemoria;
  articulos.assign(4, DatosArticulo{});
  articulos[1].Codigo = "ab";
  articulos[1].RecargoEquivalencia = 1.4;
  articulos[2].Codigo = "AB";
  articulos[2].RecargoEquivalencia = 5.2;
  articulos[3].Codigo = "ab";
  articulos[3].RecargoEquivalencia = 0.5;
  EXPECT_DOUBLE_EQ(DameRecargoArticulo(f.p(), "ab", 21), 1.4);
  EXPECT_DOUBLE_EQ(DameRecargoArticulo(f.p(), "AB", 0), 5.2);
  EXPECT_DOUBLE_EQ(DameRecargoArticulo(f.p(), "Ab", 10), 0);
}

TEST(RecargoEquivalenciaTest, TheAmountWithoutVatInCents) {
  EXPECT_DOUBLE_EQ(QuitaIvaImporte(121, 21), 100);
  EXPECT_DOUBLE_EQ(QuitaIvaImporte(10, 10), 9.09);
  EXPECT_DOUBLE_EQ(QuitaIvaImporte(0, 4), 0);
  EXPECT_THROW(QuitaIvaImporte(5, -100), platform::Error);
}

TEST(RecargoEquivalenciaTest, TheUpkeepNeverResetsStoredSurcharges) {
  FiscalPrueba f;
  f.Ejecuta("UPDATE TiposIva SET CodigoRecargo = 9.9 WHERE CodigoIva = 21");
  f.Ejecuta(
      "INSERT INTO LineasVentasSinZeta (Documento, Recargo, RecargoImporte) VALUES "
      "('TA0000000000001', 5.2, 0.52)");
  ActualizaEsquemaRecargo(f.p());
  const platform::Recordset tipo =
      DE(f.p()).Connection1().Execute("SELECT CodigoRecargo FROM TiposIva WHERE CodigoIva = 21");
  EXPECT_DOUBLE_EQ(tipo["CodigoRecargo"].AsDouble(), 9.9);
  const platform::Recordset linea =
      DE(f.p()).Connection1().Execute("SELECT Recargo, RecargoImporte FROM LineasVentasSinZeta");
  EXPECT_DOUBLE_EQ(linea["Recargo"].AsDouble(), 5.2);
  EXPECT_DOUBLE_EQ(linea["RecargoImporte"].AsDouble(), 0.52);
  EXPECT_EQ(f.Cuenta("SELECT Valor FROM Parametros WHERE Codigo = 'RECARGO_EQUIVALENCIA'"), 1);
  // A type table without the column gets it with the rates' defaults.
  f.Ejecuta("ALTER TABLE TiposIva DROP COLUMN CodigoRecargo");
  ActualizaEsquemaRecargo(f.p());
  const platform::Recordset nuevo = DE(f.p()).Connection1().Execute(
      "SELECT CodigoIva, CodigoRecargo FROM TiposIva ORDER BY CodigoIva");
  EXPECT_DOUBLE_EQ(nuevo["CodigoRecargo"].AsDouble(), 1.4);
}

}  // namespace
