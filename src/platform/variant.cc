/*
 * Converts the value a Variant holds to text, number, flag or date. AsInt, AsBool and AsDateTime
 * handle some types themselves and leave the rest to AsDouble, so a change to its rules reaches
 * them as well. Text must pass a strict number check before it is converted, and dates go through
 * the shared date-text functions. The switches rely on type(), which is the index within value_,
 * so VariantType must keep the order of that variant's alternatives.
 */
#include "platform/variant.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "platform/error.h"
#include "platform/sql_dialect_dates.h"

namespace platform {
namespace {

// Only blanks and tabs are trimmed; a line end stays and makes a number or flag text unreadable.
std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// A number written with a dot: [+-]digits[.digits][E[+-]digits].
bool ParseNumber(const std::string& text, double* out) {
  std::string t = Trimmed(text);
  if (t.empty()) return false;
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  // Digits on both sides of the dot are counted together, so "5." and ".5" pass while "." alone
  // fails.
  size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  // The whole text must match before strtod sees it, since strtod by itself would also accept
  // "inf", "nan" or hexadecimal and ignore trailing characters.
  if (i != t.size()) return false;
  *out = std::strtod(t.c_str(), nullptr);
  return true;
}

std::string FormatDouble(double d) {
  // Negative zero compares equal to 0 and is caught here; "%.0f" would print it as "-0".
  if (d == 0) return "0";
  char buffer[40];
  // Whole numbers below 1e15 have at most 15 digits and print plainly; 1e15 itself takes the other
  // format and gives "1E+15".
  if (std::fabs(d) < 1e15 && d == std::trunc(d)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", d);
    return buffer;
  }
  // 15 significant digits and an exponent of two digits at least, as the
  // old runtime writes a Double.
  std::snprintf(buffer, sizeof buffer, "%.15G", d);
  return buffer;
}

int64_t RoundedInt64(double d) {
  // The limits are 2^63 and -2^63 as doubles. The upper one is excluded because int64_t ends one
  // below it, the lower one fits. Casting a value outside them, or a NaN, would be undefined
  // behaviour.
  if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) {
    Raise(kOverflow);
  }
  // For example, 2.5 gives 2 and 3.5 gives 4.
  double r = std::nearbyint(d);  // the default rounding mode is to nearest, ties to even
  return static_cast<int64_t>(r);
}

}  // namespace

std::string Variant::AsText() const {
  switch (type()) {
    case VariantType::kEmpty:
      return "";
    case VariantType::kNull:
      // The case has no return and counts on Raise throwing; otherwise control would run on into
      // the flag case.
      Raise(kInvalidUseOfNull);
    case VariantType::kBoolean:
      return std::get<bool>(value_) ? "True" : "False";
    case VariantType::kInteger:
      return std::to_string(std::get<int64_t>(value_));
    case VariantType::kDouble:
      return FormatDouble(std::get<double>(value_));
    case VariantType::kText:
      return std::get<std::string>(value_);
    case VariantType::kDate:
      return CanonicalDateText(std::get<DateTime>(value_));
  }
  return "";
}

double Variant::AsDouble() const {
  switch (type()) {
    case VariantType::kEmpty:
      return 0;
    case VariantType::kNull:
      Raise(kInvalidUseOfNull);
    case VariantType::kBoolean:
      // A true flag is -1 here, and so also in AsInt.
      return std::get<bool>(value_) ? -1 : 0;
    case VariantType::kInteger:
      return static_cast<double>(std::get<int64_t>(value_));
    case VariantType::kDouble:
      return std::get<double>(value_);
    case VariantType::kText: {
      double d = 0;
      if (!ParseNumber(std::get<std::string>(value_), &d)) Raise(kTypeMismatch);
      return d;
    }
    case VariantType::kDate:
      return std::get<DateTime>(value_).ToOleDate();
  }
  return 0;
}

int64_t Variant::AsInt() const {
  // Whole numbers skip the double, which cannot hold each integer above 2^53: 9007199254740993
  // would come back as 9007199254740992.
  if (type() == VariantType::kInteger) return std::get<int64_t>(value_);
  return RoundedInt64(AsDouble());
}

bool Variant::AsBool() const {
  if (type() == VariantType::kBoolean) return std::get<bool>(value_);
  // The words are tried first because AsDouble raises kTypeMismatch for them. " TRUE " is true,
  // "0.0" is false through the number path, and "yes" raises.
  if (type() == VariantType::kText) {
    std::string t = Trimmed(std::get<std::string>(value_));
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") return true;
    if (t == "false") return false;
  }
  return AsDouble() != 0;
}

DateTime Variant::AsDateTime() const {
  switch (type()) {
    case VariantType::kNull:
      Raise(kInvalidUseOfNull);
    case VariantType::kDate:
      return std::get<DateTime>(value_);
    case VariantType::kText: {
      auto parsed = ParseDateText(std::get<std::string>(value_));
      if (!parsed) Raise(kTypeMismatch);
      return *parsed;
    }
    // Empty arrives here as day number 0 and a flag as 0 or -1.
    default:
      return DateTime::FromOleDate(AsDouble());
  }
}

// Null is answered before AsText could raise on it. The "(double)" suffix keeps 1.0 apart from the
// whole number 1, which operator== also treats as different.
std::string DebugString(const Variant& value) {
  switch (value.type()) {
    case VariantType::kEmpty:
      return "Empty";
    case VariantType::kNull:
      return "Null";
    case VariantType::kText:
      return "'" + value.AsText() + "'";
    case VariantType::kDate:
      return "#" + value.AsText() + "#";
    case VariantType::kDouble:
      return value.AsText() + "(double)";
    default:
      return value.AsText();
  }
}

void PrintTo(const Variant& value, std::ostream* os) { *os << DebugString(value); }

}  // namespace platform
