#ifndef ZOV_PLATFORM_FORM_NAMES_H_
#define ZOV_PLATFORM_FORM_NAMES_H_

#include <string>
#include <string_view>

namespace platform {

// Form and control names are ASCII and compared without regard to case,
// as the old runtime compares them.
inline std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

inline bool SameName(std::string_view a, std::string_view b) { return NameKey(a) == NameKey(b); }

}  // namespace platform

#endif  // ZOV_PLATFORM_FORM_NAMES_H_
