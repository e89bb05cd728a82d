// The wiring of the collection: installed up to this folder, the port it
// will fill is there and still waits for it whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "comun/puertos_prueba.h"
#include "mainwindow/puerto_cobro.h"

namespace {

TEST(InstalacionCobroTest, ThePortThisFolderFillsIsRegisteredAndEverySlotStillWaitsForIt) {
  ProgramaPrueba prueba;
  ASSERT_TRUE(prueba.p().Registrada<PuertoCobro>());
  EXPECT_EQ(NoEsperanA(prueba.p().Parte<PuertoCobro>().Ranuras(), "cobro"),
            std::vector<std::string>{});
}

}  // namespace
