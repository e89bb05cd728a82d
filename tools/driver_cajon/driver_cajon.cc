// A stand-in for the cash recycler's driver program, for installations and
// tests without a recycler. It serves only the two folders it is given and
// ends by itself.
//
//   zovcajon <request folder> <reply folder> <model> [options]
//
// Answers each request file "<letter><id>.txt" of the request folder (the
// extension in any case) with "<letter><id>.OK" in the reply folder, then
// deletes the request. The reply to a money query ("I") holds the money by
// model: "1" an XML levels document, "2" a line with the cents, "3" to "6"
// the line "A#<cents>#B". While "bloqueo_cg.blc" is in the request folder
// no sale request ("V") is read. A stop request ("X") ends it.
//
//   --importe <cents>   the money held (default 12345)
//   --ko                answer ".KO" instead
//   --ocupado           keep the busy marker "zovcajon.blc" in the reply
//                       folder while it runs
//   --lento <ms>        wait that long before each reply
//   --una               end after the first reply
//   --segundos <s>      end after that many seconds (default 10)
//   --pedidos <file>    append to the file, for each request taken, its
//                       name, ": " and its lines as read, joined by "|"
//                       ("VTA12.txt: 2000|1")
//
// Prints one line per reply: its name, and for a sale or a refund the
// amount asked (the request's first line) after a blank ("VTA12.OK 2000").
// Exit code 2 on a wrong command line.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Niveles(long centimos) {
  std::string xml = "<?xml version=\"1.0\"?>\n<respuesta>\n  <niveles>\n";
  const long billetes = centimos / 500;
  const long resto = centimos % 500;
  if (billetes > 0) {
    xml += "    <pieza><Pieza>500</Pieza><Tipo>B</Tipo><Cantidad>" + std::to_string(billetes) +
           "</Cantidad><NivelReciclador>0</NivelReciclador></pieza>\n";
  }
  if (resto > 0) {
    xml += "    <pieza><Pieza>" + std::to_string(resto) +
           "</Pieza><Tipo>M</Tipo><Cantidad>1</Cantidad><NivelReciclador>0</NivelReciclador></"
           "pieza>\n";
  }
  xml += "  </niveles>\n  <ImporteCassette>0</ImporteCassette>\n</respuesta>\n";
  return xml;
}

// The first line of a file, without its line end; "" when unreadable.
std::string PrimeraLinea(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::string linea;
  std::getline(f, linea);
  while (!linea.empty() && (linea.back() == '\r' || linea.back() == '\n')) linea.pop_back();
  return linea;
}

// The request's lines as read, joined by "|".
std::string Lineas(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::string todo, linea;
  bool primera = true;
  while (std::getline(f, linea)) {
    while (!linea.empty() && (linea.back() == '\r' || linea.back() == '\n')) linea.pop_back();
    todo += (primera ? "" : "|") + linea;
    primera = false;
  }
  return todo;
}

void Escribe(const fs::path& ruta, const std::string& texto) {
  const fs::path temporal = ruta.string() + ".part";
  {
    std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
    f << texto;
  }
  fs::rename(temporal, ruta);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "uso: %s <peticiones> <respuestas> <modelo> [opciones]\n", argv[0]);
    return 2;
  }
  const fs::path peticiones = argv[1];
  const fs::path respuestas = argv[2];
  const std::string modelo = argv[3];
  long importe = 12345;
  bool ko = false;
  bool ocupado = false;
  bool una = false;
  long lento_ms = 0;
  long segundos = 10;
  std::string pedidos;
  for (int i = 4; i < argc; ++i) {
    const std::string op = argv[i];
    const bool con_valor = i + 1 < argc;
    if (op == "--importe" && con_valor) {
      importe = std::atol(argv[++i]);
    } else if (op == "--ko") {
      ko = true;
    } else if (op == "--ocupado") {
      ocupado = true;
    } else if (op == "--una") {
      una = true;
    } else if (op == "--lento" && con_valor) {
      lento_ms = std::atol(argv[++i]);
    } else if (op == "--pedidos" && con_valor) {
      pedidos = argv[++i];
    } else if (op == "--segundos" && con_valor) {
      segundos = std::min(std::atol(argv[++i]), 120L);
    } else {
      std::fprintf(stderr, "opcion desconocida: %s\n", op.c_str());
      return 2;
    }
  }
  std::error_code ec;
  fs::create_directories(respuestas, ec);
  const fs::path marca = respuestas / "zovcajon.blc";
  if (ocupado) Escribe(marca, "1");
  const bool usa_bloqueo = modelo == "3" || modelo == "4" || modelo == "5" || modelo == "6";
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  bool acabar = false;
  while (!acabar && std::chrono::steady_clock::now() < fin) {
    std::vector<fs::path> pendientes;
    for (fs::directory_iterator it(peticiones, ec), e; !ec && it != e; it.increment(ec)) {
      const std::string nombre = it->path().filename().string();
      if (nombre.size() > 5 && Minusculas(nombre.substr(nombre.size() - 4)) == ".txt")
        pendientes.push_back(it->path());
    }
    std::sort(pendientes.begin(), pendientes.end());
    const bool bloqueado = usa_bloqueo && fs::exists(peticiones / "bloqueo_cg.blc", ec);
    for (const fs::path& ruta : pendientes) {
      const std::string nombre = ruta.filename().string();
      const char letra = static_cast<char>(std::toupper(static_cast<unsigned char>(nombre[0])));
      if (letra == 'V' && bloqueado) continue;
      const std::string id = nombre.substr(1, nombre.size() - 5);
      if (lento_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(lento_ms));
      std::string contenido;
      if (letra == 'I' && !ko) {
        if (modelo == "1") {
          contenido = Niveles(importe);
        } else if (modelo == "2") {
          contenido = std::to_string(importe) + "\r\n";
        } else {
          contenido = "A#" + std::to_string(importe) + "#B\r\n";
        }
      }
      const std::string respuesta = std::string(1, letra) + id + (ko ? ".KO" : ".OK");
      if (!pedidos.empty()) {
        std::ofstream(pedidos, std::ios::binary | std::ios::app)
            << nombre << ": " << Lineas(ruta) << "\n";
      }
      const std::string pedido =
          letra == 'V' || letra == 'P' ? " " + PrimeraLinea(ruta) : std::string();
      if (letra != 'X') Escribe(respuestas / respuesta, contenido);
      fs::remove(ruta, ec);
      std::printf("%s%s\n", respuesta.c_str(), pedido.c_str());
      std::fflush(stdout);
      if (letra == 'X' || una) {
        acabar = true;
        break;
      }
    }
    if (!acabar) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (ocupado) fs::remove(marca, ec);
  return 0;
}
