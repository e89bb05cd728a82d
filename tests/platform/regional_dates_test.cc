/*
 * Checks how FormatDate turns a DateTime and a mask into text, and how GeneralDate writes a date
 * without a mask. The mask tests cover letter case, the double meaning of mm as month or minutes,
 * and Spanish day and month names. The GeneralDate tests cover which half of the value is left out
 * when it is zero.
 */
#include "platform/regional_dates.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/datetime.h"

namespace platform {
namespace {

struct DateCase {
  const char* mask;
  const char* expected;
};

// Friday 1 March 2024, 05:07:09.900.
const DateTime kMorning = DateTime::FromCivil(2024, 3, 1, 5, 7, 9, 900);

// mm straight after an hour field means minutes, even across a colon or in capitals, so HH:MM
// gives 05:07 while DD/MM gives 01/03. nn is minutes anywhere. A single y is the day of the year:
// 31 + 29 + 1 = 61 for 1 March of a leap year.
TEST(FormatDateTest, WritesTheProgramsMasksInAnyLetterCase) {
  const DateCase cases[] = {
      {"DDMMYY", "010324"},
      {"dd/mm/yy", "01/03/24"},
      {"DD/MM/YYYY", "01/03/2024"},
      {"DD-MM-YYYY", "01-03-2024"},
      {"d/m/yyyy", "1/3/2024"},
      {"HH:MM", "05:07"},
      {"hh:mm", "05:07"},
      {"hh:mm:ss", "05:07:09"},
      {"hh:MM:ss", "05:07:09"},
      {"HHMMSS", "050709"},
      {"DDMMYY_HHMMSS", "010324_050709"},
      {"DDMMYYYY_HHMMSS", "01032024_050709"},
      {"DD/MM/YY HH:MM:SS", "01/03/24 05:07:09"},
      {"h:nn", "5:07"},
      {"yy", "24"},
      {"y", "61"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(FormatDate(kMorning, c.mask), c.expected);
  }
}

// Only the field just before mm counts. In "hh dd mm" the day stands between, so mm is the month
// 12 and not the minutes 30.
TEST(FormatDateTest, MonthAfterAnythingButAnHour) {
  const DateTime t = DateTime::FromCivil(2026, 12, 15, 10, 30, 0);
  EXPECT_EQ(FormatDate(t, "mm hh:mm"), "12 10:30");
  EXPECT_EQ(FormatDate(t, "hh dd mm"), "10 15 12");
}

TEST(FormatDateTest, SpanishWeekdayAndMonthNames) {
  const DateCase cases[] = {
      {"ddd dd/mmm/yyyy", "vie 01/mar/2024"},
      {"ddd dd MMM YYYY", "vie 01 mar 2024"},
      {"dddd dd mmmm yyyy", "viernes 01 marzo 2024"},
      {"dddd, d mmmm yyyy", "viernes, 1 marzo 2024"},
      {"dddd ddd-mmmm-yyyy", "viernes vie-marzo-2024"},
      {"DDDD", "viernes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(FormatDate(kMorning, c.mask), c.expected);
  }
  // These days add names that the fixed Friday cannot show, among them the accented ones, whose
  // short forms must keep the whole accented letter: mié, sáb.
  const struct {
    DateTime day;
    const char* expected;
  } names[] = {
      {DateTime::FromCivil(2024, 2, 26), "lunes lun febrero feb"},
      {DateTime::FromCivil(2024, 2, 28), "miércoles mié febrero feb"},
      {DateTime::FromCivil(2024, 3, 2), "sábado sáb marzo mar"},
      {DateTime::FromCivil(2024, 9, 1), "domingo dom septiembre sep"},
      {DateTime::FromCivil(2024, 12, 31), "martes mar diciembre dic"},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.expected);
    EXPECT_EQ(FormatDate(n.day, "dddd ddd mmmm mmm"), n.expected);
  }
}

TEST(GeneralDateTest, DateBlankTimeWithHourWithoutLeadingZero) {
  EXPECT_EQ(GeneralDate(DateTime::FromCivil(2026, 12, 15, 5, 7, 9)), "15/12/2026 5:07:09");
  // The 999 milliseconds are dropped, not rounded up to 17:00:01.
  EXPECT_EQ(GeneralDate(DateTime::FromCivil(2026, 12, 15, 17, 0, 0, 999)), "15/12/2026 17:00:00");
}

// A zero time leaves just the date, and day zero, 30 December 1899, leaves just the time. When
// both are zero the time wins, so the text is never empty.
TEST(GeneralDateTest, MidnightShowsTheDateAndTheZeroDateTheTime) {
  EXPECT_EQ(GeneralDate(DateTime::FromCivil(2026, 1, 2)), "02/01/2026");
  EXPECT_EQ(GeneralDate(DateTime::FromCivil(1899, 12, 30, 8, 5, 0)), "8:05:00");
  EXPECT_EQ(GeneralDate(DateTime::FromOleDate(0)), "0:00:00");
}

}  // namespace
}  // namespace platform
