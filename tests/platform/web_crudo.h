#ifndef ZOV_TESTS_PLATFORM_WEB_CRUDO_H_
#define ZOV_TESTS_PLATFORM_WEB_CRUDO_H_

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

namespace platform {

// The resident memory of a process ("self", or its pid), in KiB; 0 when it
// cannot be read.
inline long MemoriaKiB(const std::string& proceso = "self") {
  std::ifstream status("/proc/" + proceso + "/status");
  std::string palabra;
  while (status >> palabra) {
    if (palabra == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

// A client on a raw socket, for what no well-behaved client sends: from a
// loopback address of its choice (all of 127/8 is this computer), byte by
// byte, or never finishing. Every wait is bounded.
class ClienteCrudo {
 public:
  // Connects to 127.0.0.1:port from `desde`; Conectado() tells whether it
  // could.
  explicit ClienteCrudo(int port, const char* desde = "127.0.0.1", int espera_s = 20) {
    // Close-on-exec: a program the test starts meanwhile must not hold this
    // connection open after the test closes it.
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) return;
    timeval t{espera_s, 0};
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
    sockaddr_in origen{};
    origen.sin_family = AF_INET;
    inet_pton(AF_INET, desde, &origen.sin_addr);
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(static_cast<uint16_t>(port));
    destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(socket_, reinterpret_cast<sockaddr*>(&origen), sizeof origen) != 0 ||
        connect(socket_, reinterpret_cast<sockaddr*>(&destino), sizeof destino) != 0) {
      Cierra();
    }
  }
  ~ClienteCrudo() { Cierra(); }
  ClienteCrudo(const ClienteCrudo&) = delete;
  ClienteCrudo& operator=(const ClienteCrudo&) = delete;

  bool Conectado() const { return socket_ >= 0; }
  // Sends every byte; false once the server no longer takes them.
  bool Envia(const std::string& bytes) {
    size_t hecho = 0;
    while (socket_ >= 0 && hecho < bytes.size()) {
      const ssize_t n = send(socket_, bytes.data() + hecho, bytes.size() - hecho, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      hecho += static_cast<size_t>(n);
    }
    return socket_ >= 0;
  }
  // Everything the server sends until it closes (or the wait ends).
  std::string LeeHastaCierre() {
    std::string todo;
    char buffer[4096];
    ssize_t n = 0;
    while (socket_ >= 0 && (n = Recibe(buffer, sizeof buffer)) > 0) todo.append(buffer, n);
    cerrado_ = n == 0 || (n < 0 && errno == ECONNRESET);
    return todo;
  }
  // What the server sends next, as it comes; "" once it closed, or when
  // the wait ended or Corta cut the connection.
  std::string Lee() {
    char buffer[16384];
    const ssize_t n = socket_ < 0 ? 0 : Recibe(buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }
  // Cuts the connection both ways: a Lee waiting on another thread returns.
  void Corta() {
    if (socket_ >= 0) shutdown(socket_, SHUT_RDWR);
  }
  // A client slower than any bound on reads: one more byte each time 100 ms
  // pass with nothing from the server, until the server closes (true) or
  // bytes ran out (false).
  bool GoteaHastaCierre(const std::string& bytes) {
    for (char b : bytes) {
      pollfd p{socket_, POLLIN, 0};
      if (poll(&p, 1, 100) != 0) {
        LeeHastaCierre();
        return cerrado_;
      }
      if (!Envia(std::string(1, b))) return true;
    }
    return false;
  }
  // Whether the last LeeHastaCierre ended because the server closed.
  bool CerroElServidor() const { return cerrado_; }
  // The status of an answer ("HTTP/1.1 413 ..."), 0 when none.
  static int Estado(const std::string& respuesta) {
    if (respuesta.rfind("HTTP/1.", 0) != 0 || respuesta.size() < 12) return 0;
    return std::atoi(respuesta.c_str() + 9);
  }

 private:
  // A signal to this process ends a wait on a socket with a time limit even
  // under SA_RESTART (and a stopped and continued process's without any
  // handler): the wait goes on, it was not the server's end.
  ssize_t Recibe(char* buffer, size_t size) {
    ssize_t n = 0;
    do {
      n = recv(socket_, buffer, size, 0);
    } while (n < 0 && errno == EINTR);
    return n;
  }
  void Cierra() {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
  }
  int socket_ = -1;
  bool cerrado_ = false;
};

}  // namespace platform

#endif  // ZOV_TESTS_PLATFORM_WEB_CRUDO_H_
