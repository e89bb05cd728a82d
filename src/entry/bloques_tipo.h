#ifndef ZOV_ENTRY_BLOQUES_TIPO_H_
#define ZOV_ENTRY_BLOQUES_TIPO_H_

#include <string>

// A block for each article type made of several lines, the letters the
// touch entry and the entry for several operators both hand to a block of
// their own: `B` is the road's own signature.
template <class B>
struct BloquesPorTipo {
  using Bloque = B;

  // Combinations whose components keep their own type (Z) or become "T".
  Bloque Z;
  Bloque T;
  // A menu with courses.
  Bloque M;
  // Liquor with mixer.
  Bloque L;
  // A fast-food menu or recipe.
  Bloque F;
  // Chosen components at their own prices, and timed articles.
  Bloque V;
  Bloque A;
};

// The block for a type letter among Z, T, M, L, F, V and A, compared
// exactly ("m" is no menu); nullptr for any other letter.
template <class B>
B* BloqueDeLetra(BloquesPorTipo<B>& bloques, const std::string& tipo) {
  if (tipo == "Z") return &bloques.Z;
  if (tipo == "T") return &bloques.T;
  if (tipo == "M") return &bloques.M;
  if (tipo == "L") return &bloques.L;
  if (tipo == "F") return &bloques.F;
  if (tipo == "V") return &bloques.V;
  if (tipo == "A") return &bloques.A;
  return nullptr;
}

#endif  // ZOV_ENTRY_BLOQUES_TIPO_H_
