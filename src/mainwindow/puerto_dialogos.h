#ifndef ZOV_MAINWINDOW_PUERTO_DIALOGOS_H_
#define ZOV_MAINWINDOW_PUERTO_DIALOGOS_H_

#include "core/ranura.h"

class Programa;

// The dialogs' windows that the main window's keys show
// (p.Parte<PuertoDialogos>()). Filled by dialogos/.
struct PuertoDialogos {
  explicit PuertoDialogos(Programa&) {}

  // The reservations window, shown modally. Empty: skipped.
  Ranura<void()> MuestraReservas{"MuestraReservas", "dialogos", NadaQueHacer()};
  // The closing's blind Z dialog, shown modally: it sets
  // EstadoSalida::ZCiegaCancelada when no blind Z was made. Empty:
  // skipped, as on a till without it.
  Ranura<void()> MuestraZetaCiega{"MuestraZetaCiega", "dialogos", NadaQueHacer()};

  RanurasPuerto Ranuras() const { return {&MuestraReservas, &MuestraZetaCiega}; }
};

#endif  // ZOV_MAINWINDOW_PUERTO_DIALOGOS_H_
