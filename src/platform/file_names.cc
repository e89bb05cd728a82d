#include "platform/file_names.h"

#include <cstddef>
#include <vector>

#include "platform/utf8.h"

namespace platform {
namespace {

// Invalid bytes become code points above Unicode's range, so they can only
// match the very same byte.
constexpr char32_t kInvalidByte = 0x110000;

// The characters of a UTF-8 text with their case folded.
std::vector<char32_t> Folded(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, i);
    char32_t c = ch.valid ? ch.code : kInvalidByte + static_cast<unsigned char>(text[i]);
    if (c >= 'A' && c <= 'Z') {
      c += 'a' - 'A';
    } else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
      c += 0x20;  // Latin-1 capitals (À ... Þ, not ×) to their small letters.
    }
    out.push_back(c);
    i += ch.length;
  }
  return out;
}

}  // namespace

bool SameFileName(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  const std::vector<char32_t> n = Folded(name);
  const std::vector<char32_t> q = Folded(pattern);
  // Greedy match that backtracks to the last "*" seen.
  size_t i = 0, j = 0;
  size_t star = q.size(), star_i = 0;
  while (i < n.size()) {
    if (j < q.size() && (q[j] == U'?' || q[j] == n[i])) {
      ++i;
      ++j;
    } else if (j < q.size() && q[j] == U'*') {
      star = j++;
      star_i = i;
    } else if (star != q.size()) {
      j = star + 1;
      i = ++star_i;
    } else {
      return false;
    }
  }
  while (j < q.size() && q[j] == U'*') ++j;
  return j == q.size();
}

}  // namespace platform
