/*
 * Runs CargaPatrones with the Patrones table empty, filled or dropped and checks what becomes of
 * ModificaCan. An empty table sets it to 0, while rows or a missing table leave the earlier value.
 * The table is prepared before the load, which then runs twice.
 */
#include "masterdata/patrones.h"

#include <gtest/gtest.h>

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "masterdata/maestros_prueba.h"

namespace {

struct CasoPatrones {
  // Becomes part of the test's name, so it must be unique and free of spaces.
  const char* nombre;
  bool con_filas;
  bool sin_tabla;
  int16_t antes;
  int16_t despues;
};

class PatronesTest : public ::testing::TestWithParam<CasoPatrones> {
 protected:
  BaseMaestros base_;
};

TEST_P(PatronesTest, OnlyAnEmptyTableTurnsTheSettingOff) {
  const CasoPatrones& c = GetParam();
  // The load has to absorb the failure this causes, because an exception leaving CargaPatrones
  // would fail the case.
  if (c.sin_tabla) base_.Ejecuta("DROP TABLE Patrones");
  if (c.con_filas) {
    base_.Ejecuta("INSERT INTO Patrones (Codigo, Descripcion) VALUES (?, ?)", {"1", "Media"});
  }
  auto& ajustes = base_.p().Parte<AjustesOfertasBonos>();
  ajustes.ModificaCan = c.antes;
  CargaPatrones(base_.p());
  EXPECT_EQ(ajustes.ModificaCan, c.despues);
  // The check leaves its record set closed, so a second run starts afresh.
  CargaPatrones(base_.p());
  EXPECT_EQ(ajustes.ModificaCan, c.despues);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PatronesTest,
    ::testing::Values(CasoPatrones{"EmptyTable", false, false, 2, 0},
                      CasoPatrones{"TableWithRows", true, false, 2, 2},
                      CasoPatrones{"NoTableLeavesItAsItWas", false, true, 1, 1}),
    [](const ::testing::TestParamInfo<CasoPatrones>& i) { return std::string(i.param.nombre); });

}  // namespace
