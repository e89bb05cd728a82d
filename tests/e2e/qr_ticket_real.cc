#include "e2e/qr_ticket_real.h"

#include <fstream>
#include <string>

#include "e2e/instalacion_real.h"

bool RasterComoPbm(const std::string& trabajo, size_t desde, const std::string& ruta) {
  const size_t inicio = trabajo.find("\x1dv0", desde);
  if (inicio == std::string::npos || inicio + 8 > trabajo.size()) return false;
  auto byte = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(trabajo[i])); };
  const size_t por_fila = byte(inicio + 4) | (byte(inicio + 5) << 8);
  const size_t filas = byte(inicio + 6) | (byte(inicio + 7) << 8);
  const size_t datos = inicio + 8;
  if (por_fila == 0 || filas == 0 || datos + por_fila * filas > trabajo.size()) return false;
  // PBM's raw form packs a row as the raster does: eight dots a byte, the
  // first the highest bit, 1 black.
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << "P4\n" << por_fila * 8 << " " << filas << "\n";
  f << trabajo.substr(datos, por_fila * filas);
  return static_cast<bool>(f);
}

std::string LeeQr(const std::string& ruta) {
  // The reader's complaints about the desktop bus go to stderr, away from
  // what it read.
  const SalidaPrograma s =
      EjecutaPrograma({"sh", "-c", "exec /usr/bin/zbarimg --raw -q \"$0\" 2>/dev/null", ruta}, 30);
  std::string texto = s.texto;
  while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r')) texto.pop_back();
  return s.codigo == 0 ? texto : "";
}

std::string QrDeTrabajo(const std::string& trabajo, size_t desde, const std::string& carpeta) {
  const std::string ruta = carpeta + "/qr_leido.pbm";
  return RasterComoPbm(trabajo, desde, ruta) ? LeeQr(ruta) : "";
}
