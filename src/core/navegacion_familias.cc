#include "core/navegacion_familias.h"

#include <exception>
#include <variant>

#include "core/familias.h"
#include "core/programa.h"
#include "platform/error.h"
#include "platform/regional_format.h"

namespace {

// The popped value as the function's text result: a number as CStr writes
// it, Null as the old runtime's "invalid use of Null".
std::string ComoTexto(const ValorPila& valor) {
  if (const auto* texto = std::get_if<std::string>(&valor)) return *texto;
  if (const auto* numero = std::get_if<double>(&valor)) return platform::CStr(*numero);
  platform::Raise(platform::kInvalidUseOfNull);
}

}  // namespace

std::string FamiliaAnterior(Programa& p) {
  try {
    LIFOStack& pila = p.Parte<PilaFamiliasParte>().PilaFamilias;
    ValorPila entrada;
    if (pila.Count() >= 2) {
      pila.Pop();  // The family now shown.
      entrada = pila.Pop();
    } else {
      entrada = pila.Pop();
    }
    std::string familia = ComoTexto(entrada);
    return familia.empty() ? "XX" : familia;
  } catch (const std::exception&) {
    return "";
  }
}

std::string NombreFamiliaMemoria(Programa& p, const std::string& codigo) {
  const auto& familias = p.Parte<FamiliasMemoria>().FamiliasTactil;
  for (size_t i = 1; i < familias.size(); ++i) {
    if (familias[i].Codigo == codigo) return familias[i].DTactil;
  }
  return "";
}
