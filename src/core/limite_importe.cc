/*
 * Decides whether an amount may enter the till and words the refusal. Text and whole lines hand
 * their numbers to MotivoImporte, which asks ImporteAdmisible, so the bound is tested in one
 * place. An empty result means admitted.
 */
#include "core/limite_importe.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/error.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"

bool ImporteAdmisible(double valor) {
  // The bound itself is admitted, on either side of zero.
  return std::isfinite(valor) && std::fabs(valor) <= kLimiteImporte;
}

std::string MotivoImporte(const std::string& campo, double valor) {
  if (ImporteAdmisible(valor)) return "";
  // %g keeps six significant digits: 12345678901 is shown as 1.23457e+10.
  char texto[64];
  std::snprintf(texto, sizeof texto, "%g", valor);
  return campo + (std::isnan(valor) ? " no es un numero (" : " fuera de limites (") + texto + ")";
}

std::string MotivoImporteTexto(const std::string& campo, const std::string& texto) {
  // Only the plain forms a till writes: digits with one point or comma, a
  // sign and an exponent; "NaN", "inf" and hexadecimal are not numbers.
  const std::string limpio = platform::Trim(texto);
  if (limpio.empty()) return "";
  bool cifras = false;
  // A foreign character clears the flag and ends the scan, so "12abc" is refused despite its
  // digits; "-" alone is refused for having none.
  for (char c : limpio) {
    if (c >= '0' && c <= '9') {
      cifras = true;
    } else if (c != '.' && c != ',' && c != '-' && c != '+' && c != 'e' && c != 'E') {
      cifras = false;
      break;
    }
  }
  const std::string mostrado = limpio.substr(0, 40);
  const std::string no_numero = campo + " no es un numero (" + mostrado + ")";
  if (!cifras) return no_numero;
  double valor = 0;
  try {
    valor = platform::CDbl(limpio);
  } catch (const platform::Error& e) {
    // An overflow is still a number, only too large, so it is worded as out of bounds.
    return e.number() == platform::kOverflow ? campo + " fuera de limites (" + mostrado + ")"
                                             : no_numero;
  }
  return MotivoImporte(campo, valor);
}

std::string MotivoLinea(double cantidad, double punitario, double precio) {
  for (const auto& [campo, valor] : {std::pair<const char*, double>{"Cantidad", cantidad},
                                     {"Punitario", punitario},
                                     {"Precio", precio}}) {
    if (std::string motivo = MotivoImporte(campo, valor); !motivo.empty()) return motivo;
  }
  return "";
}
