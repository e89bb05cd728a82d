/*
 * Turns a bitmap file into horizontal lines on a printer page. ImprimirGrafico logs its arguments,
 * resolves the path inside the program folder, loads the whole file and hands the bytes to
 * LeeMapaBits, which checks the header and unpacks the pixels into a top-down MapaBits. Drawing
 * starts only after that, so a picture that fails to load or decode leaves no mark on the page.
 * The helpers report trouble by raising; ImprimirGrafico catches it, logs it and puts the
 * printer's position back either way.
 */
#include "ticketprinter/qr_documento_grafico.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/error.h"
#include "platform/regional_format.h"

namespace {

constexpr int32_t kImagenNoValida = 481;
// The page printer's lines are half a point wide.
constexpr double kGrosorLinea = 10;
constexpr double kTwipsPorPixel = 15;
constexpr platform::Color kBlanco = 0xFFFFFF;

[[noreturn]] void ImagenNoValida() { throw platform::Error(kImagenNoValida, "Invalid picture"); }

// Reads `tamano` bytes at `donde` as a little-endian number, so the bytes 36 04 give 0x0436 =
// 1078. The end of the data is checked on each read, which is how a file cut short inside its
// palette raises the picture error.
uint32_t Lee(const std::string& bytes, size_t donde, int tamano) {
  if (donde + static_cast<size_t>(tamano) > bytes.size()) ImagenNoValida();
  uint32_t valor = 0;
  for (int i = tamano - 1; i >= 0; --i) {
    valor = (valor << 8) | static_cast<unsigned char>(bytes[donde + static_cast<size_t>(i)]);
  }
  return valor;
}

// Blue, green, red as stored, to the page printer's red-first colour.
platform::Color Color(const std::string& bytes, size_t donde) {
  return Lee(bytes, donde + 2, 1) | (Lee(bytes, donde + 1, 1) << 8) | (Lee(bytes, donde, 1) << 16);
}

// The host path of a picture of the installation: a relative name in the
// program folder; a path outside the program folder raises
// Error(kFileNotFound), as a missing one does.
std::string RutaEnInstalacion(Programa& p, const std::string& ruta) {
  // A drive, a share, the root of the current drive, or a host path (a
  // program folder given as one).
  const bool absoluta =
      (ruta.size() >= 2 && ruta[1] == ':') || ruta.starts_with("\\") || ruta.starts_with("/");
  const std::string completa = absoluta ? ruta : RutaAplicacion(p) + "\\" + ruta;
  const std::filesystem::path carpeta =
      std::filesystem::weakly_canonical(p.Rutas().ToHost(RutaAplicacion(p)));
  const std::filesystem::path fichero =
      std::filesystem::weakly_canonical(p.Rutas().ToHost(completa));
  // Whole path components are compared, after weakly_canonical has resolved ".." and links: with
  // the folder /a/zov, the path /a/zov2/x.bmp already differs at "zov2", which a comparison of
  // plain text prefixes would let through.
  const auto [fin, resto] =
      std::mismatch(carpeta.begin(), carpeta.end(), fichero.begin(), fichero.end());
  // The second test refuses the folder itself, which has nothing left after the match. A missing
  // file inside the folder passes here and is raised by the caller when the stream does not open.
  if (fin != carpeta.end() || resto == fichero.end()) platform::Raise(platform::kFileNotFound);
  return fichero.string();
}

}  // namespace

MapaBits LeeMapaBits(const std::string& bytes) {
  // The file header takes 14 bytes and the smallest accepted information header 40, so the fixed
  // offsets read below all lie within these 54.
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) ImagenNoValida();
  const uint32_t inicio_pixeles = Lee(bytes, 10, 4);
  const uint32_t tamano_cabecera = Lee(bytes, 14, 4);
  const int32_t ancho = static_cast<int32_t>(Lee(bytes, 18, 4));
  const int32_t alto_con_signo = static_cast<int32_t>(Lee(bytes, 22, 4));
  const uint32_t bits = Lee(bytes, 28, 2);
  const uint32_t compresion = Lee(bytes, 30, 4);
  // 3 is the bit-field form that 32-bit pictures often declare for the usual order.
  const bool sin_comprimir = compresion == 0 || (compresion == 3 && bits == 32);
  const int32_t alto = alto_con_signo < 0 ? -alto_con_signo : alto_con_signo;
  if (tamano_cabecera < 40 || ancho <= 0 || alto <= 0 || ancho > 20000 || alto > 20000 ||
      !sin_comprimir || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    ImagenNoValida();
  }
  std::vector<platform::Color> paleta;
  if (bits <= 8) {
    uint32_t colores = Lee(bytes, 46, 4);
    // A count of 0 means a full palette, and a larger count than the depth can index is cut down:
    // 8 bits give 256 colours.
    if (colores == 0 || colores > (1u << bits)) colores = 1u << bits;
    const size_t inicio_paleta = 14 + tamano_cabecera;
    for (uint32_t i = 0; i < colores; ++i) paleta.push_back(Color(bytes, inicio_paleta + 4 * i));
  }
  // Stored rows are padded to a multiple of 4 bytes: 29 pixels of 24 bits are 696 bits or 87
  // bytes, kept as 88.
  const size_t por_fila = ((static_cast<size_t>(ancho) * bits + 31) / 32) * 4;
  // One check covers all the rows, before memory for the pixels is reserved.
  if (inicio_pixeles + por_fila * static_cast<size_t>(alto) > bytes.size()) ImagenNoValida();

  MapaBits mapa;
  mapa.ancho = ancho;
  mapa.alto = alto;
  mapa.pixeles.reserve(static_cast<size_t>(ancho) * static_cast<size_t>(alto));
  for (int32_t y = 0; y < alto; ++y) {
    // Stored bottom-up unless the height is negative.
    const int32_t guardada = alto_con_signo > 0 ? alto - 1 - y : y;
    const size_t fila = inicio_pixeles + por_fila * static_cast<size_t>(guardada);
    for (int32_t x = 0; x < ancho; ++x) {
      const size_t columna = static_cast<size_t>(x);
      if (bits >= 24) {
        mapa.pixeles.push_back(Color(bytes, fila + columna * (bits / 8)));
        continue;
      }
      const size_t bit = columna * bits;
      const uint32_t byte = Lee(bytes, fila + bit / 8, 1);
      // The leftmost pixel sits in the high bits. At 4 bits a pixel, column 3 starts at bit 12, so
      // byte 1 is shifted by 8 - 4 - 4 = 0 and its low half is the index.
      const uint32_t indice = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      // The palette may hold fewer colours than the depth allows, so an index can point past its
      // end.
      if (indice >= paleta.size()) ImagenNoValida();
      mapa.pixeles.push_back(paleta[indice]);
    }
  }
  return mapa;
}

void ImprimirGrafico(Programa& p, platform::PagePrinter& impresora, double Columna, double Fila,
                     double Largo, double Alto, const std::string& Ruta) {
  EscribeLog(p, "Col " + platform::CStr(Columna) + " Fila " + platform::CStr(Fila) + " Largo " +
                    platform::CStr(Largo) + " Alto " + platform::CStr(Alto) + " Ruta " + Ruta);
  const double x_guardada = impresora.CurrentX();
  const double y_guardada = impresora.CurrentY();
  try {
    std::ifstream f(RutaEnInstalacion(p, Ruta), std::ios::binary);
    if (!f) platform::Raise(platform::kFileNotFound);
    std::ostringstream contenido;
    contenido << f.rdbuf();
    const MapaBits mapa = LeeMapaBits(contenido.str());

    const double x0 = Columna * platform::kTwipsPerCentimetre;
    const double y0 = Fila * platform::kTwipsPerCentimetre;
    const bool escala = Largo != 0 && Alto != 0;
    const double ancho_twips =
        escala ? Alto * platform::kTwipsPerCentimetre : mapa.ancho * kTwipsPorPixel;
    const double alto_twips =
        escala ? Largo * platform::kTwipsPerCentimetre : mapa.alto * kTwipsPorPixel;
    // One row of lines every line width, each row taking the picture's row
    // under its middle; each run of one colour along that row is one line.
    const int filas =
        std::max(1, static_cast<int>(std::lround(std::fabs(alto_twips) / kGrosorLinea)));
    // Dividing by the rounded count makes the rows fill the height exactly: a Largo of 4 is 2268
    // twips, 227 rows about 9.99 twips apart.
    const double paso = alto_twips / filas;
    const double por_pixel = ancho_twips / mapa.ancho;
    for (int r = 0; r < filas; ++r) {
      // With 100 picture rows over 227 line rows, the first samples at 0.22 and takes row 0, the
      // last at 99.78 and takes row 99.
      const int y = std::min(mapa.alto - 1, static_cast<int>((r + 0.5) * mapa.alto / filas));
      const double y_linea = y0 + (r + 0.5) * paso;
      int x = 0;
      while (x < mapa.ancho) {
        const platform::Color color = mapa.Pixel(x, y);
        int fin = x + 1;
        while (fin < mapa.ancho && mapa.Pixel(fin, y) == color) ++fin;
        if (color != kBlanco) {
          impresora.Line(x0 + x * por_pixel, y_linea, x0 + fin * por_pixel, y_linea, color);
        }
        x = fin;
      }
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "error al imprimir grafico . Ruta logo " + Ruta + " ." + DescripcionError(e));
  }
  impresora.SetCurrentX(x_guardada);
  impresora.SetCurrentY(y_guardada);
}
