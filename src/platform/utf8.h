#ifndef ZOV_PLATFORM_UTF8_H_
#define ZOV_PLATFORM_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// One character read from UTF-8 text.
struct Utf8Char {
  // The code point; meaningless when !valid.
  char32_t code = 0;
  // Bytes taken from the text: the whole sequence when valid, one byte when
  // not, so a reader always advances and counts a stray byte as one character.
  size_t length = 0;
  bool valid = false;
};

// Reads the character that starts at text[pos] (pos < text.size()).
// Overlong forms, surrogates, code points above U+10FFFF, stray continuation
// bytes and cut sequences are invalid.
Utf8Char DecodeUtf8(std::string_view text, size_t pos);

// Appends the UTF-8 form of code (a code point up to U+10FFFF).
void AppendUtf8(std::string& out, char32_t code);

// The byte offset at which character number index (0-based) starts, counting
// as DecodeUtf8 does; text.size() when the text has index characters or fewer.
size_t Utf8Offset(std::string_view text, size_t index);

// The number of characters, counting as DecodeUtf8 does.
size_t Utf8Length(std::string_view text);

}  // namespace platform

#endif  // ZOV_PLATFORM_UTF8_H_
