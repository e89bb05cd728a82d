#include "station/lectura_aviso.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/variant.h"

namespace {

using platform::Variant;

struct CasoTexto {
  const char* nombre;
  Variant valor;
  size_t ancho;
  std::string esperado;
};

// A stored value as the slip shows it: at most `ancho` characters, every
// control character a space, a character Windows-1252 lacks a question
// mark; printable ASCII, the common case, as it is.
TEST(TextoDeColaTest, TakesTheWidthAndCleansTheText) {
  const CasoTexto casos[] = {
      {"ascii within its width", Variant("Ensalada"), 20, "Ensalada"},
      {"ascii cut to its width", Variant("Ensalada mixta"), 8, "Ensalada"},
      {"ascii of exactly its width", Variant("ENS"), 3, "ENS"},
      {"empty", Variant(""), 5, ""},
      {"blank kept", Variant("  a "), 10, "  a "},
      {"width zero", Variant("abc"), 0, ""},
      {"null", Variant::Null(), 5, ""},
      {"a number as its text", Variant(int64_t{12}), 5, "12"},
      {"a number's text cut to its width", Variant(int64_t{12345}), 3, "123"},
      {"a fraction as its text", Variant(2.5), 5, "2,5"},
      {"tab and line end as spaces", Variant("a\tb\r\nc"), 10, "a b  c"},
      {"delete as a space",
       Variant("a\x7f"
               "b"),
       10, "a b"},
      {"accents counted as characters", Variant("Jamón ibérico"), 5, "Jamón"},
      {"a character without a code page place", Variant("caf\xe2\x98\x95"), 10, "caf?"},
  };
  for (const CasoTexto& c : casos) {
    EXPECT_EQ(TextoDeCola(c.valor, c.ancho), c.esperado) << c.nombre;
  }
}

}  // namespace
