/*
 * Turns character counts into byte offsets with the UTF-8 helpers, then cuts or searches the
 * bytes. The case functions instead decode, map and encode again one character at a time. Counts
 * and starts are checked before they reach an offset, and no state is kept between calls.
 */
#include "platform/regional_text.h"

#include "platform/error.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// Maps every character with `map` (code point to code point), keeping
// invalid bytes as they are.
template <class Map>
std::string MapCharacters(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8(text, pos);
    if (c.valid) {
      AppendUtf8(out, map(c.code));
    } else {
      // Copies one byte while pos moves on by c.length, so this relies on DecodeUtf8 giving length
      // 1 for an invalid byte.
      out += text[pos];
    }
    pos += c.length;
  }
  return out;
}

char32_t UpperLatin1(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xE9 (é) gives 0xC9 (É). The division sign 0xF7 lies among the letters and is left out, as is
  // 0xFF, whose capital is outside Latin-1.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

char32_t LowerLatin1(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

void CheckLength(int length) {
  if (length < 0) Raise(kInvalidProcedureCall);
}

}  // namespace

std::string Trim(std::string_view text) { return LTrim(RTrim(text)); }

std::string LTrim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // Text made of blanks alone has no first character to keep, and substr(npos) would throw.
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string RTrim(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string UCase(std::string_view text) { return MapCharacters(text, UpperLatin1); }
std::string LCase(std::string_view text) { return MapCharacters(text, LowerLatin1); }

int Len(std::string_view text) { return static_cast<int>(Utf8Length(text)); }

std::string Left(std::string_view text, int length) {
  CheckLength(length);
  return std::string(text.substr(0, Utf8Offset(text, length)));
}

std::string Right(std::string_view text, int length) {
  CheckLength(length);
  const int total = Len(text);
  // Returning here keeps total - length above zero below.
  if (length >= total) return std::string(text);
  return std::string(text.substr(Utf8Offset(text, total - length)));
}

std::string Mid(std::string_view text, int start) {
  if (start < 1) Raise(kInvalidProcedureCall);
  return std::string(text.substr(Utf8Offset(text, start - 1)));
}

std::string Mid(std::string_view text, int start, int length) {
  if (start < 1) Raise(kInvalidProcedureCall);
  CheckLength(length);
  // The second offset is counted within rest, not text: Mid("añb", 2, 1) skips one byte, then
  // keeps the two bytes of "ñ".
  const std::string_view rest = text.substr(Utf8Offset(text, start - 1));
  return std::string(rest.substr(0, Utf8Offset(rest, length)));
}

int InStr(std::string_view text, std::string_view find) { return InStr(1, text, find); }

int InStr(int start, std::string_view text, std::string_view find) {
  if (start < 1) Raise(kInvalidProcedureCall);
  // Tested before the empty find, so a start past the end gives 0 even then.
  if (text.empty() || start > Len(text)) return 0;
  if (find.empty()) return start;
  const size_t from = Utf8Offset(text, start - 1);
  const size_t at = text.find(find, from);
  if (at == std::string_view::npos) return 0;
  // Turns the byte position back into a character position: "b" in "añb" is at byte 3, after 2
  // characters, so the result is 3.
  return Len(text.substr(0, at)) + 1;
}

}  // namespace platform
