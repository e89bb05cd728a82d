// The price a discount took a sale's line from: the article's tariff price
// when one gives it, else the discount undone in cents.

#include "aparcados/ultimo_pedido.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PrecioAntesDelDescuento, TheTariffPriceThatGivesTheStoredOneElseTheDiscountUndone) {
  struct Caso {
    Centimos descontado;
    double porcentaje;
    std::vector<Centimos> tarifas;
    Centimos antes;
  };
  const Caso casos[] = {
      // 2,20 less 10 % is 1,98.
      {198, 10, {220, 0, 0}, 220},
      // The second tariff gives it, the first does not.
      {270, 10, {220, 300}, 300},
      // No tariff gives it: 2,50 less 10 % is 2,25.
      {225, 10, {220}, 250},
      // 2,25 and 2,26 both come to 2,03: the one nearest 2,03 / 0,9.
      {203, 10, {}, 226},
      // A tariff price is taken among several that come to it.
      {203, 10, {225}, 225},
      {-198, 10, {220}, -220},
      // 0,01 less 50 % is 0,01 (half away from zero), as 0,02 less 50 % is.
      {1, 50, {}, 2},
      {198, 0, {500}, 198},
      {0, 100, {220}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.descontado << " at " << c.porcentaje);
    EXPECT_EQ(PrecioAntesDelDescuento(c.descontado, c.porcentaje, c.tarifas), c.antes);
  }
}

}  // namespace
