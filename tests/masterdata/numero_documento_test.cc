/*
 * Checks how a discount line gives up its percentage and its prefix, and how a document's type,
 * series and number are joined into one text. The discount cases work on plain strings, while the
 * numbering cases build a test program first, because its TipoMoneda setting picks the form.
 */
#include <string>

#include <gtest/gtest.h>

#include "comun/programa_prueba.h"
#include "config/adders_globales.h"
#include "masterdata/definicion_ticket.h"
#include "platform/error.h"

namespace {

TEST(LineaDescuentoTest, PercentageAndDescriptionOfDiscountLines) {
  struct Caso {
    const char* descripcion;
    double porcentaje;
    const char* resto;
  };
  // The prefix is matched in upper case only and a comma serves as the decimal mark, so "12,5"
  // gives 12.5. Text that is no number gives 0, yet the prefix is still cut off.
  const Caso casos[] = {
      {".DTO.10% CAFE SOLO", 10, "CAFE SOLO"}, {".DTO.12,5% TOSTADA", 12.5, "TOSTADA"},
      {".DTO.mucho% TOSTADA", 0, "TOSTADA"},   {".DTO.%", 0, ""},
      {".dto.10% CAFE", 0, ".dto.10% CAFE"},   {"CAFE 10% ", 0, "CAFE 10% "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descripcion);
    EXPECT_DOUBLE_EQ(DamePorcentajeDescuento(c.descripcion), c.porcentaje);
    EXPECT_EQ(QuitaPrefijoDescuento(c.descripcion), c.resto);
  }
  // Without "%" the description keeps its prefix, and the percentage
  // cannot be cut out of it.
  EXPECT_EQ(QuitaPrefijoDescuento(" .DTO.10 CAFE "), " .DTO.10 CAFE ");
  // A text that begins with the prefix loses its trailing space even without "%", while the one
  // above, which begins with a space, comes back untouched.
  EXPECT_EQ(QuitaPrefijoDescuento(".DTO.10 CAFE "), ".DTO.10 CAFE");
  try {
    DamePorcentajeDescuento(".DTO.10 CAFE");
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kInvalidProcedureCall);
  }
}

TEST(NumeroDocumentoTest, NormalAndSolCurrencyForms) {
  ProgramaPrueba prueba;
  Programa& p = prueba.p();
  p.Parte<AjustesGlobalesAnadidos>().TipoMoneda = "EURO";
  EXPECT_EQ(FormateaNumeroDocumento(p, "Factura", "A", "123", true), "Factura: A/123");
  p.Parte<AjustesGlobalesAnadidos>().TipoMoneda = "SOL";
  // F from "Factura", then the series A, then "01-" and the number; with the last argument true, C
  // stands where the series was.
  EXPECT_EQ(FormateaNumeroDocumento(p, "Factura", "A", "123", false), "FA01-123");
  EXPECT_EQ(FormateaNumeroDocumento(p, "Factura", "A", "123", true), "FC01-123");
  EXPECT_EQ(FormateaNumeroDocumento(p, "", "A", "7", false), "A01-7");
}

TEST(NumeroDocumentoTest, SolCurrencyFormTakesTheWholeFirstLetter) {
  ProgramaPrueba prueba;
  Programa& p = prueba.p();
  p.Parte<AjustesGlobalesAnadidos>().TipoMoneda = "SOL";
  // "É" takes more than one byte in UTF-8, so cutting off the first byte alone would leave a
  // broken character.
  EXPECT_EQ(FormateaNumeroDocumento(p, "Émision", "B", "45", false), "ÉB01-45");
}

}  // namespace
