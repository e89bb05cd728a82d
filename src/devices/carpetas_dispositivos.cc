#include "devices/carpetas_dispositivos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/programa.h"
#include "core/registro.h"
#include "platform/ascii_text.h"
#include "platform/error.h"

namespace fs = std::filesystem;

void AseguraCarpeta(Programa& p, const std::string& ruta) {
  if (ruta.empty()) return;
  std::error_code ec;
  const std::string host = p.Rutas().ToHost(ruta);
  if (fs::is_directory(host, ec)) return;
  fs::create_directories(host, ec);
  if (ec) {
    EscribeLog(p, "Número de error: " + std::to_string(platform::kPathNotFound) +
                      "Descripción del error: " + ec.message());
  }
}

std::string RutaEn(const std::string& carpeta, const std::string& nombre) {
  if (!carpeta.empty() && carpeta.back() == '\\') return carpeta + nombre;
  return carpeta + "\\" + nombre;
}

std::string NombreEnCarpeta(Programa& p, const std::string& carpeta, const std::string& nombre) {
  std::error_code ec;
  for (fs::directory_iterator it(p.Rutas().ToHost(carpeta), ec), fin; !ec && it != fin;
       it.increment(ec)) {
    const std::string en_disco = it->path().filename().string();
    if (platform::AsciiLower(en_disco) == platform::AsciiLower(nombre) && it->is_regular_file(ec))
      return en_disco;
  }
  return "";
}

std::vector<std::string> FicherosCarpeta(Programa& p, const std::string& carpeta) {
  std::error_code ec;
  std::vector<std::string> nombres;
  fs::directory_iterator it(p.Rutas().ToHost(carpeta), ec);
  if (ec) platform::Raise(platform::kPathNotFound);
  for (fs::directory_iterator fin; it != fin; it.increment(ec)) {
    if (ec) platform::Raise(platform::kPathNotFound);
    std::error_code ec_tipo;
    if (it->is_regular_file(ec_tipo)) nombres.push_back(it->path().filename().string());
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

bool CopiaFichero(Programa& p, const std::string& origen, const std::string& destino) {
  std::error_code ec;
  fs::copy_file(p.Rutas().ToHost(origen), p.Rutas().ToHost(destino),
                fs::copy_options::overwrite_existing, ec);
  return !ec;
}
