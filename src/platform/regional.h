#ifndef ZOV_PLATFORM_REGIONAL_H_
#define ZOV_PLATFORM_REGIONAL_H_

// The Spanish regional settings the program assumes, and the old runtime's
// conversions that depend on them. They are fixed here and never taken from
// the C++ locale or the computer's: a ticket reads the same on every machine.
//
//   decimal separator   ","      thousands separator  "."
//   short date          dd/mm/yyyy
//   long time           H:mm:ss  (hour without leading zero)
//
// The conversions live in one file per concern:
//   regional_numbers.h  Val, CDbl, IsNumeric, CInt, CLng, CByte
//   regional_format.h   Format with numeric masks, CStr of a number
//   regional_dates.h    Format with date masks, CStr of a date
//   regional_text.h     Trim, UCase, Len, Left, Mid, InStr ... by characters

#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"

namespace platform {

inline constexpr char kDecimalSeparator = ',';
inline constexpr char kThousandsSeparator = '.';
inline constexpr char kDateSeparator = '/';
inline constexpr char kTimeSeparator = ':';

}  // namespace platform

#endif  // ZOV_PLATFORM_REGIONAL_H_
