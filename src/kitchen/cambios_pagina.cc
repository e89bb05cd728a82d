#include "kitchen/cambios_pagina.h"

#include <stdexcept>

// Placeholder until its route is built; replaced whole by its builder.
void ImprimirAnulacionCocinaImpresora(Programa&, const std::string&, std::string&,
                                      const std::string&, const std::string&) {
  throw std::logic_error("ImprimirAnulacionCocinaImpresora");
}
void ImprimirAnulacionOfficeImpresora(Programa&, const std::string&, std::string&,
                                      const std::string&, const std::string&) {
  throw std::logic_error("ImprimirAnulacionOfficeImpresora");
}
void ImprimirModificacionCocinaImpresora(Programa&, const std::string&, std::string&,
                                         const std::string&, const std::string&) {
  throw std::logic_error("ImprimirModificacionCocinaImpresora");
}
void ImprimirModificacionOfficeImpresora(Programa&, const std::string&, std::string&,
                                         const std::string&, const std::string&) {
  throw std::logic_error("ImprimirModificacionOfficeImpresora");
}
