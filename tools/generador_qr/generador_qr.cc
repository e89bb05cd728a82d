// zovgeneradorqr CARPETA: the QR generator the program hands its customer
// documents' QR data to, a program of its own.
//
// It watches the folder "qr" of the program folder CARPETA (found ignoring
// case; made when missing). A request "doc.qr" holds one line of six
// fields joined by "#"; the sixth is the picture's size in pixels. The
// generator takes the request (moves it aside first, so a new request that
// arrives meanwhile is kept), encodes the whole line without its line end
// (a signed document's request "12345#" and its address: the address
// alone), as bytes, in a QR code of error correction level M with a quiet zone of
// four modules, and writes it as a 1-bit Windows bitmap "qr.bmp" of that
// size (at least one pixel a module; index 0 of the palette white, 1
// black), under another name first and then renamed, so the program never
// sees half a picture. Then it deletes the request. A request it cannot
// encode is deleted without an answer. A "muere.qr" in the folder ends it
// (a stale one is cleared at its start), and it deletes that file then;
// so does the program folder's removal. Exit status 0 when stopped so, 2
// on a wrong command line or folder.

#include <qrencode.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTamanoDefecto = 175;
constexpr int kTamanoMaximo = 4000;
constexpr int kMargenModulos = 4;
constexpr auto kPaso = std::chrono::milliseconds(20);

bool MismoNombre(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The program's folder "qr" in whatever case it is on disk.
fs::path CarpetaQr(const fs::path& programa) {
  std::error_code error;
  for (const fs::directory_entry& entrada : fs::directory_iterator(programa, error)) {
    if (entrada.is_directory(error) && MismoNombre(entrada.path().filename().string(), "qr")) {
      return entrada.path();
    }
  }
  return programa / "qr";
}

std::string LeeTodo(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

// The request's line without its line end.
std::string PrimeraLinea(const std::string& texto) {
  return texto.substr(0, texto.find_first_of("\r\n"));
}

int TamanoPedido(const std::string& linea) {
  const std::string campo = linea.substr(linea.rfind('#') + 1);
  int tamano = 0;
  const auto [resto, error] = std::from_chars(campo.data(), campo.data() + campo.size(), tamano);
  if (error != std::errc() || resto != campo.data() + campo.size() || tamano <= 0) {
    return kTamanoDefecto;
  }
  return tamano > kTamanoMaximo ? kTamanoMaximo : tamano;
}

void Anade(std::string& bytes, uint32_t valor, int tamano) {
  for (int i = 0; i < tamano; ++i) bytes.push_back(static_cast<char>((valor >> (8 * i)) & 0xFF));
}

// The symbol with its quiet zone as a lado x lado bitmap, each pixel taking
// the module under it.
std::string MapaBitsQr(const QRcode& qr, int lado_pedido) {
  const int modulos = qr.width + 2 * kMargenModulos;
  const int lado = lado_pedido < modulos ? modulos : lado_pedido;
  const uint32_t por_fila = ((static_cast<uint32_t>(lado) + 31) / 32) * 4;
  const uint32_t inicio = 14 + 40 + 8;
  std::string bytes = "BM";
  Anade(bytes, inicio + por_fila * static_cast<uint32_t>(lado), 4);
  Anade(bytes, 0, 4);
  Anade(bytes, inicio, 4);
  Anade(bytes, 40, 4);
  Anade(bytes, static_cast<uint32_t>(lado), 4);
  Anade(bytes, static_cast<uint32_t>(lado), 4);  // positive: bottom row first
  Anade(bytes, 1, 2);
  Anade(bytes, 1, 2);
  Anade(bytes, 0, 4);  // no compression
  Anade(bytes, por_fila * static_cast<uint32_t>(lado), 4);
  Anade(bytes, 0, 4);
  Anade(bytes, 0, 4);
  Anade(bytes, 2, 4);
  Anade(bytes, 0, 4);
  Anade(bytes, 0x00FFFFFF, 4);  // index 0: white
  Anade(bytes, 0x00000000, 4);  // index 1: black
  for (int y = lado - 1; y >= 0; --y) {
    std::string fila(por_fila, '\0');
    const int my = y * modulos / lado - kMargenModulos;
    for (int x = 0; x < lado; ++x) {
      const int mx = x * modulos / lado - kMargenModulos;
      const bool dentro = mx >= 0 && my >= 0 && mx < qr.width && my < qr.width;
      if (dentro && (qr.data[my * qr.width + mx] & 1) != 0) {
        fila[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
      }
    }
    bytes += fila;
  }
  return bytes;
}

// What the QR holds: the verification address alone for a signed
// document's request ("12345#" and the address, the mark of the certified
// documents' folder), so a phone opens it; the whole line otherwise.
std::string DatosQr(const std::string& linea) {
  constexpr char kMarcaCertificado[] = "12345#";
  if (linea.rfind(kMarcaCertificado, 0) == 0) return linea.substr(sizeof(kMarcaCertificado) - 1);
  return linea;
}

// Answers one request; false when it could not.
bool Atiende(const fs::path& carpeta, const fs::path& peticion) {
  std::error_code error;
  const fs::path tomada = carpeta / "doc.qr.tomado";
  fs::rename(peticion, tomada, error);
  if (error) return false;
  const std::string linea = PrimeraLinea(LeeTodo(tomada));
  const std::string datos = DatosQr(linea);
  QRcode* qr =
      QRcode_encodeData(static_cast<int>(datos.size()),
                        reinterpret_cast<const unsigned char*>(datos.data()), 0, QR_ECLEVEL_M);
  bool hecho = false;
  if (qr != nullptr) {
    const fs::path nueva = carpeta / "qr.bmp.nuevo";
    {
      std::ofstream f(nueva, std::ios::binary | std::ios::trunc);
      f << MapaBitsQr(*qr, TamanoPedido(linea));
      f.close();
      hecho = static_cast<bool>(f);
    }
    QRcode_free(qr);
    if (hecho) fs::rename(nueva, carpeta / "qr.bmp", error);
    hecho = hecho && !error;
  }
  if (!hecho) std::cerr << "zovgeneradorqr: no answer to " << linea << "\n";
  fs::remove(tomada, error);
  return hecho;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zovgeneradorqr PROGRAM_FOLDER\n";
    return 2;
  }
  const fs::path programa = argv[1];
  std::error_code error;
  if (!fs::is_directory(programa, error)) {
    std::cerr << "zovgeneradorqr: no such folder " << programa << "\n";
    return 2;
  }
  const fs::path carpeta = CarpetaQr(programa);
  fs::create_directories(carpeta, error);
  const fs::path fin = carpeta / "muere.qr";
  fs::remove(fin, error);
  while (true) {
    // A folder taken away leaves nothing to serve.
    if (!fs::is_directory(programa, error)) return 0;
    if (fs::exists(fin, error)) {
      fs::remove(fin, error);
      return 0;
    }
    const fs::path peticion = carpeta / "doc.qr";
    if (fs::exists(peticion, error) && Atiende(carpeta, peticion)) continue;
    std::this_thread::sleep_for(kPaso);
  }
}
