#include "kitchen/comanda_hibrido.h"

#include <stdexcept>

// Placeholder until its route is built; replaced whole by its builder.
bool ImprimirCocinaHibrido(Programa&, const std::string&, const std::string&, int16_t, int16_t) {
  throw std::logic_error("ImprimirCocinaHibrido");
}
