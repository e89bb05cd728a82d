#ifndef ZOV_PLATFORM_WEB_PICTURES_H_
#define ZOV_PLATFORM_WEB_PICTURES_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_map.h"

namespace platform {

// The picture folders the web door serves from, and nothing else: the
// address of a picture the program shows, and the file behind an address.
// Only picture files (.bmp .gif .ico .jpg .jpeg .png) inside a folder, once
// every link is followed, are served; "..", absolute paths and links that
// lead out of the folder are refused.
class PictureFolders {
 public:
  // folders are host paths; paths turns the program's path texts into host
  // paths.
  PictureFolders(std::vector<std::string> folders, PathMap paths);

  // "/imagenes/<path inside its folder>" (percent-encoded) for the
  // picture's path text; "" when it is in no folder or no picture. Looks
  // at the disk the first time a path text is asked for, then remembers.
  std::string Link(std::string_view path_text);
  // The host file for the path after "/imagenes/" (decoded), trying the
  // folders in order; "" when no folder holds such a picture.
  std::string File(std::string_view relative) const;

 private:
  std::vector<std::string> folders_;
  PathMap paths_;
  std::map<std::string, std::string, std::less<>> links_;
};

// The Content-Type of a file served by name (".html", ".js", ".png" ...).
std::string ContentTypeFor(std::string_view file_name);

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_PICTURES_H_
