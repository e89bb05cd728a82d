#include "ticketprinter/lineas_fijas.h"

#include <gtest/gtest.h>

#include <string>

#include "comun/programa_prueba.h"
#include "platform/cp1252.h"
#include "startup/inicio_estado.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/pagina_impresora.h"

namespace {

// The bytes of a line with the euro sign left as text would give it.
std::string Bytes(const TextoTicket& t) { return t.Bytes("E"); }

TEST(FixedFieldTest, PaddingByAlignment) {
  const struct {
    const char* texto;
    int16_t alineacion, ancho;
    const char* campo;
  } casos[] = {
      {"abc", 0, 6, "abc   "},
      {"abc", 2, 6, "   abc"},
      {"abc", 1, 10, "    abc   "},    // 3.5 rounds to 4
      {"abcde", 1, 10, "  abcde   "},  // 2.5 rounds to 2
      {"  abc  ", 0, 5, "abc  "},      // trimmed first
      {"abcdefgh", 2, 5, "abcde"},     // cut at the right
      {"abc", 7, 6, "      "},         // an unknown alignment: blanks only
      {"abc", 0, 40, "abc                                     "},
      // No more than 30 blanks follow the text.
      {"abc", 7, 40, "                              "},
      {"ab", 1, 70, "                                  ab                              "},
      {"abc", 0, -3, ""},
      {"ñandú", 2, 6, " ñandú"},  // characters, not bytes
      // A sign the printer writes as more letters counts them all.
      {"Té®", 0, 7, "Té(R)  "},
      {"Té®™", 2, 6, "Té(R)T"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + "/" + std::to_string(c.alineacion) + "/" +
                 std::to_string(c.ancho));
    EXPECT_EQ(Bytes(FormatearCampoTicket(c.texto, c.alineacion, c.ancho, "")),
              TextoImpresora(c.campo));
  }
}

TEST(FixedFieldTest, StylesWrapTheFieldWithoutTakingWidth) {
  const TextoTicket campo = FormatearCampoTicket("5€", 2, 4, "3");
  EXPECT_EQ(Bytes(campo), std::string("\x1b\x21\x80", 3) + "  5E" + std::string(kFinEstilo));
  EXPECT_EQ(Bytes(FormatearCampoTicket("Año", 0, 3, "1", TextoTicket::Clase::kAcentos)),
            std::string("\x1b\x21\x08", 3) + "A\xA4o" + std::string(kFinEstilo));
}

class FixedLineTest : public ::testing::Test {
 protected:
  std::string Linea(const char* textos, const char* alineaciones, int16_t ancho,
                    const char* estilos = "") {
    return Bytes(ComponerLineaTicket(v(), textos, alineaciones, ancho, estilos));
  }
  VariablesArranque& v() { return prueba_.p().Parte<VariablesArranque>(); }

  ProgramaPrueba prueba_;
};

TEST_F(FixedLineTest, ColumnsShareTheWidthAndEmptyOnesAreSpanned) {
  const struct {
    const char* textos;
    const char* alineaciones;
    int16_t ancho;
    std::string linea;
  } casos[] = {
      // c = 11 (10.67 rounded): 11, 11 and the last 10.
      {"Cant#Articulo#PVP", "0#0#2", 32, "Cant       Articulo          PVP"},
      // The first spans the empty second column: 20, then the last 10.
      {"A##C", "0#0#0", 30, "A                   C         "},
      // The empty first column vanishes; the second takes all 30.
      {"#B", "0#0", 30, "B                             "},
      // An empty alignment centres.
      {"ab", "", 6, "  ab  "},
      {"", "", 30, ""},
      // Columns before the last use more than the width: the last is empty.
      {"a#b#c#d#e#f", "0#0#0#0#0#0", 9, "a b c d e "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.textos);
    EXPECT_EQ(Linea(c.textos, c.alineaciones, c.ancho), c.linea);
  }
}

TEST_F(FixedLineTest, TheMarginComesFirstAndIsCorrectedWhenNotANumber) {
  v().MargenIzquierdoTicket = "2";
  EXPECT_EQ(Linea("ab", "0", 4), "  ab  ");
  EXPECT_EQ(Linea("", "", 4), "  ");
  v().MargenIzquierdoTicket = "dos";
  EXPECT_EQ(Linea("ab", "0", 4), "ab  ");
  EXPECT_EQ(v().MargenIzquierdoTicket, "0");
}

TEST_F(FixedLineTest, EachColumnTakesItsStyle) {
  EXPECT_EQ(Linea("a#b", "0#2", 4, "1#x"),
            std::string("\x1b\x21\x08", 3) + "a " + std::string(kFinEstilo) + " b");
}

}  // namespace
