#ifndef ZOV_TESTS_PLATFORM_SERVIDOR_SMTP_PRUEBA_H_
#define ZOV_TESTS_PLATFORM_SERVIDOR_SMTP_PRUEBA_H_

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A small SMTP server of the tests' own on loopback, on a free port, that
// keeps what it receives. It offers AUTH LOGIN and PLAIN and takes the
// login only for the user and password it was given (or refuses every
// login, echoing what it was sent, as a careless server might). One
// connection at a time, on a thread of its own.
class ServidorSmtpPrueba {
 public:
  struct Mensaje {
    std::string remitente;
    std::vector<std::string> destinatarios;
    // What came after DATA, dots unstuffed, CR LF kept.
    std::string datos;
    // The user and password of the login, "" without one.
    std::string usuario, clave;

    // The value of a header ("" when missing).
    std::string Cabecera(const std::string& nombre) const {
      size_t inicio = 0;
      while (inicio < datos.size()) {
        const size_t fin = datos.find("\r\n", inicio);
        const std::string linea = datos.substr(inicio, fin - inicio);
        if (linea.empty()) break;
        if (linea.rfind(nombre + ": ", 0) == 0) return linea.substr(nombre.size() + 2);
        inicio = fin + 2;
      }
      return "";
    }
    // The body's lines, after the blank line that ends the headers.
    std::vector<std::string> Cuerpo() const {
      std::vector<std::string> lineas;
      size_t inicio = datos.find("\r\n\r\n");
      if (inicio == std::string::npos) return lineas;
      for (inicio += 4; inicio < datos.size();) {
        const size_t fin = datos.find("\r\n", inicio);
        lineas.push_back(datos.substr(inicio, fin - inicio));
        if (fin == std::string::npos) break;
        inicio = fin + 2;
      }
      return lineas;
    }
  };

  ServidorSmtpPrueba(std::string usuario, std::string clave, bool rechaza_todo = false)
      : usuario_(std::move(usuario)), clave_(std::move(clave)), rechaza_todo_(rechaza_todo) {
    escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    dir.sin_port = 0;
    socklen_t largo = sizeof dir;
    if (escucha_ < 0 || ::bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
        ::listen(escucha_, 4) != 0 ||
        ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0) {
      throw std::runtime_error("no SMTP test server");
    }
    puerto_ = ntohs(dir.sin_port);
    hilo_ = std::thread([this] { Atiende(); });
  }
  ~ServidorSmtpPrueba() {
    parar_ = true;
    hilo_.join();
    ::close(escucha_);
  }
  ServidorSmtpPrueba(const ServidorSmtpPrueba&) = delete;
  ServidorSmtpPrueba& operator=(const ServidorSmtpPrueba&) = delete;

  int puerto() const { return puerto_; }
  // "127.0.0.1:<port>".
  std::string direccion() const { return "127.0.0.1:" + std::to_string(puerto_); }
  std::vector<Mensaje> Mensajes() const {
    std::lock_guard<std::mutex> l(m_);
    return mensajes_;
  }
  // Every line the clients sent, logins included.
  std::string Conversacion() const {
    std::lock_guard<std::mutex> l(m_);
    return conversacion_;
  }

  // A loopback port on which nothing listens.
  static int PuertoLibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    ::bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&dir), &largo);
    ::close(s);
    return ntohs(dir.sin_port);
  }

  static std::string DecodificaBase64(const std::string& texto) {
    static const std::string kDigitos =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string salida;
    uint32_t acumulado = 0;
    int bits = 0;
    for (char c : texto) {
      const size_t v = kDigitos.find(c);
      if (v == std::string::npos) continue;
      acumulado = (acumulado << 6) | static_cast<uint32_t>(v);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        salida += static_cast<char>((acumulado >> bits) & 0xFF);
      }
    }
    return salida;
  }

 private:
  void Atiende() {
    while (!parar_) {
      pollfd pfd{escucha_, POLLIN, 0};
      if (::poll(&pfd, 1, 50) <= 0) continue;
      const int c = ::accept(escucha_, nullptr, nullptr);
      if (c < 0) continue;
      Sesion(c);
      ::close(c);
    }
  }

  // One line without its CR LF; false when the client went away.
  bool Linea(int c, std::string& linea) {
    linea.clear();
    while (!parar_) {
      const size_t fin = pendiente_.find("\r\n");
      if (fin != std::string::npos) {
        linea = pendiente_.substr(0, fin);
        pendiente_.erase(0, fin + 2);
        std::lock_guard<std::mutex> l(m_);
        conversacion_ += linea + "\n";
        return true;
      }
      pollfd pfd{c, POLLIN, 0};
      if (::poll(&pfd, 1, 50) <= 0) continue;
      char bloque[4096];
      const ssize_t n = ::recv(c, bloque, sizeof bloque, 0);
      if (n <= 0) return false;
      pendiente_.append(bloque, static_cast<size_t>(n));
    }
    return false;
  }

  static void Envia(int c, const std::string& texto) {
    ::send(c, texto.data(), texto.size(), MSG_NOSIGNAL);
  }

  bool Acepta(const std::string& usuario, const std::string& clave) const {
    return !rechaza_todo_ && usuario == usuario_ && clave == clave_;
  }

  void Sesion(int c) {
    pendiente_.clear();
    Mensaje actual;
    std::string usuario, clave;
    Envia(c, "220 prueba ESMTP\r\n");
    std::string linea;
    while (Linea(c, linea)) {
      const std::string orden = linea.substr(0, linea.find(' '));
      if (orden == "EHLO" || orden == "HELO") {
        Envia(c, "250-prueba\r\n250-AUTH LOGIN PLAIN\r\n250 OK\r\n");
      } else if (linea.rfind("AUTH PLAIN", 0) == 0) {
        std::string credencial = linea.size() > 11 ? linea.substr(11) : "";
        if (credencial.empty()) {
          Envia(c, "334 \r\n");
          if (!Linea(c, credencial)) return;
        }
        const std::string claro = DecodificaBase64(credencial);
        const size_t a = claro.find('\0');
        const size_t b = claro.find('\0', a + 1);
        usuario = claro.substr(a + 1, b - a - 1);
        clave = claro.substr(b + 1);
        Responde(c, usuario, clave);
      } else if (linea.rfind("AUTH LOGIN", 0) == 0) {
        std::string u, k;
        if (linea.size() > 11) {
          u = linea.substr(11);
        } else {
          Envia(c, "334 VXNlcm5hbWU6\r\n");
          if (!Linea(c, u)) return;
        }
        Envia(c, "334 UGFzc3dvcmQ6\r\n");
        if (!Linea(c, k)) return;
        usuario = DecodificaBase64(u);
        clave = DecodificaBase64(k);
        Responde(c, usuario, clave);
      } else if (orden == "MAIL") {
        actual = Mensaje{};
        actual.remitente = Entre(linea);
        Envia(c, "250 OK\r\n");
      } else if (orden == "RCPT") {
        actual.destinatarios.push_back(Entre(linea));
        Envia(c, "250 OK\r\n");
      } else if (orden == "DATA") {
        Envia(c, "354 Adelante\r\n");
        std::string dato;
        while (true) {
          if (!Linea(c, dato)) return;
          if (dato == ".") break;
          if (!dato.empty() && dato[0] == '.') dato.erase(0, 1);
          actual.datos += dato + "\r\n";
        }
        actual.usuario = usuario;
        actual.clave = clave;
        {
          std::lock_guard<std::mutex> l(m_);
          mensajes_.push_back(actual);
        }
        Envia(c, "250 Recibido\r\n");
      } else if (orden == "QUIT") {
        Envia(c, "221 Adios\r\n");
        return;
      } else {
        Envia(c, "250 OK\r\n");
      }
    }
  }

  void Responde(int c, const std::string& usuario, const std::string& clave) {
    if (Acepta(usuario, clave)) {
      Envia(c, "235 Dentro\r\n");
    } else {
      Envia(c, "535 Credenciales rechazadas: " + usuario + " " + clave + "\r\n");
    }
  }

  static std::string Entre(const std::string& linea) {
    const size_t a = linea.find('<');
    const size_t b = linea.find('>');
    if (a == std::string::npos || b == std::string::npos) return "";
    return linea.substr(a + 1, b - a - 1);
  }

  const std::string usuario_, clave_;
  const bool rechaza_todo_;
  int escucha_ = -1;
  int puerto_ = 0;
  std::atomic<bool> parar_{false};
  std::thread hilo_;
  std::string pendiente_;
  mutable std::mutex m_;
  std::vector<Mensaje> mensajes_;
  std::string conversacion_;
};

#endif  // ZOV_TESTS_PLATFORM_SERVIDOR_SMTP_PRUEBA_H_
