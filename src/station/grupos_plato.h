#ifndef ZOV_STATION_GRUPOS_PLATO_H_
#define ZOV_STATION_GRUPOS_PLATO_H_

#include <string>
#include <vector>

class Programa;

// One course type (a row of TiposPlatos).
struct GrupoPlato {
  std::string Codigo;
  std::string Descripcion;
  // The window-system colour number as decimal text; "16777215" (white)
  // when the row has none.
  std::string Color;
};

// The course types in memory, loaded once when the main window starts.
struct GruposPlatoDatos {
  explicit GruposPlatoDatos(Programa&) {}
  // In the order the query returned the rows, from index 0. Empty until
  // the first load; after a failed load, the one placeholder "000", "---",
  // "16777215".
  std::vector<GrupoPlato> GruposPlato;
};

// Replaces GruposPlato by the rows of "SELECT Codigo, Color, Descripcion
// FROM TiposPlatos" on Connection1, after waiting for the main database
// (Reconectar). Any failure (no table, no row, a Null Codigo or
// Descripcion) writes "cargagrupoplatos" followed by the error text to the
// daily log and leaves only the placeholder. Raises nothing.
void cargagrupoplatos(Programa& p);

// Which of several course types with one code a lookup takes.
enum class CoincidenciaGrupo { kPrimera, kUltima };

// The first (or last) course type of GruposPlato whose Codigo equals the
// code exactly (case and blanks count); nullptr when none does.
const GrupoPlato* BuscaGrupoPlato(const GruposPlatoDatos& grupos, const std::string& codigo,
                                  CoincidenciaGrupo cual = CoincidenciaGrupo::kPrimera);

// The Descripcion of the first course type whose Codigo equals the code
// exactly (case and blanks count); empty when none does.
std::string DameNombrePlato(const GruposPlatoDatos& grupos, const std::string& codigo);

#endif  // ZOV_STATION_GRUPOS_PLATO_H_
