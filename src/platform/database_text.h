#ifndef ZOV_PLATFORM_DATABASE_TEXT_H_
#define ZOV_PLATFORM_DATABASE_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Text equality and order as the databases treat UTF-8 text. Letter case is
// that of UCase and LCase (regional_text.h): ASCII and Latin-1 letters;
// every other character, and any invalid byte, is compared as it is.

// True when both texts are equal letter case aside ("Año" and "AÑO").
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The order of SQL Server's Modern_Spanish_CI_AS collation, as far as the
// program's texts need it: letter case is ignored; accents count, but only
// after the letters ("a" < "á" < "b"); "ñ" is a letter of its own between
// "n" and "o"; trailing blanks are ignored ("a" equals "a  "), as SQL Server
// pads texts before comparing them. Negative, zero or positive like strcmp.
int CompareSpanish(std::string_view a, std::string_view b);

// The text with every "'" written twice, for an SQL string literal.
std::string DoubleSingleQuotes(std::string_view text);

// The statements of an SQL script file: each ends with ";" at the end of a
// line and is given without it; lines that begin with "--" are left out; a
// last statement without ";" counts too.
std::vector<std::string> SqlScriptStatements(std::string_view script);

}  // namespace platform

#endif  // ZOV_PLATFORM_DATABASE_TEXT_H_
