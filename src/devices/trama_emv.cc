/*
 * Carries out one card operation with a terminal over TCP, from the fields in CamposTarjeta to
 * those in RespuestaTarjeta. IntercambioTarjetaTcp builds the request with TramaEmv, connects,
 * sends and collects the reply on a non-blocking socket, and RespuestaEmv cuts that reply into
 * fields. Its waits go through Espera, which keeps the program's events running and watches for
 * the deadline and the cancel. A failure ends in Fallo and a cancel in RespuestaCancelada, so the
 * outcome is read from RespuestaTarjeta, not from a return value.
 */
#include "devices/trama_emv.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/ejecucion.h"
#include "core/programa.h"
#include "core/registro.h"
#include "devices/estado_dispositivos.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/regional.h"

namespace {

// A look at the socket waits this long for real, and moves the program's
// clock as far.
constexpr int kPasoMs = 50;

struct PosicionEmv {
  size_t inicio;  // 1-based
  size_t ancho;
};
// The index is the field number; entry 0 only fills the place of the result text, which
// RespuestaEmv composes. Characters 1 to 7 and 82 to 91 belong to no field.
constexpr PosicionEmv kPosiciones[22] = {
    {0, 0},   {8, 1},   {9, 20},   {29, 10},  {39, 8},   {47, 4},   {51, 1},  {52, 10},
    {62, 10}, {72, 10}, {92, 10},  {102, 20}, {122, 1},  {123, 50}, {173, 1}, {174, 2},
    {176, 1}, {177, 1}, {178, 20}, {198, 20}, {218, 20}, {238, 2},
};

// Owns the descriptor and closes it on whichever return ends the exchange; copying is barred
// because two owners would close it twice.
class Socket {
 public:
  Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

void Fallo(Programa& p, const std::string& motivo) {
  p.Parte<EstadoTarjeta>().RespuestaTarjeta = {"003 " + motivo, ""};
  EscribeLog(p, "Tarjeta tcp: " + motivo);
}

// Waits for the socket to be ready for `eventos`, one step at a time,
// letting events run; false once `hasta` (0: never) passed on the
// program's clock or `parada` answers true.
bool Espera(Programa& p, int fd, short eventos, int64_t hasta,
            const std::function<bool()>& parada) {
  for (;;) {
    pollfd pfd{fd, eventos, 0};
    // A positive answer also covers an error or a hang-up on the socket, so true means only that
    // the next call will not block; the caller must check that call's result.
    if (::poll(&pfd, 1, kPasoMs) > 0) return true;
    p.Reloj().Sleep(kPasoMs);
    p.Bucle().DoEvents();
    if (parada && parada()) return false;
    if (hasta != 0 && p.Reloj().MonotonicMs() >= hasta) return false;
  }
}

// The end of a wait of `ms` from now; 0, no end, for 0.
int64_t Hasta(Programa& p, int64_t ms) { return ms > 0 ? p.Reloj().MonotonicMs() + ms : 0; }

// The text must not be longer than ancho: the unsigned subtraction would wrap to a huge length.
// TramaEmv checks the lengths first. "1250" to the right in 10 with "0" gives "0000001250".
std::string Ajusta(const std::string& texto, size_t ancho, bool derecha, char relleno) {
  const std::string r(ancho - texto.size(), relleno);
  return derecha ? r + texto : texto + r;
}

}  // namespace

std::optional<std::string> TramaEmv(const std::vector<std::string>& c) {
  if (c.size() < 7) return std::nullopt;
  if (c[3].size() > 10 || c[4].size() > 10 || c[6].size() > 10 || c[5].size() > 84)
    return std::nullopt;
  const std::string letra = platform::UCase(c[2]) == "D" ? "D" : "V";
  return "#EMV01#" + letra + Ajusta(c[3], 10, false, ' ') + std::string(134, ' ') +
         Ajusta(c[4], 10, true, '0') + Ajusta(c[5], 84, false, ' ') + Ajusta(c[6], 10, true, ' ');
}

std::vector<std::string> RespuestaEmv(const std::string& respuesta) {
  std::vector<std::string> campos(22);
  // Starts at 1 because entry 0 has start 0, which would wrap when 1 is taken off.
  for (size_t i = 1; i < 22; ++i) {
    const size_t desde = kPosiciones[i].inicio - 1;
    // A reply of 60 characters gives field 7, at 52, its first 9 characters and leaves field 8, at
    // 62, empty.
    if (desde < respuesta.size()) campos[i] = respuesta.substr(desde, kPosiciones[i].ancho);
  }
  // Any letter other than the three below leaves the text without a code in front.
  campos[0] = campos[13];
  if (campos[6] == "A") campos[0] = "000 " + campos[13];
  if (campos[6] == "D") campos[0] = "001 " + campos[13];
  if (campos[6] == "F") campos[0] = "003 " + campos[13];
  return campos;
}

std::vector<std::string> RespuestaCancelada() {
  std::vector<std::string> campos(22);
  campos[0] = "003 Cancelador por usuario";
  return campos;
}

void IntercambioTarjetaTcp(Programa& p, const EsperasTarjeta& esperas,
                           const std::function<bool()>& parada) {
  ImpresionEnCurso en_curso(p.Parte<Ejecucion>());
  // A wait that ended: the operator's cancel, or the reason given.
  const auto corta = [&](const std::string& motivo) {
    if (!(parada && parada())) return Fallo(p, motivo);
    p.Parte<EstadoTarjeta>().RespuestaTarjeta = RespuestaCancelada();
    EscribeLog(p, "Tarjeta tcp: cancelada por el usuario");
  };
  // A copy, as event handlers run during the waits and could change CamposTarjeta. Fields are
  // indexed only after TramaEmv has confirmed that there are at least 7.
  const std::vector<std::string> campos = p.Parte<EstadoTarjeta>().CamposTarjeta;
  const std::optional<std::string> trama = TramaEmv(campos);
  if (!trama) return Fallo(p, "Datos de la operacion demasiado largos");
  sockaddr_in destino{};
  destino.sin_family = AF_INET;
  const std::string ip = platform::Trim(campos[0]);
  const std::string puerto = platform::Trim(campos[1]);
  // Text that is no number becomes 0 and fails the range check, which also makes the later cast to
  // 16 bits fit.
  const double numero_puerto = platform::IsNumeric(puerto) ? platform::CDbl(puerto) : 0;
  if (::inet_pton(AF_INET, ip.c_str(), &destino.sin_addr) != 1 || numero_puerto < 1 ||
      numero_puerto > 65535)
    return Fallo(p, "Direccion del terminal no valida");
  destino.sin_port = htons(static_cast<uint16_t>(numero_puerto));
  Socket s;
  if (s.fd() < 0) return Fallo(p, std::strerror(errno));
  ::fcntl(s.fd(), F_SETFL, ::fcntl(s.fd(), F_GETFL) | O_NONBLOCK);
  const int64_t inicio = p.Reloj().MonotonicMs();
  // On a non-blocking socket EINPROGRESS means the connection is still being made; Espera then
  // waits for it to finish.
  if (::connect(s.fd(), reinterpret_cast<const sockaddr*>(&destino), sizeof destino) != 0 &&
      errno != EINPROGRESS)
    return Fallo(p, std::strerror(errno));
  if (!Espera(p, s.fd(), POLLOUT, inicio + esperas.conexion_ms, parada))
    return corta("El terminal no responde");
  // The socket turns writable after a refused connection too; only SO_ERROR tells the two apart.
  int error = 0;
  socklen_t largo = sizeof error;
  ::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &largo);
  if (error != 0) return Fallo(p, std::strerror(error));
  size_t enviado = 0;
  while (enviado < trama->size()) {
    // May take just part of the request, hence the offset. MSG_NOSIGNAL turns a connection closed
    // by the terminal into an error code instead of a SIGPIPE that would end the program.
    const ssize_t n =
        ::send(s.fd(), trama->data() + enviado, trama->size() - enviado, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return Fallo(p, std::strerror(errno));
    if (n > 0) enviado += static_cast<size_t>(n);
    if (n <= 0 && !Espera(p, s.fd(), POLLOUT, Hasta(p, esperas.conexion_ms), parada))
      return corta("El terminal no acepta la peticion");
  }
  EscribeLog(p, "Enviado al terminal " + campos[2] + " " + campos[4] + " " + campos[5]);
  std::string respuesta;
  // Fixed once for the wait for the first piece, while the pause that ends a begun reply is
  // counted afresh after each piece.
  const int64_t hasta = Hasta(p, esperas.respuesta_ms);
  while (respuesta.size() < kLargoRespuestaEmv) {
    // Once the reply has begun, a short pause ends it: a terminal that
    // leaves out the empty trailing fields and keeps the line open has
    // said all it will.
    const int64_t fin = respuesta.empty() ? hasta : Hasta(p, kFinRespuestaEmvMs);
    if (!Espera(p, s.fd(), POLLIN, fin, parada)) {
      // A cancel halfway through drops the part received; a pause there keeps it as a short reply.
      if (respuesta.empty() || (parada && parada())) return corta("El terminal no ha respondido");
      break;
    }
    // Larger than a whole reply, so more than 239 characters may be gathered; RespuestaEmv reads
    // none beyond its last field.
    char bloque[512];
    const ssize_t n = ::recv(s.fd(), bloque, sizeof bloque, 0);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return Fallo(p, std::strerror(errno));
    }
    respuesta.append(bloque, static_cast<size_t>(n));
  }
  // A close after some text is a valid short reply; only a close before any text is a failure.
  if (respuesta.empty()) return Fallo(p, "El terminal ha cerrado sin responder");
  p.Parte<EstadoTarjeta>().RespuestaTarjeta = RespuestaEmv(respuesta);
  EscribeLog(p, "Respuesta del terminal " + p.Parte<EstadoTarjeta>().RespuestaTarjeta[0]);
}
