#ifndef ZOV_PLATFORM_FORM_NAMES_H_
#define ZOV_PLATFORM_FORM_NAMES_H_

#include <string>
#include <string_view>

namespace platform {

// Form and control names are ASCII and compared without regard to case,
// as the old runtime compares them.
inline char NameLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = NameLetter(c);
  return key;
}

// Without building either key: the web door looks a control up by name for
// every handler of a long typing, among every control of its form.
inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (NameLetter(a[i]) != NameLetter(b[i])) return false;
  }
  return true;
}

}  // namespace platform

#endif  // ZOV_PLATFORM_FORM_NAMES_H_
