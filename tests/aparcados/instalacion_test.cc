// The wiring of the parked orders: installed up to this folder, every slot
// of the port it fills is its own, and the choice forms its roads open are
// there by their names.

#include <gtest/gtest.h>

#include <string>

#include "aparcados/seleccion_aparcados.h"
#include "comun/programa_prueba.h"
#include "core/dialogos.h"
#include "mainwindow/puerto_aparcados.h"

namespace {

TEST(InstalacionAparcadosTest, EverySlotOfThePortIsThisFoldersAndItsFormsAreRegistered) {
  ProgramaPrueba prueba;
  ASSERT_TRUE(prueba.p().Registrada<PuertoAparcados>());
  for (const RanuraBase* ranura : prueba.p().Parte<PuertoAparcados>().Ranuras()) {
    EXPECT_EQ(ranura->LlenadaPor(), "aparcados") << ranura->Nombre();
  }
  for (const char* forma : {kSeleccionAparcado, kSeleccionPedidoAparcado, kSeleccionCliente}) {
    EXPECT_TRUE(prueba.p().Parte<AnfitrionDialogos>().Existe(forma)) << forma;
  }
}

}  // namespace
