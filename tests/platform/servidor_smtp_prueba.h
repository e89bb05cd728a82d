/*
 * Plays the server side of SMTP for client tests. The constructor binds and listens, then starts a
 * thread that accepts connections and runs one session after another; the destructor stops and
 * joins it. A session cuts incoming bytes into lines through one buffer and answers by command
 * word, in the clear until STARTTLS puts an SSL object in place that reading and writing both
 * check. Lines read and finished messages are stored under a mutex, so a test can copy them while
 * the thread still serves. The buffer and the SSL object belong to the server thread alone.
 */
#ifndef ZOV_TESTS_PLATFORM_SERVIDOR_SMTP_PRUEBA_H_
#define ZOV_TESTS_PLATFORM_SERVIDOR_SMTP_PRUEBA_H_

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A small SMTP server of the tests' own on loopback, on a free port, that
// keeps what it receives. It offers STARTTLS (OpenSSL, with a certificate
// for 127.0.0.1 made for it, which Certificado() names for the client to
// trust), or no TLS at all; AUTH LOGIN and PLAIN, taking the login only
// for the user and password it was given (or refusing every login, echoing
// what it was sent, as a careless server might). One connection at a time,
// on a thread of its own.
class ServidorSmtpPrueba {
 public:
  enum class Cifrado { kStartTls, kNinguno };

  // Built up by Dialogo: MAIL starts a fresh one, RCPT adds addressees, and the end of DATA adds
  // the login and TLS state before a copy is stored.
  struct Mensaje {
    std::string remitente;
    std::vector<std::string> destinatarios;
    // What came after DATA, dots unstuffed, CR LF kept.
    std::string datos;
    // The user and password of the login, "" without one.
    std::string usuario, clave;
    // The message came over TLS.
    bool cifrado = false;

    // The value of a header ("" when missing).
    std::string Cabecera(const std::string& nombre) const {
      size_t inicio = 0;
      while (inicio < datos.size()) {
        // Dialogo ends each line it stores with CR LF, so a line started here has an end to find.
        // The empty line closes the headers and stops the search, which keeps body text that looks
        // like a header from matching.
        const size_t fin = datos.find("\r\n", inicio);
        const std::string linea = datos.substr(inicio, fin - inicio);
        if (linea.empty()) break;
        // The name must match in case and be followed by colon and space; the first such header
        // wins. Folded continuation lines are not joined.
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
      // Skips the four bytes of CR LF CR LF. Blank body lines come back as "", while the CR LF
      // that ends the last line adds no extra entry: "a\r\n\r\nb\r\n" gives "a", "", "b".
      for (inicio += 4; inicio < datos.size();) {
        const size_t fin = datos.find("\r\n", inicio);
        lineas.push_back(datos.substr(inicio, fin - inicio));
        if (fin == std::string::npos) break;
        inicio = fin + 2;
      }
      return lineas;
    }
  };

  ServidorSmtpPrueba(std::string usuario, std::string clave, bool rechaza_todo = false,
                     Cifrado cifrado = Cifrado::kStartTls)
      : usuario_(std::move(usuario)),
        clave_(std::move(clave)),
        rechaza_todo_(rechaza_todo),
        cifrado_(cifrado) {
    // TLS is prepared before the thread exists, so contexto_ and certificado_ are set once and
    // only read while it runs.
    if (cifrado_ == Cifrado::kStartTls) PreparaTls();
    escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 has the kernel pick a free port; getsockname below reads back which one. The socket
    // is listening before the constructor returns, so a client may connect at once and wait in the
    // backlog.
    dir.sin_port = 0;
    socklen_t largo = sizeof dir;
    if (escucha_ < 0 || ::bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
        ::listen(escucha_, 4) != 0 ||
        ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0) {
      throw std::runtime_error("no SMTP test server");
    }
    puerto_ = ntohs(dir.sin_port);
    // Started last, in the body rather than the initializer list, because the thread uses members
    // declared after hilo_, such as the mutex and the buffer.
    hilo_ = std::thread([this] { Atiende(); });
  }
  ~ServidorSmtpPrueba() {
    // The thread's polling loops look at this flag at least every 50 ms while idle. It must be
    // joined before the socket is closed and the context freed, since it uses both.
    parar_ = true;
    hilo_.join();
    ::close(escucha_);
    if (contexto_ != nullptr) SSL_CTX_free(contexto_);
    if (!certificado_.empty()) std::remove(certificado_.c_str());
  }
  ServidorSmtpPrueba(const ServidorSmtpPrueba&) = delete;
  ServidorSmtpPrueba& operator=(const ServidorSmtpPrueba&) = delete;

  int puerto() const { return puerto_; }
  // The PEM file of the server's certificate, its own authority; "" without
  // TLS.
  const std::string& Certificado() const { return certificado_; }
  // "127.0.0.1:<port>".
  std::string direccion() const { return "127.0.0.1:" + std::to_string(puerto_); }
  // Returns a copy made under the lock, so the caller can keep it while the server goes on adding
  // messages.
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
    // Binding to port 0 finds a port nobody uses, and closing the socket gives it up again;
    // nothing reserves it afterwards.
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
      // Padding, line breaks and other characters outside the alphabet are skipped.
      if (v == std::string::npos) continue;
      acumulado = (acumulado << 6) | static_cast<uint32_t>(v);
      bits += 6;
      // A byte comes out as soon as eight bits are held. For "YQ==", Y is 24 and Q is 16: 24 * 64
      // + 16 = 1552 with 12 bits held, and 1552 >> 4 = 97, the letter a. The 4 bits left over are
      // dropped.
      if (bits >= 8) {
        bits -= 8;
        salida += static_cast<char>((acumulado >> bits) & 0xFF);
      }
    }
    return salida;
  }

 private:
  // A key and a self-signed certificate for 127.0.0.1, the certificate also
  // written where the client can read it.
  void PreparaTls() {
    EVP_PKEY* clave = EVP_EC_gen("P-256");
    X509* x = X509_new();
    bool bien = clave != nullptr && x != nullptr;
    if (bien) {
      // The version field counts from zero, so 2 means X.509 v3, which extensions need.
      X509_set_version(x, 2);
      ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
      // Valid from an hour ago until 24 hours ahead, in seconds, so it already holds at the first
      // handshake.
      X509_gmtime_adj(X509_getm_notBefore(x), -3600);
      X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
      X509_set_pubkey(x, clave);
      X509_NAME* nombre = X509_get_subject_name(x);
      X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_ASC,
                                 reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
      // Issuer and subject are the same name, which makes the certificate its own authority.
      X509_set_issuer_name(x, nombre);
      X509V3_CTX ctx;
      X509V3_set_ctx_nodb(&ctx);
      X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
      // The client connects by address, so the IP has to be in the subject alternative name;
      // CA:TRUE lets the same certificate serve as the client's trust anchor.
      for (const auto& [nid, valor] :
           {std::pair<int, const char*>{NID_subject_alt_name, "IP:127.0.0.1"},
            {NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
        // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
        bien = bien && ext != nullptr && X509_add_ext(x, ext, -1) == 1;
        X509_EXTENSION_free(ext);
      }
      // Signing comes last because the signature covers all the fields set above.
      bien = bien && X509_sign(x, clave, EVP_sha256()) > 0;
    }
    contexto_ = bien ? SSL_CTX_new(TLS_server_method()) : nullptr;
    // A failure further up leaves contexto_ null, so this one test carries it on. The context
    // takes its own references to certificate and key, which is why both can be freed below.
    bien = contexto_ != nullptr && SSL_CTX_use_certificate(contexto_, x) == 1 &&
           SSL_CTX_use_PrivateKey(contexto_, clave) == 1;
    char ruta[] = "/tmp/smtp_prueba_XXXXXX";
    // mkstemp writes the name it chose into ruta, and the file is made only when the context is
    // ready.
    const int fd = bien ? ::mkstemp(ruta) : -1;
    if (fd >= 0) {
      certificado_ = ruta;
      FILE* f = ::fdopen(fd, "w");
      bien = f != nullptr && PEM_write_X509(f, x) == 1;
      if (f != nullptr) std::fclose(f);
    }
    X509_free(x);
    EVP_PKEY_free(clave);
    if (!bien || fd < 0) throw std::runtime_error("no TLS for the SMTP test server");
  }

  void Atiende() {
    while (!parar_) {
      pollfd pfd{escucha_, POLLIN, 0};
      // Wakes every 50 ms to look at parar_, where a bare accept would block the destructor's join
      // until some client came.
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
      // The buffer is searched before reading, because one read can bring several lines, or only
      // part of one.
      const size_t fin = pendiente_.find("\r\n");
      if (fin != std::string::npos) {
        linea = pendiente_.substr(0, fin);
        pendiente_.erase(0, fin + 2);
        std::lock_guard<std::mutex> l(m_);
        conversacion_ += linea + "\n";
        return true;
      }
      // OpenSSL may hold bytes it has already decrypted, which poll cannot see on the socket;
      // waiting then could stall with data at hand.
      if (tls_ == nullptr || SSL_pending(tls_) == 0) {
        pollfd pfd{c, POLLIN, 0};
        if (::poll(&pfd, 1, 50) <= 0) continue;
      }
      char bloque[4096];
      if (tls_ != nullptr) {
        const int n = SSL_read(tls_, bloque, sizeof bloque);
        if (n <= 0) {
          // WANT_READ means no application data has arrived yet, not that the connection ended.
          if (SSL_get_error(tls_, n) == SSL_ERROR_WANT_READ) continue;
          return false;
        }
        pendiente_.append(bloque, static_cast<size_t>(n));
        continue;
      }
      const ssize_t n = ::recv(c, bloque, sizeof bloque, 0);
      if (n <= 0) return false;
      pendiente_.append(bloque, static_cast<size_t>(n));
    }
    return false;
  }

  // Results are not checked: a client that has gone shows up at the next Linea. MSG_NOSIGNAL keeps
  // a closed plain connection from raising SIGPIPE and ending the test process.
  void Envia(int c, const std::string& texto) {
    if (tls_ != nullptr) {
      SSL_write(tls_, texto.data(), static_cast<int>(texto.size()));
      return;
    }
    ::send(c, texto.data(), texto.size(), MSG_NOSIGNAL);
  }

  // The connection goes over to TLS; false when the handshake failed.
  bool PasaATls(int c) {
    // Goes out in the clear, as tls_ is still null; the client starts its handshake only after
    // this reply.
    Envia(c, "220 Adelante con TLS\r\n");
    // Drops whatever came in the clear after STARTTLS, so that it is not taken for part of the
    // encrypted session.
    pendiente_.clear();
    tls_ = SSL_new(contexto_);
    SSL_set_fd(tls_, c);
    if (SSL_accept(tls_) == 1) return true;
    // Back to null, so Sesion does not try to shut down a session that was never set up.
    SSL_free(tls_);
    tls_ = nullptr;
    return false;
  }

  bool Acepta(const std::string& usuario, const std::string& clave) const {
    return !rechaza_todo_ && usuario == usuario_ && clave == clave_;
  }

  // One client's session, over TLS from its STARTTLS on.
  void Sesion(int c) {
    // Dialogo returns from several places; ending TLS here covers them all and leaves tls_ null
    // for the next client. Atiende closes the socket afterwards.
    Dialogo(c);
    if (tls_ != nullptr) {
      SSL_shutdown(tls_);
      SSL_free(tls_);
      tls_ = nullptr;
    }
  }

  void Dialogo(int c) {
    pendiente_.clear();
    Mensaje actual;
    // These last for the connection and hold the latest AUTH tried, whatever the answer was.
    std::string usuario, clave;
    Envia(c, "220 prueba ESMTP\r\n");
    std::string linea;
    while (Linea(c, linea)) {
      // The word up to the first space, or the whole line without one; commands are matched in
      // upper case.
      const std::string orden = linea.substr(0, linea.find(' '));
      if (orden == "EHLO" || orden == "HELO") {
        // The client says EHLO again after the handshake, and this time STARTTLS is left out.
        const bool ofrece = cifrado_ == Cifrado::kStartTls && tls_ == nullptr;
        Envia(c, std::string("250-prueba\r\n") + (ofrece ? "250-STARTTLS\r\n" : "") +
                     "250-AUTH LOGIN PLAIN\r\n250 OK\r\n");
      } else if (orden == "STARTTLS" && cifrado_ == Cifrado::kStartTls && tls_ == nullptr) {
        if (!PasaATls(c)) return;
      } else if (linea.rfind("AUTH PLAIN", 0) == 0) {
        // "AUTH PLAIN " is 11 characters. The credential may follow on the same line, or come on
        // the next one after an empty 334 challenge.
        std::string credencial = linea.size() > 11 ? linea.substr(11) : "";
        if (credencial.empty()) {
          Envia(c, "334 \r\n");
          if (!Linea(c, credencial)) return;
        }
        const std::string claro = DecodificaBase64(credencial);
        // The decoded text is an identity, a NUL, the user, a NUL and the password. With an empty
        // identity, user "ana" and password "xyz", a is 0 and b is 4, so the user is 3 characters
        // from 1 and the password starts at 5.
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
        // A new MAIL discards the earlier envelope and text, so one connection can deliver several
        // messages without mixing them.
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
          // The end is tested before a dot is taken off: a body line "." travels as ".." and must
          // come out as ".", not end the message.
          if (dato == ".") break;
          if (!dato.empty() && dato[0] == '.') dato.erase(0, 1);
          actual.datos += dato + "\r\n";
        }
        // Added only now because MAIL, which comes after the login, replaces the whole of actual.
        actual.usuario = usuario;
        actual.clave = clave;
        actual.cifrado = tls_ != nullptr;
        {
          // Stored before the 250 goes out, so a client that has been told of success finds its
          // message in Mensajes.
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

  // Only answers: a refusal neither closes the session nor blocks a later MAIL.
  void Responde(int c, const std::string& usuario, const std::string& clave) {
    if (Acepta(usuario, clave)) {
      Envia(c, "235 Dentro\r\n");
    } else {
      Envia(c, "535 Credenciales rechazadas: " + usuario + " " + clave + "\r\n");
    }
  }

  // The address between the angle brackets: in "MAIL FROM:<a@b> SIZE=9", a is 10 and b is 14,
  // which gives "a@b". An empty "<>" and a line without brackets both give "".
  static std::string Entre(const std::string& linea) {
    const size_t a = linea.find('<');
    const size_t b = linea.find('>');
    if (a == std::string::npos || b == std::string::npos) return "";
    return linea.substr(a + 1, b - a - 1);
  }

  const std::string usuario_, clave_;
  const bool rechaza_todo_;
  const Cifrado cifrado_;
  SSL_CTX* contexto_ = nullptr;
  // Non-null exactly while the current connection is encrypted; Linea, Envia and Dialogo decide by
  // it.
  SSL* tls_ = nullptr;
  std::string certificado_;
  int escucha_ = -1;
  int puerto_ = 0;
  std::atomic<bool> parar_{false};
  std::thread hilo_;
  // Bytes received but not yet taken as lines; cleared for each connection and used by the server
  // thread alone, so it needs no lock.
  std::string pendiente_;
  // Guards mensajes_ and conversacion_, which the server thread writes and the test's thread
  // reads.
  mutable std::mutex m_;
  std::vector<Mensaje> mensajes_;
  std::string conversacion_;
};

#endif  // ZOV_TESTS_PLATFORM_SERVIDOR_SMTP_PRUEBA_H_
