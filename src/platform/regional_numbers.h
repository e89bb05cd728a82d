#ifndef ZOV_PLATFORM_REGIONAL_NUMBERS_H_
#define ZOV_PLATFORM_REGIONAL_NUMBERS_H_

#include <cstdint>
#include <string_view>

namespace platform {

// The old runtime's Val, which ignores the regional settings: blanks, tabs
// and line feeds are skipped wherever they are; then an optional sign,
// digits with at most one "." as decimal point, an optional exponent
// ("E" or "D", optional sign, digits); reading stops at the first other
// character. "&H1F" and "&O17" read hexadecimal and octal; such a value up
// to &HFFFF is a 16-bit integer (&HFFFF is -1), up to &HFFFFFFFF a 32-bit
// one. No digits gives 0 ("", "abc", "-", "."). A value beyond the range of
// a Double raises Error(kOverflow).
double Val(std::string_view text);

// The old runtime's CDbl of a text under the Spanish settings: surrounding
// white space is ignored; an optional sign, leading or trailing (not both);
// digits, where a "." after a digit is a thousands separator and is skipped
// (1.234,5 and 1.2.3,4 read 1234.5 and 123.4; 1.5 reads 15); at most one ","
// as decimal comma; an optional exponent ("E" or "D", optional sign,
// digits). "&H" and "&O" forms read as in Val. An empty text or one that
// does not fit this form raises Error(kTypeMismatch) (13); a value beyond
// the range of a Double raises Error(kOverflow).
double CDbl(std::string_view text);

// True when CDbl accepts the text without error. An empty text is not
// numeric.
bool IsNumeric(std::string_view text);

// The old runtime's conversions to integers: round half to even (2.5 gives
// 2, 3.5 gives 4, -2.5 gives -2), then Error(kOverflow) (6) when the result
// does not fit the type (CInt 32767.5 overflows; CByte -0.5 gives 0). The
// text forms go through CDbl first, so they also raise its errors.
int16_t CInt(double value);
int16_t CInt(std::string_view text);
int32_t CLng(double value);
int32_t CLng(std::string_view text);
uint8_t CByte(double value);
uint8_t CByte(std::string_view text);

}  // namespace platform

#endif  // ZOV_PLATFORM_REGIONAL_NUMBERS_H_
