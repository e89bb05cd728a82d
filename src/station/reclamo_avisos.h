#ifndef ZOV_STATION_RECLAMO_AVISOS_H_
#define ZOV_STATION_RECLAMO_AVISOS_H_

#include <string>
#include <vector>

#include "platform/variant.h"
#include "station/filas_retenidas.h"
#include "station/reclamos.h"

class Programa;
struct ImpresorasLotes;
struct ReclamoAvisos;

namespace platform {
class Connection;
}  // namespace platform

// A kitchen notice is printed by one station. Stations whose zones overlap
// read the same pending rows of avisococina; before a slip prints, its
// station claims all the slip's rows at once, in one transaction, in the
// table AvisoCocinaReclamos (one row per claimed notice: its Id, the
// station's mark, the claim's time). A slip one of whose rows another
// station holds claims nothing. A row's claim goes with its marking, in
// the marking's transaction, which marks only the rows still claimed by
// its station. A claim older than its hold (PlazosReclamo, on the clock of the
// station that looks) is a station that died or stopped: another may take
// it over, so a kill loses no notice and repeats at most the slip it
// interrupted. A station whose claim has aged its revision time checks it
// again right before its slip goes out, so one that was stalled past the
// takeover notices and prints nothing of it. The queue keeps its columns:
// the terminals that write it need know nothing of the claims.

// The start-up's schema step, on the main connection: creates
// AvisoCocinaReclamos when missing (in the dialect in force), drops the
// claims of rows no longer pending, gives this run its own mark, and turns
// the claims on once the table is there. Without the table nothing is
// claimed and the station prints as it did without claims. Errors are
// logged as "Error en el reclamo de avisococina: " and the description.
void PreparaReclamoAvisos(Programa& p, ReclamoAvisos& reclamo);

// The condition, to be joined with "and" to a read of avisococina, that
// keeps out the rows another station holds claimed; empty while the claims
// are off. Its values, bound in this order, are ValoresLibre's.
std::string CondicionLibre(const ReclamoAvisos& reclamo);
std::vector<platform::Variant> ValoresLibre(Programa& p, const ReclamoAvisos& reclamo);

// What the claim of a slip's rows found.
enum class ResultadoReclamo {
  // Every row is this station's now: the slip prints them all.
  kReclamada,
  // Some row is another station's, or printed already: nothing is
  // claimed; those rows leave every batch of this station, and the others
  // wait for a later cycle.
  kAjena,
  // A statement failed: nothing is claimed, nothing prints this cycle.
  kFallo,
};

// Claims all the rows `filas` of a slip about to print, each still pending
// (impreso=0), all or none. The time of the claim is kept in `impresoras`
// for RevisaReclamo. Always kReclamada while the claims are off. A few
// statements for the slip, however many its rows, with the outcome of a
// claim made row by row. Raises nothing.
ResultadoReclamo ReclamaFilas(Programa& p, ImpresorasLotes& impresoras,
                              const std::vector<FilaAviso>& filas);

// Right before the slip of `filas` (claimed by the last ReclamaFilas) goes
// out: true while the claim is younger than its revision time (PlazosReclamo); else its
// claims are renewed, all or none, and true when every row was still this
// station's. On false the rows taken over leave every batch of this
// station, and the slip must not go out. A few statements for the slip,
// as the claim. Raises nothing (false on error).
bool RevisaReclamo(Programa& p, ImpresorasLotes& impresoras, const std::vector<FilaAviso>& filas);

// Gives up this station's claims on the rows of a slip that did not go
// out, so that another station's printer may print them. Raises nothing.
void SueltaFilas(Programa& p, const ImpresorasLotes& impresoras,
                 const std::vector<FilaAviso>& filas);

// In the marking's transaction on `principal`: of `filas`, those still
// claimed by the station whose mark is `puesto`, in their order (all of
// them when `puesto` is empty: no claims). A few statements however many
// the rows. Errors reach the caller.
std::vector<FilaAviso> FilasReclamadas(platform::Connection& principal, const std::string& puesto,
                                       const std::vector<FilaAviso>& filas);

// In the marking's transaction on `principal`: drops the claims of `filas`
// by `puesto` (nothing when `puesto` is empty), a few statements however
// many the rows. True when every row's claim was `puesto`'s (always
// without claims): the rows are then those FilasReclamadas would have
// listed. Errors reach the caller.
bool OlvidaReclamos(platform::Connection& principal, const std::string& puesto,
                    const std::vector<FilaAviso>& filas);

// Every batch of this station stops waiting for the row, which another
// station prints (or printed): its lines count as printed here and no
// printer holds it. Touches no database.
void CedeFila(ImpresorasLotes& impresoras, const FilaAviso& fila);

#endif  // ZOV_STATION_RECLAMO_AVISOS_H_
