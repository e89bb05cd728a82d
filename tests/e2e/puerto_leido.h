#ifndef ZOV_TESTS_E2E_PUERTO_LEIDO_H_
#define ZOV_TESTS_E2E_PUERTO_LEIDO_H_

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

// A port's device the test holds open for reading, a named pipe, so that
// every document the program writes on it is kept in order as a printer
// receives them (a plain file keeps only the last).
class PuertoLeido {
 public:
  explicit PuertoLeido(const std::string& ruta) {
    if (::mkfifo(ruta.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << ruta;
    fd_ = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK);
  }
  ~PuertoLeido() {
    if (fd_ >= 0) ::close(fd_);
  }
  PuertoLeido(const PuertoLeido&) = delete;
  PuertoLeido& operator=(const PuertoLeido&) = delete;

  // The bytes received since the last call.
  std::string Recibido() {
    std::string bytes;
    char trozo[4096];
    for (ssize_t n; (n = ::read(fd_, trozo, sizeof trozo)) > 0;) bytes.append(trozo, n);
    return bytes;
  }

 private:
  int fd_ = -1;
};

#endif  // ZOV_TESTS_E2E_PUERTO_LEIDO_H_
