// The wiring of the print orders: installed up to this folder, the
// station's cycle still has no executor of the print orders.

#include <gtest/gtest.h>

#include "comun/programa_prueba.h"
#include "station/ciclo.h"

namespace {

TEST(InstalacionOrdenesTest, TheStationsPrintOrderStepIsStillEmpty) {
  ProgramaPrueba prueba;
  ASSERT_TRUE(prueba.p().Registrada<PasosCicloEstacion>());
  EXPECT_FALSE(prueba.p().Parte<PasosCicloEstacion>().EjecutaOrdenesImpresion);
}

}  // namespace
