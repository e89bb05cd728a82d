#include "kitchen/comanda_puerto_venta.h"

#include <stdexcept>

// Placeholder until its route is built; replaced whole by its builder.
bool ImprimirCocinaPuerto(Programa&, const std::string&, const std::string&, const std::string&,
                          const std::string&, int16_t, int16_t) {
  throw std::logic_error("ImprimirCocinaPuerto");
}
bool ImprimirCocinaPuertoDirecto(Programa&, const std::string&, const std::string&,
                                 const std::string&) {
  throw std::logic_error("ImprimirCocinaPuertoDirecto");
}
