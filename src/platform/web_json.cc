/*
 * Writes JSON values onto the end of a caller's string and cuts a flat array back into its items
 * without parsing the values. AppendJsonText copies runs of plain bytes whole and turns to
 * nlohmann::json only for text that is not valid UTF-8, while AppendJsonNumber chooses between the
 * integer and the double writer. JsonArrayItems returns views into the array it is given, so that
 * text must outlive them.
 */
#include "platform/web_json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// The length of the UTF-8 sequence at s[i], lead byte at least 0x80; 0
// when it is no sequence of a code point (an overlong form, a surrogate,
// beyond U+10FFFF, cut short).
size_t JsonUtf8Length(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = b(i);
  size_t n = 0;
  // These bounds hold for the second byte alone. After E0 it starts at 0xA0, since E0 80 80 would
  // be overlong; after ED it ends at 0x9F, since ED A0 80 would be the surrogate U+D800.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Comes before any continuation byte is read, so a sequence cut short never reads past the end.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < low || b(i + 1) > high) return 0;
  for (size_t k = 2; k < n; ++k) {
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  }
  return n;
}

}  // namespace

void AppendJsonText(std::string& out, std::string_view text) {
  // Lets the fallback drop what this call wrote and still keep the caller's earlier text.
  const size_t start = out.size();
  out += '"';
  size_t plain = 0;  // text[plain, i) is still to copy
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t n = JsonUtf8Length(text, i);
      if (n == 0) {
        // Bytes that are no UTF-8: the library's own rules replace them.
        out.resize(start);
        out += nlohmann::json(std::string(text))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
      }
      i += n;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    out.append(text.data() + plain, i - plain);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default: {
        static const char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
    plain = ++i;
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

void AppendJsonInteger(std::string& out, int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so it fits.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

void AppendJsonDouble(std::string& out, double value) {
  // JSON has no way to write infinity or NaN.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const std::string_view digits(buffer, static_cast<size_t>(end - buffer));
  out += digits;
  // to_chars writes 12.0 as "12", which gets ".0" here; 8.25 and 1e+300 already read as doubles
  // and stay as they are.
  if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// The range test comes before the cast, which is undefined for a double that int64_t cannot hold.
void AppendJsonNumber(std::string& out, double value) {
  // Whole numbers as whole numbers: "listindex": -1, not -1.0.
  if (std::isfinite(value) && std::fabs(value) < 9e15 &&
      static_cast<double>(static_cast<int64_t>(value)) == value) {
    AppendJsonInteger(out, static_cast<int64_t>(value));
  } else {
    AppendJsonDouble(out, value);
  }
}

std::vector<std::string_view> JsonArrayItems(std::string_view array) {
  std::vector<std::string_view> items;
  if (array.size() < 2 || array.front() != '[' || array.back() != ']') return items;
  const std::string_view inside = array.substr(1, array.size() - 2);
  size_t begin = 0;
  bool in_text = false;
  for (size_t i = 0; i < inside.size(); ++i) {
    const char c = inside[i];
    if (in_text) {
      // Skips the character after a backslash, so an escaped quote does not end the text.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_text = false;
      }
    } else if (c == '"') {
      in_text = true;
    } else if (c == ',') {
      items.push_back(inside.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  // The last item has no comma after it; "[]" gives no items at all.
  if (!inside.empty()) items.push_back(inside.substr(begin));
  return items;
}

}  // namespace platform
