/*
 * Cuts a connection string into name and value pairs in one pass from left to right and answers
 * lookups from the resulting list. Names are trimmed and lower-cased while read, and Get treats
 * the asked name the same way, so the two compare directly. Malformed text raises nothing: pieces
 * without a name or "=" are dropped.
 */
#include "platform/database_connection_string.h"

#include <cctype>

#include "platform/ascii_text.h"

namespace platform {
namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// One item as read, and where its value ends in the text.
struct RawItem {
  std::string name, value;
  size_t value_end;
};

std::vector<RawItem> Scan(const std::string& s) {
  std::vector<RawItem> items;
  size_t i = 0;
  while (i < s.size()) {
    size_t eq = s.find('=', i), semicolon = s.find(';', i);
    // In "Foo;A=1" the "=" at 5 lies beyond the ";" at 3, so Foo is no item.
    if (eq == std::string::npos || (semicolon != std::string::npos && semicolon < eq)) {
      if (semicolon == std::string::npos) break;
      i = semicolon + 1;  // an item without "=" is skipped
      continue;
    }
    RawItem item{AsciiLower(Trim(s.substr(i, eq - i))), "", 0};
    size_t v = eq + 1;
    while (v < s.size() && (s[v] == ' ' || s[v] == '\t')) ++v;
    if (v < s.size() && (s[v] == '\'' || s[v] == '"')) {
      char quote = s[v];
      size_t k = v + 1;
      while (k < s.size()) {
        // 'x;y''z' reads as x;y'z. A quote left open takes the rest of the text.
        if (s[k] == quote && k + 1 < s.size() && s[k + 1] == quote) {
          item.value.push_back(quote);
          k += 2;
        } else if (s[k] == quote) {
          break;
        } else {
          item.value.push_back(s[k++]);
        }
      }
      // Text between the closing quote and the next ";" is ignored.
      size_t end = s.find(';', k);
      item.value_end = end == std::string::npos ? s.size() : end;
      i = item.value_end + 1;
    } else {
      size_t end = s.find(';', v);
      item.value_end = end == std::string::npos ? s.size() : end;
      item.value = Trim(s.substr(v, item.value_end - v));
      i = item.value_end + 1;
    }
    // Dropped only after its value was read, so a quoted ";" is still stepped over.
    if (!item.name.empty()) items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

ConnectionStringItems::ConnectionStringItems(const std::string& connection_string) {
  for (RawItem& item : Scan(connection_string)) {
    items_.emplace_back(std::move(item.name), std::move(item.value));
  }
}

std::optional<std::string> ConnectionStringItems::Get(const std::string& name) const {
  std::string key = AsciiLower(Trim(name));
  std::optional<std::string> found;
  for (const auto& [n, v] : items_) {
    // No early exit: a later item replaces an earlier one.
    if (n == key) found = v;
  }
  return found;
}

}  // namespace platform
