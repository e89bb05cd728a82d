#include "kitchen/cambios_puerto.h"

#include <stdexcept>

// Placeholder until its route is built; replaced whole by its builder.
void ImprimirAnulacionCocinaPuerto(Programa&, const std::string&, std::string&, const std::string&,
                                   const std::string&, const std::string&, const std::string&,
                                   const std::string&) {
  throw std::logic_error("ImprimirAnulacionCocinaPuerto");
}
void ImprimirAnulacionCocinaHibrido(Programa&, const std::string&, std::string&, const std::string&,
                                    const std::string&, const std::string&, const std::string&,
                                    const std::string&) {
  throw std::logic_error("ImprimirAnulacionCocinaHibrido");
}
void ImprimirModificacionCocinaPuerto(Programa&, const std::string&, std::string&,
                                      const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&) {
  throw std::logic_error("ImprimirModificacionCocinaPuerto");
}
void ImprimirModificacionCocinaHibrido(Programa&, const std::string&, std::string&,
                                       const std::string&, const std::string&, const std::string&,
                                       const std::string&, const std::string&) {
  throw std::logic_error("ImprimirModificacionCocinaHibrido");
}
void ImprimirAnulacionOfficePuerto(Programa&, const std::string&, std::string&, const std::string&,
                                   const std::string&, const std::string&, const std::string&,
                                   const std::string&) {
  throw std::logic_error("ImprimirAnulacionOfficePuerto");
}
void ImprimirAnulacionOfficeHibrido(Programa&, const std::string&, std::string&, const std::string&,
                                    const std::string&, const std::string&, const std::string&,
                                    const std::string&) {
  throw std::logic_error("ImprimirAnulacionOfficeHibrido");
}
void ImprimirModificacionOfficePuerto(Programa&, const std::string&, std::string&,
                                      const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&) {
  throw std::logic_error("ImprimirModificacionOfficePuerto");
}
void ImprimirModificacionOfficeHibrido(Programa&, const std::string&, std::string&,
                                       const std::string&, const std::string&, const std::string&,
                                       const std::string&, const std::string&) {
  throw std::logic_error("ImprimirModificacionOfficeHibrido");
}
