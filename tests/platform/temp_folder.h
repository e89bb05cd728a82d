#ifndef ZOV_TESTS_PLATFORM_TEMP_FOLDER_H_
#define ZOV_TESTS_PLATFORM_TEMP_FOLDER_H_

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace platform {

// A fresh temporary folder for one test of the platform layer, removed with
// everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zov_platform_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string At(const std::string& relative) const { return path_ + "/" + relative; }

  // Creates a file, and the folders above it, holding content; returns its path.
  std::string File(const std::string& relative, const std::string& content = "") const {
    const std::filesystem::path file = At(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }
  std::string Folder(const std::string& relative) const {
    std::filesystem::create_directories(At(relative));
    return At(relative);
  }
  static std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  std::string path_;
};

}  // namespace platform

#endif  // ZOV_TESTS_PLATFORM_TEMP_FOLDER_H_
