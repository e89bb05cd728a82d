/*
 * Checks the data held for the current table, carrying one object through three steps: a load
 * copies a whole LugarMesa into it, and the two later calls each replace only their own fields, so
 * every step relies on what the step before it left.
 */
#include "data/lugar_mesa_actual.h"

#include <gtest/gtest.h>

namespace {

TEST(LugarMesaActualTest, TheLoadTakesThePlaceWholeAndTheOtherRoadsOnlyTheirFields) {
  LugarMesaActual m;
  // A new object starts with the three document types at 1. F1 and F8 are then loaded with 0 and
  // 2, so a field left uncopied would show.
  EXPECT_EQ(m.TipoDocumentoF1(), 1);
  EXPECT_EQ(m.TipoDocumentoF8(), 1);
  EXPECT_EQ(m.TipoDocumentoF12(), 1);
  LugarMesa lugar;
  lugar.LugarServicioMesa = "002";
  lugar.LugarServicio = "TERRAZA";
  lugar.DefinicionMesaActual = "Mesa 4";
  lugar.TarifaMesa = "1";
  lugar.TarifaNocturnaMesa = "2";
  lugar.TarifaFinsemanaMesa = "3";
  lugar.TarifaFestivoMesa = "4";
  lugar.TipoDocumentoF1 = 0;
  lugar.TipoDocumentoF8 = 2;
  lugar.TipoDocumentoF12 = 1;
  m.CargaLugar(lugar);
  EXPECT_EQ(m.LugarServicioMesa(), "002");
  EXPECT_EQ(m.LugarServicio(), "TERRAZA");
  EXPECT_EQ(m.DefinicionMesaActual(), "Mesa 4");
  EXPECT_EQ(m.TarifaNocturnaMesa(), "2");
  EXPECT_EQ(m.TarifaFinsemanaMesa(), "3");
  EXPECT_EQ(m.TarifaFestivoMesa(), "4");
  EXPECT_EQ(m.TipoDocumentoF1(), 0);
  EXPECT_EQ(m.TipoDocumentoF8(), 2);

  m.TarifaElegidaAMano("3");
  EXPECT_EQ(m.TarifaMesa(), "3");
  EXPECT_EQ(m.TarifaNocturnaMesa(), "2") << "the tariff key changes the normal tariff only";

  m.LugarDeDocumento("001", "Mesa 9");
  EXPECT_EQ(m.LugarServicioMesa(), "001");
  EXPECT_EQ(m.DefinicionMesaActual(), "Mesa 9");
  EXPECT_EQ(m.LugarServicio(), "TERRAZA") << "the document names no place name";
  EXPECT_EQ(m.TarifaMesa(), "3");
}

}  // namespace
