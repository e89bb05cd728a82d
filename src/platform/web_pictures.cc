/*
 * Translates between the program's picture paths and addresses under "/imagenes/", within a fixed
 * list of folders. The constructor resolves the folders to real paths once; Link goes from path to
 * address and remembers its answer, and File goes from address to host file and asks the disk on
 * each call that passes its text checks. Both resolve the file's links first and then compare real
 * paths, so a link is judged by where it leads.
 */
#include "platform/web_pictures.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/ascii_text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The result keeps its dot. A dot before the last slash belongs to a folder, so "a.b/c" has no
// extension.
std::string Extension(std::string_view name) {
  const size_t dot = name.rfind('.');
  const size_t slash = name.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  return AsciiLower(name.substr(dot));
}

bool IsPicture(std::string_view name) {
  static const std::array<const char*, 6> kPictures = {".bmp", ".gif",  ".ico",
                                                       ".jpg", ".jpeg", ".png"};
  const std::string ext = Extension(name);
  for (const char* p : kPictures) {
    if (ext == p) return true;
  }
  return false;
}

// The real path of an existing regular file; empty otherwise.
fs::path RealFile(const fs::path& path) {
  // With an error code, a missing file gives an empty path instead of an exception.
  std::error_code error;
  fs::path real = fs::canonical(path, error);
  if (error || !fs::is_regular_file(real, error)) return {};
  return real;
}

// The part of real below folder (both real paths); empty when outside.
fs::path Inside(const fs::path& real, const fs::path& folder) {
  // Compares whole path components, so "/a/pics2/x.png" is not inside "/a/pics" although the text
  // begins the same. The folder itself also gives an empty path.
  auto r = real.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++r) {
    if (r == real.end() || *f != *r) return {};
  }
  fs::path rest;
  for (; r != real.end(); ++r) rest /= *r;
  return rest;
}

// Works byte by byte and leaves "/" alone so the path keeps its parts: "a b/c.png" becomes
// "a%20b/c.png".
std::string PercentEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

PictureFolders::PictureFolders(std::vector<std::string> folders, PathMap paths)
    : paths_(std::move(paths)) {
  for (const std::string& f : folders) {
    std::error_code error;
    const fs::path real = fs::canonical(f, error);
    // A folder that cannot be resolved is left out without an error; the rest keep their order,
    // which decides who answers first.
    if (!error && fs::is_directory(real, error)) folders_.push_back(real.string());
  }
}

std::string PictureFolders::Link(std::string_view path_text) {
  auto known = links_.find(path_text);
  if (known != links_.end()) return known->second;
  std::string link;
  const fs::path real = RealFile(paths_.ToHost(std::string(path_text)));
  if (!real.empty() && IsPicture(real.string())) {
    for (const std::string& folder : folders_) {
      const fs::path rest = Inside(real, folder);
      if (!rest.empty()) {
        link = "/imagenes/" + PercentEncode(rest.generic_string());
        break;
      }
    }
  }
  // Empty answers are remembered too, so a path that had no picture at first keeps "" for the life
  // of this object.
  links_.emplace(std::string(path_text), link);
  return link;
}

std::string PictureFolders::File(std::string_view relative) const {
  // A leading slash must be refused before the join below, because joining an absolute path would
  // replace the folder.
  if (relative.empty() || relative.front() == '/' || !IsPicture(relative) ||
      relative.find('\\') != std::string_view::npos ||
      relative.find('\0') != std::string_view::npos) {
    return "";
  }
  const fs::path rel{std::string(relative)};
  for (const fs::path& part : rel) {
    if (part == "..") return "";
  }
  for (const std::string& folder : folders_) {
    const fs::path real = RealFile(fs::path(folder) / rel);
    // The extension is tested again on the real path, as a link named "x.png" may lead to a file
    // of another kind.
    if (!real.empty() && !Inside(real, folder).empty() && IsPicture(real.string())) {
      return real.string();
    }
  }
  return "";
}

std::string ContentTypeFor(std::string_view file_name) {
  static const std::array<std::pair<const char*, const char*>, 11> kTypes = {{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".gif", "image/gif"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".ico", "image/x-icon"},
  }};
  const std::string ext = Extension(file_name);
  for (const auto& [e, type] : kTypes) {
    if (ext == e) return type;
  }
  if (ext == ".bmp") return "image/bmp";
  return "application/octet-stream";
}

}  // namespace platform
