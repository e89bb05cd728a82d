#ifndef ZOV_TESTS_PLATFORM_TEMP_FOLDER_H_
#define ZOV_TESTS_PLATFORM_TEMP_FOLDER_H_

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "comun/carpeta_temporal.h"

namespace platform {

// A fresh temporary folder for one test of the platform layer, removed with
// everything in it at the end.
class TempFolder {
 public:
  const std::string& path() const { return folder_.ruta(); }
  std::string At(const std::string& relative) const { return path() + "/" + relative; }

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
  CarpetaTemporal folder_{"zov_platform_"};
};

}  // namespace platform

#endif  // ZOV_TESTS_PLATFORM_TEMP_FOLDER_H_
