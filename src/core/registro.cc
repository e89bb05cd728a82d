#include "core/registro.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <fstream>
#include <optional>
#include <string_view>

#include "core/programa.h"
#include "platform/cp1252.h"
#include "platform/file_names.h"
#include "platform/regional_dates.h"

namespace {

// The screen's default arrow pointer.

// Sets the mouse pointer back to the default when the writer or reader that
// holds it returns, whichever way it returns.
class RestablecePuntero {
 public:
  explicit RestablecePuntero(Programa& p) : p_(p) {}
  ~RestablecePuntero() { p_.Pantalla().SetMousePointer(platform::kPointerDefault); }
  RestablecePuntero(const RestablecePuntero&) = delete;
  RestablecePuntero& operator=(const RestablecePuntero&) = delete;

 private:
  Programa& p_;
};

// Writes bytes to the host file, appending or replacing its content, and
// closes it. True when every byte reached the file and it closed cleanly.
bool EscribeBytes(const std::string& ruta_host, const std::string& bytes, bool anadir) {
  const int modo = O_WRONLY | O_CREAT | O_CLOEXEC | (anadir ? O_APPEND : O_TRUNC);
  const int fd = ::open(ruta_host.c_str(), modo, 0666);
  if (fd < 0) return false;
  bool bien = true;
  std::string_view resto = bytes;
  while (bien && !resto.empty()) {
    const ssize_t n = ::write(fd, resto.data(), resto.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      bien = false;
    } else {
      resto.remove_prefix(static_cast<size_t>(n));
    }
  }
  if (::close(fd) != 0) bien = false;
  return bien;
}

bool AnadeLinea(Programa& p, const std::string& ruta, const std::string& texto) {
  try {
    return EscribeBytes(p.Rutas().ToHost(ruta), platform::ToCp1252(texto + "\r\n"), true);
  } catch (const std::exception&) {
    return false;
  }
}

bool EsSeparador(char c) { return c == '\\' || c == '/'; }

// True when the host path is a regular file (a link is followed).
bool EsFicheroNormal(const std::string& ruta_host) {
  struct stat st;
  return ::stat(ruta_host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool EscribeLog(Programa& p, const std::string& texto) {
  RestablecePuntero puntero(p);
  EstadoNucleo& nucleo = p.Nucleo();
  if (texto == nucleo.UltimoMensajeLog) return false;
  try {
    nucleo.UltimoMensajeLog = texto;
    // One reading of the clock names the file and stamps the line, so a line
    // written at midnight goes to the file of the date it carries.
    const platform::DateTime ahora = p.Reloj().Now();
    const std::string ruta =
        RutaAplicacion(p) + "\\log_impresoras_" + platform::FormatDate(ahora, "DDMMYY") + ".dat";
    const std::string linea = platform::GeneralDate(ahora) + " " + texto + "\r\n";
    return EscribeBytes(p.Rutas().ToHost(ruta), platform::ToCp1252(linea), true);
  } catch (const std::exception&) {
    return false;
  }
}

bool EscribeFichero(Programa& p, const std::string& ruta, const std::string& texto) {
  RestablecePuntero puntero(p);
  try {
    p.Nucleo().UltimoMensajeLog = texto;
    const std::string ruta_host = p.Rutas().ToHost(ruta);
    if (::unlink(ruta_host.c_str()) != 0 && errno != ENOENT) return false;
    return EscribeBytes(ruta_host, platform::ToCp1252(texto + "\r\n"), false);
  } catch (const std::exception&) {
    return false;
  }
}

bool AnadeTextoFichero(Programa& p, const std::string& ruta, const std::string& texto) {
  RestablecePuntero puntero(p);
  try {
    p.Nucleo().UltimoMensajeLog = texto;
  } catch (const std::exception&) {
    return false;
  }
  return AnadeLinea(p, ruta, texto);
}

bool AnadeLineaFichero(Programa& p, const std::string& texto, const std::string& ruta) {
  RestablecePuntero puntero(p);
  return AnadeLinea(p, ruta, texto);
}

std::vector<std::string> LeeLineasFichero(Programa& p, const std::string& ruta) {
  std::ifstream f(p.Rutas().ToHost(ruta), std::ios::binary);
  if (!f) platform::Raise(platform::kFileNotFound);
  std::vector<std::string> lineas;
  for (std::string linea; std::getline(f, linea);) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    lineas.push_back(platform::FromCp1252(linea));
  }
  return lineas;
}

std::string LeeFichero(Programa& p, const std::string& ruta) {
  RestablecePuntero puntero(p);
  try {
    const int fd = ::open(p.Rutas().ToHost(ruta).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    struct stat st;
    std::string linea;
    bool bien = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool fin_linea = false;
    char bloque[4096];
    while (bien && !fin_linea) {
      const ssize_t n = ::read(fd, bloque, sizeof bloque);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) bien = false;
      if (n <= 0) break;
      std::string_view leido(bloque, static_cast<size_t>(n));
      const size_t corte = leido.find_first_of("\r\n");
      if (corte != std::string_view::npos) {
        leido = leido.substr(0, corte);
        fin_linea = true;
      }
      linea.append(leido);
    }
    ::close(fd);
    return bien ? platform::FromCp1252(linea) : "";
  } catch (const std::exception&) {
    return "";
  }
}

std::string ExisteFichero(Programa& p, const std::string& ruta) {
  try {
    // The folder part and the name pattern; a drive-relative "C:x" has the
    // drive as its folder.
    size_t corte = ruta.find_last_of("\\/");
    std::string carpeta, patron;
    if (corte != std::string::npos) {
      carpeta = ruta.substr(0, corte == 0 ? 1 : corte);
      patron = ruta.substr(corte + 1);
    } else if (ruta.size() >= 2 && ruta[1] == ':') {
      carpeta = ruta.substr(0, 2);
      patron = ruta.substr(2);
    } else {
      patron = ruta;
    }
    if (patron.empty() || patron.front() == '.') return "";

    if (patron.find_first_of("*?") == std::string::npos) {
      // A plain name: the mapping finds it whatever its case.
      const std::string ruta_host = p.Rutas().ToHost(ruta);
      if (!EsFicheroNormal(ruta_host)) return "";
      std::string nombre = ruta_host.substr(ruta_host.find_last_of('/') + 1);
      return nombre.front() == '.' ? "" : nombre;
    }

    std::string carpeta_host = carpeta.empty() ? "." : p.Rutas().ToHost(carpeta);
    if (carpeta_host.empty()) carpeta_host = ".";
    DIR* dir = ::opendir(carpeta_host.c_str());
    if (dir == nullptr) return "";
    std::optional<std::string> primero;
    while (const dirent* entrada = ::readdir(dir)) {
      const std::string_view nombre = entrada->d_name;
      if (nombre.empty() || nombre.front() == '.') continue;
      if (primero && nombre >= *primero) continue;
      if (!platform::MatchesFilePattern(nombre, patron)) continue;
      if (!EsFicheroNormal(carpeta_host + "/" + std::string(nombre))) continue;
      primero = std::string(nombre);
    }
    ::closedir(dir);
    return primero.value_or("");
  } catch (const std::exception&) {
    return "";
  }
}

std::string RutaAplicacion(Programa& p) {
  std::string carpeta = p.CarpetaPrograma();
  if (carpeta.size() > 1 && EsSeparador(carpeta.back())) carpeta.pop_back();
  return carpeta;
}

std::string DameNombreOrdenador(Programa& p) {
  EstadoNucleo& nucleo = p.Nucleo();
  if (!nucleo.NombreEquipo.empty()) return nucleo.NombreEquipo;
  try {
    nucleo.NombreEquipo = p.Sistema().ComputerName();
    return nucleo.NombreEquipo;
  } catch (const std::exception&) {
    EscribeLog(p, "Fallo al devolver nombre equipo");
    return "FalloNombre";
  }
}
