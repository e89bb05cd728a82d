#ifndef ZOV_PLATFORM_CP1252_H_
#define ZOV_PLATFORM_CP1252_H_

#include <string>
#include <string_view>

namespace platform {

// The one conversion between the program's UTF-8 texts and the Windows-1252
// bytes of ticket printers and of the files outside programs read, as the
// original's ANSI code page gives them.

// UTF-8 text to Windows-1252 bytes, one byte per character. A character
// with no Windows-1252 byte, and each byte of malformed UTF-8, becomes "?".
// U+0081, U+008D, U+008F, U+0090 and U+009D give the bytes of the same
// value, the way back of FromCp1252.
std::string ToCp1252(std::string_view utf8);

// Windows-1252 bytes to UTF-8 text. Every byte has a character: 0x80 to
// 0x9F follow the Windows table (0x80 is the euro sign), and the five bytes
// the table leaves undefined become the control characters of the same value,
// as Windows' own conversion does.
std::string FromCp1252(std::string_view bytes);

}  // namespace platform

#endif  // ZOV_PLATFORM_CP1252_H_
