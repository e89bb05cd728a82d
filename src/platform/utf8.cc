/*
 * Reads and writes UTF-8 one character at a time. Utf8Offset and Utf8Length both advance by the
 * length DecodeUtf8 returns, so they agree on what a character is even in broken text. AppendUtf8
 * goes the other way, choosing one to four bytes by the size of the code.
 */
#include "platform/utf8.h"

namespace platform {

Utf8Char DecodeUtf8(std::string_view text, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1, true};

  size_t extra;
  char32_t code;
  char32_t minimum;
  // C0 and C1 are left out because they could only begin overlong forms; leads above F4 would pass
  // U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    code = lead & 0x1F;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    code = lead & 0x0F;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    code = lead & 0x07;
    minimum = 0x10000;
  } else {
    return {0, 1, false};
  }
  // pos + extra is the index of the last byte needed. A cut E2 82 therefore reads as two invalid
  // characters of one byte each.
  if (pos + extra >= text.size()) return {0, 1, false};
  for (size_t i = 1; i <= extra; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return {0, 1, false};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (next & 0x3F);
  }
  // The minimum catches overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {0, 1, false};
  }
  return {code, extra + 1, true};
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

size_t Utf8Offset(std::string_view text, size_t index) {
  size_t pos = 0;
  for (size_t n = 0; n < index && pos < text.size(); ++n) pos += DecodeUtf8(text, pos).length;
  return pos;
}

size_t Utf8Length(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); pos += DecodeUtf8(text, pos).length) ++count;
  return count;
}

}  // namespace platform
