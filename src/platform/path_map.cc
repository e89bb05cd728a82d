#include "platform/path_map.h"

// Being filled in.
namespace platform {
std::string PathMap::ToHost(const std::string& windows_path) const { return windows_path; }
}  // namespace platform
