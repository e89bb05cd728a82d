/*
 * Checks the string functions, which take UTF-8 text but count and cut by characters, with
 * positions starting at 1. The samples mix letters of one, two and three bytes, so that any slip
 * into byte offsets changes a result. Lengths past the end are cut short, whereas negative lengths
 * and starts below 1 raise kInvalidProcedureCall.
 */
#include "platform/regional_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"

namespace platform {
namespace {

// Only the space character counts as a blank. In "\tab\r\n " the last space goes, and the tab and
// line ending stay.
TEST(TrimTest, RemovesOnlyBlanks) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(LTrim("  a b  "), "a b  ");
  EXPECT_EQ(RTrim("  a b  "), "  a b");
  EXPECT_EQ(Trim("\tab\r\n "), "\tab\r\n");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
}

TEST(CaseTest, AsciiAndLatin1LettersChangeOthersStay) {
  EXPECT_EQ(UCase("año pequeño, acción, pingüino, àèìòù ç 1-2"),
            "AÑO PEQUEÑO, ACCIÓN, PINGÜINO, ÀÈÌÒÙ Ç 1-2");
  EXPECT_EQ(LCase("AÑO PEQUEÑO, ACCIÓN, PINGÜINO, ÀÈÌÒÙ Ç"),
            "año pequeño, acción, pingüino, àèìòù ç");
  EXPECT_EQ(UCase("ß÷€ž"), "ß÷€ž");
  EXPECT_EQ(LCase("×€Ž"), "×€Ž");
  // 0xFF can never occur in UTF-8. Such a byte must pass through as it is, without stopping the
  // change of the letters around it.
  EXPECT_EQ(UCase(std::string("a\xFFz")), std::string("A\xFFZ"));
}

TEST(CharacterTest, LenLeftRightMidCountCharacters) {
  const std::string text = "Peñón €5";
  EXPECT_EQ(Len(text), 8);
  EXPECT_EQ(Len(""), 0);
  // 0xC3 opens a two-byte sequence that never ends here, and it still counts as one character.
  EXPECT_EQ(Len(std::string("a\xC3")), 2);
  EXPECT_EQ(Left(text, 3), "Peñ");
  EXPECT_EQ(Left(text, 0), "");
  EXPECT_EQ(Left(text, 50), text);
  EXPECT_EQ(Right(text, 2), "€5");
  EXPECT_EQ(Right(text, 50), text);
  EXPECT_EQ(Mid(text, 3), "ñón €5");
  EXPECT_EQ(Mid(text, 3, 3), "ñón");
  EXPECT_EQ(Mid(text, 8, 5), "5");
  EXPECT_EQ(Mid(text, 9), "");
  EXPECT_EQ(Mid(text, 20, 2), "");
}

// ñ and ó take two bytes each, so the first brace is at character 6 but byte 8. A result from a
// given start still counts from the beginning of the text. An empty search text is found at the
// start position, except in an empty text, where the answer is 0.
TEST(CharacterTest, InStrFindsByCharacterPosition) {
  const std::string text = "Peñón}ñ}";
  EXPECT_EQ(InStr(text, "}"), 6);
  EXPECT_EQ(InStr(text, "ñ"), 3);
  EXPECT_EQ(InStr(4, text, "ñ"), 7);
  EXPECT_EQ(InStr(7, text, "}"), 8);
  EXPECT_EQ(InStr(text, "x"), 0);
  EXPECT_EQ(InStr("", "x"), 0);
  EXPECT_EQ(InStr("", ""), 0);
  EXPECT_EQ(InStr("abc", ""), 1);
  EXPECT_EQ(InStr(3, "abc", ""), 3);
  EXPECT_EQ(InStr(4, "abc", "c"), 0);
  EXPECT_EQ(InStr("aBc", "b"), 0);
}

TEST(CharacterTest, NegativeLengthOrStartBelowOneIsAnInvalidCall) {
  const auto error_of = [](auto call) {
    try {
      call();
    } catch (const Error& e) {
      return e.number();
    }
    // Reached when the call raised nothing, so a missing error shows up as 0 against the expected
    // number.
    return 0;
  };
  EXPECT_EQ(error_of([] { Left("abc", -1); }), kInvalidProcedureCall);
  EXPECT_EQ(error_of([] { Right("abc", -1); }), kInvalidProcedureCall);
  EXPECT_EQ(error_of([] { Mid("abc", 0); }), kInvalidProcedureCall);
  EXPECT_EQ(error_of([] { Mid("abc", 2, -1); }), kInvalidProcedureCall);
  EXPECT_EQ(error_of([] { InStr(0, "abc", "a"); }), kInvalidProcedureCall);
}

}  // namespace
}  // namespace platform
