#ifndef ZOV_CORE_EJECUCION_H_
#define ZOV_CORE_EJECUCION_H_

#include <cstdint>

class Programa;

// How this run was asked to end, from the command line: after a number of
// print-station cycles (demos and outside checks), or when told to stop.
struct Ejecucion {
  explicit Ejecucion(Programa&) {}

  // 0: no limit; the program runs until it is told to stop.
  int64_t CiclosMaximos = 0;
  // Station cycles run so far.
  int64_t CiclosHechos = 0;
  // The print station's timer runs in this program; set by the station.
  bool EstacionActiva = false;
};

#endif  // ZOV_CORE_EJECUCION_H_
