/*
 * Checks how font names given to a printer are matched to the fonts in use and measured in twips.
 * FontFamilyFor picks the family, FontMeasurer gives widths and line heights, and a printer's
 * TextWidth and TextHeight agree with those measures. The last tests cover splitting a text into
 * lines and replacing bytes that are no printable character.
 */
#include "platform/page_printer_fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/page_printer_recording.h"

namespace platform {
namespace {

TEST(FontFamilyTest, TheWindowsFontsPrintInFontsOfTheirMetrics) {
  struct Case {
    const char* name;
    const char* family;
  } cases[] = {
      {"Arial", "Liberation Sans"},
      {"ARIAL", "Liberation Sans"},
      {" arial ", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},
      {"COURIER NEW", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
      {"Times New Roman", "Liberation Serif"},
      {"times new roman", "Liberation Serif"},
      {"Liberation Mono", "Liberation Mono"},
      {"Wingdings", "Liberation Sans"},
      {"", "Liberation Sans"},
  };
  // Case and blanks at the ends make no difference, and a name that is unknown or empty falls back
  // to Liberation Sans instead of failing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FontFamilyFor(c.name), c.family);
  }
}

TEST(FontMetricsTest, AreThoseOfTheWindowsFonts) {
  // Arial and Courier New as Windows measures them: an "a" of Arial is
  // 1139/2048 em, a line 2288/2048 em; every Courier New character is
  // 1229/2048 em, a line 2320/2048 em. 10 points are 200 twips.
  FontMeasurer measurer;
  EXPECT_NEAR(measurer.Width({"Arial", 10, false}, "a"), 200.0 * 1139 / 2048, 0.01);
  EXPECT_NEAR(measurer.Metrics({"Arial", 10, false}).height(), 200.0 * 2288 / 2048, 0.01);
  EXPECT_NEAR(measurer.Metrics({"Arial", 10, false}).ascent, 200.0 * 1854 / 2048, 0.01);
  EXPECT_NEAR(measurer.Width({"Courier New", 10, false}, "a"), 200.0 * 1229 / 2048, 0.01);
  EXPECT_NEAR(measurer.Metrics({"Courier New", 10, false}).height(), 200.0 * 2320 / 2048, 0.01);
}

TEST(FontMetricsTest, GrowWithTheSizeAndWithBold) {
  FontMeasurer measurer;
  const std::string text = "2  Ensalada mixta";
  for (const char* name : {"Arial", "Times New Roman"}) {
    SCOPED_TRACE(name);
    const double normal = measurer.Width({name, 9, false}, text);
    EXPECT_GT(normal, 0);
    EXPECT_NEAR(measurer.Width({name, 18, false}, text), 2 * normal, 1e-6);
    EXPECT_GT(measurer.Width({name, 9, true}, text), normal);
    EXPECT_NEAR(measurer.Metrics({name, 13.5, false}).height(),
                1.5 * measurer.Metrics({name, 9, false}).height(), 1e-6);
  }
}

// The measurer keeps the font it last chose: a run of changes back and
// forth measures each text in its own font, as a fresh measurer does.
TEST(FontMetricsTest, EachMeasureIsInItsOwnFontWhateverCameBefore) {
  const std::vector<PrinterFont> fonts = {{"Arial", 9, false},           {"Arial", 9, true},
                                          {"Arial", 13.5, true},         {"Courier New", 9, false},
                                          {"Times New Roman", 9, false}, {"ARIAL", 9, false}};
  const std::string text = "2  Ensalada mixta";
  FontMeasurer kept;
  for (size_t vuelta = 0; vuelta < 3; ++vuelta) {
    for (size_t i = 0; i < fonts.size(); ++i) {
      // The step through the six fonts changes each round: 0 1 2 3 4 5, then 0 2 4 0 2 4, then 0 3
      // 0 3 0 3, so each round brings other neighbours.
      const PrinterFont& font = fonts[(i * (vuelta + 1)) % fonts.size()];
      SCOPED_TRACE(font.name + " " + std::to_string(font.size) + (font.bold ? " bold" : ""));
      const FontMeasurer fresh;
      EXPECT_EQ(kept.Metrics(font).height(), fresh.Metrics(font).height());
      EXPECT_EQ(kept.Width(font, text), fresh.Width(font, text));
      EXPECT_EQ(kept.Metrics(font).ascent, fresh.Metrics(font).ascent);
    }
  }
}

TEST(FontMetricsTest, CourierIsMonospaced) {
  FontMeasurer measurer;
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold);
    const PrinterFont courier{"Courier New", 9, bold};
    const double one = measurer.Width(courier, "M");
    // Five characters each, not five bytes: the third text has 8 bytes in UTF-8, so a width
    // counted by bytes would come out too large.
    for (const char* text : {"iiiii", "MMMMM", "ñ€ . ", "12,50"}) {
      SCOPED_TRACE(text);
      EXPECT_NEAR(measurer.Width(courier, text), 5 * one, 1e-6);
    }
  }
  const PrinterFont arial{"Arial", 9, false};
  EXPECT_LT(measurer.Width(arial, "iiiii"), measurer.Width(arial, "MMMMM"));
}

TEST(FontMetricsTest, PrinterTextWidthAndHeight) {
  auto printer = NewRecordingPagePrinter(std::make_shared<PrinterRecording>(), "COCINA");
  printer->SetFontName("ARIAL");
  printer->SetFontSize(9);
  EXPECT_EQ(printer->TextWidth(""), 0);
  const double line = printer->TextHeight("Mid(Linea1, 1, 5)");
  EXPECT_NEAR(line, 180.0 * 2288 / 2048, 0.01);
  // An empty text is one line high though it has no width, so printing it still moves down.
  EXPECT_EQ(printer->TextHeight(""), line);
  EXPECT_EQ(printer->TextHeight("uno\r\ndos"), 2 * line);
  EXPECT_EQ(printer->TextWidth("uno\r\nla segunda"), printer->TextWidth("la segunda"));
  // Accented letters and the euro sign have glyphs of their own.
  EXPECT_GT(printer->TextWidth("€"), printer->TextWidth("."));
  EXPECT_GT(printer->TextWidth("Año"), printer->TextWidth("Ao"));
}

TEST(TextLinesTest, SplitAtEveryKindOfLineBreak) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(TextLines(""), Lines({""}));
  EXPECT_EQ(TextLines("uno"), Lines({"uno"}));
  EXPECT_EQ(TextLines("uno\r\ndos\ntres\rcuatro"), Lines({"uno", "dos", "tres", "cuatro"}));
  // A break at the very end opens one more line, which is empty.
  EXPECT_EQ(TextLines("uno\n\ndos\r\n"), Lines({"uno", "", "dos", ""}));
}

TEST(PrintableUtf8Test, ReplacesWhatIsNoCharacter) {
  EXPECT_EQ(PrintableUtf8("Año 3,50 €"), "Año 3,50 €");
  // F1 is ñ in Latin-1 but only begins a longer sequence in UTF-8. That byte alone becomes U+FFFD,
  // and the o after it is kept.
  EXPECT_EQ(PrintableUtf8("A\xF1o"), "A\xEF\xBF\xBDo");
  // The length 3 carries the NUL into the string, where the literal alone would end at it. The
  // expected text is cut in two because b is a hex digit and would be read into the escape before
  // it.
  EXPECT_EQ(PrintableUtf8(std::string("a\0b", 3)),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace platform
