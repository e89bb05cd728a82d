/*
 * Writes dates as text with fixed Spanish names. FormatDate walks the mask once from left to
 * right: at a token letter it measures the token with Run, appends the matching field and jumps
 * past it, while other characters are copied. All it remembers between tokens is whether the last
 * one was an hour, which decides how m is read. GeneralDate puts its result together from two such
 * masks.
 */
#include "platform/regional_dates.h"

#include <string>

namespace platform {
namespace {

// ASCII only, so no C++ locale can change a mask's meaning.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Indexed by Weekday() - 1, so Weekday() has to count from 1 for Sunday.
constexpr const char* kWeekdays[7] = {"domingo", "lunes",   "martes", "miércoles",
                                      "jueves",  "viernes", "sábado"};
constexpr const char* kShortWeekdays[7] = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};
constexpr const char* kMonths[12] = {"enero",      "febrero", "marzo",     "abril",
                                     "mayo",       "junio",   "julio",     "agosto",
                                     "septiembre", "octubre", "noviembre", "diciembre"};
constexpr const char* kShortMonths[12] = {"ene", "feb", "mar", "abr", "may", "jun",
                                          "jul", "ago", "sep", "oct", "nov", "dic"};

std::string Number(int value, int width) {
  std::string text = std::to_string(value);
  // Pads but never cuts: 5 with width 2 gives "05", and 12 with width 1 stays "12".
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

int DayOfYear(const DateTime& value) {
  const DateTime first = DateTime::FromCivil(value.Year(), 1, 1);
  // The first of January is day 1, hence the added one: 1 February lies 31 days later and gives
  // 32.
  return static_cast<int>((value.DateOnly().milliseconds() - first.milliseconds()) / 86'400'000) +
         1;
}

// How many times the letter (lower case) repeats from mask[pos] on, up to max.
size_t Run(std::string_view mask, size_t pos, char letter, size_t max) {
  // The cap splits longer runs into several tokens, so "ddddd" reads as "dddd" followed by "d".
  size_t n = 0;
  while (pos + n < mask.size() && n < max && LowerAscii(mask[pos + n]) == letter) {
    ++n;
  }
  return n;
}

bool IsZeroDate(const DateTime& value) {
  return value.DateOnly() == DateTime::FromCivil(1899, 12, 30);
}

}  // namespace

std::string FormatDate(const DateTime& value, std::string_view mask) {
  std::string out;
  bool after_hour = false;
  for (size_t pos = 0; pos < mask.size();) {
    const char letter = LowerAscii(mask[pos]);
    size_t n = 1;
    bool hour = false;
    switch (letter) {
      case 'd':
        n = Run(mask, pos, 'd', 4);
        if (n <= 2) out += Number(value.Day(), static_cast<int>(n));
        if (n == 3) out += kShortWeekdays[value.Weekday() - 1];
        if (n == 4) out += kWeekdays[value.Weekday() - 1];
        break;
      case 'm':
        n = Run(mask, pos, 'm', 4);
        if (n <= 2 && after_hour) {
          out += Number(value.Minute(), static_cast<int>(n));
        } else if (n <= 2) {
          out += Number(value.Month(), static_cast<int>(n));
        } else {
          out += (n == 3 ? kShortMonths : kMonths)[value.Month() - 1];
        }
        break;
      case 'y':
        n = Run(mask, pos, 'y', 4);
        if (n == 4) {
          out += Number(value.Year(), 4);
        } else if (n >= 2) {
          // Of three letters only two are used here; the third is read in the next round as a day
          // of the year.
          n = 2;
          out += Number(value.Year() % 100, 2);
        } else {
          out += std::to_string(DayOfYear(value));
        }
        break;
      case 'h':
        n = Run(mask, pos, 'h', 2);
        out += Number(value.Hour(), static_cast<int>(n));
        hour = true;
        break;
      case 'n':
        n = Run(mask, pos, 'n', 2);
        out += Number(value.Minute(), static_cast<int>(n));
        break;
      case 's':
        n = Run(mask, pos, 's', 2);
        out += Number(value.Second(), static_cast<int>(n));
        break;
      default:
        out += mask[pos];
        pos += 1;
        // Skips the update of after_hour below, so the colon in "hh:mm" does not stop mm from
        // meaning minutes.
        continue;
    }
    // A token other than an hour clears the flag, so in "hh:nn mm" the mm is the month.
    after_hour = hour;
    pos += n;
  }
  return out;
}

std::string GeneralDate(const DateTime& value) {
  const std::string date = FormatDate(value, "dd/mm/yyyy");
  const std::string time = FormatDate(value, "h:nn:ss");
  // Tested before the midnight case, because the zero date itself meets both conditions and has to
  // give "0:00:00".
  if (IsZeroDate(value)) return time;
  if (value == value.DateOnly()) return date;
  return date + " " + time;
}

}  // namespace platform
