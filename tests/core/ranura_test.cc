/*
 * Exercises Ranura, a callable slot that answers with the fallback given at construction until
 * Llena puts a service in it together with the name of whoever filled it. The tests take a slot
 * from empty to filled, expect std::logic_error for a second or unusable fill, and swap the
 * service through ReemplazaEnPrueba.
 */
#include "core/ranura.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(RanuraTest, AnEmptySlotGivesTheAnswerOfAnInstallationWithoutTheService) {
  Ranura<int(int)> doble("Doble", "cobro", [](int) { return -1; });
  EXPECT_FALSE(doble.Llenada());
  EXPECT_EQ(doble.LlenadaPor(), "");
  EXPECT_STREQ(doble.Pendiente(), "cobro");
  EXPECT_EQ(doble(4), -1);
  EXPECT_FALSE(doble.HayServicio());

  doble.Llena("cobro", [](int n) { return 2 * n; });
  EXPECT_TRUE(doble.Llenada());
  EXPECT_EQ(doble.LlenadaPor(), "cobro");
  EXPECT_EQ(doble(4), 8);
}

TEST(RanuraTest, ASecondFillIsAFaultOfTheWiringAndKeepsTheFirst) {
  Ranura<std::string()> quien("Quien", "mesas", [] { return std::string(); });
  quien.Llena("tables", [] { return std::string("mesas"); });
  // The refusal must leave both parts of the first fill alone: the service and the filler's name
  // are read back below.
  EXPECT_THROW(quien.Llena("aparcados", [] { return std::string("aparcados"); }), std::logic_error);
  EXPECT_EQ(quien(), "mesas");
  EXPECT_EQ(quien.LlenadaPor(), "tables");
}

TEST(RanuraTest, NeitherAnEmptyServiceNorANamelessFolderFillsIt) {
  Ranura<void()> nada("Nada", "editor", NadaQueHacer());
  EXPECT_THROW(nada.Llena("editor", nullptr), std::logic_error);
  EXPECT_THROW(nada.Llena("", [] {}), std::logic_error);
  EXPECT_FALSE(nada.Llenada());
  EXPECT_THROW(Ranura<bool()>("SinRespuesta", "editor", nullptr), std::logic_error);
}

TEST(RanuraTest, OnlyATestReplacesAFilledService) {
  int llamadas = 0;
  Ranura<void(int&)> cuenta("Cuenta", "ordenes", NadaQueHacer());
  cuenta.Llena("ordenes", [](int& n) { n += 1; });
  cuenta.ReemplazaEnPrueba([](int& n) { n += 10; });
  cuenta(llamadas);
  EXPECT_EQ(llamadas, 10);
  EXPECT_EQ(cuenta.LlenadaPor(), "ordenes");
  EXPECT_TRUE(cuenta.HayServicio());

  // A null replacement takes the service away, so the next call reaches the fallback and llamadas
  // stays at 10.
  cuenta.ReemplazaEnPrueba(nullptr);
  EXPECT_FALSE(cuenta.HayServicio());
  cuenta(llamadas);
  EXPECT_EQ(llamadas, 10);
}

}  // namespace
