#ifndef ZOV_TICKETPRINTER_FALLO_IMPRESION_H_
#define ZOV_TICKETPRINTER_FALLO_IMPRESION_H_

#include <exception>
#include <string>

#include "core/errores.h"

// The start of a failed print's report: "Fallo al Imprimir ," and CR.
inline constexpr char kFalloAlImprimir[] = "Fallo al Imprimir ,\r";

// A failed print as the person at the screen is told it: kFalloAlImprimir
// and the error in plain words (MotivoLlano). The daily log keeps the
// error's description instead.
inline std::string AvisoFalloImpresion(const std::exception& e) {
  return kFalloAlImprimir + MotivoLlano(e);
}

#endif  // ZOV_TICKETPRINTER_FALLO_IMPRESION_H_
