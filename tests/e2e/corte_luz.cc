#include "e2e/corte_luz.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string Lee(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void Escribe(const fs::path& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << bytes;
  if (!f) throw std::runtime_error("cannot write " + ruta.string());
}

struct stat Estado(const std::string& ruta) {
  struct stat st {};
  if (::stat(ruta.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + ruta);
  return st;
}

// The regular files of a folder now: name and inode.
std::map<std::string, unsigned long long> FicherosAhora(const std::string& carpeta) {
  std::map<std::string, unsigned long long> nombres;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    if (!e.is_regular_file()) continue;
    nombres[e.path().filename().string()] = Estado(e.path().string()).st_ino;
  }
  return nombres;
}

// An environment variable set for the object's life, then put back.
class Variable {
 public:
  Variable(const char* nombre, const std::string& valor) : nombre_(nombre) {
    if (const char* antes = ::getenv(nombre)) antes_ = antes;
    ::setenv(nombre, valor.c_str(), 1);
  }
  ~Variable() {
    if (antes_) {
      ::setenv(nombre_, antes_->c_str(), 1);
    } else {
      ::unsetenv(nombre_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;
  const std::optional<std::string>& antes() const { return antes_; }

 private:
  const char* nombre_;
  std::optional<std::string> antes_;
};

}  // namespace

CorteLuz::CorteLuz(std::vector<std::string> carpetas) {
  // What the folders hold now is on the disk from here on.
  ::sync();
  for (std::string& ruta : carpetas) {
    Carpeta c{std::move(ruta), {}};
    for (const auto& [nombre, inodo] : FicherosAhora(c.ruta)) {
      c.antes[nombre] = Fichero{inodo, Lee(fs::path(c.ruta) / nombre)};
    }
    carpetas_.push_back(std::move(c));
  }
}

void CorteLuz::Arranca(const std::function<void()>& arranca, const std::string& tras) {
  Variable diario("ZOV_CORTE_DIARIO", testigo_.ruta());
  Variable precarga("LD_PRELOAD", ZOV_PRECARGA_CORTE);
  // The sanitizer's run-time wants to come first among the libraries; the
  // witness only passes the two sync calls on.
  const char* asan = ::getenv("ASAN_OPTIONS");
  Variable opciones("ASAN_OPTIONS",
                    std::string(asan ? asan : "") + (asan ? ":" : "") + "verify_asan_link_order=0");
  std::optional<Variable> corte;
  if (!tras.empty()) corte.emplace("ZOV_CORTE_TRAS", tras);
  arranca();
}

std::string CorteLuz::Guardado(char tipo, unsigned long long dispositivo,
                               unsigned long long inodo) const {
  return testigo_.ruta() + "/" + tipo + "-" + std::to_string(dispositivo) + "-" +
         std::to_string(inodo);
}

std::string CorteLuz::Corta(Nombres nombres) {
  std::string cambios;
  for (const Carpeta& c : carpetas_) {
    const struct stat carpeta = Estado(c.ruta);
    const auto dispositivo = static_cast<unsigned long long>(carpeta.st_dev);
    // The names on the disk: as the folder's last sync saw them, or as
    // before the run.
    std::map<std::string, unsigned long long> en_disco;
    const std::string listado = Guardado('d', dispositivo, carpeta.st_ino);
    if (fs::exists(listado)) {
      std::istringstream lineas(Lee(listado));
      unsigned long long inodo = 0;
      std::string nombre;
      while (lineas >> inodo && std::getline(lineas >> std::ws, nombre)) en_disco[nombre] = inodo;
    } else {
      for (const auto& [nombre, f] : c.antes) en_disco[nombre] = f.inodo;
    }
    // A file's bytes on the disk: its last sync's, else as before the run,
    // else none.
    const auto bytes = [&](const std::string& nombre, unsigned long long inodo) {
      const std::string copia = Guardado('f', dispositivo, inodo);
      if (fs::exists(copia)) return Lee(copia);
      const auto antes = c.antes.find(nombre);
      if (antes != c.antes.end() && antes->second.inodo == inodo) return antes->second.copia;
      return std::string();
    };
    const auto pon = [&](const std::string& nombre, const std::string& contenido) {
      const fs::path ruta = fs::path(c.ruta) / nombre;
      if (fs::exists(ruta) && Lee(ruta) == contenido) return;
      Escribe(ruta, contenido);
      cambios += ruta.string() + ": " + std::to_string(contenido.size()) + " bytes as synced\n";
    };
    const std::map<std::string, unsigned long long> ahora = FicherosAhora(c.ruta);
    for (const auto& [nombre, inodo] : ahora) {
      const auto sincronizado = en_disco.find(nombre);
      if (sincronizado != en_disco.end() && sincronizado->second == inodo) continue;
      if (nombres == Nombres::kPerdidos || sincronizado != en_disco.end()) {
        // Its name never reached the disk; under a name the disk holds for
        // another file, that one comes back below.
        fs::remove(fs::path(c.ruta) / nombre);
        cambios += (fs::path(c.ruta) / nombre).string() + ": lost\n";
      } else {
        pon(nombre, bytes(nombre, inodo));
      }
    }
    for (const auto& [nombre, inodo] : en_disco) {
      // The folder's subfolders are no files of its own.
      if (!fs::is_directory(fs::path(c.ruta) / nombre)) pon(nombre, bytes(nombre, inodo));
    }
  }
  return cambios;
}

std::string CorteLuz::Diario() const { return Lee(testigo_.ruta() + "/diario"); }
