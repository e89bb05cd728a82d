#include "platform/database_text.h"

#include <cstdint>

namespace platform {
namespace {

// One decoded character: its code point, or for an invalid byte 0x110000
// plus the byte, so that it never equals a real character.
struct Decoded {
  uint32_t code;
  size_t length;
};

constexpr uint32_t kInvalidBase = 0x110000;

Decoded DecodeAt(std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return {c, 1};
  int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) return {kInvalidBase + c, 1};
  uint32_t code = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) return {kInvalidBase + c, 1};
    code = (code << 6) | (next & 0x3F);
  }
  return {code, static_cast<size_t>(extra) + 1};
}

void Encode(uint32_t code, std::string* out) {
  if (code >= kInvalidBase) {
    out->push_back(static_cast<char>(code - kInvalidBase));
  } else if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

uint32_t ToLower(uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  return c;
}

uint32_t ToUpper(uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  return c;
}

template <class F>
std::string MapText(std::string_view text, F map) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    Decoded d = DecodeAt(text, i);
    Encode(map(d.code), &out);
    i += d.length;
  }
  return out;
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
  static constexpr char kBase[] = "aaaaaaaceeeeiiii" "dnooooo" "\0" "ouuuuyty";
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

std::string UpperText(std::string_view text) { return MapText(text, ToUpper); }
std::string LowerText(std::string_view text) { return MapText(text, ToLower); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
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

}  // namespace platform
