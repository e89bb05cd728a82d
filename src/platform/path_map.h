#ifndef ZOV_PLATFORM_PATH_MAP_H_
#define ZOV_PLATFORM_PATH_MAP_H_

#include <string>
#include <utility>

namespace platform {

// Turns the path texts the program builds the Windows way ("c:\cash\x.txt",
// "\\server\share\f", "D:", "carpeta\f.txt") into host paths, at the point
// where a file is opened; the program keeps and logs its own texts.
//
// - A drive letter maps to <drives_root>/<lower-case letter>/...; a
//   drive-relative "c:x" counts as "c:\x".
// - A UNC path \\server\share\rest maps to <drives_root>/unc/server/share/rest
// - A text that already is a host path (starts with "/") stays one, so the
//   program folder joined with "\name" becomes <folder>/name.
// - A relative text stays relative to the current folder.
// - Backslashes become slashes and runs of separators one; "." and ".." are
//   kept as written, and so is a trailing separator.
// - Each component that exists on disk under another case is found by a
//   case-insensitive lookup (SameFileName), as Windows would; from the first
//   missing one on, the components keep their case. When several names match
//   only by case, the one written exactly wins, else the first in byte order.
//
// Never fails: a path that cannot be looked up is returned as mapped, and
// the open that follows reports the failure.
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
