// A stand-in for the card terminal's pinpad program, for installations and
// tests without a card terminal. It serves only the two folders it is given
// and ends by itself.
//
//   zovpinpad <request folder> <result folder> [options]
//
// Takes each request "V<document>.txt" of the request folder (the name in
// any case) and writes the result "V<document>.OK" into the result folder:
// line 1 the terminal's reply fields, line 2 the request fields (the cents
// of the request's first line, the document as the reference), each joined
// by "#", lines ended by CR LF; then deletes the request.
//
//   --ko             the outcome "KO"
//   --codigo <ccc>   the result code of reply field 0 (default 000)
//   --letra <l>      the operation letter of the result's name (default V)
//   --minusculas     the result's name in small letters
//   --importe <c>    other cents in line 2 (and the reply's amount)
//   --documento <d>  another reference in line 2
//   --solo-linea1    write line 1 only and leave the request
//   --termina        complete each one-line result with its line 2 and
//                    take its request
//   --segundos <s>   end after that many seconds (default 10, at most ten
//                    years)
//   --una            end after the first result
//   --tarda <s>      take each request at once and write its result that
//                    many seconds later, as a terminal that answers late
//
// Prints the name of each result it wrote. Exit code 2 on a wrong command
// line.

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

std::string PrimeraLinea(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::string linea;
  std::getline(f, linea);
  if (!linea.empty() && linea.back() == '\r') linea.pop_back();
  return linea;
}

std::string Une(const std::vector<std::string>& campos) {
  std::string texto;
  for (size_t i = 0; i < campos.size(); ++i) texto += (i == 0 ? "" : "#") + campos[i];
  return texto;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "uso: %s <peticiones> <resultados> [opciones]\n", argv[0]);
    return 2;
  }
  const fs::path peticiones = argv[1];
  const fs::path resultados = argv[2];
  bool ko = false;
  bool minusculas = false;
  bool solo_linea1 = false;
  bool termina = false;
  bool una = false;
  std::string codigo = "000";
  std::string letra = "V";
  std::string importe;
  std::string documento;
  long segundos = 10;
  long tarda = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string op = argv[i];
    const bool con_valor = i + 1 < argc;
    if (op == "--ko") {
      ko = true;
    } else if (op == "--minusculas") {
      minusculas = true;
    } else if (op == "--solo-linea1") {
      solo_linea1 = true;
    } else if (op == "--termina") {
      termina = true;
    } else if (op == "--una") {
      una = true;
    } else if (op == "--codigo" && con_valor) {
      codigo = argv[++i];
    } else if (op == "--letra" && con_valor) {
      letra = argv[++i];
    } else if (op == "--importe" && con_valor) {
      importe = argv[++i];
    } else if (op == "--documento" && con_valor) {
      documento = argv[++i];
    } else if (op == "--tarda" && con_valor) {
      char* fin = nullptr;
      tarda = std::strtol(argv[++i], &fin, 10);
      if (*argv[i] == '\0' || *fin != '\0' || tarda < 0 || tarda > 3600) {
        std::fprintf(stderr, "--tarda necesita un numero de segundos: %s\n", argv[i]);
        return 2;
      }
    } else if (op == "--segundos" && con_valor) {
      char* fin = nullptr;
      segundos = std::strtol(argv[++i], &fin, 10);
      // Any length a demo or a test asks for, short of what the clock
      // cannot add (ten years).
      if (*argv[i] == '\0' || *fin != '\0' || segundos < 0 || segundos > 315360000L) {
        std::fprintf(stderr, "--segundos necesita un numero de segundos: %s\n", argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "opcion desconocida: %s\n", op.c_str());
      return 2;
    }
  }
  std::error_code ec;
  fs::create_directories(resultados, ec);
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  // Writes the result of a request; false when it could not be completed
  // (--termina without a result to complete).
  const auto responde = [&](const std::string& doc, const std::string& centimos) {
    std::string resultado = letra + doc + (ko ? ".KO" : ".OK");
    if (minusculas) resultado = Minusculas(resultado);
    const fs::path destino = resultados / resultado;
    const std::string linea1 = Une({codigo + " " + (codigo == "000" ? "ACEPTADA" : "DENEGADA"),
                                    "V",
                                    "123456789",
                                    "TCOD1",
                                    "15/12/26",
                                    "1030",
                                    codigo == "000" ? "A" : "D",
                                    codigo,
                                    "AUT123",
                                    "OP987",
                                    centimos,
                                    "4548123412341234",
                                    "N",
                                    "ACEPTADA",
                                    "C",
                                    "00",
                                    "C",
                                    "P",
                                    "HCP1",
                                    "A0000000031010",
                                    "VISA CONTACTLESS",
                                    "CR"});
    const std::string linea2 =
        Une({"127.0.0.1", "8888", "V", "74200018", centimos, documento.empty() ? doc : documento,
             "TCOD1", "PAYTEF", "28223 MADRID"});
    if (termina) {
      if (!fs::exists(destino, ec)) return false;
      std::ofstream(destino, std::ios::binary | std::ios::app) << linea2 << "\r\n";
    } else {
      const fs::path temporal = resultados / (".zovpinpad-" + resultado);
      {
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        f << linea1 << "\r\n";
        if (!solo_linea1) f << linea2 << "\r\n";
      }
      fs::rename(temporal, destino, ec);
    }
    std::printf("%s\n", resultado.c_str());
    std::fflush(stdout);
    return true;
  };
  // The requests taken and answered later (--tarda): document, cents, when.
  struct Tomada {
    std::string doc;
    std::string centimos;
    std::chrono::steady_clock::time_point cuando;
  };
  std::vector<Tomada> tomadas;
  bool acabar = false;
  while (!acabar && std::chrono::steady_clock::now() < fin) {
    for (auto t = tomadas.begin(); !acabar && t != tomadas.end();) {
      if (std::chrono::steady_clock::now() < t->cuando) {
        ++t;
        continue;
      }
      responde(t->doc, t->centimos);
      t = tomadas.erase(t);
      if (una) acabar = true;
    }
    std::vector<fs::path> pendientes;
    for (fs::directory_iterator it(peticiones, ec), e; !ec && it != e; it.increment(ec)) {
      const std::string nombre = it->path().filename().string();
      if (nombre.size() > 5 && std::toupper(static_cast<unsigned char>(nombre[0])) == 'V' &&
          Minusculas(nombre.substr(nombre.size() - 4)) == ".txt")
        pendientes.push_back(it->path());
    }
    std::sort(pendientes.begin(), pendientes.end());
    for (const fs::path& ruta : pendientes) {
      if (acabar) break;
      const std::string nombre = ruta.filename().string();
      const std::string doc = nombre.substr(1, nombre.size() - 5);
      const std::string centimos = importe.empty() ? PrimeraLinea(ruta) : importe;
      if (tarda > 0) {
        fs::remove(ruta, ec);
        tomadas.push_back(
            {doc, centimos, std::chrono::steady_clock::now() + std::chrono::seconds(tarda)});
        continue;
      }
      if (!responde(doc, centimos)) continue;
      if (!solo_linea1) fs::remove(ruta, ec);
      if (una || solo_linea1 || termina) acabar = true;
    }
    if (!acabar) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}
