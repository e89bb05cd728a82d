#include "core/registro.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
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

// Writes every byte to the descriptor, straight to the file: nothing waits
// in a buffer of ours once it returns. True when all of them got there.
bool EscribeTodo(int fd, std::string_view resto) {
  while (!resto.empty()) {
    const ssize_t n = ::write(fd, resto.data(), resto.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    resto.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes bytes to the host file, appending or replacing its content, and
// closes it. True when every byte reached the file and it closed cleanly.
bool EscribeBytes(const std::string& ruta_host, const std::string& bytes, bool anadir) {
  const int modo = O_WRONLY | O_CREAT | O_CLOEXEC | (anadir ? O_APPEND : O_TRUNC);
  const int fd = ::open(ruta_host.c_str(), modo, 0666);
  if (fd < 0) return false;
  bool bien = EscribeTodo(fd, bytes);
  if (::close(fd) != 0) bien = false;
  return bien;
}

// The day's log kept open between its lines: the station writes a thousand
// a cycle, and opening and closing the file for each cost more than the
// line. Each line is still one whole write of its own, in the file before
// the writer returns. A log removed meanwhile is opened again by its name,
// so the line goes where the old writer's would have gone.
class RegistroAbierto {
 public:
  explicit RegistroAbierto(Programa&) {}
  ~RegistroAbierto() { Cierra(); }
  RegistroAbierto(const RegistroAbierto&) = delete;
  RegistroAbierto& operator=(const RegistroAbierto&) = delete;

  // Appends the bytes to the file at the program's path ruta.
  bool Anade(Programa& p, const std::string& ruta, std::string_view bytes) {
    if (fd_ >= 0 && (ruta != ruta_ || !SigueEnSuSitio())) Cierra();
    if (fd_ < 0 && !Abre(p, ruta)) return false;
    if (EscribeTodo(fd_, bytes)) return true;
    Cierra();
    return false;
  }

 private:
  // Looked at through the open file, not by its name: a walk of the path
  // for each line would cost half of what keeping the file open saves.
  bool SigueEnSuSitio() const {
    struct stat st;
    return ::fstat(fd_, &st) == 0 && st.st_nlink > 0;
  }
  bool Abre(Programa& p, const std::string& ruta) {
    fd_ = ::open(p.Rutas().ToHost(ruta).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
    ruta_ = ruta;
    return true;
  }
  void Cierra() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ruta_.clear();
  }

  int fd_ = -1;
  // The program's path of the open file.
  std::string ruta_;
};

// The program's open log, made at its first line; none while the program
// is torn down, when each line opens and closes the file as before.
RegistroAbierto* RegistroDe(Programa& p) {
  try {
    return &p.Parte<RegistroAbierto>();
  } catch (...) {
  }
  try {
    return &p.Registra<RegistroAbierto>();
  } catch (...) {
    return nullptr;
  }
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

namespace {

// Puts the text through the repeat rule; when it passes, the day's file
// (its program path in ruta) and the line, ready for the file. None for a
// repeated text. Raises what the clock or the conversion raise.
// The file and the stamp of the lines of one moment, kept while the lines
// of a batch carry the same moment (EscribeLogLineas).
struct MomentoDeLog {
  std::optional<platform::DateTime> ahora;
  std::string ruta;
  std::string sello;
};

std::optional<std::string> LineaDeLog(Programa& p, const std::string& texto, std::string& ruta,
                                      MomentoDeLog* momento = nullptr) {
  EstadoNucleo& nucleo = p.Nucleo();
  if (texto == nucleo.UltimoMensajeLog) return std::nullopt;
  nucleo.UltimoMensajeLog = texto;
  // One reading of the clock names the file and stamps the line, so a line
  // written at midnight goes to the file of the date it carries.
  const platform::DateTime ahora = p.Reloj().Now();
  MomentoDeLog propio;
  MomentoDeLog& m = momento != nullptr ? *momento : propio;
  if (m.ahora != ahora) {
    m.ruta =
        RutaAplicacion(p) + "\\log_impresoras_" + platform::FormatDate(ahora, "DDMMYY") + ".dat";
    m.sello = platform::GeneralDate(ahora);
    m.ahora = ahora;
  }
  ruta = m.ruta;
  return platform::ToCp1252(m.sello + " " + texto + "\r\n");
}

bool AnadeAlLog(Programa& p, const std::string& ruta, const std::string& bytes) {
  if (RegistroAbierto* abierto = RegistroDe(p)) return abierto->Anade(p, ruta, bytes);
  return EscribeBytes(p.Rutas().ToHost(ruta), bytes, true);
}

}  // namespace

bool EscribeLog(Programa& p, const std::string& texto) {
  RestablecePuntero puntero(p);
  try {
    std::string ruta;
    const std::optional<std::string> linea = LineaDeLog(p, texto, ruta);
    return linea && AnadeAlLog(p, ruta, *linea);
  } catch (const std::exception&) {
    return false;
  }
}

int EscribeLogLineas(Programa& p, const std::vector<std::string>& textos) {
  RestablecePuntero puntero(p);
  int escritas = 0;
  std::string ruta_tanda;
  std::string tanda;
  int en_tanda = 0;
  MomentoDeLog momento;
  const auto vuelca = [&] {
    if (en_tanda > 0 && AnadeAlLog(p, ruta_tanda, tanda)) escritas += en_tanda;
    tanda.clear();
    en_tanda = 0;
  };
  for (const std::string& texto : textos) {
    try {
      std::string ruta;
      const std::optional<std::string> linea = LineaDeLog(p, texto, ruta, &momento);
      if (!linea) continue;
      if (ruta != ruta_tanda) {
        vuelca();
        ruta_tanda = ruta;
      }
      tanda += *linea;
      ++en_tanda;
    } catch (const std::exception&) {
    }
  }
  vuelca();
  return escritas;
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

void BorraFichero(Programa& p, const std::string& ruta) {
  std::error_code error;
  std::filesystem::remove(p.Rutas().ToHost(ruta), error);
}
