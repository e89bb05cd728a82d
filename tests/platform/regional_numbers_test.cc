/*
 * Checks the two ways of reading numbers from text and the narrowing to integer types. Val reads
 * as far as it can with a decimal point and gives 0 when nothing fits, while CDbl wants the whole
 * text to be a Spanish number and raises an error otherwise. CInt, CLng and CByte round first and
 * check the range afterwards, and text given to them is read by the CDbl rules.
 */
#include "platform/regional_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "comun/errores_prueba.h"
#include "platform/error.h"

namespace platform {
namespace {

struct TextCase {
  const char* text;
  double expected;
};

// Blanks, tabs and line feeds are skipped even between digits, so "1 2 3" is 123, but a carriage
// return stops the reading. An exponent without digits is ignored. Hexadecimal is signed by its
// size: &HFFFF fits 16 bits and is -1, &H10000 needs more and is 65536, and &HFFFFFFFF is -1 again
// as 32 bits.
TEST(ValTest, ReadsDecimalPointNumbersAndIgnoresTheRegionalComma) {
  const TextCase cases[] = {
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"12", 12},
      {"  -3.5abc", -3.5},
      {"+7", 7},
      {"1 2 3", 123},
      {"\t1\n2", 12},
      {"1,5", 1},
      {"1.5.3", 1.5},
      {".5", 0.5},
      {"5.", 5},
      {"1E3", 1000},
      {"1d2", 100},
      {"2.5e-1", 0.25},
      {"1e", 1},
      {"1E+", 1},
      {"--5", 0},
      {"- 5", -5},
      {"&H1F", 31},
      {"&hff", 255},
      {"&HFFFF", -1},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&O17", 15},
      {"&H", 0},
      {"&HZ", 0},
      {"\r5", 0},
      {"1e-400", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Val(c.text), c.expected);
  }
}

TEST(ValTest, ValueBeyondADoubleOverflows) {
  EXPECT_EQ(ErrorDe([] { Val("1e400"); }), kOverflow);
  // Nine hexadecimal digits starting with 1 need 33 bits, one more than the largest size allowed.
  EXPECT_EQ(ErrorDe([] { Val("&H1FFFFFFFF"); }), kOverflow);
}

// Dots are dropped wherever they stand before the comma, without checking groups of three: "1.5"
// is 15 and "1.2.3,4" is 123.4. The sign may also follow the number, as in "5-".
TEST(CDblTest, ReadsSpanishNumbers) {
  const TextCase cases[] = {
      {"1.234,5", 1234.5},
      {"1,5", 1.5},
      {"1.5", 15},
      {"1.2.3,4", 123.4},
      {"  12  ", 12},
      {"\t-3,25\r\n", -3.25},
      {"5-", -5},
      {"+5", 5},
      {"5+", 5},
      {",5", 0.5},
      {"5,", 5},
      {"1,5E3", 1500},
      {"2D-2", 0.02},
      {"&H1F", 31},
      {"0,125", 0.125},
      {"-0", 0},
      {"1.234.567,891", 1234567.891},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CDbl(c.text), c.expected);
    EXPECT_TRUE(IsNumeric(c.text));
  }
}

// ".5" is refused although ",5" is read as 0.5, since the dot is no decimal sign here. A dot after
// the comma, a second comma or a blank inside also make the text invalid.
TEST(CDblTest, RejectsWhatIsNotASpanishNumber) {
  const char* cases[] = {"",   "   ", "abc",   "-",  "-5-", "1,2,3", "1 2", ".5",
                         "1E", "12a", "1,5.3", "&H", "&HZ", "$5",    "5 -"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(IsNumeric(text));
    try {
      CDbl(text);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kTypeMismatch);
    }
  }
}

// Too large is an error of its own, not a type mismatch, yet IsNumeric is still false. Too small
// quietly becomes 0.
TEST(CDblTest, ValueBeyondADoubleOverflowsAndIsNotNumeric) {
  EXPECT_EQ(ErrorDe([] { CDbl("1E400"); }), kOverflow);
  EXPECT_FALSE(IsNumeric("1E400"));
  EXPECT_EQ(CDbl("1E-400"), 0);
}

// A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. This differs from
// FormatNumber, which rounds 2.5 to 3.
TEST(IntegerConversionTest, RoundsHalfToEven) {
  const struct {
    double value;
    int expected;
  } cases[] = {{2.5, 2},    {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2},
               {2.5001, 3}, {0.5, 0}, {1.5, 2},   {-0.5, 0},  {7, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CInt(c.value), c.expected);
    EXPECT_EQ(CLng(c.value), c.expected);
    // CByte has no negative values, but -0.5 still goes through because it rounds to 0.
    if (c.expected >= 0) {
      EXPECT_EQ(CByte(c.value), c.expected);
    }
  }
}

TEST(IntegerConversionTest, OverflowsOutsideTheTypeAfterRounding) {
  EXPECT_EQ(CInt(32767.4), 32767);
  EXPECT_EQ(CInt(-32768.5), -32768);
  EXPECT_EQ(ErrorDe([] { CInt(32767.5); }), kOverflow);
  EXPECT_EQ(ErrorDe([] { CInt(-32769); }), kOverflow);
  EXPECT_EQ(CLng(2147483647.0), 2147483647);
  EXPECT_EQ(ErrorDe([] { CLng(2147483647.5); }), kOverflow);
  EXPECT_EQ(ErrorDe([] { CLng(-2147483649.0); }), kOverflow);
  EXPECT_EQ(CByte(255.4), 255);
  EXPECT_EQ(ErrorDe([] { CByte(255.5); }), kOverflow);
  EXPECT_EQ(ErrorDe([] { CByte(-0.6); }), kOverflow);
  EXPECT_EQ(ErrorDe([] { CInt(std::nan("")); }), kOverflow);
}

TEST(IntegerConversionTest, TextGoesThroughCDbl) {
  EXPECT_EQ(CInt("2,5"), 2);
  EXPECT_EQ(CInt("1.234"), 1234);
  EXPECT_EQ(CLng(" 3,5 "), 4);
  EXPECT_EQ(CByte("&HFF"), 255);
  EXPECT_EQ(ErrorDe([] { CInt("abc"); }), kTypeMismatch);
  EXPECT_EQ(ErrorDe([] { CInt("40000"); }), kOverflow);
}

}  // namespace
}  // namespace platform
