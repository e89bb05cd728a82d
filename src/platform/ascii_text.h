#ifndef ZOV_PLATFORM_ASCII_TEXT_H_
#define ZOV_PLATFORM_ASCII_TEXT_H_

// Small text helpers of the platform's own parsers (connection strings,
// headers, setting files, SQL), which only know ASCII: any other byte is
// left as it is.

#include <string>
#include <string_view>

namespace platform {

// The text with the ASCII capitals "A" to "Z" made small.
inline std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The text without the blanks and tabs at its two ends.
inline std::string_view TrimBlanksAndTabs(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// True when the text begins with the prefix.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// True for "0" to "9".
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace platform

#endif  // ZOV_PLATFORM_ASCII_TEXT_H_
