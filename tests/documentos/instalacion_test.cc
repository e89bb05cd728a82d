// The wiring of the customer documents: installed up to this folder, the
// window's documents port is filled by it, but for the digital receipt and
// the app-payment notices, which are not built yet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "mainwindow/puerto_documentos.h"

namespace {

TEST(InstalacionDocumentosTest, TheCustomerDocumentsFillTheirSlotsOfTheDocumentsPort) {
  ProgramaPrueba prueba;
  ASSERT_TRUE(prueba.p().Registrada<PuertoDocumentos>());
  std::vector<std::string> vacias;
  for (const RanuraBase* ranura : prueba.p().Parte<PuertoDocumentos>().Ranuras()) {
    EXPECT_EQ(ranura->Pendiente(), std::string("documentos")) << ranura->Nombre();
    if (ranura->Llenada()) {
      EXPECT_EQ(ranura->LlenadaPor(), "documentos") << ranura->Nombre();
    } else {
      vacias.push_back(ranura->Nombre());
    }
  }
  EXPECT_EQ(vacias, (std::vector<std::string>{"MuestraAvisosZazare"}));
}

}  // namespace
