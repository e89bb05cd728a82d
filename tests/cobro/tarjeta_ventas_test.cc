/*
 * Checks what CreaTablaTarjetaVentas does to the database: with TARJETA_VENTAS dropped, the table
 * comes back on Access and stays missing on SQL Server, and with the table present its row
 * survives on both.
 */
#include "cobro/tarjeta_ventas.h"

#include <gtest/gtest.h>

#include <string>

#include "comun/mesa_en_pantalla.h"
#include "core/programa.h"
#include "data/esquema_operaciones.h"

namespace {

class TarjetaVentasTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  TarjetaVentasTest() : m_(GetParam()) {}
  MesaEnPantalla m_;
};

TEST_P(TarjetaVentasTest, AMissingTableIsMadeOnlyOnAccess) {
  m_.Sql("DROP TABLE TARJETA_VENTAS");
  CreaTablaTarjetaVentas(m_.p());
  const bool access = GetParam() == Dialecto::kAccess;
  EXPECT_EQ(ExisteTabla(m_.p(), "TARJETA_VENTAS"), access);
  if (!access) return;
  // The insert leaves nlinea out, so the 1 read back shows that the new table fills that column by
  // itself.
  m_.Sql(
      "INSERT INTO TARJETA_VENTAS (doc, Firma, importe, numeroCopias, MasDatos, DCC2) VALUES "
      "('TA0000000000001', 1, 12.5, 0, ' ', ' ')");
  EXPECT_EQ(m_.Valor("SELECT nlinea FROM TARJETA_VENTAS WHERE doc = 'TA0000000000001'"), "1");
}

TEST_P(TarjetaVentasTest, ATablePresentIsLeftAsItIs) {
  m_.Sql("INSERT INTO TARJETA_VENTAS (doc, importe) VALUES ('TA0000000000001', 12.5)");
  CreaTablaTarjetaVentas(m_.p());
  // A table made anew would be empty and count 0.
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM TARJETA_VENTAS"), "1");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, TarjetaVentasTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
