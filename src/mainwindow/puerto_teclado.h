#ifndef ZOV_MAINWINDOW_PUERTO_TECLADO_H_
#define ZOV_MAINWINDOW_PUERTO_TECLADO_H_

#include <cstdint>
#include <string>

#include "core/ranura.h"

class Programa;

// The services of the article keyboard (keyboard/) that the main window,
// the tables and the keyboard's own files call (p.Parte<PuertoTeclado>());
// a later folder calls the keyboard's functions themselves. Filled by
// "keyboard".
struct PuertoTeclado {
  explicit PuertoTeclado(Programa&) {}

  // The ticket-lines grid: its layout, its refill (Cargagrid, and cargagrid2
  // after the timed lines' recalculation changed one) and its cursor.
  // Empty: skipped.
  Ranura<void()> DimensionarGrid{"DimensionarGrid", "keyboard", NadaQueHacer()};
  Ranura<void()> Cargagrid{"Cargagrid", "keyboard", NadaQueHacer()};
  Ranura<void()> cargagrid2{"cargagrid2", "keyboard", NadaQueHacer()};
  Ranura<void()> Colocacursor{"Colocacursor", "keyboard", NadaQueHacer()};
  // The key styles and the first family page at the window's load. Empty:
  // skipped, the keys stay hidden.
  Ranura<void()> PreparaTeclado{"PreparaTeclado", "keyboard", NadaQueHacer()};
  // The quick-products page: being built by its key, and its rebuilding.
  // Empty: not being built; skipped.
  Ranura<bool()> CargandoRapidos{"CargandoRapidos", "keyboard", [] { return false; }};
  Ranura<void()> MuestraArticulosRapidos{"MuestraArticulosRapidos", "keyboard", NadaQueHacer()};
  // The line writer of the entry line. Empty: skipped, no line is written.
  Ranura<void()> GrabaLineaMesa{"GrabaLineaMesa", "keyboard", NadaQueHacer()};
  // Every family on the family keys, and the first page of the usual ones.
  // Empty: skipped, the keys stay as they are.
  Ranura<void()> CargaTodasFamilias{"CargaTodasFamilias", "keyboard", NadaQueHacer()};
  Ranura<void(bool barra)> MuestraPrimeraPaginaFamilias{"MuestraPrimeraPaginaFamilias", "keyboard",
                                                        NadaQueHacer()};

  RanurasPuerto Ranuras() const {
    return {&DimensionarGrid,
            &Cargagrid,
            &cargagrid2,
            &Colocacursor,
            &PreparaTeclado,
            &CargandoRapidos,
            &MuestraArticulosRapidos,
            &GrabaLineaMesa,
            &CargaTodasFamilias,
            &MuestraPrimeraPaginaFamilias};
  }
};

#endif  // ZOV_MAINWINDOW_PUERTO_TECLADO_H_
