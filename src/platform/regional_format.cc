#include "platform/regional_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/regional.h"

namespace platform {
namespace {

// A non-negative decimal number held as text, so rounding works on the
// digits a person sees rather than on the binary value: 0.d1d2d3... times
// 10^point, that is, `point` digits stand before the decimal point. Zero has
// no digits.
struct Decimal {
  std::string digits;
  int point = 0;
};

// Reads the scientific form to_chars writes ("1.25e-01", "0e+00").
Decimal FromScientific(std::string_view text) {
  Decimal d;
  const size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  std::string_view power = text.substr(e + 1);
  if (!power.empty() && power[0] == '+') power.remove_prefix(1);
  int exponent = 0;
  std::from_chars(power.data(), power.data() + power.size(), exponent);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (!d.digits.empty()) d.point = exponent + 1;
  return d;
}

// The shortest decimal form that reads back as the same Double.
Decimal Shortest(double magnitude) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  return FromScientific(std::string_view(buffer, result.ptr - buffer));
}

// Rounds half away from zero to `decimals` digits after the point.
void Round(Decimal& d, int decimals) {
  const int keep = d.point + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d = Decimal{};
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(0, "1");
      ++d.point;
    } else {
      ++d.digits[i];
    }
  }
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (d.digits.empty()) d.point = 0;
}

// The digit at `index` places after the start of the integer part.
char DigitAt(const Decimal& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

std::string IntegerDigits(const Decimal& d) {
  std::string out;
  for (int i = 0; i < d.point; ++i) out += DigitAt(d, i);
  return out;
}

std::string FractionDigits(const Decimal& d, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += DigitAt(d, d.point + i);
  return out;
}

bool IsPlaceholder(char c) { return c == '#' || c == '0'; }

// Writes digits[from, to) of the integer part, with thousands points when
// grouping.
void WriteIntegerDigits(std::string& out, const std::string& digits, int from, int to,
                        bool grouping) {
  const int size = static_cast<int>(digits.size());
  from = std::clamp(from, 0, size);
  to = std::clamp(to, 0, size);
  for (int i = from; i < to; ++i) {
    out += digits[i];
    const int remaining = size - 1 - i;
    if (grouping && remaining > 0 && remaining % 3 == 0) out += kThousandsSeparator;
  }
}

}  // namespace

std::string FormatNumber(double value, std::string_view mask) {
  if (!std::isfinite(value)) Raise(kOverflow);
  if (mask.empty()) return CStr(value);

  const size_t dot = mask.find('.');
  const std::string_view integer_mask = mask.substr(0, dot);
  const std::string_view fraction_mask =
      dot == std::string_view::npos ? std::string_view() : mask.substr(dot + 1);

  int integer_places = 0;
  int required_integer = 0;
  bool grouping = false;
  for (char c : integer_mask) {
    if (IsPlaceholder(c)) {
      ++integer_places;
      if (c == '0' || required_integer > 0) ++required_integer;
    } else if (c == ',' && integer_places > 0) {
      grouping = true;
    }
  }
  int decimals = 0;
  int required_decimals = 0;
  for (char c : fraction_mask) {
    if (IsPlaceholder(c)) {
      ++decimals;
      if (c == '0') required_decimals = decimals;
    }
  }

  Decimal d = Shortest(std::fabs(value));
  Round(d, decimals);
  std::string integer = IntegerDigits(d);
  if (static_cast<int>(integer.size()) < required_integer) {
    integer.insert(0, required_integer - integer.size(), '0');
  }
  std::string fraction = FractionDigits(d, decimals);
  const size_t significant = fraction.find_last_not_of('0') + 1;
  fraction.resize(std::max<size_t>(significant, required_decimals));

  std::string out = value < 0 ? "-" : "";
  // Digit places are filled from the right; the first one also takes every
  // digit the mask has no place for.
  const int excess = static_cast<int>(integer.size()) - integer_places;
  int place = 0;
  for (char c : integer_mask) {
    if (IsPlaceholder(c)) {
      const int from = place == 0 ? 0 : excess + place;
      WriteIntegerDigits(out, integer, from, excess + place + 1, grouping);
      ++place;
    } else if (c != ',' || place == 0) {
      out += c;
    }
  }
  if (integer_places == 0) WriteIntegerDigits(out, integer, 0, integer.size(), grouping);

  if (dot == std::string_view::npos) return out;
  out += kDecimalSeparator;
  size_t written = 0;
  for (char c : fraction_mask) {
    if (!IsPlaceholder(c)) {
      out += c;
    } else if (written < fraction.size()) {
      out += fraction[written++];
    }
  }
  return out;
}

std::string CStr(double value) {
  if (!std::isfinite(value)) Raise(kOverflow);
  if (value == 0) return "0";
  // A whole number below 10^15 has at most the 15 digits kept: its digits
  // as they are (a kitchen slip formats one per line).
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    return std::to_string(static_cast<int64_t>(value));
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  const Decimal d = FromScientific(std::string_view(buffer, result.ptr - buffer));
  const int exponent = d.point - 1;

  std::string out = value < 0 ? "-" : "";
  if (exponent > -5 && exponent < 15) {
    const std::string integer = IntegerDigits(d);
    out += integer.empty() ? "0" : integer;
    const int decimals = static_cast<int>(d.digits.size()) - d.point;
    if (decimals > 0) out += kDecimalSeparator + FractionDigits(d, decimals);
    return out;
  }
  out += d.digits[0];
  if (d.digits.size() > 1) out += kDecimalSeparator + d.digits.substr(1);
  const std::string power = std::to_string(std::abs(exponent));
  out += exponent < 0 ? "E-" : "E+";
  out += (power.size() < 2 ? "0" : "") + power;
  return out;
}

}  // namespace platform
