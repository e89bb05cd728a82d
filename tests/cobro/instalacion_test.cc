// The wiring of the collection: installed up to this folder, the port it
// fills is filled by it, and its forms are the dialog host's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "comun/puertos_prueba.h"
#include "core/dialogos.h"
#include "core/ranura.h"
#include "mainwindow/puerto_cobro.h"

namespace {

TEST(InstalacionCobroTest, ThePortThisFolderFillsIsFilledByItAndItsFormsAreRegistered) {
  ProgramaPrueba prueba;
  ASSERT_TRUE(prueba.p().Registrada<PuertoCobro>());
  for (const RanuraBase* r : prueba.p().Parte<PuertoCobro>().Ranuras()) {
    EXPECT_EQ(r->LlenadaPor(), "cobro") << r->Nombre();
  }
  for (const char* forma : {"FrmCobro", "FrmSeleccionLineasCobro"}) {
    EXPECT_TRUE(prueba.p().Parte<AnfitrionDialogos>().Existe(forma)) << forma;
  }
}

}  // namespace
