#ifndef ZOV_STATION_CAMBIOS_MESA_H_
#define ZOV_STATION_CAMBIOS_MESA_H_

#include <string>
#include <vector>

class Programa;
struct ArticulosMemoria;
struct EstadoEstacion;

// The rewrites of the kitchen notices that arrive without a place, which
// the intake would never take: a table change becomes an information line
// on the new table, and a place-less information line gets its article's
// place or, for a next-course request, the places where its table has
// lines in the kitchen. Both run before the intake of each cycle, with the
// main connection of `p` open, over the pending rows of avisococina
// stamped after now (the clock of `p`) less one day, in id order; a row of
// a table in a zone the station does not serve is left as it is (a table
// number outside 16 bits counts as served). Every statement is attempted
// even when an earlier one failed; a failing query does nothing. Values
// from rows and master data are bound. Neither raises.

// Each table-change notice (TIPOORDEN 3, no place): appends "Cambio mesa
// de nº<old> a nº<new>" (two blanks after "mesa"; new is the row's
// Descripcion) to the panel's log; rewrites the row as an information line
// on the new table (tipoorden 5, tipoarticulo "I", estado 0, descripcion
// " Cambio " + DameTextoMesaLugar of the old + " -> " + of the new, and
// the new table's nmesa, descripcionmesa and descripcionlugar, the texts
// cut at their columns' widths); then moves the other rows of that order
// on the old table, printed or pending, to the new table (nmesa and its
// two names). Rows of the same order number on other tables stay where
// they are. A row whose new table is no whole number is marked printed
// and logged as given up (RegistraAvisoDescartado).
void TraduceCambiosMesa(Programa& p);

// First, each information line (tipoarticulo "I") without a place gets
// DameLugarArticulo of its Codigo, when that is not empty. Then each
// next-course request (also TIPOORDEN 5) still without a place: appends
// "Tratando orden de " + Descripcion + " linea " + Id to the panel's log
// and reads the distinct places of its table's lines in the kitchen
// (mesas, cocina = 1); with none, appends "NO hay nada en cocina para
// enviar siguientes platos codigo mesa " + NMesa and marks it printed.
// Otherwise the places, less those of LugaresSinSiguientes and those of
// PuertoOfficeExclu (AnadeLugaresUnicos), joined with "#", become the
// place of the request and of the table's information lines in mesas
// (which are set cocina = 1 too). When no place is left the request is
// marked printed and logged as given up instead, once, and mesas is left
// as it is.
void ResuelveAvisosSinLugar(Programa& p);

// The LugarPreparacion of the last entry of ArticulosOrdenCocina, from
// entry 1, whose Codigo equals the code exactly; "" for an empty code or
// when none does.
std::string DameLugarArticulo(const ArticulosMemoria& articulos, const std::string& codigo);

// True when the place, upper-cased, equals an entry of
// LugaresSinSiguientes, upper-cased.
bool LugarEnListaExcluidos(const EstadoEstacion& estado, const std::string& lugar);

// The "#"-separated places without those LugarEnListaExcluidos finds and
// without empty pieces, in their order, joined with "#"; "" for "".
std::string QuitaLugaresExcluidos(const EstadoEstacion& estado, const std::string& lugares);

// Appends to `lista` each place of the "#"-separated `lugares` that is not
// empty, is not in `lista` already (exact comparison) and does not occur,
// letter case ignored, anywhere inside `office_excluidos`
// (PuertoOfficeExclu: "OFFICE" occurs in "OFFICE2"). An empty setting
// leaves nothing out.
void AnadeLugaresUnicos(std::vector<std::string>& lista, const std::string& lugares,
                        const std::string& office_excluidos);

#endif  // ZOV_STATION_CAMBIOS_MESA_H_
