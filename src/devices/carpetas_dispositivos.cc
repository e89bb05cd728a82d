#include "devices/carpetas_dispositivos.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/programa.h"
#include "core/registro.h"
#include "platform/ascii_text.h"
#include "platform/cp1252.h"
#include "platform/error.h"
#include "platform/screen.h"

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

bool EscribePeticionEntera(Programa& p, const std::string& ruta,
                           const std::vector<std::string>& lineas) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path oculta;
  fs::path apartada;
  fs::path destino;
  const auto devuelve = [&] {
    if (!apartada.empty()) fs::rename(apartada, destino, ec);
  };
  try {
    destino = p.Rutas().ToHost(ruta);
    oculta = destino.parent_path() / ("." + destino.filename().string() + ".part");
    std::string bytes;
    std::error_code sin_previa;
    const fs::path previa = destino.parent_path() / ("." + destino.filename().string() + ".old");
    fs::rename(destino, previa, sin_previa);
    if (!sin_previa) {
      apartada = previa;
      std::ifstream f(apartada, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    for (const std::string& l : lineas) bytes += platform::ToCp1252(l + "\r\n");
    bool escrita = false;
    {
      std::ofstream f(oculta, std::ios::binary | std::ios::trunc);
      f << bytes;
      f.close();
      escrita = static_cast<bool>(f);
    }
    std::error_code renombrada;
    if (escrita) fs::rename(oculta, destino, renombrada);
    const bool hecha = escrita && !renombrada;
    if (hecha) {
      if (!apartada.empty()) fs::remove(apartada, ec);
    } else {
      fs::remove(oculta, ec);
      devuelve();
    }
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    return hecha;
  } catch (const std::exception&) {
    if (!oculta.empty()) fs::remove(oculta, ec);
    devuelve();
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    return false;
  }
}
