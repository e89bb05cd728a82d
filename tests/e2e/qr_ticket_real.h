#ifndef ZOV_TESTS_E2E_QR_TICKET_REAL_H_
#define ZOV_TESTS_E2E_QR_TICKET_REAL_H_

#include <string>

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

#endif  // ZOV_TESTS_E2E_QR_TICKET_REAL_H_
