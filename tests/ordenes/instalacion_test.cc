// The wiring of the print orders: installed up to this folder, the
// station's cycle carries out the print orders.

#include <gtest/gtest.h>

#include "comun/programa_prueba.h"
#include "station/ciclo.h"

namespace {

TEST(InstalacionOrdenesTest, TheStationsPrintOrderStepIsFilled) {
  ProgramaPrueba prueba;
  ASSERT_TRUE(prueba.p().Registrada<PasosCicloEstacion>());
  EXPECT_TRUE(prueba.p().Parte<PasosCicloEstacion>().EjecutaOrdenesImpresion);
}

}  // namespace
