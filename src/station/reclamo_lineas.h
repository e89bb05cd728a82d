#ifndef ZOV_STATION_RECLAMO_LINEAS_H_
#define ZOV_STATION_RECLAMO_LINEAS_H_

#include <set>
#include <string>

class Programa;

namespace platform {
class Connection;
}  // namespace platform

// The kitchen send claims the unsent lines it is about to print, so that
// two tills pressing the kitchen key on one table at once print each dish
// once. The claims are kept in the table LineasCocinaReclamos (one row per
// claimed line: the table's code Mesa, the line's number Nlinea, the run's
// mark, the claim's time), as the notices' claims are (reclamos.h): the
// line store keeps its columns, since the hand-helds write it. A send
// claims all its lines at once, in one transaction, before printing; a
// line another run holds claimed, or that the store holds sent or no
// longer holds, is not this send's. After the print the lines are marked
// sent and their claims dropped in one transaction (the marking's own).
// A claim older than its hold (PlazosReclamo) is a till killed or stalled: the
// next send, from any till, takes it over and prints the line, so a kill
// after the claim loses no dish.

// This run's claims of lines: its mark, whether the claim table is there,
// and the time of the last claim or renewal (an OLE date).
struct ReclamoLineasCocina {
  explicit ReclamoLineasCocina(Programa&) {}
  std::string Puesto;
  bool Activo = false;
  double Hora = 0;
};

// The start-up's schema step, on the main connection: creates
// LineasCocinaReclamos when missing (in the dialect in force), drops the
// claims that no longer hold, gives this run its mark and turns the claims
// on once the table is there. Without the table nothing is claimed and the
// send prints as it did without claims. Errors are logged as "Error en el
// reclamo de lineas de cocina: " and the description.
void PreparaReclamoLineas(Programa& p);

// Claims, in one transaction on the main connection, the lines `nlineas` of
// table `mesa` that the store holds unsent and no other run holds claimed
// (a claim of its own, or an aged one, is taken). The numbers claimed: all
// of them while the claims are off. Errors roll back, claim nothing and
// reach the caller.
std::set<std::string> ReclamaLineas(Programa& p, const std::string& mesa,
                                    const std::set<std::string>& nlineas);

// Right before a slip of the lines `tomadas` (claimed by the last
// ReclamaLineas) goes out: while the claim is younger than
// its revision time (PlazosReclamo), all of them; else the claims are renewed, in one
// transaction, and the lines still this run's. Errors reach the caller.
std::set<std::string> RevisaLineas(Programa& p, const std::string& mesa,
                                   const std::set<std::string>& tomadas);

// In the marking's transaction on `principal`: drops this run's claims of
// `nlineas` of table `mesa`, and the claims of that table that no longer
// hold. Nothing while the claims are off. Errors reach the caller.
void SueltaLineas(Programa& p, platform::Connection& principal, const std::string& mesa,
                  const std::set<std::string>& nlineas);

#endif  // ZOV_STATION_RECLAMO_LINEAS_H_
