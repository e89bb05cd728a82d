/*
 * Reads back what a printer was sent and the fiscal data stored for each sale, so that a test can
 * compare the two. A raster inside an ESC/POS job is rewritten as a PBM image and a PDF is
 * rendered to page images; both then go through the zbarimg reader. The identifier and address
 * come from the database, and a piece of the identifier locates the document's own job. Failed
 * reads come back as empty results, which lets callers poll until the paper is there.
 */
#include "e2e/qr_ticket_real.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

bool RasterComoPbm(const std::string& trabajo, size_t desde, const std::string& ruta) {
  // The command has an 8-byte header: three bytes of command, a mode, then width in bytes and
  // height in dots, both low byte first. Width bytes 32, 0 and height bytes 0, 1 give 32 bytes
  // (256 dots) by 256 rows.
  const size_t inicio = trabajo.find("\x1dv0", desde);
  if (inicio == std::string::npos || inicio + 8 > trabajo.size()) return false;
  // Without the unsigned step, a byte of 0x80 or more could turn negative and widen to a huge
  // size.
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
  // One fixed file per folder, overwritten by each call.
  const std::string ruta = carpeta + "/qr_leido.pbm";
  return RasterComoPbm(trabajo, desde, ruta) ? LeeQr(ruta) : "";
}

std::vector<std::string> LeeQrs(const std::string& ruta) {
  // The path is passed as the shell's $0 and quoted, so spaces in it do not split it.
  const SalidaPrograma s =
      EjecutaPrograma({"sh", "-c", "exec /usr/bin/zbarimg --raw -q \"$0\" 2>/dev/null", ruta}, 30);
  std::vector<std::string> leidos;
  if (s.codigo != 0) return leidos;
  size_t inicio = 0;
  while (inicio < s.texto.size()) {
    size_t fin = s.texto.find('\n', inicio);
    if (fin == std::string::npos) fin = s.texto.size();
    std::string linea = s.texto.substr(inicio, fin - inicio);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (!linea.empty()) leidos.push_back(linea);
    inicio = fin + 1;
  }
  return leidos;
}

std::vector<std::string> QrsDePdf(const std::filesystem::path& pdf, const std::string& carpeta) {
  namespace fs = std::filesystem;
  const fs::path paginas = fs::path(carpeta) / ("paginas_" + pdf.stem().string());
  fs::create_directories(paginas);
  EjecutaPrograma({"pdftoppm", "-r", "300", "-png", pdf.string(), (paginas / "p").string()}, 60);
  std::vector<fs::path> imagenes;
  for (const auto& e : fs::directory_iterator(paginas)) imagenes.push_back(e.path());
  // Directory order is unspecified; pdftoppm pads its page numbers, so sorting by name gives page
  // order.
  std::sort(imagenes.begin(), imagenes.end());
  std::vector<std::string> leidos;
  for (const fs::path& imagen : imagenes) {
    for (std::string& q : LeeQrs(imagen.string())) leidos.push_back(std::move(q));
  }
  return leidos;
}

std::vector<DocumentoDeclarado> DocumentosDeclarados(InstalacionReal& inst) {
  std::vector<DocumentoDeclarado> documentos;
  for (const std::string& fila :
       LineasDe(inst.Sql("SELECT v.Documento || '|' || d.Huella || '|' || d.Url FROM VentasSinZeta "
                         "v JOIN FCertificadaDocumento d ON d.Doc = v.Documento ORDER BY "
                         "v.Documento"))) {
    const size_t a = fila.find('|');
    const size_t b = fila.find('|', a + 1);
    // The address is everything after the second bar, so a bar inside it survives.
    documentos.push_back({fila.substr(0, a), fila.substr(a + 1, b - a - 1), fila.substr(b + 1)});
  }
  return documentos;
}

// "TBAI-A-B-C-D" gives "C": the loop stops at the third hyphen, and the piece runs to the next one
// or to the end. With fewer than three, the whole identifier is returned.
std::string PiezaDeHuella(const std::string& huella) {
  size_t inicio = 0;
  for (int k = 0; k < 3 && inicio != std::string::npos; ++k) inicio = huella.find('-', inicio + 1);
  if (inicio == std::string::npos) return huella;
  return huella.substr(inicio + 1, huella.find('-', inicio + 1) - inicio - 1);
}
