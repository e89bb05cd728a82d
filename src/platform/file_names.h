#ifndef ZOV_PLATFORM_FILE_NAMES_H_
#define ZOV_PLATFORM_FILE_NAMES_H_

#include <string_view>

namespace platform {

// File names compared the way Windows compares them on its disks, so that a
// name the program writes in another case still finds the file here. Names
// are UTF-8; letters of ASCII and of Latin-1 (the accented letters of the
// Spanish texts the program builds) match whatever their case. A byte that
// is not valid UTF-8 only matches itself.

// True when a and b name the same file.
bool SameFileName(std::string_view a, std::string_view b);

// True when name matches pattern, where "*" stands for any run of
// characters (also none) and "?" for exactly one character. "*.*" matches
// every name, with or without a dot, as it does on Windows.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

}  // namespace platform

#endif  // ZOV_PLATFORM_FILE_NAMES_H_
