#include "platform/database_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

TEST(DatabaseTextTest, CaseChangesForSpanishLettersOnly) {
  EXPECT_EQ(UpperText("año ñandú çé ÿ ß €"), "AÑO ÑANDÚ ÇÉ Ÿ ß €");
  EXPECT_EQ(LowerText("AÑO ÑANDÚ Ÿ"), "año ñandú ÿ");
  EXPECT_TRUE(EqualsIgnoringCase("Año", "AÑO"));
  EXPECT_FALSE(EqualsIgnoringCase("Ano", "Año"));
  EXPECT_EQ(UpperText("\xff\xc3"), "\xff\xc3");  // invalid bytes pass through
}

TEST(DatabaseTextTest, ComparesAsModernSpanishCaseInsensitiveAccentSensitive) {
  EXPECT_EQ(CompareSpanish("a", "A"), 0);
  EXPECT_EQ(CompareSpanish("mesa  ", "MESA"), 0);
  EXPECT_LT(CompareSpanish("a", "á"), 0);
  EXPECT_LT(CompareSpanish("áb", "ac"), 0);  // letters first, accents after
  std::vector<std::string> words = {"o", "ñu", "Nube", "b", "Á", "a", "10", "2", " x", "zeta"};
  std::sort(words.begin(), words.end(),
            [](const std::string& x, const std::string& y) { return CompareSpanish(x, y) < 0; });
  EXPECT_EQ(words, (std::vector<std::string>{" x", "10", "2", "a", "Á", "b", "Nube", "ñu", "o", "zeta"}));
}

}  // namespace
}  // namespace platform
