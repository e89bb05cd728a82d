#ifndef ZOV_MAINWINDOW_PUERTO_COCINA_H_
#define ZOV_MAINWINDOW_PUERTO_COCINA_H_

#include "core/ranura.h"

class Programa;

// The kitchen orders' sends that the main window and the tables call
// (p.Parte<PuertoCocina>()). Filled by kitchen/.
struct PuertoCocina {
  explicit PuertoCocina(Programa&) {}

  // The kitchen key's send of the table's unsent lines. Empty: skipped.
  Ranura<void()> CmdCocina_Click{"CmdCocina_Click", "kitchen", NadaQueHacer()};
  // Sends the current table's unsent lines to the kitchen when the
  // automatic send applies. Empty: skipped.
  Ranura<void()> Autococina{"Autococina", "kitchen", NadaQueHacer()};

  RanurasPuerto Ranuras() const { return {&CmdCocina_Click, &Autococina}; }
};

#endif  // ZOV_MAINWINDOW_PUERTO_COCINA_H_
