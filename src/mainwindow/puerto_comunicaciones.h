#ifndef ZOV_MAINWINDOW_PUERTO_COMUNICACIONES_H_
#define ZOV_MAINWINDOW_PUERTO_COMUNICACIONES_H_

#include "core/ranura.h"

class Programa;

// The communications' services that the main window's timers call
// (p.Parte<PuertoComunicaciones>()). Filled by comms/.
struct PuertoComunicaciones {
  explicit PuertoComunicaciones(Programa&) {}

  // Shows the e-mail window, which sends the lines the cash-status report
  // left in LineasEmail. Empty: they stay unsent.
  Ranura<void()> MuestraEmail{"MuestraEmail", "comms", NadaQueHacer()};
  // Deletes the expired guest internet codes and tops the pool up. Empty:
  // skipped.
  Ranura<void()> RellenaCodigosInternet{"RellenaCodigosInternet", "comms", NadaQueHacer()};

  RanurasPuerto Ranuras() const { return {&MuestraEmail, &RellenaCodigosInternet}; }
};

#endif  // ZOV_MAINWINDOW_PUERTO_COMUNICACIONES_H_
