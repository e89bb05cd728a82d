#ifndef ZOV_PLATFORM_REGIONAL_DATES_H_
#define ZOV_PLATFORM_REGIONAL_DATES_H_

#include <string>
#include <string_view>

#include "platform/datetime.h"

namespace platform {

// The old runtime's Format of a date with a date mask, under the Spanish
// settings. Tokens, in any letter case, longest first:
//   d dd       day of the month, without / with leading zero
//   ddd dddd   weekday name, short / full, in Spanish lower case ("vie",
//              "viernes"; "mié", "sáb" keep their accents)
//   m mm       month, without / with leading zero; minutes when the last
//              token before it was an hour ("hh:mm", "HHMMSS")
//   mmm mmmm   month name, short / full ("mar", "marzo")
//   y          day of the year; yy two-digit year; yyyy four-digit year
//   h hh       hour 0-23;  n nn  minutes;  s ss  seconds
// Every other character ("/", ":", "-", " ", "_") is copied. Milliseconds are
// not shown and never round the seconds up.
std::string FormatDate(const DateTime& value, std::string_view mask);

// The old runtime's CStr of a date under the Spanish settings:
// "15/12/2026 5:07:09" (dd/mm/yyyy, a blank, H:mm:ss). A value at midnight
// shows only the date; a value on 30/12/1899, the zero date, only the time
// ("0:00:00" for the zero date itself).
std::string GeneralDate(const DateTime& value);

}  // namespace platform

#endif  // ZOV_PLATFORM_REGIONAL_DATES_H_
