#ifndef ZOV_TESTS_COMUN_GRABADOR_TCP_H_
#define ZOV_TESTS_COMUN_GRABADOR_TCP_H_

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

// A recorder of what the program sends over TCP: a listener on 127.0.0.1
// at a port the system chose. A link waits in its backlog until it is
// read, so one test can both have the program send and read it.
class Grabador {
 public:
  Grabador() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion), 0);
    EXPECT_EQ(::listen(fd_, 4), 0);
    socklen_t largo = sizeof direccion;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&direccion), &largo);
    puerto_ = ntohs(direccion.sin_port);
  }
  ~Grabador() { ::close(fd_); }
  Grabador(const Grabador&) = delete;
  Grabador& operator=(const Grabador&) = delete;
  int puerto() const { return puerto_; }

  // Whether a link is waiting to be taken.
  bool HayEnlace() {
    pollfd espera{fd_, POLLIN, 0};
    return ::poll(&espera, 1, 0) == 1;
  }
  // What the next link sent until it was closed (or one second passed);
  // "(no link)" when none came within a second.
  std::string Recibido() {
    pollfd espera{fd_, POLLIN, 0};
    if (::poll(&espera, 1, 1000) != 1) return "(no link)";
    const int enlace = ::accept(fd_, nullptr, nullptr);
    std::string recibido;
    for (;;) {
      pollfd datos{enlace, POLLIN, 0};
      if (::poll(&datos, 1, 1000) <= 0) break;
      char bytes[512];
      const ssize_t n = ::read(enlace, bytes, sizeof bytes);
      if (n <= 0) break;
      recibido.append(bytes, static_cast<size_t>(n));
    }
    ::close(enlace);
    return recibido;
  }

 private:
  int fd_ = -1;
  int puerto_ = 0;
};

#endif  // ZOV_TESTS_COMUN_GRABADOR_TCP_H_
