#ifndef ZOV_PLATFORM_DATABASE_TEXT_H_
#define ZOV_PLATFORM_DATABASE_TEXT_H_

#include <string>
#include <string_view>

namespace platform {

// Letter case and text order as the databases treat UTF-8 text: the letters
// of ASCII and Latin-1 (the ones Spanish and its neighbours write) change
// case; any other character is left as it is. Invalid UTF-8 bytes pass
// through unchanged.
std::string UpperText(std::string_view text);
std::string LowerText(std::string_view text);

// True when both texts are equal letter case aside ("Año" and "AÑO").
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The order of SQL Server's Modern_Spanish_CI_AS collation, as far as the
// program's texts need it: letter case is ignored; accents count, but only
// after the letters ("a" < "á" < "b"); "ñ" is a letter of its own between
// "n" and "o"; trailing blanks are ignored ("a" equals "a  "), as SQL Server
// pads texts before comparing them. Negative, zero or positive like strcmp.
int CompareSpanish(std::string_view a, std::string_view b);

}  // namespace platform

#endif  // ZOV_PLATFORM_DATABASE_TEXT_H_
