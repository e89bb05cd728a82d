#ifndef ZOV_STATION_PROGRESO_IMPRESORAS_H_
#define ZOV_STATION_PROGRESO_IMPRESORAS_H_

#include <compare>
#include <set>
#include <string>

#include "platform/variant.h"
#include "station/filas_retenidas.h"

class Programa;
struct LoteImpresora;

namespace platform {
class Connection;
}  // namespace platform

// Which kitchen printers already printed a queue row that others still
// wait for, kept in the station's own table AvisoCocinaImpresoras of the
// main database, so that a restart reprints such a row only where it did
// not print. A row of the queue is marked printed (MarcaFilaAviso) once
// its last printer printed it, and its progress rows go in the same
// transaction; the queue table itself keeps its columns for the other
// stations.

inline constexpr char kTablaProgreso[] = "AvisoCocinaImpresoras";

// A kitchen printer as it is known across runs: its place and its
// installed printer's name (ImpresorasCocina Codigo and Impresora).
struct ImpresoraDeAviso {
  std::string Lugar;
  std::string Impresora;

  auto operator<=>(const ImpresoraDeAviso&) const = default;
};

ImpresoraDeAviso ImpresoraDeAvisoDe(const LoteImpresora& lote);

// The stored Estado of a row as the text the table keeps: Null and 0 are
// one value, as for the marking; every other value by its kind and value,
// so a row set back to pending with another Estado has no progress yet.
std::string ClaveEstado(const platform::Variant& estado);

// Records that `impresora` printed the row, inside whatever transaction
// is open on `principal`. Errors reach the caller.
void AnotaImpresa(platform::Connection& principal, const FilaAviso& fila,
                  const ImpresoraDeAviso& impresora);

// Drops the progress of the row in that state, inside whatever
// transaction is open. Errors reach the caller.
void OlvidaProgreso(platform::Connection& principal, const FilaAviso& fila);

// The printers that printed the row in that state. Errors reach the
// caller.
std::set<ImpresoraDeAviso> ImpresorasQueLaImprimieron(platform::Connection& principal,
                                                      const FilaAviso& fila);

// Whether any row has progress kept. The table holds only rows printed on
// some of their printers and not yet marked, so it is empty nearly always,
// and while it is no row needs ImpresorasQueLaImprimieron. Errors reach
// the caller.
bool HayProgreso(platform::Connection& principal);

// Creates AvisoCocinaImpresoras on the main connection of `p` when it is
// missing, in the dialect in force; otherwise drops the progress of rows
// that are no longer pending in the queue (printed elsewhere, or purged).
// Errors reach the caller.
void PreparaTablaProgreso(Programa& p);

#endif  // ZOV_STATION_PROGRESO_IMPRESORAS_H_
