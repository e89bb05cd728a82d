/*
 * Fixes the behaviour of the text helpers for equality, Spanish ordering, quote doubling and
 * script splitting, using literal inputs and no database.
 */
#include "platform/database_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

TEST(DatabaseTextTest, EqualityIgnoresTheCaseOfSpanishLettersOnly) {
  EXPECT_TRUE(EqualsIgnoringCase("Año Ñandú", "AÑO ñANDÚ"));
  EXPECT_FALSE(EqualsIgnoringCase("Ano", "Año"));
  // Trailing blanks count for equality here, whereas CompareSpanish disregards them.
  EXPECT_FALSE(EqualsIgnoringCase("a", "a "));
  EXPECT_TRUE(EqualsIgnoringCase("\xff", "\xff"));  // an invalid byte equals itself only
  EXPECT_FALSE(EqualsIgnoringCase("\xff", "\xdf"));
  // Plain ASCII names, and one that turns Spanish after an ASCII start.
  EXPECT_TRUE(EqualsIgnoringCase("LugarServicios", "lugarSERVICIOS"));
  EXPECT_FALSE(EqualsIgnoringCase("Caja", "Cajas"));
  EXPECT_FALSE(EqualsIgnoringCase("Nmesa", "Nmeso"));
  EXPECT_TRUE(EqualsIgnoringCase("CodigoAño", "codigoAÑO"));
  // The lengths differ only after the first non-ASCII letter, so the comparison must still check
  // the end there.
  EXPECT_FALSE(EqualsIgnoringCase("CodigoAño", "codigoAÑOS"));
}

TEST(DatabaseTextTest, ComparesAsModernSpanishCaseInsensitiveAccentSensitive) {
  EXPECT_EQ(CompareSpanish("a", "A"), 0);
  EXPECT_EQ(CompareSpanish("mesa  ", "MESA"), 0);
  EXPECT_LT(CompareSpanish("a", "á"), 0);
  // Were accents weighed first, á would put "áb" after "ac"; they only break ties between equal
  // letters.
  EXPECT_LT(CompareSpanish("áb", "ac"), 0);  // letters first, accents after
  std::vector<std::string> words = {"o", "ñu", "Nube", "b", "Á", "a", "10", "2", " x", "zeta"};
  // Digits compare as characters, so "10" comes before "2".
  std::sort(words.begin(), words.end(),
            [](const std::string& x, const std::string& y) { return CompareSpanish(x, y) < 0; });
  EXPECT_EQ(words,
            (std::vector<std::string>{" x", "10", "2", "a", "Á", "b", "Nube", "ñu", "o", "zeta"}));
}

TEST(DatabaseTextTest, DoublesEverySingleQuote) {
  EXPECT_EQ(DoubleSingleQuotes("a'b'c"), "a''b''c");
  EXPECT_EQ(DoubleSingleQuotes("''"), "''''");
  EXPECT_EQ(DoubleSingleQuotes("sin comillas"), "sin comillas");
}

TEST(DatabaseTextTest, SplitsAScriptIntoItsStatementsWithoutComments) {
  // The semicolon inside the comment must not split anything, and the last statement ends without
  // one.
  const std::string script =
      "-- a comment; not a statement\n"
      "CREATE TABLE t (a int);\n"
      "INSERT INTO t VALUES (1),\n"
      "       (2);  \r\n"
      "\n"
      "UPDATE t SET a = 3";
  // Semicolons and the blanks after them are dropped and line ends become "\n", but the empty line
  // stays at the head of the next statement.
  EXPECT_EQ(SqlScriptStatements(script),
            (std::vector<std::string>{"CREATE TABLE t (a int)\n",
                                      "INSERT INTO t VALUES (1),\n       (2)\n",
                                      "\nUPDATE t SET a = 3\n"}));
  EXPECT_EQ(SqlScriptStatements("-- only a comment\n\n"), std::vector<std::string>{});
}

}  // namespace
}  // namespace platform
