/*
 * Shapes text through one switch covering every named form, leaving the caller's string untouched.
 */
#include "config/acceso_ajustes.h"

#include "platform/regional.h"

std::string ConForma(const std::string& v, FormaTexto forma) {
  switch (forma) {
    case FormaTexto::kTalCual:
      return v;
    case FormaTexto::kRecortada:
      return platform::Trim(v);
    case FormaTexto::kMayusculas:
      return platform::UCase(v);
    case FormaTexto::kRecortadaMayusculas:
      return platform::UCase(platform::Trim(v));
  }
  // Reached only when forma holds no named value.
  return v;
}
