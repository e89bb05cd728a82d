#ifndef ZOV_TESTS_E2E_CERTIFICACION_REAL_H_
#define ZOV_TESTS_E2E_CERTIFICACION_REAL_H_

#include <string>

#include "e2e/instalacion_real.h"

// Certified invoicing set up on a demo installation before the program
// starts: configured in the main database for the issuer B95123456 (its
// identity encrypted with the installation's key), the signing stand-in
// and the QR generator's stand-in in their folders. The signer is started
// from its own folder as the suite starts it, with `modo` (e.g. "lento
// 18000") in its "modo.txt" when not empty; the running program ends and
// starts it again as it needs.
ProcesoHijo CertificacionReal(InstalacionReal& inst, const std::string& modo = "");

// The signer's folder of the installation (the program's "Durlix").
std::string CarpetaFirmadorReal(const InstalacionReal& inst);

#endif  // ZOV_TESTS_E2E_CERTIFICACION_REAL_H_
