#ifndef ZOV_PLATFORM_PATH_MAP_H_
#define ZOV_PLATFORM_PATH_MAP_H_

#include <string>

namespace platform {

// Turns the path texts the program builds the Windows way ("c:\cash\x.txt",
// "\\server\share\f", "D:", "carpeta\f.txt") into host paths, at the point
// where a file is opened; the program keeps and logs its own texts.
//
// - A drive letter maps to <drives_root>/<lower-case letter>/...
// - A UNC path \\server\share\rest maps to <drives_root>/unc/server/share/rest
// - A text that already is a host path (starts with "/") stays one.
// - Backslashes become slashes; "." and ".." are kept as written.
// - Each component that exists on disk under another case is found by a
//   case-insensitive lookup, as Windows would; a missing one keeps its case.
class PathMap {
 public:
  explicit PathMap(std::string drives_root) : drives_root_(std::move(drives_root)) {}

  std::string ToHost(const std::string& windows_path) const;
  const std::string& drives_root() const { return drives_root_; }

 private:
  std::string drives_root_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_PATH_MAP_H_
