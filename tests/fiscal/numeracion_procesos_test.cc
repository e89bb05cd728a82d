#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "fiscal/cajas_prueba.h"

namespace {

constexpr int kNumerosPorCaja = 300;

std::string Valor(ProgramaPrueba& prueba, const std::string& codigo) {
  const platform::Recordset rs = EjecutaEnCatalogo(
      prueba, "ZUPBASE", "SELECT Numero FROM ContadorDocumentos WHERE Codigo = '" + codigo + "'");
  return rs.RecordCount() == 1 ? rs["Numero"].AsText() : "-";
}

// Two tills, two processes, one main database: every number is handed out
// once, and the counter ends at the sum.
TEST(NumeracionProcesosTest, TwoTillsNumberingAtOnceNeverShareANumber) {
  ProgramaPrueba prueba;
  const std::string cadena = CreaInstalacionPrueba(prueba);
  CajasPrueba cajas(prueba, ZOV_CAJA_NUMERACION, cadena);
  std::vector<CajasPrueba::Caja*> arrancadas;
  for (const char* caja : {"1", "2"}) {
    arrancadas.push_back(&cajas.Arranca(caja, kNumerosPorCaja, 0));
    ASSERT_GT(arrancadas.back()->pid, 0) << "cannot start " << ZOV_CAJA_NUMERACION;
  }
  // Both connected: both start now.
  for (CajasPrueba::Caja* c : arrancadas) CajasPrueba::Suelta(*c);
  for (CajasPrueba::Caja* c : arrancadas) EXPECT_TRUE(CajasPrueba::Espera(*c)) << c->codigo;
  std::set<long> numeros;
  size_t dados = 0;
  for (const char* caja : {"1", "2"}) {
    const CajasPrueba::Numeros suyos = cajas.Lee(caja);
    EXPECT_EQ(suyos.dados.size(), static_cast<size_t>(kNumerosPorCaja)) << "till " << caja;
    EXPECT_TRUE(suyos.fallidos.empty()) << "till " << caja;
    dados += suyos.dados.size();
    numeros.insert(suyos.dados.begin(), suyos.dados.end());
  }
  EXPECT_EQ(numeros.size(), dados) << "a number was handed out twice";
  ASSERT_FALSE(numeros.empty());
  EXPECT_EQ(*numeros.begin(), 1);
  EXPECT_EQ(*numeros.rbegin(), 2 * kNumerosPorCaja);
  EXPECT_EQ(Valor(prueba, "TA"), std::to_string(2 * kNumerosPorCaja));
}

// Two or three tills: one stops between taking a ticket number and storing
// it for longer than the stale time, the others number back to back and
// take its lock over. Its late store fails instead of writing its number
// back over the counter, and it frees no other till's lock.
class NumeracionConParadaTest : public ::testing::TestWithParam<int> {};

TEST_P(NumeracionConParadaTest, AStoppedTillIsOverruledAndNoNumberIsGivenTwice) {
  ProgramaPrueba prueba;
  const std::string cadena = CreaInstalacionPrueba(prueba);
  CajasPrueba cajas(prueba, ZOV_CAJA_NUMERACION, cadena);
  ASSERT_TRUE(cajas.ConUnaCajaParada(GetParam(), 5, 3, 40));
  cajas.CompruebaNumeros(GetParam(), 0, std::stol(Valor(prueba, "TA")));
  EXPECT_EQ(Valor(prueba, "BL"), "0");
}

INSTANTIATE_TEST_SUITE_P(Cajas, NumeracionConParadaTest, ::testing::Values(2, 3));

}  // namespace
