#ifndef ZOV_TESTS_COMUN_PASOS_FICHERO_H_
#define ZOV_TESTS_COMUN_PASOS_FICHERO_H_

#include <filesystem>
#include <string>
#include <vector>

#include "platform/durable_file.h"

// The durable file steps taken while it lives, each as "sync <path>",
// "rename <path>" or "sync folder <path>", the path relative to a test's
// folder; nobody watches once it is gone, however the test ends.
class PasosFichero {
 public:
  explicit PasosFichero(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {
    platform::WatchFileSteps([this](platform::FileStep paso, const std::string& ruta) {
      const char* nombre[] = {"sync", "rename", "sync folder"};
      pasos_.push_back(std::string(nombre[static_cast<int>(paso)]) + " " +
                       std::filesystem::relative(ruta, carpeta_).string());
    });
  }
  ~PasosFichero() { platform::WatchFileSteps(nullptr); }
  PasosFichero(const PasosFichero&) = delete;
  PasosFichero& operator=(const PasosFichero&) = delete;

  const std::vector<std::string>& Pasos() const { return pasos_; }
  void Olvida() { pasos_.clear(); }

 private:
  std::filesystem::path carpeta_;
  std::vector<std::string> pasos_;
};

#endif  // ZOV_TESTS_COMUN_PASOS_FICHERO_H_
