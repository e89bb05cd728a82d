// The wiring of the customer documents: installed up to this folder, the port it
// will fill is there and still waits for it whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "comun/puertos_prueba.h"
#include "mainwindow/puerto_documentos.h"

namespace {

TEST(InstalacionDocumentosTest, ThePortThisFolderFillsIsRegisteredAndEverySlotStillWaitsForIt) {
  ProgramaPrueba prueba;
  ASSERT_TRUE(prueba.p().Registrada<PuertoDocumentos>());
  EXPECT_EQ(NoEsperanA(prueba.p().Parte<PuertoDocumentos>().Ranuras(), "documentos"),
            std::vector<std::string>{});
}

}  // namespace
