#ifndef ZOV_KITCHEN_COMANDA_HIBRIDO_H_
#define ZOV_KITCHEN_COMANDA_HIBRIDO_H_

#include <cstdint>
#include <string>

class Programa;

// The kitchen slip of one kitchen printer as a raw spooler job.
bool ImprimirCocinaHibrido(Programa& p, const std::string& Lugar,
                           const std::string& NombreImpresora, int16_t EspacioCab,
                           int16_t EspacioPie);

#endif  // ZOV_KITCHEN_COMANDA_HIBRIDO_H_
