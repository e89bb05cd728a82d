#ifndef ZOV_PLATFORM_REGIONAL_FORMAT_H_
#define ZOV_PLATFORM_REGIONAL_FORMAT_H_

#include <string>
#include <string_view>

namespace platform {

// The old runtime's Format of a number with a numeric mask, under the
// Spanish settings. Mask characters:
//   "0"  a digit, written even when it is a leading or trailing zero;
//   "#"  a digit, left out when it is a leading or trailing zero;
//   "."  the decimal point, written as ",", even with no decimals after it;
//   ","  among the integer digits: group thousands with ".";
//   anything else is copied where it stands.
// The integer part is never cut: digits beyond the mask's go in front of its
// first digit. The value is rounded to the mask's decimals half away from
// zero on its shortest decimal form (0.125 with "0.00" gives "0,13", -0.125
// gives "-0,13", 2.675 gives "2,68"). A negative value keeps its sign even
// when it rounds to zero (-0.001 with "0.00" gives "-0,00"). An empty mask
// gives CStr(value). A value that is not finite raises Error(kOverflow).
std::string FormatNumber(double value, std::string_view mask);

// The old runtime's CStr of a number under the Spanish settings: at most 15
// significant digits, decimal comma, no thousands separator, trailing zeros
// dropped ("1234,5", "-0,1", "0"); below 1E-04 or from 1E+15 on in
// exponent form ("1E-05", "1,5E+15"). A value that is not finite raises
// Error(kOverflow).
std::string CStr(double value);

}  // namespace platform

#endif  // ZOV_PLATFORM_REGIONAL_FORMAT_H_
