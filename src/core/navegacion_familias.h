#ifndef ZOV_CORE_NAVEGACION_FAMILIAS_H_
#define ZOV_CORE_NAVEGACION_FAMILIAS_H_

#include <string>

#include "core/pila.h"

class Programa;

// The back key of the sales screen's family pages.

// The codes of the family pages the sales screen has opened, "XX" standing
// for the top level. Size 20, as the main window creates it.
struct PilaFamiliasParte {
  explicit PilaFamiliasParte(Programa&) { PilaFamilias.SetSize(20); }

  LIFOStack PilaFamilias;
};

// The family to go back to: with two or more entries on PilaFamilias the
// top one (the page shown) is dropped and the one below is taken off and
// returned; with fewer the one entry is taken off. An empty text entry
// comes back as "XX"; an empty stack, or any error, gives "". Both entries
// leave the stack: the caller pushes the family it then shows.
std::string FamiliaAnterior(Programa& p);

// The touch name (DTactil) of the first entry of FamiliasTactil whose Codigo
// equals codigo exactly, case included; "" when none does or the families
// are not loaded.
std::string NombreFamiliaMemoria(Programa& p, const std::string& codigo);

#endif  // ZOV_CORE_NAVEGACION_FAMILIAS_H_
