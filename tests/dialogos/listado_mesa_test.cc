// The document list of a table's operator: the line editor hands it its
// two members, and no road of this program shows it.

#include "dialogos/listado_mesa.h"

#include <gtest/gtest.h>

#include "comun/programa_prueba.h"
#include "core/dialogos.h"
#include "platform/error.h"

namespace {

TEST(ListadoMesaTest, TheMembersStartEmptyAndTheListIsNoDialogOfThisProgram) {
  ProgramaPrueba prueba;
  Programa& p = prueba.p();
  const DatosListadoMesa& datos = p.Parte<DatosListadoMesa>();
  EXPECT_FALSE(datos.listadomesa);
  EXPECT_EQ(datos.MiCamareroActual, "");
  EXPECT_FALSE(p.Parte<AnfitrionDialogos>().Existe("FrmListadoMesa"));
  try {
    p.Parte<AnfitrionDialogos>().MuestraModal("FrmListadoMesa");
    ADD_FAILURE() << "shown";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kObjectRequired);
  }
}

}  // namespace
