#ifndef ZOV_MAINWINDOW_PUERTO_ENTRADA_H_
#define ZOV_MAINWINDOW_PUERTO_ENTRADA_H_

#include <string>

#include "core/ranura.h"

class Programa;

// The article entry's service that the main window calls
// (p.Parte<PuertoEntrada>()): a code handed in from outside. Filled by
// entry/.
struct PuertoEntrada {
  explicit PuertoEntrada(Programa&) {}

  // Enters an article code as if typed. Empty: skipped.
  Ranura<void(const std::string& Cod)> PasameElcodigoARticulo{"PasameElcodigoARticulo", "entry",
                                                              NadaQueHacer()};

  RanurasPuerto Ranuras() const { return {&PasameElcodigoARticulo}; }
};

#endif  // ZOV_MAINWINDOW_PUERTO_ENTRADA_H_
