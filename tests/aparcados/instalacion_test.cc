// The wiring of the parked orders: installed up to this folder, the port it
// will fill is there and still waits for it whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "comun/puertos_prueba.h"
#include "mainwindow/puerto_aparcados.h"

namespace {

TEST(InstalacionAparcadosTest, ThePortThisFolderFillsIsRegisteredAndEverySlotStillWaitsForIt) {
  ProgramaPrueba prueba;
  ASSERT_TRUE(prueba.p().Registrada<PuertoAparcados>());
  EXPECT_EQ(NoEsperanA(prueba.p().Parte<PuertoAparcados>().Ranuras(), "aparcados"),
            std::vector<std::string>{});
}

}  // namespace
