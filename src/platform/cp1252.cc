#include "platform/cp1252.h"

#include <cstddef>

#include "platform/utf8.h"

namespace platform {
namespace {

// The characters of bytes 0x80 to 0x9F; every other byte is its own code
// point.
constexpr char32_t kHighBlock[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t CodeOfByte(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighBlock[byte - 0x80] : byte;
}

char ByteOfCode(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (size_t i = 0; i < 32; ++i) {
    if (kHighBlock[i] == code) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// How many bytes the text starts with below 0x80: ASCII, the same in both
// encodings.
size_t AsciiPrefix(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && static_cast<unsigned char>(text[n]) < 0x80) ++n;
  return n;
}

}  // namespace

std::string ToCp1252(std::string_view utf8) {
  const size_t ascii = AsciiPrefix(utf8);
  std::string out(utf8.substr(0, ascii));
  if (ascii == utf8.size()) return out;
  out.reserve(utf8.size());
  for (size_t pos = ascii; pos < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8, pos);
    out += c.valid ? ByteOfCode(c.code) : '?';
    pos += c.length;
  }
  return out;
}

std::string FromCp1252(std::string_view bytes) {
  const size_t ascii = AsciiPrefix(bytes);
  std::string out(bytes.substr(0, ascii));
  if (ascii == bytes.size()) return out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char b : bytes.substr(ascii)) AppendUtf8(out, CodeOfByte(static_cast<unsigned char>(b)));
  return out;
}

}  // namespace platform
