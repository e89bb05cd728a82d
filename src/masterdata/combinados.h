#ifndef ZOV_MASTERDATA_COMBINADOS_H_
#define ZOV_MASTERDATA_COMBINADOS_H_

#include <string>
#include <vector>

#include "data/entorno_datos.h"

class Programa;

// One category of the combined-article screen.
struct DatosCombinado {
  // The article code, or "X" for the free entry.
  std::string Codigo;
  std::string Descripcion;
  std::string DescripcionTactil;
  std::string Foto;
};

// The combined-article categories (CategoriasCombinados), entries 0 to n, n
// being the number of articles of type "X": entry 0 is "0003", 1 "0001", 2
// "0006" and 3 the free entry "X" into which the sales screen writes the
// chosen liquor, each only when its article exists and the entry fits;
// every other entry stays empty. No entry at all until loaded.
struct CombinadosMemoria {
  explicit CombinadosMemoria(Programa&) {}
  std::vector<DatosCombinado> CategoriasCombinados;
};

inline const ComandoAlmacenado kArticuloSegunTipo{
    "ArticuloSegunTipo",
    "SELECT Codigo, CodigoFamilia, Descripcion, Foto, DescripcionTactil, Puntos FROM "
    "MaestroArticulos WHERE (TipoArticulo = ?) ORDER BY orden, Descripcion",
    1};

// Sizes CategoriasCombinados to the articles of type "X" (all entries
// empty) and places "0003", "0001" and "0006" (with the free entry "X"
// after it) as their rows come. The first error ends it silently, keeping
// the entries set before it; a row whose entry lies beyond n is such an
// error, so with too few articles of type "X" the free entry is missing and
// the rows after that one are not read. Never raises.
void CargaCombinados(Programa& p);

#endif  // ZOV_MASTERDATA_COMBINADOS_H_
