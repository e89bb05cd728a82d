#ifndef ZOV_TESTS_E2E_QR_TICKET_REAL_H_
#define ZOV_TESTS_E2E_QR_TICKET_REAL_H_

#include <filesystem>
#include <string>
#include <vector>

class InstalacionReal;

// The QR pictures a ticket printer job carries, read as a phone would.

// The first ESC/POS raster picture ("GS v 0") of `trabajo` from `desde`
// on, written as a PBM file `ruta`; false when the job holds none whole.
bool RasterComoPbm(const std::string& trabajo, size_t desde, const std::string& ruta);

// What the QR reader (zbarimg) reads in the picture file at `ruta`,
// without its line end; "" when it reads nothing.
std::string LeeQr(const std::string& ruta);

// The QR of the first raster picture of the job after `desde`, read
// (RasterComoPbm into `carpeta`, then LeeQr); "" when none.
std::string QrDeTrabajo(const std::string& trabajo, size_t desde, const std::string& carpeta);

// Every QR the reader reads in the picture file at `ruta`, one a symbol,
// in the reader's order; none when it reads nothing.
std::vector<std::string> LeeQrs(const std::string& ruta);

// Every QR read on the pages of a PDF rendered as a phone's camera would
// see the paper (pdftoppm at 300 dots an inch into `carpeta`).
std::vector<std::string> QrsDePdf(const std::filesystem::path& pdf, const std::string& carpeta);

// A recorded sale and its signer's row: the document's code, its fiscal
// identifier and its verification address.
struct DocumentoDeclarado {
  std::string documento;
  std::string huella;
  std::string url;
};

// The day's recorded sales with their signer's row, by document code.
std::vector<DocumentoDeclarado> DocumentosDeclarados(InstalacionReal& inst);

// The piece of an identifier only its document has: the one after its
// third "-" (from the document's signature); the whole when it has none.
std::string PiezaDeHuella(const std::string& huella);

#endif  // ZOV_TESTS_E2E_QR_TICKET_REAL_H_
