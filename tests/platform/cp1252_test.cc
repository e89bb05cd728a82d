/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions. The tables pair texts
 * with exact bytes, and a sweep sends the 256 byte values through both functions. What cannot be
 * converted turns into question marks: one for a character that has no byte, but one for each byte
 * of a malformed sequence.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Cp1252Test, SpanishTextAndTheHighBlock) {
  // The bytes 81, 8D, 8F, 90 and 9D carry no printable character and pair with the control
  // characters of the same number, so they survive both ways.
  const struct {
    const char* utf8;
    std::string bytes;
  } cases[] = {
      {"Año Peñón", "A\xF1o Pe\xF1\xF3n"},
      {"ÁÉÍÓÚÜÑáéíóúüñçÇ", "\xC1\xC9\xCD\xD3\xDA\xDC\xD1\xE1\xE9\xED\xF3\xFA\xFC\xF1\xE7\xC7"},
      {"€ 5", "\x80 5"},
      {"‚ƒ„…†‡ˆ‰Š‹Œ", "\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C"},
      {"Ž‘’“”•–—˜™š›œžŸ", "\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
      {"\u00A0¡ºª¿ÿ", "\xA0\xA1\xBA\xAA\xBF\xFF"},
      {"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
      {"plain\r\n", "plain\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(ToCp1252(c.utf8), c.bytes);
    EXPECT_EQ(FromCp1252(c.bytes), c.utf8);
  }
}

TEST(Cp1252Test, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
}

TEST(Cp1252Test, CharactersWithoutAByteBecomeQuestionMarks) {
  EXPECT_EQ(ToCp1252("a→b 中 😀 ā"), "a?b ? ? ?");
  // These two controls have the numbers of the bytes for € and ‚, so passing them through
  // unchanged would turn them into those characters.
  EXPECT_EQ(ToCp1252("\u0080\u0082"), "??");
}

TEST(Cp1252Test, MalformedUtf8BytesBecomeQuestionMarks) {
  const struct {
    std::string utf8;
    std::string bytes;
  } cases[] = {
      {"a\xF1o", "a?o"},             // a Latin-1 byte, not UTF-8
      {"\xC3", "?"},                 // cut sequence
      {"\xC3\xB1\xB1", "\xF1?"},     // stray continuation byte
      {"\xC0\xAF", "??"},            // overlong "/"
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ToCp1252(c.utf8), c.bytes);
  }
}

}  // namespace
}  // namespace platform
