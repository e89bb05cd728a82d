#ifndef ZOV_STATION_DESCARTES_H_
#define ZOV_STATION_DESCARTES_H_

#include <cstdint>
#include <string>

#include "station/avisos_cocina.h"

class Programa;

// Writes the one daily-log line of a notice row the station gives up
// without printing it, so a lost order can be traced: "Aviso de cocina
// <id> descartado (pedido <n>, mesa <m>, lugar <l>): <motivo>". A value
// the row lacks shows empty. Raises nothing.
void RegistraAvisoDescartado(Programa& p, const FilaAvisoCocina& fila, const std::string& motivo);
// The same line for a row known by its id, its order and table as they
// print, and the place.
void RegistraAvisoDescartado(Programa& p, int64_t id, const std::string& pedido,
                             const std::string& mesa, const std::string& lugar,
                             const std::string& motivo);

#endif  // ZOV_STATION_DESCARTES_H_
