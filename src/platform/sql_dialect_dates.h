#ifndef ZOV_PLATFORM_SQL_DIALECT_DATES_H_
#define ZOV_PLATFORM_SQL_DIALECT_DATES_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/datetime.h"

namespace platform {

// The one form in which the databases store a date: "YYYY-MM-DD HH:MM:SS",
// with ".mmm" when the milliseconds are not zero. A time of day alone (a
// date on 1899-12-30, the old runtime's day zero) is stored "HH:MM:SS", so
// times compare as times.
std::string CanonicalDateText(DateTime value);

// How a date written with slashes or dashes is read.
struct DateTextRules {
  // Day first ("15/12/2026") as the Spanish login and regional settings
  // read it; false reads month first, as a Jet #...# literal does.
  bool day_first = true;
  // Month first that is no valid date is read day first (#15/12/2026# is
  // the 15th of December), as Jet does.
  bool swap_when_invalid = false;
  // Two-digit years below this are 20yy, the others 19yy (SQL Server's
  // cut-off is 50, the old runtime's 30).
  int two_digit_pivot = 50;
};

// Reads the date texts the program writes, blanks around allowed:
//   YYYY-MM-DD, optionally followed by a blank or "T" and a time;
//   D/M/YYYY, D/M/YY, D-M-YYYY, D-M-YY (one or two digits for day and
//     month, the order given by the rules), optionally followed by a time;
//   a time alone, which lands on 1899-12-30;
// where a time is H:MM, H:MM:SS or H:MM:SS.fff, optionally followed by AM
// or PM. Anything else, or an impossible date (31/02/2026), gives nullopt.
std::optional<DateTime> ParseDateText(std::string_view text, const DateTextRules& rules = {});

}  // namespace platform

#endif  // ZOV_PLATFORM_SQL_DIALECT_DATES_H_
