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
  // Sends and documents being printed right now (ImpresionEnCurso). While
  // one runs, a modal question inside it can let the station's timer tick:
  // the tick then waits for its next turn instead of polling in the middle.
  int32_t ImpresionesEnCurso = 0;
};

// Counts one send or document as being printed for as long as it lives.
class ImpresionEnCurso {
 public:
  explicit ImpresionEnCurso(Ejecucion& e) : e_(e) { ++e_.ImpresionesEnCurso; }
  ~ImpresionEnCurso() { --e_.ImpresionesEnCurso; }
  ImpresionEnCurso(const ImpresionEnCurso&) = delete;
  ImpresionEnCurso& operator=(const ImpresionEnCurso&) = delete;

 private:
  Ejecucion& e_;
};

#endif  // ZOV_CORE_EJECUCION_H_
