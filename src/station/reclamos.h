#ifndef ZOV_STATION_RECLAMOS_H_
#define ZOV_STATION_RECLAMOS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/variant.h"

class Programa;

namespace platform {
class Connection;
}  // namespace platform

// Claims of rows that several terminals on one main database may act on
// at once (a kitchen notice, a table's line), each kept in a claim table
// of its own: one row per claimed thing, its key columns, the mark of the
// run that holds it (Puesto) and the time of the claim (Hora, an OLE date
// on the clock of the run that made it). A claim older than
// PlazosReclamo::Reclamo on the clock of the run that looks belongs to a run
// that died or stopped, and may be taken over. Every call here works on
// the connection it is handed, inside the caller's transaction; errors
// reach the caller.

// How long a claim holds without its run renewing or dropping it.
inline constexpr int kSegundosReclamo = 20;
// The age at which a run checks its claim again before it acts on it.
inline constexpr int kSegundosRevision = 5;

// This run's two times of the claims, in seconds: kSegundosReclamo and
// kSegundosRevision, or the installation's "PlazoReclamoMs" and
// "RevisionReclamoMs" when they are positive numbers (the whole-program
// tests shorten them, so a stall or a kill outlives a claim in seconds).
// Every run on one main database is to have the same.
struct PlazosReclamo {
  explicit PlazosReclamo(Programa& p);
  double Reclamo = kSegundosReclamo;
  double Revision = kSegundosRevision;
};

// A claim table: its name and the columns of its key, in the order of the
// key values handed to the calls below.
struct TablaReclamos {
  std::string Nombre;
  std::vector<std::string> Claves;
};

// A mark of its own for this run: no other run, nor this one after a
// restart, holds the same, so a restart waits for its old claims like any.
std::string MarcaPuesto();

// Now, and the time before which a claim no longer holds, on this run's
// clock (OLE dates).
double AhoraReclamo(Programa& p);
double LimiteReclamo(Programa& p);

// A claim made or renewed at `hora` is to be checked again before its run
// acts on it: it has aged the plazos' Revision by `ahora`, or the clock
// went back (the check costs little).
bool ReclamoPorRevisar(const PlazosReclamo& plazos, double hora, double ahora);

// Makes the claim of `clave` this run's (`puesto`) as of `ahora`: taken
// when it was none's, this run's already, or older than `limite`. False,
// changing nothing, when another run's claim still holds.
bool TomaReclamo(platform::Connection& c, const TablaReclamos& t,
                 const std::vector<platform::Variant>& clave, const std::string& puesto,
                 double ahora, double limite);

// Renews this run's claim of `clave` to `ahora`; false when it is not this
// run's (any more).
bool RenuevaReclamo(platform::Connection& c, const TablaReclamos& t,
                    const std::vector<platform::Variant>& clave, const std::string& puesto,
                    double ahora);

// Drops this run's claim of `clave` (nothing when it is another's).
void QuitaReclamo(platform::Connection& c, const TablaReclamos& t,
                  const std::vector<platform::Variant>& clave, const std::string& puesto);

// The set forms of the calls above, for a claim table of one integer key
// column and a list of its values `claves` (repeats allowed): each does
// for every value what its one-row form does, in a few statements however
// long the list (one per TramosLista piece). Errors reach the caller, the
// statements before stay done (the caller's transaction undoes them).

// Of the claims of `claves` that are there and meet `condicion` (SQL to
// join with "and", naming the claim table's columns, no markers; empty:
// none), those this run's already or older than `limite` are made this
// run's as of `ahora` (TomaReclamo's first step); how many (each once
// when `claves` holds no value twice). A claim not there is not made: the
// caller inserts it together with its own condition on what is claimed.
int64_t TomaReclamosHechos(platform::Connection& c, const TablaReclamos& t,
                           const std::vector<platform::Variant>& claves, const std::string& puesto,
                           double ahora, double limite, const std::string& condicion);

// Renews this run's claims of `claves` to `ahora` (RenuevaReclamo for
// each); the others are left as they are.
void RenuevaReclamos(platform::Connection& c, const TablaReclamos& t,
                     const std::vector<platform::Variant>& claves, const std::string& puesto,
                     double ahora);

// The values of `claves` whose claim is this run's.
std::set<int64_t> ReclamosPropios(platform::Connection& c, const TablaReclamos& t,
                                  const std::vector<platform::Variant>& claves,
                                  const std::string& puesto);

// Drops this run's claims of `claves` (QuitaReclamo for each); how many
// (each once when `claves` holds no value twice).
int64_t QuitaReclamos(platform::Connection& c, const TablaReclamos& t,
                      const std::vector<platform::Variant>& claves, const std::string& puesto);

// A piece of a list of values bound into an "in (...)" list: its markers
// ("?, ?, ?") and values.
struct TramoLista {
  std::string Marcas;
  std::vector<platform::Variant> Valores;
};

// `valores` cut into pieces for "in (...)" lists: at most
// kValoresPorTramo values each (a server takes a couple of thousand
// parameters a statement), each piece of one of a few fixed lengths, its
// last value repeated to fill it (a value twice in an "in" list counts
// once), so that a statement's few texts come back and the session's
// prepared statements serve them again. None for no values.
inline constexpr size_t kValoresPorTramo = 200;
std::vector<TramoLista> TramosLista(const std::vector<platform::Variant>& valores);

// Runs `paso` in one transaction on `c`, committed when it returns true and
// rolled back when false; its value. Errors roll back and reach the caller.
bool EnTransaccionReclamo(platform::Connection& c, const std::function<bool()>& paso);

#endif  // ZOV_STATION_RECLAMOS_H_
