#ifndef ZOV_TESTS_COMUN_CARPETA_TEMPORAL_H_
#define ZOV_TESTS_COMUN_CARPETA_TEMPORAL_H_

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A fresh folder in the system's temporary folder, its name the prefix and
// six random characters, removed with everything in it when the object
// goes. Needs only the standard library, so every test program can use it.
class CarpetaTemporal {
 public:
  explicit CarpetaTemporal(const std::string& prefijo = "zov_prueba_") {
    std::string plantilla =
        (std::filesystem::temp_directory_path() / (prefijo + "XXXXXX")).string();
    if (::mkdtemp(plantilla.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    ruta_ = plantilla;
  }
  ~CarpetaTemporal() {
    std::error_code ec;
    std::filesystem::remove_all(ruta_, ec);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  // Host path of the folder.
  const std::string& ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

#endif  // ZOV_TESTS_COMUN_CARPETA_TEMPORAL_H_
