#include <gtest/gtest.h>

#include <string>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "fiscal/cajas_prueba.h"

namespace {

std::string Valor(ProgramaPrueba& prueba, const std::string& codigo) {
  const platform::Recordset rs = EjecutaEnCatalogo(
      prueba, "ZUPBASE", "SELECT Numero FROM ContadorDocumentos WHERE Codigo = '" + codigo + "'");
  return rs.RecordCount() == 1 ? rs["Numero"].AsText() : "-";
}

// Two or three tills take kitchen order numbers: one stops between taking
// a number and storing it for longer than the stale time, the others take
// numbers back to back and overrule it. No order number is given twice, and
// the counter ends at the last one given.
class NumeroPedidoProcesosTest : public ::testing::TestWithParam<int> {};

TEST_P(NumeroPedidoProcesosTest, AStoppedTillIsOverruledAndNoOrderNumberIsGivenTwice) {
  ProgramaPrueba prueba;
  const std::string cadena = CreaInstalacionPrueba(prueba);
  EjecutaEnCatalogo(prueba, "ZUPBASE",
                    "INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('PD', '41')");
  CajasPrueba cajas(prueba, ZOV_CAJA_PEDIDOS, cadena);
  ASSERT_TRUE(cajas.ConUnaCajaParada(GetParam(), 5, 3, 40));
  cajas.CompruebaNumeros(GetParam(), 41, std::stol(Valor(prueba, "PD")));
  EXPECT_EQ(Valor(prueba, "BL"), "0");
}

INSTANTIATE_TEST_SUITE_P(Cajas, NumeroPedidoProcesosTest, ::testing::Values(2, 3));

}  // namespace
