/*
 * Checks how a text is split to fit a printed line, and how a text is turned into blanks of the
 * same length. The printer is a recording one, so widths and fonts can be read without a device.
 * The split measures from the printer's current position in the font asked for, answers 1 or 2 and
 * writes the parts, the text and the limit through references, so a test sets text and limit anew
 * before a call.
 */
#include "station/texto_impresora.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/page_printer_recording.h"

namespace {

class TextoImpresoraTest : public ::testing::Test {
 protected:
  TextoImpresoraTest()
      : impresora_(platform::NewRecordingPagePrinter(std::make_shared<platform::PrinterRecording>(),
                                                     "COCINA")) {}

  // The width of a text in ARIAL 9, not bold, the font every case fits in.
  double Ancho(const std::string& texto) {
    impresora_->SetFontName("ARIAL");
    impresora_->SetFontSize(9);
    impresora_->SetFontBold(false);
    return impresora_->TextWidth(texto);
  }

  int16_t Parte(std::string& texto, double& limite) {
    return PartirTextoImpresora(*impresora_, cabe_, sobrante_, texto, limite, "ARIAL", "9", false);
  }

  std::unique_ptr<platform::PagePrinter> impresora_;
  // A mark that shows whether a call wrote the part or left it as it was.
  std::string cabe_ = "antes";
  std::string sobrante_ = "antes";
};

TEST_F(TextoImpresoraTest, ATextThatFitsComesBackWholeAndTheLimitBecomesTheCentimetresLeft) {
  // The limit is a right edge, not a width: from 567 to 4536 twips leaves 3969, which is 7 cm. The
  // text's own width is not taken off.
  impresora_->SetCurrentX(567);
  std::string texto = "  2  Ensalada  ";
  double limite = 4536;
  EXPECT_EQ(Parte(texto, limite), 1);
  EXPECT_EQ(texto, "2  Ensalada");
  EXPECT_EQ(cabe_, "2  Ensalada");
  EXPECT_EQ(sobrante_, "");
  EXPECT_DOUBLE_EQ(limite, (4536.0 - 567) / 567);
}

TEST_F(TextoImpresoraTest, OnlyTheFirst75CharactersAreMeasuredAndKept) {
  const std::string largo = std::string(74, 'a') + " " + std::string(5, 'b');
  std::string texto = largo;
  // Wide enough that the cut at 75 characters is the one at work, not the width.
  double limite = 1e7;
  EXPECT_EQ(Parte(texto, limite), 1);
  // The 75th character is the blank, which the trimming removes.
  EXPECT_EQ(texto, std::string(74, 'a'));
  EXPECT_EQ(cabe_, std::string(74, 'a'));
}

TEST_F(TextoImpresoraTest, ATextAsWideAsTheWidthLeftFits) {
  std::string texto = "Ensalada de la casa";
  double limite = Ancho(texto);
  EXPECT_EQ(Parte(texto, limite), 1);
  EXPECT_EQ(cabe_, "Ensalada de la casa");
}

TEST_F(TextoImpresoraTest,
       AnOverflowingTextIsCutAfterItsLastBlankOrAtTheCharacterThatNoLongerFits) {
  struct Caso {
    const char* texto;
    // The limit leaves room for these characters and one twip more.
    const char* cabe_justo;
    const char* cabe;
    const char* sobrante;
  };
  const Caso casos[] = {
      // The last blank lies beyond the first third: cut after it.
      {"Ensalada de la casa con queso", "Ensalada de la casa con q", "Ensalada de la casa con ",
       "queso"},
      // No blank: the character that did not fit ends the first part.
      {"Supercalifragilistico", "Supercali", "Supercalif", "ragilistico"},
      // The only blank lies within the first third: cut as without one.
      {"Te supercalifragilistico", "Te superc", "Te superca", "lifragilistico"},
      // Characters are counted, not bytes.
      {"Jamón ibérico de bellota", "Jamón ibérico de be", "Jamón ibérico de ", "bellota"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    std::string texto = caso.texto;
    // The next character is thus the first that overflows: after "Supercali" it is the f.
    double limite = Ancho(caso.cabe_justo) + 1;
    EXPECT_EQ(Parte(texto, limite), 2);
    EXPECT_EQ(cabe_, caso.cabe);
    EXPECT_EQ(sobrante_, caso.sobrante);
  }
}

TEST_F(TextoImpresoraTest, TheWidthLeftIsCountedFromTheCurrentPosition) {
  std::string texto = "Supercalifragilistico";
  impresora_->SetCurrentX(1000);
  double limite = 1000 + Ancho("Supercali") + 1;
  EXPECT_EQ(Parte(texto, limite), 2);
  EXPECT_EQ(cabe_, "Supercalif");
}

TEST_F(TextoImpresoraTest, ThePrinterIsLeftInTheFontAskedFor) {
  impresora_->SetFontName("Courier New");
  impresora_->SetFontBold(false);
  std::string texto = "Sopa";
  double limite = 4536;
  // The size comes as text and may have a decimal comma.
  PartirTextoImpresora(*impresora_, cabe_, sobrante_, texto, limite, "ARIAL", "13,5", true);
  EXPECT_EQ(impresora_->FontName(), "ARIAL");
  EXPECT_DOUBLE_EQ(impresora_->FontSize(), 13.5);
  EXPECT_TRUE(impresora_->FontBold());
}

TEST_F(TextoImpresoraTest, AFailureGivesTheCutTextWholeAndResultOne) {
  for (const char* tamano : {"nueve", "0", "5000"}) {
    SCOPED_TRACE(tamano);
    // The leading blank counts among the first 75 characters and is trimmed afterwards, which
    // leaves 74 letters. They are far wider than the limit of 100, yet come back unsplit because
    // the size is refused.
    std::string texto = " " + std::string(80, 'x');
    double limite = 100;
    EXPECT_EQ(
        PartirTextoImpresora(*impresora_, cabe_, sobrante_, texto, limite, "ARIAL", tamano, false),
        1);
    EXPECT_EQ(cabe_, std::string(74, 'x'));
    EXPECT_EQ(sobrante_, "");
    EXPECT_EQ(limite, 100);
  }
}

TEST_F(TextoImpresoraTest, AnEmptyTextOnALinePastTheLimitLeavesBothParts) {
  std::string texto;
  impresora_->SetCurrentX(1000);
  double limite = 500;
  // The width left is 500 - 1000 = -500, so even a width of 0 overflows and the result is 2; with
  // no character to cut at, neither part is written.
  EXPECT_EQ(Parte(texto, limite), 2);
  EXPECT_EQ(cabe_, "antes");
  EXPECT_EQ(sobrante_, "antes");
}

TEST(EspaciosDeLongitudTest, GivesOneBlankPerCharacter) {
  EXPECT_EQ(EspaciosDeLongitud(""), "");
  EXPECT_EQ(EspaciosDeLongitud("2  Ens"), "      ");
  // Five characters but seven bytes in UTF-8, so counting bytes would give two blanks too many.
  EXPECT_EQ(EspaciosDeLongitud("ñandú"), "     ");
}

}  // namespace
