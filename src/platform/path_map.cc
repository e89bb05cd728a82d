/*
 * Turns a path written the Windows way into a host path. ToHost unifies the separators, picks a
 * prefix for a share, drive, absolute or relative path, and splits the rest into components. It
 * tries the path as written first, and if that does not exist it walks down component by
 * component, looking up names that differ in case. Nothing is cached, so the answer follows the
 * disk at the time of the call.
 */
#include "platform/path_map.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_names.h"

namespace platform {
namespace {

// Uses lstat, so a symbolic link counts as existing even when its target is missing.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name matches name but for case; the first in
// byte order when several do.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (SameFileName(candidate, name) && (!found || candidate < *found)) {
      // Copied, because the entry's text may be overwritten by the next readdir.
      found = std::string(candidate);
    }
  }
  ::closedir(dir);
  return found;
}

// Empty pieces are skipped: "/a//b/" gives "a" and "b".
std::vector<std::string> Components(std::string_view rest) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find('/', start);
    if (end == std::string_view::npos) end = rest.size();
    if (end > start) parts.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::string PathMap::ToHost(const std::string& windows_path) const {
  std::string text = windows_path;
  std::replace(text.begin(), text.end(), '\\', '/');

  std::string root = drives_root_;
  while (root.size() > 1 && root.back() == '/') root.pop_back();

  // The part that is ours (drive or share root) is not looked up; the rest is.
  std::string mapped;
  std::string_view rest = text;
  // Tested on the original text, so just two backslashes mean a share; a text starting "//" is
  // taken as a host path.
  if (windows_path.rfind("\\\\", 0) == 0) {
    mapped = root + "/unc";
    rest.remove_prefix(2);
  } else if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
             text[1] == ':') {
    mapped = root + "/" + static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    rest.remove_prefix(2);
  } else if (!text.empty() && text[0] == '/') {
    mapped = "";  // Components are joined with "/", which gives the leading one.
  } else {
    mapped = ".";  // Relative: looked up in the current folder, "./" dropped below.
  }
  const bool relative = mapped == ".";
  const bool trailing = !rest.empty() && rest.back() == '/';
  const std::vector<std::string> parts = Components(rest);

  // Applied to both results. It cuts the leading "./" of a relative path, turns an empty absolute
  // one into "/", and puts back the trailing slash that splitting lost: "dir\" goes from "./dir"
  // to "dir/".
  auto finish = [&](std::string path) {
    if (relative) path = path.size() > 2 ? path.substr(2) : "";
    if (path.empty() && !relative) path = "/";
    if (trailing && (path.empty() || path.back() != '/')) path += '/';
    return path;
  };

  std::string direct = mapped;
  for (const std::string& part : parts) direct += "/" + part;
  // When the case is already right this spares reading any folder.
  if (parts.empty() || Exists(direct)) return finish(direct);

  bool looking = true;
  for (const std::string& part : parts) {
    // An empty prefix means the root here, while FindIgnoringCase would read it as the current
    // folder.
    const std::string folder = mapped.empty() ? "/" : mapped;
    std::string candidate = mapped + "/" + part;
    if (looking && part != "." && part != ".." && !Exists(candidate)) {
      if (auto found = FindIgnoringCase(folder, part)) {
        candidate = mapped + "/" + *found;
      } else {
        // Nothing can lie under a missing folder, so the remaining components are added without a
        // lookup.
        looking = false;
      }
    }
    mapped = std::move(candidate);
  }
  return finish(mapped);
}

}  // namespace platform
