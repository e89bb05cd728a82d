/*
 * Runs the surcharge upkeep twice on one test database: first over values already stored, which
 * must survive, then over a rate table that has lost its surcharge column, which must get it back
 * filled in.
 */
#include "fiscal/recargo_equivalencia.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/fiscal_prueba.h"

namespace {

TEST(RecargoEquivalenciaTest, TheUpkeepNeverResetsStoredSurcharges) {
  FiscalPrueba f;
  // A value put in by hand, so that an upkeep that wrote its defaults over existing rows would
  // show.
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
  // No row is selected, so this reads the first one, the lowest CodigoIva; the ORDER BY is what
  // makes that row certain.
  EXPECT_DOUBLE_EQ(nuevo["CodigoRecargo"].AsDouble(), 1.4);
}

}  // namespace
