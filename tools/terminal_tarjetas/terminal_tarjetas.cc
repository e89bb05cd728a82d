// A stand-in for the card terminal's TCP service, for installations and
// tests without a card terminal. It listens on 127.0.0.1 only, serves one
// connection and ends by itself.
//
//   zovterminal <port file> [options]
//
// Writes the port it listens on to the port file, takes one connection,
// reads the 256-character request and answers with a 239-character reply:
// the request's operation letter, the result letter, the request's amount,
// a card number, the result text and the card application's data.
//
//   --resultado <l>  the result letter (default A: accepted)
//   --letra <l>      another operation letter in the reply
//   --importe <c>    another amount in the reply
//   --trama <file>   write the request received to the file
//   --partido        send the reply in two pieces, 200 ms apart
//   --corto <n>      send only the reply's first n characters, as a
//                    terminal that leaves out its empty trailing fields
//   --abierto        after replying, hold the connection until the end
//   --cierra         close without replying
//   --calla          never reply; hold the connection until the end
//   --segundos <s>   end after that many seconds (default 10)
//
// Exit code 2 on a wrong command line, 1 when nobody connected in time.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string Campo(const std::string& texto, size_t ancho, bool derecha = false,
                  char relleno = ' ') {
  std::string t = texto.substr(0, ancho);
  const std::string r(ancho - t.size(), relleno);
  return derecha ? r + t : t + r;
}

long Restante(std::chrono::steady_clock::time_point fin) {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now())
          .count();
  return std::max(0L, static_cast<long>(ms));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: %s <fichero del puerto> [opciones]\n", argv[0]);
    return 2;
  }
  const std::string fichero_puerto = argv[1];
  std::string resultado = "A";
  std::string letra;
  std::string importe;
  std::string trama;
  bool partido = false;
  bool cierra = false;
  bool calla = false;
  bool abierto = false;
  size_t corto = 0;
  long segundos = 10;
  for (int i = 2; i < argc; ++i) {
    const std::string op = argv[i];
    const bool con_valor = i + 1 < argc;
    if (op == "--resultado" && con_valor) {
      resultado = argv[++i];
    } else if (op == "--letra" && con_valor) {
      letra = argv[++i];
    } else if (op == "--importe" && con_valor) {
      importe = argv[++i];
    } else if (op == "--trama" && con_valor) {
      trama = argv[++i];
    } else if (op == "--partido") {
      partido = true;
    } else if (op == "--cierra") {
      cierra = true;
    } else if (op == "--calla") {
      calla = true;
    } else if (op == "--abierto") {
      abierto = true;
    } else if (op == "--corto" && con_valor) {
      corto = static_cast<size_t>(std::max(0L, std::atol(argv[++i])));
    } else if (op == "--segundos" && con_valor) {
      segundos = std::min(std::atol(argv[++i]), 120L);
    } else {
      std::fprintf(stderr, "opcion desconocida: %s\n", op.c_str());
      return 2;
    }
  }
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  const int escucha = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof dir;
  if (escucha < 0 || ::bind(escucha, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
      ::listen(escucha, 1) != 0 ||
      ::getsockname(escucha, reinterpret_cast<sockaddr*>(&dir), &largo) != 0) {
    std::perror("zovterminal");
    return 1;
  }
  {
    const std::string temporal = fichero_puerto + ".part";
    std::ofstream(temporal, std::ios::trunc) << ntohs(dir.sin_port) << "\n";
    std::filesystem::rename(temporal, fichero_puerto);
  }
  pollfd pe{escucha, POLLIN, 0};
  if (::poll(&pe, 1, static_cast<int>(Restante(fin))) <= 0) return 1;
  const int c = ::accept(escucha, nullptr, nullptr);
  ::close(escucha);
  if (c < 0) return 1;
  std::string peticion;
  while (peticion.size() < 256) {
    pollfd pc{c, POLLIN, 0};
    if (::poll(&pc, 1, static_cast<int>(Restante(fin))) <= 0) break;
    char bloque[256];
    const ssize_t n = ::recv(c, bloque, sizeof bloque, 0);
    if (n <= 0) break;
    peticion.append(bloque, static_cast<size_t>(n));
  }
  if (!trama.empty()) std::ofstream(trama, std::ios::binary | std::ios::trunc) << peticion;
  if (calla) {
    std::this_thread::sleep_for(std::chrono::milliseconds(Restante(fin)));
  } else if (!cierra && peticion.size() >= 256) {
    const std::string operacion = letra.empty() ? peticion.substr(7, 1) : letra;
    const std::string centimos = importe.empty() ? peticion.substr(152, 10) : importe;
    const std::string texto = resultado == "A" ? "OPERACION ACEPTADA" : "OPERACION DENEGADA";
    std::string respuesta =
        "#EMV01#" + Campo(operacion, 1) + Campo("123456789", 20) + Campo("TCOD1", 10) + "15122026" +
        "1030" + Campo(resultado, 1) + Campo("0000000000", 10) + Campo("AUT123", 10) +
        Campo("OP987", 10) + std::string(10, ' ') + Campo(centimos, 10, true, '0') +
        Campo("************1234", 20) + "N" + Campo(texto, 50) + "C" + "00" + "C" + "P" +
        Campo("HCP1", 20) + Campo("A0000000031010", 20) + Campo("VISA CONTACTLESS", 20) + "CR";
    if (corto > 0 && corto < respuesta.size()) respuesta.resize(corto);
    if (partido) {
      ::send(c, respuesta.data(), 100, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      ::send(c, respuesta.data() + 100, respuesta.size() - 100, MSG_NOSIGNAL);
    } else {
      ::send(c, respuesta.data(), respuesta.size(), MSG_NOSIGNAL);
    }
    if (abierto) std::this_thread::sleep_for(std::chrono::milliseconds(Restante(fin)));
  }
  ::close(c);
  return 0;
}
