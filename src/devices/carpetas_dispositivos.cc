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
#include "platform/durable_file.h"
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

namespace {

// Where a request waits, hidden beside its own name, until the sale it
// belongs to is committed.
fs::path NombrePreparada(const fs::path& destino) {
  return destino.parent_path() / ("." + destino.filename().string() + kSufijoPreparada);
}

// The request's bytes: each line ended by CR LF, in Windows-1252.
std::string BytesPeticion(const std::vector<std::string>& lineas) {
  std::string bytes;
  for (const std::string& l : lineas) bytes += platform::ToCp1252(l + "\r\n");
  return bytes;
}

// Writes the bytes as the request at `destino`, whole and on the disk,
// after the lines of one of that name the device has not taken yet (taken
// out of sight first, so one taken meanwhile is never written again, and
// put back as it was when the new one cannot be written). False when it
// was not written; errors of the disk raise, the request put back too.
bool EscribeBytesPeticion(const fs::path& destino, std::string bytes) {
  std::error_code ec;
  const fs::path previa = destino.parent_path() / ("." + destino.filename().string() + ".old");
  std::error_code sin_previa;
  fs::rename(destino, previa, sin_previa);
  const bool apartada = !sin_previa;
  const auto devuelve = [&] {
    if (apartada) fs::rename(previa, destino, ec);
  };
  try {
    if (apartada) {
      std::ifstream f(previa, std::ios::binary);
      bytes.insert(0, std::string(std::istreambuf_iterator<char>(f), {}));
    }
    // Its bytes synced under a hidden name and the file closed, then
    // renamed in place and its folder synced: the device finds it whole,
    // never written under its name, and so does a restart after a power
    // cut.
    const fs::path oculta = destino.parent_path() / ("." + destino.filename().string() + ".part");
    platform::WriteSynced(oculta.string(), bytes);
    if (!platform::RenameDurably(oculta.string(), destino.string())) {
      fs::remove(oculta, ec);
      devuelve();
      return false;
    }
  } catch (...) {
    fs::remove(destino.parent_path() / ("." + destino.filename().string() + ".part"), ec);
    // A new request already in place holds the old one's lines.
    if (!fs::exists(destino, ec)) devuelve();
    throw;
  }
  // The new request holds its lines.
  if (apartada) fs::remove(previa, ec);
  return true;
}

}  // namespace

bool EscribePeticionEntera(Programa& p, const std::string& ruta,
                           const std::vector<std::string>& lineas) {
  bool hecha = false;
  try {
    hecha = EscribeBytesPeticion(p.Rutas().ToHost(ruta), BytesPeticion(lineas));
  } catch (const std::exception&) {
    hecha = false;
  }
  p.Pantalla().SetMousePointer(platform::kPointerDefault);
  return hecha;
}

bool PreparaPeticion(Programa& p, const std::string& ruta, const std::vector<std::string>& lineas) {
  try {
    platform::ReplaceDurably(NombrePreparada(p.Rutas().ToHost(ruta)).string(),
                             BytesPeticion(lineas));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool EntregaPeticionPreparada(Programa& p, const std::string& ruta) {
  try {
    const fs::path destino = p.Rutas().ToHost(ruta);
    const fs::path preparada = NombrePreparada(destino);
    std::error_code ec;
    if (!fs::exists(preparada, ec)) return true;
    // Nearly always no request of that name waits: the prepared one
    // becomes it in one rename, so that it is handed once or not at all.
    if (platform::RenameDurably(preparada.string(), destino.string())) return true;
    std::ifstream f(preparada, std::ios::binary);
    if (!EscribeBytesPeticion(destino, std::string(std::istreambuf_iterator<char>(f), {})))
      return false;
    fs::remove(preparada);
    platform::SyncFolder(destino.parent_path().string());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void DescartaPeticionPreparada(Programa& p, const std::string& ruta) {
  try {
    const fs::path preparada = NombrePreparada(p.Rutas().ToHost(ruta));
    if (fs::remove(preparada)) platform::SyncFolder(preparada.parent_path().string());
  } catch (const std::exception&) {
  }
}

std::vector<std::string> LineasPeticionPreparada(Programa& p, const std::string& ruta) {
  std::vector<std::string> lineas;
  try {
    std::ifstream f(NombrePreparada(p.Rutas().ToHost(ruta)), std::ios::binary);
    for (std::string linea; std::getline(f, linea);) {
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      lineas.push_back(platform::FromCp1252(linea));
    }
  } catch (const std::exception&) {
  }
  return lineas;
}

std::vector<std::string> PeticionesPreparadas(Programa& p, const std::string& carpeta) {
  std::vector<std::string> nombres;
  const std::string sufijo = kSufijoPreparada;
  std::error_code ec;
  for (fs::directory_iterator it(p.Rutas().ToHost(carpeta), ec), fin; !ec && it != fin;
       it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
    if (nombre.size() > sufijo.size() + 1 && nombre[0] == '.' &&
        nombre.compare(nombre.size() - sufijo.size(), sufijo.size(), sufijo) == 0) {
      nombres.push_back(nombre.substr(1, nombre.size() - sufijo.size() - 1));
    }
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}
