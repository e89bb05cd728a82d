/*
 * Checks that MotivoImporteTexto returns an empty text for an amount it accepts, and otherwise a
 * reason that names the field and quotes the value.
 */
#include "core/limite_importe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LimiteImporteTest, StoredTextsAreAmountsOnlyInThePlainFormsATillWrites) {
  struct Caso {
    const char* texto;
    const char* motivo;
  };
  // 1e17 is quoted as the number read, 1e+17, while 9e999 is too large for a double and is quoted
  // as written.
  const Caso casos[] = {
      {"", ""},
      {"12,10", ""},
      {"-3", ""},
      {"NaN", "Precio no es un numero (NaN)"},
      {"inf", "Precio no es un numero (inf)"},
      {"abc", "Precio no es un numero (abc)"},
      {"1e17", "Precio fuera de limites (1e+17)"},
      {"9e999", "Precio fuera de limites (9e999)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(MotivoImporteTexto("Precio", c.texto), c.motivo);
  }
}

}  // namespace
