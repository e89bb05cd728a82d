#include "kitchen/office.h"

#include <stdexcept>

// Placeholder until its route is built; replaced whole by its builder.
void ImprimirOfficeImpresora(Programa&, bool, const std::string&) {
  throw std::logic_error("ImprimirOfficeImpresora");
}
void ImprimirOfficeHibrido(Programa&, bool, const std::string&) {
  throw std::logic_error("ImprimirOfficeHibrido");
}
