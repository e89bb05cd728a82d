#include "platform/datetime.h"

#include <chrono>
#include <cmath>

#include "platform/error.h"

namespace platform {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t DaysFromEpoch(int64_t ms) { return FloorDiv(ms, kMsPerDay); }
int64_t MsOfDay(int64_t ms) { return ms - DaysFromEpoch(ms) * kMsPerDay; }

std::chrono::year_month_day Civil(int64_t ms) {
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{DaysFromEpoch(ms)}}};
}

// 1899-12-30 counted from 1970-01-01.
constexpr int64_t kOleEpochDays = -25569;

// The old runtime's Date range, 100-01-01 00:00:00.000 to 9999-12-31
// 23:59:59.999, and the same range as Date values.
constexpr int64_t kFirstMs =
    std::chrono::sys_days{std::chrono::year{100} / 1 / 1}.time_since_epoch().count() * kMsPerDay;
constexpr int64_t kLastMs =
    std::chrono::sys_days{std::chrono::year{10000} / 1 / 1}.time_since_epoch().count() * kMsPerDay -
    1;
constexpr double kBeforeFirstOleDay = -657435;
constexpr double kPastLastOleDay = 2958466;

// Days from 1970-01-01 to the first of month m (1 to 12) of year y, for any
// year a 64-bit count holds, as std::chrono reckons them in its own range.
int64_t DaysToMonth(int64_t y, int m) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t year_of_era = y - era * 400;
  const int64_t day_of_year = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

// a * b + c, or false when that leaves 64 bits.
bool MultiplyAdd(int64_t a, int64_t b, int64_t c, int64_t* out) {
  int64_t product = 0;
  return !__builtin_mul_overflow(a, b, &product) && !__builtin_add_overflow(product, c, out);
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
  int64_t months = static_cast<int64_t>(year) * 12 + static_cast<int64_t>(month) - 1;
  int64_t y = FloorDiv(months, 12);
  int m = static_cast<int>(months - y * 12) + 1;
  int64_t days = DaysToMonth(y, m) + static_cast<int64_t>(day) - 1;
  // Fields far out of range would leave 64 bits; any such sum lies far
  // outside the Date range too.
  int64_t ms = millisecond;
  if (!MultiplyAdd(second, 1000, ms, &ms) || !MultiplyAdd(minute, 60'000, ms, &ms) ||
      !MultiplyAdd(hour, 3'600'000, ms, &ms) || !MultiplyAdd(days, kMsPerDay, ms, &ms) ||
      ms < kFirstMs || ms > kLastMs) {
    Raise(kOverflow);
  }
  return DateTime(ms);
}

bool DateTime::IsOleDate(double value) {
  // Written so that NaN fails it too.
  return value > kBeforeFirstOleDay && value < kPastLastOleDay;
}

DateTime DateTime::FromOleDate(double value) {
  if (!IsOleDate(value)) Raise(kOverflow);
  double day = std::trunc(value);
  double fraction = std::fabs(value - day);
  int64_t ms = static_cast<int64_t>(day + kOleEpochDays) * kMsPerDay +
               static_cast<int64_t>(std::llround(fraction * kMsPerDay));
  return DateTime(ms);
}

double DateTime::ToOleDate() const {
  int64_t days = DaysFromEpoch(ms_) - kOleEpochDays;
  double fraction = static_cast<double>(MsOfDay(ms_)) / kMsPerDay;
  return days >= 0 ? days + fraction : days - fraction;
}

int DateTime::Year() const { return static_cast<int>(Civil(ms_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(ms_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(ms_).day())); }
int DateTime::Hour() const { return static_cast<int>(MsOfDay(ms_) / 3'600'000); }
int DateTime::Minute() const { return static_cast<int>(MsOfDay(ms_) / 60'000 % 60); }
int DateTime::Second() const { return static_cast<int>(MsOfDay(ms_) / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>(MsOfDay(ms_) % 1000); }

int DateTime::Weekday() const {
  // 1970-01-01 was a Thursday (5).
  int64_t w = (DaysFromEpoch(ms_) + 4) % 7;
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

DateTime DateTime::DateOnly() const { return DateTime(DaysFromEpoch(ms_) * kMsPerDay); }

}  // namespace platform
