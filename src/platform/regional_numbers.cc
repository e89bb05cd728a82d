#include "platform/regional_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "platform/ascii_text.h"
#include "platform/error.h"

namespace platform {
namespace {

// Returns -1 for anything that is no hexadecimal digit; ReadRadix compares the result with its
// radix, so base 8 can share it.
int HexDigit(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A number as read from text, before it becomes a Double: the mantissa as
// digits with at most one "." and the exponent as an optional sign and
// digits.
struct NumberText {
  bool negative = false;
  std::string mantissa;
  std::string exponent;
  bool has_digits = false;
};

// Decimal exponent of the leading digit, to tell an overflow from an
// underflow when the text is out of a Double's range.
bool Overflows(const NumberText& n) {
  // Counts places from the leading nonzero digit to the units: "123" gives 2 and "0.001" gives -3.
  // The written exponent is added to this at the end.
  int64_t magnitude = 0;
  bool seen_point = false;
  bool seen_nonzero = false;
  for (char c : n.mantissa) {
    if (c == '.') {
      seen_point = true;
    } else if (!seen_nonzero && c == '0') {
      if (seen_point) --magnitude;
    } else if (!seen_nonzero) {
      seen_nonzero = true;
      if (seen_point) --magnitude;
    } else if (!seen_point) {
      ++magnitude;
    }
  }
  int64_t exponent = 0;
  bool exponent_negative = false;
  for (char c : n.exponent) {
    if (c == '-') {
      exponent_negative = true;
    } else if (IsAsciiDigit(c) && exponent < 100000) {
      // Growth stops at six digits, so a very long exponent cannot overflow the integer.
      exponent = exponent * 10 + (c - '0');
    }
  }
  return magnitude + (exponent_negative ? -exponent : exponent) > 0;
}

double ToDouble(const NumberText& n) {
  if (!n.has_digits) return 0;
  std::string text = n.mantissa;
  if (text.back() == '.') text.pop_back();
  if (text.front() == '.') text.insert(0, "0");
  if (!n.exponent.empty()) text += "e" + (n.exponent[0] == '+' ? n.exponent.substr(1) : n.exponent);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports too large and too small with the same code, so the text has to decide:
  // "1e999" raises an overflow, "1e-999" becomes 0.
  if (ec == std::errc::result_out_of_range) {
    if (Overflows(n)) Raise(kOverflow);
    value = 0;
  } else if (ec != std::errc() || end != text.data() + text.size()) {
    Raise(kTypeMismatch);
  }
  return n.negative ? -value : value;
}

// The value of the digits after "&H" or "&O" (base 16 or 8), as the old
// runtime types them: 16-bit up to &HFFFF, 32-bit up to &HFFFFFFFF.
double RadixValue(uint64_t value) {
  // The narrowing casts turn the top bit into a sign: &HFFFF gives -1 and &H8000 gives -32768,
  // while &H10000 is already 32 bits wide and stays 65536.
  if (value <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(value));
  if (value <= 0xFFFFFFFF) return static_cast<int32_t>(static_cast<uint32_t>(value));
  Raise(kOverflow);
}

// Reads the digits of base `radix` from text[pos], skipping what `skip`
// accepts; pos is left at the first character that is neither.
template <class Skip>
uint64_t ReadRadix(std::string_view text, size_t& pos, int radix, Skip skip, bool& any) {
  uint64_t value = 0;
  for (; pos < text.size(); ++pos) {
    if (skip(text[pos])) continue;
    const int digit = HexDigit(text[pos]);
    if (digit < 0 || digit >= radix) break;
    // Lets the caller tell a bare "&H" from "&H0", as both return 0.
    any = true;
    value = value * radix + digit;
    // Checked after each digit, so the value stays within 32 bits and the next multiplication
    // cannot wrap in 64.
    if (value > 0xFFFFFFFF) Raise(kOverflow);
  }
  return value;
}

bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Radix prefix at text[pos] ("&H", "&O", any case): the radix, or 0.
int RadixAt(std::string_view text, size_t pos) {
  if (pos + 1 >= text.size() || text[pos] != '&') return 0;
  if (text[pos + 1] == 'H' || text[pos + 1] == 'h') return 16;
  if (text[pos + 1] == 'O' || text[pos + 1] == 'o') return 8;
  return 0;
}

// The Spanish reading of CDbl; nullopt when the text has not the form.
std::optional<double> ParseSpanish(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsWhite(text[first])) ++first;
  while (last > first && IsWhite(text[last - 1])) --last;
  text = text.substr(first, last - first);
  if (text.empty()) return std::nullopt;

  if (const int radix = RadixAt(text, 0)) {
    size_t pos = 2;
    bool any = false;
    const uint64_t value = ReadRadix(
        text, pos, radix, [](char) { return false; }, any);
    // The digits must reach the end of the text: "&H12G" is refused here, whereas Val takes the
    // &H12 and gives 18.
    if (!any || pos != text.size()) return std::nullopt;
    return RadixValue(value);
  }

  NumberText n;
  size_t pos = 0;
  bool leading_sign = false;
  if (text[pos] == '+' || text[pos] == '-') {
    n.negative = text[pos] == '-';
    leading_sign = true;
    ++pos;
  }
  bool seen_comma = false;
  // Points are skipped anywhere between the first digit and the comma, without checking for groups
  // of three: "1.234,5" and "12.34,5" both give 1234.5. A point before the first digit or after
  // the comma ends the loop, and the text is then refused.
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsAsciiDigit(c)) {
      n.mantissa += c;
      n.has_digits = true;
    } else if (c == '.' && !seen_comma && n.has_digits) {
      // Thousands separator: skipped.
    } else if (c == ',' && !seen_comma) {
      seen_comma = true;
      n.mantissa += '.';
    } else {
      break;
    }
  }
  if (!n.has_digits) return std::nullopt;
  if (pos < text.size() &&
      (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) n.exponent += text[pos++];
    const size_t digits_start = pos;
    while (pos < text.size() && IsAsciiDigit(text[pos])) n.exponent += text[pos++];
    // An exponent letter without digits makes the whole text invalid here; Val just drops it.
    if (pos == digits_start) return std::nullopt;
  }
  // The sign may follow the number if none came before it: "5-" gives -5, but in "-5-" the last
  // sign stays unread and the length check below refuses the text.
  if (pos < text.size() && !leading_sign && (text[pos] == '+' || text[pos] == '-')) {
    n.negative = text[pos] == '-';
    ++pos;
  }
  if (pos != text.size()) return std::nullopt;
  return ToDouble(n);
}

// Round half to even, as the old runtime's integer conversions do.
double RoundHalfEven(double value) {
  // floor goes down for negatives too, so diff lies between 0 and 1 for finite values. 2.5 gives 2
  // and 3.5 gives 4; -2.5 has floor -3, which is odd, and gives -2.
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  return std::fmod(floor, 2) == 0 ? floor : floor + 1;
}

template <class Int>
Int ToInteger(double value, double minimum, double maximum) {
  // NaN would pass both range comparisons below, as they are false for it, and reach a cast that
  // is undefined.
  if (std::isnan(value)) Raise(kOverflow);
  const double rounded = RoundHalfEven(value);
  // The range applies to the rounded value: for CInt, 32767.4 fits as 32767, but 32767.5 rounds to
  // 32768 and overflows. Likewise CByte takes -0.5 as 0.
  if (rounded < minimum || rounded > maximum) Raise(kOverflow);
  return static_cast<Int>(rounded);
}

}  // namespace

// Text that does not start like a number gives 0 and trailing text is ignored, so "12abc" gives 12
// and "1,5" gives 1, as the comma ends the reading. Numbers too large for a Double, or radix
// digits beyond 32 bits, still raise an overflow.
double Val(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsValBlank(text[pos])) ++pos;
  if (const int radix = RadixAt(text, pos)) {
    pos += 2;
    bool any = false;
    const uint64_t value = ReadRadix(text, pos, radix, IsValBlank, any);
    return any ? RadixValue(value) : 0;
  }

  NumberText n;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    n.negative = text[pos] == '-';
    ++pos;
  }
  bool seen_point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    // Blanks are skipped between digits as well, so "1 2 3" gives 123.
    if (IsValBlank(c)) continue;
    if (IsAsciiDigit(c)) {
      n.mantissa += c;
      n.has_digits = true;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
      n.mantissa += c;
    } else {
      break;
    }
  }
  if (!n.has_digits) return 0;
  if (pos < text.size() &&
      (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
    ++pos;
    std::string exponent;
    while (pos < text.size() && IsValBlank(text[pos])) ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) exponent += text[pos++];
    bool any = false;
    for (; pos < text.size(); ++pos) {
      if (IsValBlank(text[pos])) continue;
      if (!IsAsciiDigit(text[pos])) break;
      exponent += text[pos];
      any = true;
    }
    if (any) n.exponent = exponent;
  }
  return ToDouble(n);
}

double CDbl(std::string_view text) {
  const std::optional<double> value = ParseSpanish(text);
  if (!value) Raise(kTypeMismatch);
  return *value;
}

bool IsNumeric(std::string_view text) {
  // ParseSpanish returns nullopt for a wrong form but raises for a value out of range, so "1E999"
  // is caught here and counts as not numeric.
  try {
    return ParseSpanish(text).has_value();
  } catch (const Error&) {
    return false;
  }
}

// The text overloads go through CDbl, so a wrong form raises a type mismatch before rounding or
// range are looked at.
int16_t CInt(double value) { return ToInteger<int16_t>(value, -32768, 32767); }
int16_t CInt(std::string_view text) { return CInt(CDbl(text)); }
int32_t CLng(double value) { return ToInteger<int32_t>(value, -2147483648.0, 2147483647.0); }
int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }
uint8_t CByte(double value) { return ToInteger<uint8_t>(value, 0, 255); }
uint8_t CByte(std::string_view text) { return CByte(CDbl(text)); }

}  // namespace platform
