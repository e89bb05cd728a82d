/*
 * Turns field values and texts into the plain types the station works with. The Variant
 * conversions go through NoNulo before they read the value, Entero16De by way of DobleDe, so a
 * Null raises the same error in all of them.
 */
#include "station/conversiones.h"

#include "platform/error.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"

namespace {

void NoNulo(const platform::Variant& valor) {
  if (valor.IsNull()) platform::Raise(platform::kInvalidUseOfNull);
}

}  // namespace

std::string TextoDe(const platform::Variant& valor) {
  NoNulo(valor);
  switch (valor.type()) {
    case platform::VariantType::kInteger:
    case platform::VariantType::kDouble:
      return platform::CStr(valor.AsDouble());
    case platform::VariantType::kDate:
      return platform::GeneralDate(valor.AsDateTime());
    case platform::VariantType::kBoolean:
      return valor.AsBool() ? "Verdadero" : "Falso";
    default:
      return valor.AsText();
  }
}

double DobleDe(const platform::Variant& valor) {
  NoNulo(valor);
  return valor.AsDouble();
}

// 2.5 gives 2 and 3.5 gives 4.
int16_t Entero16De(const platform::Variant& valor) { return platform::CInt(DobleDe(valor)); }

bool BanderaDe(const platform::Variant& valor) {
  NoNulo(valor);
  return valor.AsBool();
}

std::vector<std::string> Parte(const std::string& texto, char separador) {
  std::vector<std::string> piezas;
  size_t inicio = 0;
  for (;;) {
    size_t fin = texto.find(separador, inicio);
    // The rest after the last separator is a piece even when empty: "a,,b" gives "a", "", "b", and
    // "a," gives "a", "". The result therefore has at least one entry.
    if (fin == std::string::npos) {
      piezas.push_back(texto.substr(inicio));
      return piezas;
    }
    piezas.push_back(texto.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
}

std::optional<double> NumeroDeTipo(const std::string& tipo) {
  // "7" gives 7 here; "12" goes on to the general rules.
  if (tipo.size() == 1 && tipo[0] >= '0' && tipo[0] <= '9') return tipo[0] - '0';
  if (!platform::IsNumeric(tipo)) return std::nullopt;
  return platform::CDbl(tipo);
}
