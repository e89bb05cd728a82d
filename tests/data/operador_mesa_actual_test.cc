/*
 * Checks how the waiter of the table, the current waiter and the waiter chosen by key follow one
 * another. A choice by key also changes the table's waiter and is remembered for the next table,
 * while a sale only fills in what is absent, from the default waiter it is given.
 */
#include "data/operador_mesa_actual.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(OperadorMesaActualTest, TheOperatorKeyMakesTheWaiterTheTablesAndTheScreens) {
  OperadorMesaActual o;
  o.CargaOperadorMesa("4");
  o.CamareroElegido("7");
  EXPECT_EQ(o.OperadorMesa(), "7");
  EXPECT_EQ(o.OperadorElegido(), "7");
  o.CargaOperadorMesa("4");
  o.MesaDelCamarero(o.OperadorElegido());
  EXPECT_EQ(o.OperadorMesa(), "7") << "the next table takes the waiter chosen";
  o.ActuaElCamarero("5");
  EXPECT_EQ(o.OperadorActual(), "5");
  EXPECT_EQ(o.OperadorElegido(), "7") << "a table made current with another waiter";
}

TEST(OperadorMesaActualTest, ASaleFillsTheWaitersItLacks) {
  struct Caso {
    std::string mesa, actual;
    bool opera_cierre;
    std::string mesa_despues, actual_despues;
  };
  // "0" counts as no waiter, like an empty text. With opera_cierre the current waiter gives way to
  // the table's: 3 and 5 become 3 and 3, and an empty one with 5 becomes 9 and 9.
  const std::vector<Caso> casos = {
      {"", "", false, "9", "9"},   {"0", "0", false, "9", "9"}, {"3", "", false, "3", "3"},
      {"3", "5", false, "3", "5"}, {"3", "5", true, "3", "3"},  {"", "5", true, "9", "9"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mesa + "/" + c.actual);
    OperadorMesaActual o;
    o.CargaOperadorMesa(c.mesa);
    o.CargaOperadorActual(c.actual);
    o.VentaConOperador("9", c.opera_cierre);
    EXPECT_EQ(o.OperadorMesa(), c.mesa_despues);
    EXPECT_EQ(o.OperadorActual(), c.actual_despues);
  }
  // A sold line takes the default waiter for a waiter that is no number.
  for (const auto& [antes, despues] : std::vector<std::pair<std::string, std::string>>{
           {"", "9"}, {"0", "9"}, {"ANA", "9"}, {"3", "3"}}) {
    OperadorMesaActual o;
    o.CargaOperadorMesa(antes);
    o.LineaVendidaConOperador("9");
    EXPECT_EQ(o.OperadorMesa(), despues) << antes;
  }
}

}  // namespace
