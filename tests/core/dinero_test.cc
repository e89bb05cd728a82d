#include "core/dinero.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error.h"

namespace {

using V = std::vector<int64_t>;

TEST(DineroTest, CentsRoundAsTheMaskShowsThem) {
  EXPECT_EQ(ACentimos(2.675), 268);
  EXPECT_EQ(ACentimos(-0.005), -1);
  EXPECT_EQ(ACentimos(0.1 + 0.2), 30);
  EXPECT_EQ(AEuros(2480), 24.80);
  EXPECT_EQ(AMilesimas(0.3333333), 333);
  EXPECT_EQ(DeMilesimas(1500), 1.5);
}

TEST(DineroTest, AnAmountBeyondTheBoundOrNotANumberIsNeverTurnedIntoAnother) {
  struct Caso {
    double valor;
    const char* motivo;  // "" admitted
  };
  const Caso casos[] = {
      {1e17, "Precio fuera de limites (1e+17)"},
      {1e20, "Precio fuera de limites (1e+20)"},
      {-1e20, "Precio fuera de limites (-1e+20)"},
      {1e308, "Precio fuera de limites (1e+308)"},
      {std::numeric_limits<double>::quiet_NaN(), "Precio no es un numero (nan)"},
      {std::numeric_limits<double>::infinity(), "Precio fuera de limites (inf)"},
      {kLimiteImporte, ""},
      {-kLimiteImporte, ""},
      {12.1, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(MotivoImporte("Precio", c.valor), c.motivo);
    EXPECT_EQ(ImporteAdmisible(c.valor), std::string(c.motivo).empty());
    if (std::string(c.motivo).empty()) {
      EXPECT_EQ(AEuros(ACentimos(c.valor)), c.valor);
    } else {
      // Not -92.233.720.368.547.758,08 €, nor any other amount: a refusal.
      EXPECT_THROW(ACentimos(c.valor), platform::Error);
      EXPECT_THROW(AMilesimas(c.valor), platform::Error);
    }
  }
  // The bound sums a day of lines at the bound inside 64 bits.
  EXPECT_LT(kLimiteImporte * 100 * 1e6, 9.2e18);
}

// A line names the first of its quantity, unit price and amount that no
// till holds.
TEST(DineroTest, ALineNamesTheFirstFieldBeyondTheBound) {
  const struct {
    double cantidad, punitario, precio;
    const char* motivo;
  } casos[] = {
      {999, 2.2, 2197.8, ""},
      {0.75, 18, 13.5, ""},
      {99999999999, 2.2, 219999999997.8, "Cantidad fuera de limites (1e+11)"},
      {1e20, 2.2, 2.2e20, "Cantidad fuera de limites (1e+20)"},
      {2, 1e11, 2e11, "Punitario fuera de limites (1e+11)"},
      // Each within the bound, their product not.
      {9999999999, 8.5, 84999999991.5, "Precio fuera de limites (8.5e+10)"},
      {1, std::numeric_limits<double>::quiet_NaN(), 1, "Punitario no es un numero (nan)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.motivo);
    EXPECT_EQ(MotivoLinea(c.cantidad, c.punitario, c.precio), c.motivo);
  }
}

TEST(DineroTest, SharesByTheLargestRemainder) {
  const struct {
    int64_t total;
    V pesos;
    V esperado;
  } casos[] = {
      {220, {1, 1, 1}, {74, 73, 73}},      // three waiters of one 2,20 article
      {1000, {5, 3, 2}, {500, 300, 200}},  // exact shares stay exact
      {10, {1, 1, 1, 1}, {3, 3, 2, 2}},    // the earlier take the units left
      {100, {1, 2}, {33, 67}},             // 33,33 and 66,67
      {-220, {1, 1, 1}, {-73, -73, -74}},  // negative totals floor too
      {7, {0, 0}, {4, 3}},                 // no weight: equal parts
      {5, {3, -1}, {8, -3}},               // a negative line among others
      {2480, {404, 2351}, {364, 2116}},    // a discount over two lines
      {1, {1, 1, 5}, {0, 0, 1}},           // the larger weight wins a tie
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.total);
    EXPECT_EQ(Reparte(c.total, c.pesos), c.esperado);
  }
  EXPECT_TRUE(Reparte(5, {}).empty());
  EXPECT_EQ(ReparteIgual(3171, 3), (V{1057, 1057, 1057}));
  EXPECT_EQ(ReparteIgual(1216, 2), (V{608, 608}));
  EXPECT_EQ(ReparteIgual(1510, 3), (V{504, 503, 503}));
}

TEST(DineroTest, EveryShareIsWithinOneUnitOfItsExactShare) {
  std::mt19937_64 azar(20261219);
  for (int caso = 0; caso < 2000; ++caso) {
    const int64_t total = static_cast<int64_t>(azar() % 200000) - 50000;
    V pesos(1 + azar() % 7);
    for (auto& w : pesos) w = static_cast<int64_t>(azar() % 5000);
    const V r = Reparte(total, pesos);
    SCOPED_TRACE(caso);
    ASSERT_EQ(Suma(r), total);
    const int64_t suma = Suma(pesos);
    for (size_t i = 0; i < r.size(); ++i) {
      const double exacta = suma == 0 ? static_cast<double>(total) / static_cast<double>(r.size())
                                      : static_cast<double>(total) * static_cast<double>(pesos[i]) /
                                            static_cast<double>(suma);
      EXPECT_LT(std::abs(static_cast<double>(r[i]) - exacta), 1.0);
    }
  }
}

TEST(DineroTest, ATableAddsUpByRowAndByColumn) {
  std::mt19937_64 azar(72);
  for (int caso = 0; caso < 500; ++caso) {
    V filas(1 + azar() % 6);
    for (auto& f : filas) f = static_cast<int64_t>(azar() % 3000);
    const V columnas = Reparte(Suma(filas), V(1 + azar() % 4, 1));
    const auto t = ReparteTabla(filas, columnas);
    SCOPED_TRACE(caso);
    for (size_t r = 0; r < filas.size(); ++r) {
      EXPECT_EQ(Suma(t[r]), filas[r]);
      for (int64_t celda : t[r]) EXPECT_GE(celda, 0);
    }
    for (size_t k = 0; k < columnas.size(); ++k) {
      int64_t s = 0;
      for (const auto& fila : t) s += fila[k];
      EXPECT_EQ(s, columnas[k]);
    }
  }
  EXPECT_THROW(ReparteTabla({100}, {50}), std::invalid_argument);
}

TEST(DineroTest, ADiscountTakesItsCentsOffTheWholeAndSharesTheRest) {
  EXPECT_EQ(ConDescuento(2755, 10), 2480);
  EXPECT_EQ(ConDescuento(6760, 10), 6084);
  EXPECT_EQ(ConDescuento(-2755, 10), -2480);
  EXPECT_EQ(ConDescuento(1000, 12.5), 875);
  EXPECT_EQ(ConDescuento(1000, 0), 1000);
  // A 27,55 table at three rates with 10 % off: the lines add up to the
  // header's 24,80, not to the 24,79 of each line rounded alone.
  const V lineas = LineasConDescuento({449, 1551, 755}, 10);
  EXPECT_EQ(Suma(lineas), 2480);
  EXPECT_EQ(lineas, (V{404, 1396, 680}));
  EXPECT_EQ(LineasConDescuento({449, 1551}, 0), (V{449, 1551}));
}

TEST(DineroTest, VatIsWorkedOutFromTheExactProductAndQuotient) {
  const struct {
    Centimos importe;
    double tipo;
    Centimos cuota;
    Centimos base;
  } casos[] = {
      {1965, 10, 197, 1786},     // 1,965 of VAT rounds up, not down as 19,65 × 0,1 reads
      {2286, 21, 480, 1889},     // 22,86 with VAT inside is 18,89 of base
      {1000, 0, 0, 1000},        // no VAT
      {-1965, 10, -197, -1786},  // a refund rounds away from zero too
      {5, 10, 1, 5},             // 0,005 of VAT is a cent
      {1000, 5.5, 55, 948},      // a rate with decimals
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.importe);
    EXPECT_EQ(CuotaDeBase(c.importe, c.tipo), c.cuota);
    EXPECT_EQ(BaseDeTotal(c.importe, c.tipo), c.base);
  }
}

}  // namespace
