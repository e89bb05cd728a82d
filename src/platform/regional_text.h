#ifndef ZOV_PLATFORM_REGIONAL_TEXT_H_
#define ZOV_PLATFORM_REGIONAL_TEXT_H_

#include <string>
#include <string_view>

namespace platform {

// The old runtime's text functions over the program's UTF-8 texts. They
// count characters (code points), as the original counted the characters of
// its texts; a byte that is not valid UTF-8 counts as one character and is
// kept as it is. Positions are 1-based. A negative length or a start below 1
// raises Error(kInvalidProcedureCall) (5), as there.

// Remove blanks (character 32) only; tabs and line ends stay.
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);

// Letter case of ASCII and of the Latin-1 letters (á é í ó ú ü ñ à ç ... and
// their capitals); every other character is left as it is.
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);

// Number of characters.
int Len(std::string_view text);

// The first / last `length` characters; the whole text when it is shorter.
std::string Left(std::string_view text, int length);
std::string Right(std::string_view text, int length);

// The characters from `start` on, at most `length` of them; "" when start is
// beyond the end.
std::string Mid(std::string_view text, int start);
std::string Mid(std::string_view text, int start, int length);

// The position of the first occurrence of `find` at or after character
// `start` (exact comparison), or 0. An empty text gives 0; an empty `find`
// gives start when start is within the text, else 0.
int InStr(std::string_view text, std::string_view find);
int InStr(int start, std::string_view text, std::string_view find);

}  // namespace platform

#endif  // ZOV_PLATFORM_REGIONAL_TEXT_H_
