/*
 * Recognises cash by description, after trimming and upper-casing it, so " Contado " matches.
 */
#include "masterdata/codigos_forma_pago.h"

#include <string>

#include "platform/regional.h"

bool EsPagoEfectivo(std::string_view descripcion) {
  const std::string texto = platform::UCase(platform::Trim(descripcion));
  return texto == kDescripcionEfectivo || texto == kDescripcionContado;
}
