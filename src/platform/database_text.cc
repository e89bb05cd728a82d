#include "platform/database_text.h"

#include <cstdint>

#include "platform/utf8.h"

namespace platform {
namespace {

// A character as compared: its code point, or for an invalid byte one past
// the last code point plus the byte, so that it never equals a character.
struct Decoded {
  uint32_t code;
  size_t length;
};

Decoded DecodeAt(std::string_view s, size_t i) {
  Utf8Char c = DecodeUtf8(s, i);
  if (!c.valid) return {0x110000u + static_cast<unsigned char>(s[i]), c.length};
  return {static_cast<uint32_t>(c.code), c.length};
}

uint32_t ToLower(uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

// Collation weights of one lower-case character: the primary weight orders
// letters with their accents removed (ñ between n and o); the secondary one
// orders the accents of one letter, none first.
struct Weights {
  uint32_t primary;
  uint32_t secondary;
};

Weights WeightsOf(uint32_t lower) {
  // Latin-1 lower-case letters from U+00E0: base letter and accent kind.
  static constexpr char kBase[] =
      "aaaaaaaceeeeiiii"
      "dnooooo"
      "\0"
      "ouuuuyty";
  static constexpr uint8_t kAccent[] = {2, 1, 3, 5, 4, 6, 7, 8, 2, 1, 3, 4, 2, 1, 3, 4,
                                        9, 0, 2, 1, 3, 5, 4, 0, 9, 2, 1, 3, 4, 1, 9, 4};
  auto letter = [](char base) { return 0x1000u + static_cast<uint32_t>(base - 'a') * 2; };
  if (lower >= 'a' && lower <= 'z') return {letter(static_cast<char>(lower)), 0};
  if (lower >= '0' && lower <= '9') return {0x800u + lower, 0};
  if (lower == 0xF1) return {letter('n') + 1, 0};  // ñ
  if (lower >= 0xE0 && lower <= 0xFF && lower != 0xF7 && kBase[lower - 0xE0] != '\0') {
    return {letter(kBase[lower - 0xE0]), kAccent[lower - 0xE0]};
  }
  if (lower < 0x80) return {lower, 0};
  return {0x2000u + lower, 0};
}

size_t LengthWithoutTrailingBlanks(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The two cases of a letter take as many bytes, so texts of different
  // lengths differ: a record set's lookup, which compares a name with each
  // of its columns, mostly stops here.
  if (a.size() != b.size()) return false;
  // Field names are plain ASCII nearly always: byte by byte, up to a byte
  // that starts a longer character, where both texts are at one offset.
  const size_t n = a.size();
  size_t k = 0;
  for (; k < n; ++k) {
    const auto x = static_cast<unsigned char>(a[k]);
    const auto y = static_cast<unsigned char>(b[k]);
    if ((x | y) >= 0x80) break;
    if (x != y && ToLower(x) != ToLower(y)) return false;
  }
  if (k == n) return true;
  size_t i = k, j = k;
  while (i < a.size() && j < b.size()) {
    Decoded x = DecodeAt(a, i), y = DecodeAt(b, j);
    if (ToLower(x.code) != ToLower(y.code)) return false;
    i += x.length;
    j += y.length;
  }
  return i == a.size() && j == b.size();
}

int CompareSpanish(std::string_view a, std::string_view b) {
  a = a.substr(0, LengthWithoutTrailingBlanks(a));
  b = b.substr(0, LengthWithoutTrailingBlanks(b));
  int accent_order = 0;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    Decoded x = DecodeAt(a, i), y = DecodeAt(b, j);
    Weights wx = WeightsOf(ToLower(x.code)), wy = WeightsOf(ToLower(y.code));
    if (wx.primary != wy.primary) return wx.primary < wy.primary ? -1 : 1;
    if (accent_order == 0 && wx.secondary != wy.secondary) {
      accent_order = wx.secondary < wy.secondary ? -1 : 1;
    }
    i += x.length;
    j += y.length;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return accent_order;
}

std::string DoubleSingleQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out.push_back(c);
    if (c == '\'') out.push_back('\'');
  }
  return out;
}

std::vector<std::string> SqlScriptStatements(std::string_view script) {
  std::vector<std::string> statements;
  std::string current;
  size_t start = 0;
  while (start < script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    const std::string_view line = script.substr(start, end - start);
    start = end + 1;
    if (line.substr(0, 2) == "--") continue;
    const size_t last = line.find_last_not_of(" \t\r");
    if (last != std::string_view::npos && line[last] == ';') {
      current.append(line.substr(0, last)).append("\n");
      statements.push_back(std::move(current));
      current.clear();
    } else {
      current.append(line).append("\n");
    }
  }
  if (current.find_first_not_of(" \t\r\n") != std::string::npos) {
    statements.push_back(std::move(current));
  }
  return statements;
}

}  // namespace platform
