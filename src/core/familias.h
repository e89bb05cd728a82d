#ifndef ZOV_CORE_FAMILIAS_H_
#define ZOV_CORE_FAMILIAS_H_

#include <cstdint>
#include <string>
#include <vector>

class Programa;

// One family key of one till: an entry of FamiliasTactil.
struct DatosFamilia {
  std::string Codigo;
  std::string Descripcion;
  // The text on the touch key.
  std::string DTactil;
  // A picture path or "SINFOTO".
  std::string Dibujo;
  // Windows colour values in decimal, as the families table holds them.
  std::string Color;
  std::string ColorTexto;
  // The family's order on its till, and the till.
  int16_t norden = 0;
  int16_t ncaja = 0;
  int16_t TipoCalifica = 0;
  // The parent family's code; "XX" for a top-level family.
  std::string Padre;
  bool VerENBarra = false;
  bool invent = false;
};

// The families in memory, read-only once loaded.
struct FamiliasMemoria {
  explicit FamiliasMemoria(Programa&) {}

  // The family keys of every till, FamiliasTactil[1] to FamiliasTactil[n]
  // in till and key order; a family on several tills has one entry per
  // till. Entry 0 is the empty entry the old runtime's array keeps, the only
  // one after a failed load. Empty while the families were never loaded.
  std::vector<DatosFamilia> FamiliasTactil;
};

#endif  // ZOV_CORE_FAMILIAS_H_
