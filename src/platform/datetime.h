#ifndef ZOV_PLATFORM_DATETIME_H_
#define ZOV_PLATFORM_DATETIME_H_

#include <compare>
#include <cstdint>

namespace platform {

// A local civil date and time with millisecond resolution, as the old
// runtime's Date holds it: no time zone, no daylight-saving jumps. Stored as
// milliseconds since 1970-01-01 00:00:00 of the same civil calendar.
class DateTime {
 public:
  constexpr DateTime() = default;

  // Out-of-range fields roll over (month 13 is January of the next year),
  // as DateSerial and TimeSerial do. A result outside the old runtime's Date
  // range, 100-01-01 to 9999-12-31 23:59:59.999, raises Error(kOverflow).
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int millisecond = 0);
  static constexpr DateTime FromMilliseconds(int64_t ms) { return DateTime(ms); }

  // The old runtime's Date value: days since 1899-12-30, the time of day as
  // the fraction (negative dates keep a positive fraction, as there). A value
  // outside the Date range (-657434.99... to 2958465.99...), infinite or NaN
  // raises Error(kOverflow).
  static DateTime FromOleDate(double value);
  // Whether FromOleDate takes the value.
  static bool IsOleDate(double value);
  double ToOleDate() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 1 = Sunday ... 7 = Saturday, the runtime's default first day.
  int Weekday() const;

  DateTime DateOnly() const;
  DateTime AddMilliseconds(int64_t ms) const { return DateTime(ms_ + ms); }
  DateTime AddSeconds(int64_t s) const { return DateTime(ms_ + s * 1000); }
  DateTime AddDays(int64_t d) const { return DateTime(ms_ + d * 86'400'000); }
  int64_t milliseconds() const { return ms_; }

  auto operator<=>(const DateTime&) const = default;

 private:
  constexpr explicit DateTime(int64_t ms) : ms_(ms) {}
  int64_t ms_ = 0;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_DATETIME_H_
