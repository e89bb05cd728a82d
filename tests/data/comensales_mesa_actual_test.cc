/*
 * Takes one ComensalesMesaActual through a chain of changes, so each check rests on the calls
 * before it: VentaSinComensalesVacios turns an empty count into "0" but leaves "4" alone.
 */
#include "data/comensales_mesa_actual.h"

#include <gtest/gtest.h>

namespace {

TEST(ComensalesMesaActualTest, OnlyASaleTurnsEmptyDinersIntoZero) {
  ComensalesMesaActual m;
  EXPECT_EQ(m.ComensalesMesa(), "0");
  m.VentaSinComensalesVacios();
  EXPECT_EQ(m.ComensalesMesa(), "0");
  m.ComensalesTecleados("4");
  m.VentaSinComensalesVacios();
  EXPECT_EQ(m.ComensalesMesa(), "4") << "a sale keeps the diners it has";
  m.ComensalesDeDocumento("");
  EXPECT_EQ(m.ComensalesMesa(), "") << "a document without diners leaves them empty";
  m.VentaSinComensalesVacios();
  EXPECT_EQ(m.ComensalesMesa(), "0");
  m.CargaComensales("2");
  EXPECT_EQ(m.ComensalesMesa(), "2");
}

}  // namespace
