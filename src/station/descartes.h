#ifndef ZOV_STATION_DESCARTES_H_
#define ZOV_STATION_DESCARTES_H_

#include <string>

#include "station/avisos_cocina.h"

class Programa;

// Writes the one daily-log line of a notice row the station gives up
// without printing it, so a lost order can be traced: "Aviso de cocina
// <id> descartado (pedido <n>, mesa <m>, lugar <l>): <motivo>". A value
// that cannot be read shows empty. Raises nothing.
void RegistraAvisoDescartado(Programa& p, const FilaAvisoCocina& fila, const std::string& motivo);

#endif  // ZOV_STATION_DESCARTES_H_
