#ifndef ZOV_TESTS_STATION_PUERTO_PRUEBA_H_
#define ZOV_TESTS_STATION_PUERTO_PRUEBA_H_

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "core/ajustes_instalacion.h"
#include "core/programa.h"

// Bytes of a print mode (ESC ! n) and of a line with its CR LF, as the
// kitchen's port and raw slips write them.
inline std::string M(int n) { return std::string{'\x1b', '!', static_cast<char>(n)}; }
inline std::string L(const std::string& texto = "") { return texto + "\r\n"; }
// The rule of dashes under a slip's head, as a line.
inline const std::string kGuiones = L(std::string(32, '-'));

// A printer port (a key of the port map) whose device is a named pipe the
// test holds open for reading, so that every job written to it is kept in
// order, as the printer on a port receives them; a plain file would keep
// only the last job, as a device is opened without emptying it.
class PuertoPrueba {
 public:
  PuertoPrueba(Programa& p, const std::string& carpeta, const std::string& nombre)
      : ruta_(carpeta + "/" + nombre + ".fifo") {
    if (mkfifo(ruta_.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << ruta_;
    lectura_ = open(ruta_.c_str(), O_RDONLY | O_NONBLOCK);
    p.Ajustes().Save(kAplicacionAjustes, "Puertos", nombre, ruta_);
  }
  ~PuertoPrueba() {
    if (lectura_ >= 0) close(lectura_);
  }
  PuertoPrueba(const PuertoPrueba&) = delete;
  PuertoPrueba& operator=(const PuertoPrueba&) = delete;

  const std::string& Ruta() const { return ruta_; }

  // The bytes the port received since the last call.
  std::string Recibido() {
    std::string bytes;
    char trozo[4096];
    for (ssize_t n; (n = read(lectura_, trozo, sizeof trozo)) > 0;) bytes.append(trozo, n);
    return bytes;
  }

 private:
  std::string ruta_;
  int lectura_ = -1;
};

#endif  // ZOV_TESTS_STATION_PUERTO_PRUEBA_H_
