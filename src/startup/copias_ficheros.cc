// The file copies of the shutdown form: CopyFiles and what it rests on.
// The system's XCOPY and FileCopy become copies made here, in the
// program's thread, each one finished before the next step.

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/servicios_inicio.h"
#include "platform/error.h"
#include "platform/file_names.h"
#include "platform/regional.h"
#include "startup/apagar.h"

namespace {

namespace fs = std::filesystem;

// The list of subfolders holds at most this many.
constexpr size_t kMaxSubcarpetas = 100;

struct Entrada {
  std::string nombre;
  bool carpeta = false;
};

// The entries of a host folder in byte order of their names; hidden ones
// (a name starting with ".") are left out, as the runtime's Dir leaves out
// hidden files.
std::vector<Entrada> Entradas(const std::string& carpeta) {
  std::vector<Entrada> entradas;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(carpeta, ec)) {
    std::string nombre = e.path().filename().string();
    if (nombre.empty() || nombre[0] == '.') continue;
    std::error_code ec_tipo;
    entradas.push_back({nombre, e.is_directory(ec_tipo)});
  }
  std::sort(entradas.begin(), entradas.end(),
            [](const Entrada& a, const Entrada& b) { return a.nombre < b.nombre; });
  return entradas;
}

}  // namespace

bool FrmApagar::CopiaFichero(const std::string& origen, const std::string& destino) {
  p_.Pantalla().SetMousePointer(platform::kPointerHourglass);
  const bool copiado = ReemplazaFichero(p_, p_.Rutas().ToHost(origen), p_.Rutas().ToHost(destino));
  p_.Pantalla().SetMousePointer(platform::kPointerDefault);
  return copiado;
}

bool FrmApagar::CreaCarpeta(const std::string& ruta) {
  const std::string carpeta = p_.Rutas().ToHost(ruta);
  std::error_code ec;
  if (fs::is_directory(carpeta, ec)) return true;
  // One level: the parent must be there.
  if (fs::create_directory(carpeta, ec) && !ec) return true;
  EscribeLog(p_, "Error copia seg en acceso a " + ruta);
  AnadeInfo("\r ***********\r ***********Error al acceso a " + ruta);
  return false;
}

bool FrmApagar::CopyFiles(std::string srcPath, std::string dstPath, bool IncludeSubDirs,
                          const std::string& FilePat) {
  try {
    std::vector<std::string> subcarpetas;
    if (dstPath.empty() || dstPath.back() != '\\') dstPath += "\\";
    // A subfolder comes back here as a folder without its separator.
    if (!srcPath.empty() && srcPath.back() != '\\' && srcPath.back() != '/') srcPath += "\\";
    srcPath = platform::UCase(srcPath);
    dstPath = platform::UCase(dstPath);
    const std::string destino_base = dstPath;
    const std::string origen = p_.Rutas().ToHost(srcPath);
    std::error_code ec;
    // Nothing to copy from is a failure of the copy, not an empty one.
    if (!fs::is_directory(origen, ec)) {
      platform::Raise(platform::kPathNotFound);
    }
    const std::vector<Entrada> entradas = Entradas(origen);
    for (const Entrada& e : entradas) {
      if (!e.carpeta) continue;
      if (subcarpetas.size() == kMaxSubcarpetas) platform::Raise(platform::kSubscriptOutOfRange);
      subcarpetas.push_back(srcPath + e.nombre);
    }
    const std::string patron = FilePat.empty() ? "*.*" : FilePat;
    for (const Entrada& e : entradas) {
      if (e.carpeta || !platform::MatchesFilePattern(e.nombre, patron)) continue;
      // A file that cannot be copied is skipped; it is marked, and the copy
      // step reports it.
      IgnoraError([&] {
        AnadeInfo("\r\nCopiando " + srcPath + e.nombre + " a " + dstPath + e.nombre);
        if (!CopiaFichero(srcPath + e.nombre, dstPath + e.nombre)) {
          AnadeInfo("\r\nError: " + platform::StandardDescription(platform::kPathFileAccessError));
          if (fallo_copia_.empty()) {
            fallo_copia_ = platform::StandardDescription(platform::kPathFileAccessError);
          }
        }
      });
    }
    if (IncludeSubDirs) {
      for (const std::string& subcarpeta : subcarpetas) {
        dstPath += subcarpeta.substr(srcPath.size());
        // The folder is entered only to learn that it is there: our paths
        // never depend on the current folder, so it is not changed.
        if (!fs::is_directory(p_.Rutas().ToHost(dstPath), ec)) {
          AnadeInfo("\r\nCreamos el directorio " + dstPath);
          fs::create_directory(p_.Rutas().ToHost(dstPath), ec);
          if (!fs::is_directory(p_.Rutas().ToHost(dstPath), ec)) {
            platform::Raise(platform::kPathNotFound);
          }
        }
        CopyFiles(subcarpeta, dstPath, IncludeSubDirs, FilePat);
        dstPath = destino_base;
      }
    }
    return true;
  } catch (const std::exception& e) {
    txtInfo.SetText("Error: " + DescripcionError(e));
    if (fallo_copia_.empty()) fallo_copia_ = DescripcionError(e);
    return false;
  }
}
