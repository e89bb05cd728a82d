/*
 * Reads date texts into a DateTime and writes a DateTime back in the stored form. ParseDateText
 * tries the whole text as a time alone, then as a date with an optional time after it. ReadTime
 * and ReadDate move a Reader along the text and leave it where they stopped, so the caller must
 * check that nothing is left over. CanonicalDateText recognises a lone time by the same zero day
 * that ParseDateText gives it.
 */
#include "platform/sql_dialect_dates.h"

#include <cctype>
#include <cstdio>

namespace platform {
namespace {

// 1899-12-30, the old runtime's day zero, on which a time alone lands.
constexpr int kZeroYear = 1899, kZeroMonth = 12, kZeroDay = 30;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Needs m in 1..12, since it indexes the table; ValidDate tests the month before it calls this.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool ValidDate(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

// A cursor over the text with the few readers the forms need.
class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  bool AtEnd() const { return i_ >= s_.size(); }
  // The '\0' at the end matches no separator, so Take and the tests on Peek need no check for the
  // end.
  char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
  size_t position() const { return i_; }
  void SkipBlanks() {
    while (!AtEnd() && s_[i_] == ' ') ++i_;
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  // Reads min..max digits; false (and nothing consumed) otherwise.
  bool Digits(int min, int max, int* value, int* count = nullptr) {
    size_t start = i_;
    int v = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(s_[i_])) &&
           i_ - start < static_cast<size_t>(max)) {
      v = v * 10 + (s_[i_] - '0');
      ++i_;
    }
    // A run longer than max is refused whole, not cut: Digits(1, 2) on "2026" fails instead of
    // giving 20. Going back to start lets ReadDate try four digits first and then one or two from
    // the same place.
    if (i_ - start < static_cast<size_t>(min) ||
        (!AtEnd() && std::isdigit(static_cast<unsigned char>(s_[i_])))) {
      i_ = start;
      return false;
    }
    *value = v;
    if (count) *count = static_cast<int>(i_ - start);
    return true;
  }
  bool TakeWord(std::string_view word) {
    // word must be given in capitals, since only the text is raised. Nothing is consumed unless
    // all of it matches.
    if (s_.size() - i_ < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
      if (std::toupper(static_cast<unsigned char>(s_[i_ + k])) != word[k]) return false;
    }
    i_ += word.size();
    return true;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// H:MM[:SS[.fff]] [AM|PM]
bool ReadTime(Reader& r, TimeOfDay* t) {
  // Fields are filled in as they are read, so after a false return t may hold part of a time.
  if (!r.Digits(1, 2, &t->hour) || !r.Take(':') || !r.Digits(2, 2, &t->minute)) return false;
  if (r.Take(':')) {
    if (!r.Digits(2, 2, &t->second)) return false;
    if (r.Take('.')) {
      int digits = 0, value = 0;
      // A datetime2 carries up to seven decimals; past the milliseconds
      // they are dropped.
      if (!r.Digits(1, 7, &value, &digits)) return false;
      // Scales the fraction to three digits: ".5" is 500 and ".1234567" is cut to 123.
      for (int k = digits; k < 3; ++k) value *= 10;
      for (int k = digits; k > 3; --k) value /= 10;
      t->millisecond = value;
    }
  }
  r.SkipBlanks();
  bool pm = r.TakeWord("PM");
  bool am = !pm && r.TakeWord("AM");
  if (am || pm) {
    // With AM or PM the hour must be 1 to 12. The remainder turns 12 AM into 0 and 12 PM into 12;
    // 1 PM becomes 13.
    if (t->hour < 1 || t->hour > 12) return false;
    t->hour = t->hour % 12 + (pm ? 12 : 0);
  }
  return t->hour <= 23 && t->minute <= 59 && t->second <= 59;
}

// The date part of the slash or dash forms; the reader is left after it.
bool ReadDate(Reader& r, const DateTextRules& rules, int* y, int* m, int* d) {
  int a = 0, b = 0, c = 0, year_digits = 0;
  if (r.Digits(4, 4, &a)) {  // YYYY-MM-DD
    if (!r.Take('-') || !r.Digits(1, 2, &b) || !r.Take('-') || !r.Digits(1, 2, &c)) return false;
    *y = a, *m = b, *d = c;
    return ValidDate(*y, *m, *d);
  }
  if (!r.Digits(1, 2, &a)) return false;
  char sep = r.Peek();
  if (sep != '/' && sep != '-') return false;
  r.Take(sep);
  // Both separators must be the same, so 1/2-2026 is refused. A year of two digits goes by the
  // pivot: at 50, 49 is 2049 and 50 is 1950.
  if (!r.Digits(1, 2, &b) || !r.Take(sep) || !r.Digits(2, 4, &c, &year_digits) ||
      year_digits == 3) {
    return false;
  }
  *y = year_digits == 2 ? (c < rules.two_digit_pivot ? 2000 + c : 1900 + c) : c;
  *d = rules.day_first ? a : b;
  *m = rules.day_first ? b : a;
  if (!ValidDate(*y, *m, *d) && rules.swap_when_invalid) std::swap(*d, *m);
  return ValidDate(*y, *m, *d);
}

}  // namespace

std::string CanonicalDateText(DateTime value) {
  char buffer[40];
  int ms = value.Millisecond();
  bool time_only =
      value.Year() == kZeroYear && value.Month() == kZeroMonth && value.Day() == kZeroDay;
  int n = time_only ? std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", value.Hour(),
                                    value.Minute(), value.Second())
                    : std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d",
                                    value.Year(), value.Month(), value.Day(), value.Hour(),
                                    value.Minute(), value.Second());
  // Written over the terminator at n, so the fraction follows the seconds directly.
  if (ms != 0) std::snprintf(buffer + n, sizeof buffer - n, ".%03d", ms);
  return buffer;
}

std::optional<DateTime> ParseDateText(std::string_view text, const DateTextRules& rules) {
  Reader r(text);
  r.SkipBlanks();
  int y = kZeroYear, m = kZeroMonth, d = kZeroDay;
  TimeOfDay t;
  // A copy, so that a failed try as a time leaves r at the start for ReadDate.
  Reader probe = r;
  if (ReadTime(probe, &t) && (probe.SkipBlanks(), probe.AtEnd())) {
    return DateTime::FromCivil(y, m, d, t.hour, t.minute, t.second, t.millisecond);
  }
  // Clears what the failed try left: "12/05/2026" has already set the hour to 12 before the
  // missing colon stopped it.
  t = {};
  if (!ReadDate(r, rules, &y, &m, &d)) return std::nullopt;
  if (r.Take('T') || r.Take(' ')) {
    r.SkipBlanks();
    // A separator with nothing but blanks after it is accepted, and the time stays at midnight.
    if (!r.AtEnd() && !ReadTime(r, &t)) return std::nullopt;
  }
  r.SkipBlanks();
  if (!r.AtEnd()) return std::nullopt;
  return DateTime::FromCivil(y, m, d, t.hour, t.minute, t.second, t.millisecond);
}

}  // namespace platform
