#include "platform/datetime.h"

#include <chrono>
#include <cmath>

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

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
  int64_t months = static_cast<int64_t>(year) * 12 + (month - 1);
  int64_t y = FloorDiv(months, 12);
  int m = static_cast<int>(months - y * 12) + 1;
  auto first =
      std::chrono::sys_days{std::chrono::year{static_cast<int>(y)} /
                            std::chrono::month{static_cast<unsigned>(m)} / std::chrono::day{1}};
  int64_t days = first.time_since_epoch().count() + (day - 1);
  int64_t ms = days * kMsPerDay + static_cast<int64_t>(hour) * 3'600'000 +
               static_cast<int64_t>(minute) * 60'000 + static_cast<int64_t>(second) * 1000 +
               millisecond;
  return DateTime(ms);
}

DateTime DateTime::FromOleDate(double value) {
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
