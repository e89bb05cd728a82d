/*
 * Checks the amounts held in memory for the current table: discount percentage, discount amount,
 * total, and the total and VAT texts kept beside them. A test builds its own object, changes it
 * step by step and reads it back in between, so later expectations rest on the earlier calls. The
 * last test does the same for the voucher and the customer card, where the text "0" stands for
 * none.
 */
#include "data/importes_mesa_actual.h"

#include <gtest/gtest.h>

#include "data/ofertas_mesa_actual.h"

namespace {

TEST(ImportesMesaActualTest, TheGlobalOfferOnlyRaisesALowerDiscount) {
  struct Caso {
    double mesa, global, despues;
  } casos[] = {{0, 10, 10}, {5, 10, 10}, {15, 10, 15}, {-5, 10, 10}, {-5, 0, -5}, {5, -20, 5}};
  // A plain maximum of both values would fail here: a discount of -5 stays -5 against a global
  // offer of 0, yet becomes 10 against an offer of 10.
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.mesa << " / " << c.global);
    ImportesMesaActual m;
    m.CargaDescuento(c.mesa);
    m.SubeADescuentoGlobal(c.global);
    EXPECT_EQ(m.PorcentajeDescuento(), c.despues);
  }
}

TEST(ImportesMesaActualTest, ASaleRoundsTheDiscountAmountOnlyWhenThereIsADiscount) {
  ImportesMesaActual m;
  m.DescuentoCalculado(1.2345);
  m.VentaConDescuentoRedondeado();
  EXPECT_EQ(m.ImporteDescuentoMesa(), 1.2345) << "no discount: the amount stays as it was";
  // The percentage does not change the amount by itself; it only lets the next sale round it, so
  // 1.2345 becomes 1.23.
  m.DescuentoDelCliente(10);
  m.VentaConDescuentoRedondeado();
  EXPECT_DOUBLE_EQ(m.ImporteDescuentoMesa(), 1.23);
  // 0.125 is exact in binary, so this is a real tie, and rounding half to even would give 0.12.
  m.DescuentoCalculado(0.125);
  m.VentaConDescuentoRedondeado();
  EXPECT_DOUBLE_EQ(m.ImporteDescuentoMesa(), 0.13) << "half away from zero";
}

TEST(ImportesMesaActualTest, ThePartialCollectionTurnsOnlyAnEmptyVatTextIntoZero) {
  ImportesMesaActual m;
  EXPECT_EQ(m.CuotaIvaTexto(), "0");
  EXPECT_EQ(m.TotalTexto(), "");
  m.TotalesEnTexto("12,10", "");
  m.CobroSinCuotaVacia();
  EXPECT_EQ(m.CuotaIvaTexto(), "0");
  EXPECT_EQ(m.TotalTexto(), "12,10");
  m.CuotaDeCuenta("2,10");
  m.CobroSinCuotaVacia();
  EXPECT_EQ(m.CuotaIvaTexto(), "2,10");
}

TEST(ImportesMesaActualTest, ADocumentsAmountsLeaveItsTextsAlone) {
  ImportesMesaActual m;
  m.TotalesEnTexto("20,00", "3,47");
  m.ImportesDeDocumento(10, 2, 18);
  EXPECT_EQ(m.PorcentajeDescuento(), 10);
  EXPECT_EQ(m.ImporteDescuentoMesa(), 2);
  EXPECT_EQ(m.TotalMesa(), 18);
  m.ImportesDeParte(9, 1);
  EXPECT_EQ(m.TotalMesa(), 9);
  EXPECT_EQ(m.ImporteDescuentoMesa(), 1);
  EXPECT_EQ(m.PorcentajeDescuento(), 10) << "a part keeps the sale's percentage";
  EXPECT_EQ(m.TotalTexto(), "20,00");
  EXPECT_EQ(m.CuotaIvaTexto(), "3,47");
  m.QuitaDescuento();
  EXPECT_EQ(m.PorcentajeDescuento(), 0);
  EXPECT_EQ(m.ImporteDescuentoMesa(), 1) << "the amount is worked out again by the next total";
}

TEST(OfertasMesaActualTest, TheVoucherAndTheCardStartAsNoneAndGoBackToNone) {
  OfertasMesaActual o;
  EXPECT_FALSE(o.OfertaAplicada());
  EXPECT_EQ(o.BonoCliente(), "0");
  EXPECT_EQ(o.TarjetaClienteMesa(), "0");
  // Set first, so that starting the pass has something to clear.
  o.OfertasDelPaso(true);
  o.EmpiezaPasoOfertas();
  EXPECT_FALSE(o.OfertaAplicada()) << "a pass starts with no offer applied";
  o.BonoAplicado("B12");
  o.TarjetaLeida("1234");
  EXPECT_EQ(o.BonoCliente(), "B12");
  o.BonoGastado();
  EXPECT_EQ(o.BonoCliente(), "0");
  EXPECT_EQ(o.TarjetaClienteMesa(), "1234") << "recording the lines keeps the card";
  o.TarjetaRechazada();
  EXPECT_EQ(o.TarjetaClienteMesa(), "0");
}

}  // namespace
