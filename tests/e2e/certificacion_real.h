#ifndef ZOV_TESTS_E2E_CERTIFICACION_REAL_H_
#define ZOV_TESTS_E2E_CERTIFICACION_REAL_H_

#include <cstddef>
#include <string>
#include <vector>

#include "e2e/instalacion_real.h"

// Certified invoicing configured in the main database for the issuer
// B95123456, its identity encrypted with the installations' key. Once per
// database: several program folders may share it.
void CertificacionEnBaseReal(InstalacionReal& inst);

// One till's side of it: the installation's key and the QR generator's
// stand-in, and, where `con_firmador`, the signing stand-in in its folder,
// with `modo` (e.g. "lento 18000") in its "modo.txt" when not empty.
void PuestoCertificadoReal(InstalacionReal& inst, bool con_firmador, const std::string& modo = "");

// The signer started from its own folder as the suite starts it, with the
// stand-in's `opciones` ("--rechaza", an id) before its arguments; the
// running program ends and starts it again as it needs (without them).
ProcesoHijo FirmadorReal(const InstalacionReal& inst,
                         const std::vector<std::string>& opciones = {});

// The three above on one demo installation, before the program starts.
ProcesoHijo CertificacionReal(InstalacionReal& inst, const std::string& modo = "");

// The signer's folder of the installation (the program's "Durlix").
std::string CarpetaFirmadorReal(const InstalacionReal& inst);

// The text of the first element `nombre` of a declared document from
// `desde` on, "" when there is none.
std::string ElementoXml(const std::string& xml, const std::string& nombre, size_t desde = 0);

// What is wrong in the declarations of the open day's cancelling
// documents (a sale whose DocumentoAnula names another), one line each; ""
// when each is declared as the rectifying invoice of its original (R5 for
// a ticket, R1 for an invoice, by difference), naming it by its declared
// series, number and date, and issued no earlier than it, to the second,
// in a series of its own (not its original's, and none that an ordinary
// invoice is declared under) numbered from 1 without a gap.
std::string RectificativasMalDeclaradas(InstalacionReal& inst);

#endif  // ZOV_TESTS_E2E_CERTIFICACION_REAL_H_
