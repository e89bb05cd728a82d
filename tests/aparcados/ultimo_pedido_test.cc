// The price a discount took a sale's line from: the article's tariff price
// when one gives it, else the discount undone in cents; and a sale's lines
// before its discount, which the discount takes back to every line sold.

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

TEST(ImportesAntesDelDescuento, LinesThatTheDiscountTakesBackToEveryLineAsSold) {
  struct Caso {
    const char* que;
    std::vector<Centimos> vendidos;
    double porcentaje;
    std::vector<std::vector<Centimos>> tarifas;
    Centimos importe_descuento;
    std::vector<Centimos> antes;
  };
  const Caso casos[] = {
      // Two Paella typed at 7,70 (no tariff gives 6,93) and a Croquetas
      // less its line's 10 %: 14,00 less 10 %.
      {"typed", {693, 567}, 10, {{2800}, {700}}, 140, {770, 630}},
      // 0,57 and 1,05 less 10 % are 0,51 and 0,95 of 1,46; each line's own
      // inverse (0,57, 1,06) gives 0,51 and 0,96 back, so the gross 1,62
      // is shared by the lines sold.
      {"gross", {51, 95}, 10, {{}, {}}, 16, {57, 105}},
      // Without the discount's amount the lines' own inverse stands.
      {"no amount", {51, 95}, 10, {{}, {}}, 0, {57, 106}},
      {"no discount", {693, 0}, 0, {{}, {}}, 0, {693, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(ImportesAntesDelDescuento(c.vendidos, c.porcentaje, c.tarifas, c.importe_descuento),
              c.antes);
  }
}

}  // namespace
