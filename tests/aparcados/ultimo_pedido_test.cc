// A sale's lines before its discount, read back from what the sale
// recorded: the discount shares the discounted whole over the lines, so
// one of them may hold the whole's rounding cent, which never goes back
// into its price.

#include "aparcados/ultimo_pedido.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// A line sold at `antes` cents for `milesimas` thousandths at `unidad`
// cents a unit, its tariff prices `tarifas`, under a discount of
// `porcentaje`: what the sale records of it, its amount `parte`.
LineaVendida Vendida(Centimos parte, Centimos unidad, double porcentaje, int64_t milesimas,
                     std::vector<Centimos> tarifas) {
  LineaVendida l;
  l.importe = parte;
  l.unidad = ConDescuento(unidad, porcentaje);
  l.milesimas = milesimas;
  l.tarifas = std::move(tarifas);
  return l;
}

struct LineaAntes {
  Centimos unidad;
  int64_t milesimas;
  std::vector<Centimos> tarifas;
  // Its amount when it is not its quantity at its unit price (a line's
  // own discount); 0 for that product.
  Centimos importe = 0;
};

Centimos ImporteDe(const LineaAntes& l) {
  return l.importe != 0 ? l.importe : (l.milesimas * l.unidad + 500) / 1000;
}

// What the sale of `lineas` at `porcentaje` records, and its discount
// amount.
std::vector<LineaVendida> Registra(const std::vector<LineaAntes>& lineas, double porcentaje,
                                   Centimos& descuento) {
  std::vector<Centimos> antes;
  for (const LineaAntes& l : lineas) antes.push_back(ImporteDe(l));
  const std::vector<Centimos> partes = LineasConDescuento(antes, porcentaje);
  descuento = Suma(antes) - Suma(partes);
  std::vector<LineaVendida> r;
  for (size_t i = 0; i < lineas.size(); ++i) {
    r.push_back(
        Vendida(partes[i], lineas[i].unidad, porcentaje, lineas[i].milesimas, lineas[i].tarifas));
  }
  return r;
}

TEST(ImportesAntesDelDescuento, EachLineAtWhatItCostWhereverTheRoundingCentWent) {
  struct Caso {
    const char* que;
    std::vector<LineaAntes> lineas;
    double porcentaje;
  };
  const Caso casos[] = {
      // 2,85 + 3,00 less 10 %: 5,265 is 5,27, shared 2,57 and 2,70 — the
      // Verdejo's own 2,565 rounded, so no cent moves.
      {"no cent", {{285, 1000, {285}}, {300, 1000, {300}}}, 10},
      // 2,85 + 2,85 + 2,85 less 10 %: 7,695 is 7,70, shared 2,57, 2,57 and
      // 2,56; each line's own 2,565 would be 2,57.
      {"verdejo", {{285, 1000, {285}}, {285, 1000, {285}}, {285, 1000, {285}}}, 10},
      // A bottle at 90,00 beside a gin at 7,00, 33 % off: 65,59 shared
      // 60,30 and 4,69 ... whichever line takes the cent.
      {"bottle",
       {{9000, 1000, {9000, 9500}}, {700, 1000, {700, 750}}, {700, 1000, {700, 750}}},
       33},
      {"bottle at its second tariff",
       {{9500, 1000, {9000, 9500}}, {285, 3000, {285}}, {220, 2000, {220}}},
       12.5},
      // A price typed on the line (no tariff gives it) and a line's own
      // 10 % off 14,00.
      {"typed", {{770, 2000, {1400}}, {700, 1000, {700}, 630}}, 10},
      // An invitation beside two beers.
      {"invitation", {{220, 2000, {220}}, {300, 1000, {300}, 0}}, 15},
      {"2 lines", {{285, 1000, {285}}, {9000, 1000, {9000}}}, 5},
      {"7 lines",
       {{285, 1000, {285}},
        {220, 3000, {220}},
        {9000, 1000, {9000}},
        {150, 1000, {150}},
        {1850, 1000, {1850}},
        {285, 2000, {285}},
        {110, 1000, {110}}},
       15},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Centimos descuento = 0;
    const std::vector<LineaVendida> vendidas = Registra(c.lineas, c.porcentaje, descuento);
    std::vector<Centimos> antes;
    for (const LineaAntes& l : c.lineas) antes.push_back(ImporteDe(l));
    EXPECT_EQ(ImportesAntesDelDescuento(vendidas, c.porcentaje, descuento), antes);
    // Without the document's discount amount too.
    EXPECT_EQ(ImportesAntesDelDescuento(vendidas, c.porcentaje, 0), antes);
  }
}

// Tickets drawn from a fixed seed: tariff prices, quantities of one to
// three and the discounts customers have; on some the first line at a
// price typed for it or less a discount of its own. With the sale's
// discount amount each line comes back at the cents it cost.
TEST(ImportesAntesDelDescuento, DrawnTicketsComeBackToTheCent) {
  const std::vector<Centimos> precios = {110,  150,  220,  285,  300,  350, 770,
                                         1250, 1640, 1850, 2175, 9000, 9500};
  const double descuentos[] = {5, 10, 12.5, 15, 33};
  const double propios[] = {5, 10, 15, 20, 50};
  std::mt19937 r(98);
  int fallos = 0;
  for (int vez = 0; vez < 4000; ++vez) {
    const double porcentaje = descuentos[r() % 5];
    std::vector<LineaAntes> lineas;
    const int n = 1 + static_cast<int>(r() % 7);
    const unsigned primera = r() % 4;
    for (int k = 0; k < n; ++k) {
      const Centimos precio = precios[r() % precios.size()];
      LineaAntes l{precio, 1000 * (1 + static_cast<int64_t>(r() % 3)), {precio}};
      if (k == 0 && primera == 1) l.unidad = precio + 1 + static_cast<Centimos>(r() % 40);
      if (k == 0 && primera == 2) l.importe = ConDescuento(ImporteDe(l), propios[r() % 5]);
      lineas.push_back(l);
    }
    Centimos descuento = 0;
    const std::vector<LineaVendida> vendidas = Registra(lineas, porcentaje, descuento);
    std::vector<Centimos> antes;
    for (const LineaAntes& l : lineas) antes.push_back(ImporteDe(l));
    if (ImportesAntesDelDescuento(vendidas, porcentaje, descuento) != antes) {
      if (++fallos <= 5) ADD_FAILURE() << "ticket " << vez << " at " << porcentaje;
    }
  }
  EXPECT_EQ(fallos, 0);
}

TEST(ImportesAntesDelDescuento, WithoutADiscountTheAmountsAsRecorded) {
  const std::vector<LineaVendida> vendidas = {Vendida(693, 693, 0, 1000, {}),
                                              Vendida(0, 300, 0, 1000, {300})};
  EXPECT_EQ(ImportesAntesDelDescuento(vendidas, 0, 0), (std::vector<Centimos>{693, 0}));
  EXPECT_EQ(ImportesAntesDelDescuento(vendidas, 100, 0), (std::vector<Centimos>{693, 0}));
}

}  // namespace
