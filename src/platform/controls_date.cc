/*
 * Formats and parses dates for the picker, and keeps the picker's value, format and design. A
 * viewer's description is built by running the value through FormatPickerDate, once as an ISO day
 * and once in the chosen format. Changes of value go through SetValue, which raises Change, except
 * a restored design, which is written straight to the fields.
 */
#include "platform/controls_date.h"

#include <utility>

#include "platform/error.h"
#include "platform/form.h"
#include "platform/regional_dates.h"

namespace platform {

namespace {

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// How many times c repeats from i, at most max.
size_t Run(std::string_view text, size_t i, size_t max) {
  // The cap splits long runs: with max 4, "ddddd" is read as "dddd" and then "d".
  size_t n = 0;
  while (i + n < text.size() && text[i + n] == text[i] && n < max) ++n;
  return n;
}

int DaysInPickerMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap only when 400 divides them: 2000 is, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string FormatPickerDate(const DateTime& value, std::string_view format) {
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '\'') {
      // Quoted text; a doubled quote is one quote.
      ++i;
      // Copies up to the closing quote, or to the end of the format if there is none: 'o''clock'
      // gives o'clock. The loop moves i itself, so the outer loop continues without adding n.
      while (i < format.size()) {
        if (format[i] == '\'') {
          if (i + 1 < format.size() && format[i + 1] == '\'') {
            out += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out += format[i++];
      }
      continue;
    }
    size_t n = 1;
    switch (c) {
      case 'd':
        n = Run(format, i, 4);
        out += n == 1   ? std::to_string(value.Day())
               : n == 2 ? TwoDigits(value.Day())
               : n == 3 ? FormatDate(value, "ddd")
                        : FormatDate(value, "dddd");
        break;
      case 'M':
        n = Run(format, i, 4);
        out += n == 1   ? std::to_string(value.Month())
               : n == 2 ? TwoDigits(value.Month())
               : n == 3 ? FormatDate(value, "mmm")
                        : FormatDate(value, "mmmm");
        break;
      case 'y':
        n = Run(format, i, 4);
        // For 2026 the four lengths give 6, 26, 2026 and 2026. The single padding zero serves
        // three-digit years: 985 becomes 0985.
        out += n == 1   ? std::to_string(value.Year() % 10)
               : n == 2 ? TwoDigits(value.Year() % 100)
               : n == 3
                   ? std::to_string(value.Year())
                   : std::string(value.Year() < 1000 ? 1 : 0, '0') + std::to_string(value.Year());
        break;
      case 'h':
      case 'H': {
        n = Run(format, i, 2);
        // On the 12-hour clock both midnight and noon leave remainder 0 and show as 12; 13 shows
        // as 1.
        const int hour =
            c == 'H' ? value.Hour() : (value.Hour() % 12 == 0 ? 12 : value.Hour() % 12);
        out += n == 1 ? std::to_string(hour) : TwoDigits(hour);
        break;
      }
      case 'm':
        n = Run(format, i, 2);
        out += n == 1 ? std::to_string(value.Minute()) : TwoDigits(value.Minute());
        break;
      case 's':
        n = Run(format, i, 2);
        out += n == 1 ? std::to_string(value.Second()) : TwoDigits(value.Second());
        break;
      case 't': {
        n = Run(format, i, 2);
        const bool morning = value.Hour() < 12;
        out += n == 1 ? (morning ? "a" : "p") : (morning ? "a. m." : "p. m.");
        break;
      }
      default:
        out += c;
        break;
    }
    // Skips the whole token just written; a copied character counts as a token of length 1.
    i += n;
  }
  return out;
}

std::optional<DateTime> ParseIsoDate(std::string_view text) {
  // The length is tested first, so the fixed positions read here and below exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t from, size_t length, int& out) {
    out = 0;
    for (size_t k = from; k < from + length; ++k) {
      if (text[k] < '0' || text[k] > '9') return false;
      out = out * 10 + (text[k] - '0');
    }
    return true;
  };
  int year = 0;
  int month = 0;
  int day = 0;
  if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day)) return std::nullopt;
  // The month is checked before DaysInPickerMonth, which uses it as a table index. 2026-02-29 is
  // refused, 2028-02-29 accepted.
  if (year < 100 || month < 1 || month > 12 || day < 1 || day > DaysInPickerMonth(year, month)) {
    return std::nullopt;
  }
  return DateTime::FromCivil(year, month, day);
}

// The form is used during construction to read the clock, so its loop must be ready before its
// pickers are built. The value starts with the current time of day, not midnight.
DTPicker::DTPicker(Form* form, std::string name, int16_t index)
    : Control(form, std::move(name), index), value_(form->loop().clock().Now()) {
  SetBackColor(kColorWindow);
  SetForeColor(kColorWindowText);
}

void DTPicker::SetValue(DateTime value) {
  if (value == value_) return;
  value_ = value;
  Change.Raise();
}

void DTPicker::ChooseDay(const DateTime& day) {
  // The difference is the time of day in milliseconds: 9:05 is 32,700,000, added to midnight of
  // the chosen day. Picking the day already held gives an equal value, so Change stays quiet.
  SetValue(
      day.DateOnly().AddMilliseconds(value_.milliseconds() - value_.DateOnly().milliseconds()));
}

void DTPicker::SetFormat(int16_t format) {
  if (format < kLongDate || format > kCustom) Raise(kInvalidPropertyValue);
  format_ = format;
}

std::string DTPicker::ShownText() const {
  switch (format_) {
    case kLongDate:
      // The quotes keep the d of "de" from being read as a day token.
      return FormatPickerDate(value_, "dddd, d' de 'MMMM' de 'yyyy");
    case kTime:
      return FormatPickerDate(value_, "H:mm:ss");
    case kCustom:
      return FormatPickerDate(value_, custom_format_);
    // SetFormat admits only 0 to 3, so this is the short date.
    default:
      return FormatPickerDate(value_, "dd/MM/yyyy");
  }
}

void DTPicker::DescribeKind(ControlDescription& out) const {
  out.Text("value", FormatPickerDate(value_, "yyyy-MM-dd"));
  out.Text("text", ShownText());
  out.Number("format", format_);
}

void DTPicker::SaveDesign() { design_ = State{value_, format_, custom_format_}; }

// Assigns the fields directly, so loading the form raises no Change.
void DTPicker::RestoreDesign() {
  value_ = design_.value;
  format_ = design_.format;
  custom_format_ = design_.custom_format;
}

}  // namespace platform
