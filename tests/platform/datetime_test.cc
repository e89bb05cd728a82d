/*
 * Checks both ends of the date range, years 100 to 9999, for dates made from day numbers, from
 * Variant values and from civil fields. One table holds the cases, and a single loop either
 * compares the resulting date as text or expects the overflow error.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "platform/error.h"
#include "platform/variant.h"

namespace platform {
namespace {

// Goes down to milliseconds, so that a small rounding error in a conversion shows in the
// comparison.
std::string Civil(DateTime t) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.Year(), t.Month(),
                t.Day(), t.Hour(), t.Minute(), t.Second(), t.Millisecond());
  return text;
}

TEST(DateTimeRangeTest, NumbersOutsideTheDateRangeRaiseOverflow) {
  constexpr double kHuge = 1e300;
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const char* const kOverflows = nullptr;
  // The fraction of a negative day number counts forward within its day: -657434.5 is noon of day
  // -657434. Civil fields are carried over before the range is checked: month 13 of year 99 is
  // January of 100, and there -1 hours and 60 minutes cancel out.
  const struct {
    const char* name;
    // A callable and not a date, because an overflowing date would throw while the table is being
    // built, before any case ran.
    std::function<DateTime()> make;
    const char* expected;  // kOverflows when Error(kOverflow) is expected
  } cases[] = {
      {"first day", [] { return DateTime::FromOleDate(-657434); }, "0100-01-01 00:00:00.000"},
      {"first day at noon", [] { return DateTime::FromOleDate(-657434.5); },
       "0100-01-01 12:00:00.000"},
      {"zero", [] { return DateTime::FromOleDate(0); }, "1899-12-30 00:00:00.000"},
      {"last second", [] { return DateTime::FromOleDate(2958465 + 86399.0 / 86400); },
       "9999-12-31 23:59:59.000"},
      {"day before the first", [] { return DateTime::FromOleDate(-657435); }, kOverflows},
      {"day after the last", [] { return DateTime::FromOleDate(2958466); }, kOverflows},
      {"huge", [] { return DateTime::FromOleDate(kHuge); }, kOverflows},
      {"huge negative", [] { return DateTime::FromOleDate(-kHuge); }, kOverflows},
      {"infinity", [] { return DateTime::FromOleDate(kInfinity); }, kOverflows},
      {"negative infinity", [] { return DateTime::FromOleDate(-kInfinity); }, kOverflows},
      {"NaN", [] { return DateTime::FromOleDate(kNaN); }, kOverflows},
      {"variant huge", [] { return Variant(kHuge).AsDateTime(); }, kOverflows},
      {"variant NaN", [] { return Variant(kNaN).AsDateTime(); }, kOverflows},
      {"variant integer", [] { return Variant(int64_t{INT64_MAX}).AsDateTime(); }, kOverflows},
      {"civil first", [] { return DateTime::FromCivil(100, 1, 1); }, "0100-01-01 00:00:00.000"},
      {"civil last", [] { return DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 999); },
       "9999-12-31 23:59:59.999"},
      {"civil rolled back into range", [] { return DateTime::FromCivil(10000, 1, 0); },
       "9999-12-31 00:00:00.000"},
      {"civil rolled forward into range", [] { return DateTime::FromCivil(99, 13, 1, -1, 60); },
       "0100-01-01 00:00:00.000"},
      {"civil before the first", [] { return DateTime::FromCivil(100, 1, 1, 0, 0, 0, -1); },
       kOverflows},
      {"civil after the last", [] { return DateTime::FromCivil(10000, 1, 1); }, kOverflows},
      {"civil largest fields",
       [] {
         // Extreme fields have to raise instead of wrapping round to a date that looks valid.
         return DateTime::FromCivil(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
       },
       kOverflows},
      {"civil smallest fields",
       [] {
         return DateTime::FromCivil(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN);
       },
       kOverflows},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This compares pointers: null marks the overflow cases, and no expected text can equal it.
    if (c.expected != kOverflows) {
      EXPECT_EQ(Civil(c.make()), c.expected);
      continue;
    }
    try {
      const DateTime t = c.make();
      // Names the date that came out, which tells a wrapped value from a wrong limit.
      ADD_FAILURE() << "no error: " << Civil(t);
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kOverflow);
    }
  }
}

}  // namespace
}  // namespace platform
