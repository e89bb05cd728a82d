#ifndef ZOV_TESTS_TICKETPRINTER_RECIBOS_PRUEBA_H_
#define ZOV_TESTS_TICKETPRINTER_RECIBOS_PRUEBA_H_

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/raw_spooler.h"
#include "ticketprinter/impresora_prueba.h"

// A queue that takes jobs and then refuses them at their close, as one
// stopped while the job was written.
class ColaDetenida : public platform::RawSpooler {
 public:
  std::unique_ptr<platform::RawJob> Open(const std::string& queue, const std::string&) override {
    class Trabajo : public platform::BufferedRawJob {
     public:
      explicit Trabajo(std::string cola) : cola_(std::move(cola)) {}

     protected:
      int32_t Send(const std::string&) override {
        throw platform::Error(platform::kPrinterError, "Printer error (" + cola_ + " stopped)");
      }

     private:
      std::string cola_;
    };
    return std::make_unique<Trabajo>(queue);
  }
};

// The OPOS hand-over folder of a test program, D:\opos, and the jobs it got.
class CarpetaOpos {
 public:
  explicit CarpetaOpos(ImpresoraPrueba& impresora) : p_(impresora.p()) {
    p_.Parte<MapaImpresoras>().DestinoOpos = "D:\\opos";
    std::filesystem::create_directories(Ruta());
  }
  std::string Ruta() const { return p_.Rutas().ToHost("D:\\opos"); }
  // The job files' names and bytes, by name; the wait marker is not one.
  std::vector<std::pair<std::string, std::string>> Trabajos() const {
    std::vector<std::pair<std::string, std::string>> r;
    for (const auto& f : std::filesystem::directory_iterator(Ruta())) {
      r.emplace_back(f.path().filename().string(), LeerTodo(f.path().string()));
    }
    std::sort(r.begin(), r.end());
    return r;
  }
  void Vacia() {
    std::filesystem::remove_all(Ruta());
    std::filesystem::create_directories(Ruta());
  }

 private:
  Programa& p_;
};

#endif  // ZOV_TESTS_TICKETPRINTER_RECIBOS_PRUEBA_H_
