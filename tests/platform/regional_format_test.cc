/*
 * Checks the conversion of doubles to Spanish text, with a comma for decimals and a dot for
 * thousands. FormatNumber follows a mask written with the opposite signs, and an empty mask gives
 * the same form as CStr, which picks the digits itself. Most tests are tables of value, mask and
 * expected text, with the mask and value traced so that a failure names its row.
 */
#include "platform/regional_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/error.h"

namespace platform {
namespace {

struct FormatCase {
  double value;
  const char* mask;
  const char* expected;
};

// The comma in the mask asks for grouping and the point marks the decimals, but they come out as
// dot and comma. Zeros set a minimum width and never cut digits: 5 with "00" gives 05 and 123
// stays 123. Rounding comes before grouping, so 999.999 becomes 1000.00 and then 1.000,00.
TEST(FormatNumberTest, WritesTheProgramsMasksWithSpanishSeparators) {
  const FormatCase cases[] = {
      {1234.5, "##,##0.00", "1.234,50"},
      {-1234.5, "##,##0.00", "-1.234,50"},
      {0, "##,##0.00", "0,00"},
      {0.5, "##,##0.00", "0,50"},
      {1234567.891, "##,##0.00", "1.234.567,89"},
      {999.999, "##,##0.00", "1.000,00"},
      {12, "##,##0.000", "12,000"},
      {1234.5678, "##,##0.000", "1.234,568"},
      {1234.5, "####0.00", "1234,50"},
      {1234567.5, "####0.00", "1234567,50"},
      {1.2345, "####0.000", "1,235"},
      {3.14159, "0.00", "3,14"},
      {5, "00", "05"},
      {123, "00", "123"},
      {7, "000", "007"},
      {42, "0000", "0042"},
      {0.5, "#0.00", "0,50"},
      {0.4, "0", "0"},
      {0.5, "0", "1"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {1234, "00000000", "00001234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
    EXPECT_EQ(FormatNumber(c.value, c.mask), c.expected);
  }
}

// The double nearest 1.005 lies slightly below it, so rounding the exact binary value would give
// 1,00. Rounding the shortest decimal text that identifies the double, "1.005", gives 1,01.
TEST(FormatNumberTest, RoundsHalfAwayFromZeroOnTheShortestDecimalForm) {
  const FormatCase cases[] = {
      {0.125, "0.00", "0,13"},      {-0.125, "0.00", "-0,13"},     {2.675, "0.00", "2,68"},
      {1.005, "##,##0.00", "1,01"}, {0.1 + 0.2, "0.00", "0,30"},   {1.0005, "0.000", "1,001"},
      {0.0005, "0.000", "0,001"},   {0.0004999, "0.000", "0,000"}, {9.995, "0.00", "10,00"},
      {0.005, "0.00", "0,01"},      {1e-10, "0.00", "0,00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
    EXPECT_EQ(FormatNumber(c.value, c.mask), c.expected);
  }
}

// The sign is taken from the value before rounding, so -0.001 keeps its minus. Negative zero is
// not below zero and gets none.
TEST(FormatNumberTest, NegativeValueThatRoundsToZeroKeepsItsSign) {
  EXPECT_EQ(FormatNumber(-0.001, "0.00"), "-0,00");
  EXPECT_EQ(FormatNumber(-0.001, "##,##0.00"), "-0,00");
  EXPECT_EQ(FormatNumber(-0.0, "0.00"), "0,00");
}

TEST(FormatNumberTest, OptionalDigitsAndLiterals) {
  const FormatCase cases[] = {
      {5, "#.##", "5,"},        {0.5, "#.##", ",5"},
      {1.5, "#.#0", "1,50"},    {1.25, "0.0#", "1,25"},
      {1.2, "0.0#", "1,2"},     {12.5, "0.00 €", "12,50 €"},
      {7, "Nº 000", "Nº 007"},  {12.5, ".00", "12,50"},
      {1234, "#,##0", "1.234"}, {1234567, "#,#", "1.234.567"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
    EXPECT_EQ(FormatNumber(c.value, c.mask), c.expected);
  }
}

// 1e20 is beyond a 64-bit integer, so the integer part cannot pass through one on its way to text.
TEST(FormatNumberTest, LargeValuesKeepEveryIntegerDigit) {
  EXPECT_EQ(FormatNumber(1e20, "##,##0.00"), "100.000.000.000.000.000.000,00");
  EXPECT_EQ(FormatNumber(123456789012.25, "####0.00"), "123456789012,25");
}

TEST(FormatNumberTest, EmptyMaskIsCStrAndNonFiniteOverflows) {
  EXPECT_EQ(FormatNumber(1234.5, ""), "1234,5");
  try {
    FormatNumber(std::numeric_limits<double>::infinity(), "0.00");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kOverflow);
  }
}

// Beyond 15 integer digits the text turns to exponent form: 999999999999999 is written in full and
// 1e15 as 1E+15. On the small side 0.0001 is still plain and 0.00001 is not. Exponents have at
// least two digits, and negative zero loses its sign, unlike a tiny negative under a mask.
TEST(CStrTest, FifteenSignificantDigitsWithDecimalComma) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {1234.5, "1234,5"},
      {-0.1, "-0,1"},
      {0.1 + 0.2, "0,3"},
      {1.0 / 3, "0,333333333333333"},
      {123456789012345, "123456789012345"},
      {2, "2"},
      {-7, "-7"},
      {999999999999999, "999999999999999"},
      {-123456789012345, "-123456789012345"},
      {-0.0, "0"},
      {0.0001, "0,0001"},
      {0.00001, "1E-05"},
      {1.5e-10, "1,5E-10"},
      {1e15, "1E+15"},
      {-1.23456789012346e20, "-1,23456789012346E+20"},
      {1e100, "1E+100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(CStr(c.value), c.expected);
  }
}

}  // namespace
}  // namespace platform
