/*
 * Fixes the payment codes and the functions that classify a payment by its code or its text. Each
 * kind of text has its own strictness: a code must match exactly, a description must match as a
 * whole apart from case and outer blanks, and a printed text only has to contain the word in
 * capitals.
 */
#include "masterdata/codigos_forma_pago.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The stored codes themselves: a change here changes every recorded sale.
TEST(CodigosFormaPagoTest, CodesAreTheStoredOnesComparedExactly) {
  EXPECT_STREQ(kFormaPagoContado, "CON");
  EXPECT_STREQ(kFormaPagoTarjeta, "TAR");
  EXPECT_STREQ(kFormaPagoCredito, "CRE");
  EXPECT_STREQ(kFormaPagoCortesia, "COS");
  EXPECT_STREQ(kFormaPagoMixta, "XXX");
  EXPECT_TRUE(EsPagoContado("CON"));
  EXPECT_FALSE(EsPagoContado("con"));
  EXPECT_FALSE(EsPagoContado(" CON"));
  EXPECT_FALSE(EsPagoContado(""));
  EXPECT_TRUE(EsPagoTarjeta("TAR"));
  EXPECT_FALSE(EsPagoTarjeta("tar"));
  EXPECT_TRUE(EsPagoCredito("CRE"));
  EXPECT_TRUE(EsPagoCortesia("COS"));
  EXPECT_TRUE(EsPagoMixto("XXX"));
  // A longer text that begins with the code does not match.
  EXPECT_FALSE(EsPagoMixto("XXXX"));
}

TEST(CodigosFormaPagoTest, CashByDescriptionIgnoresCaseAndSurroundingBlanks) {
  // The description is compared with whole words, so "EFECTIVO EUROS" fails, and so does "CON",
  // which is a code and not a description.
  const struct {
    const char* descripcion;
    bool efectivo;
  } casos[] = {
      {"EFECTIVO", true}, {"efectivo", true},        {"  Contado ", true},
      {"CONTADO", true},  {"EFECTIVO EUROS", false}, {"PAGO CONTADO", false},
      {"", false},        {"TARJETA", false},        {"CON", false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(EsPagoEfectivo(c.descripcion), c.efectivo) << c.descripcion;
  }
}

TEST(CodigosFormaPagoTest, PrintedTextMentionsCashAnywhereInCapitals) {
  EXPECT_TRUE(MencionaContado("CONTADO"));
  EXPECT_TRUE(MencionaContado("PAGO AL CONTADO"));
  // The search respects case, so a text that EsPagoEfectivo accepts can fail here.
  EXPECT_FALSE(MencionaContado("Contado"));
  EXPECT_FALSE(MencionaContado("TARJETA"));
  EXPECT_FALSE(MencionaContado(""));
}

}  // namespace
