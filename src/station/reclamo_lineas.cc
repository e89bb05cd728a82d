/*
 * Lets several tills send one table's lines to the kitchen without printing a dish twice, by
 * keeping one claim row per table and line number. PreparaReclamoLineas sets up the table and the
 * run's mark. A send then goes through ReclamaLineas, RevisaLineas before a slip and SueltaLineas
 * in the marking's transaction. They share one ReclamoLineasCocina, whose Hora is that of the last
 * claim or renewal, so RevisaLineas only makes sense for lines from the latest ReclamaLineas.
 */
#include "station/reclamo_lineas.h"

#include <exception>
#include <set>
#include <string>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
#include "platform/database.h"
#include "station/reclamos.h"

namespace {

using platform::Variant;

constexpr char kTablaReclamosLineas[] = "LineasCocinaReclamos";

const TablaReclamos& ReclamosLineas() {
  static const TablaReclamos tabla{kTablaReclamosLineas, {"Mesa", "Nlinea"}};
  return tabla;
}

// The order must match the key columns in ReclamosLineas, Mesa then Nlinea, because the values are
// bound by position.
std::vector<Variant> ClaveLinea(const std::string& mesa, const std::string& nlinea) {
  return {Variant(mesa), Variant(EnteroSql(nlinea, "Numero"))};
}

// The store holds the line, not marked sent.
bool SinEnviar(Programa& p, const std::string& mesa, const std::string& nlinea) {
  platform::Recordset rs = LeerLineaMesa(p, mesa, nlinea);
  if (rs.Eof()) return false;
  const Variant& cocina = rs["Cocina"];
  // A null Cocina counts as not sent, so such a line can still be claimed.
  return cocina.IsNull() || !cocina.AsBool();
}

}  // namespace

void PreparaReclamoLineas(Programa& p) {
  ReclamoLineasCocina& reclamo = p.Parte<ReclamoLineasCocina>();
  // A second call keeps the mark, so claims already made under it remain this run's.
  if (reclamo.Puesto.empty()) reclamo.Puesto = MarcaPuesto();
  // Stays off if the last check throws, since the assignment there is then never reached.
  reclamo.Activo = false;
  try {
    platform::Connection& c = DE(p).Connection1();
    if (!ExisteTabla(p, kTablaReclamosLineas)) {
      c.Execute(p.Nucleo().EsSqlServer
                    ? "CREATE TABLE LineasCocinaReclamos (Mesa nvarchar(20) NOT NULL, Nlinea int "
                      "NOT NULL, Puesto nvarchar(60) NOT NULL, Hora float NOT NULL, PRIMARY KEY "
                      "(Mesa, Nlinea))"
                    : "CREATE TABLE LineasCocinaReclamos (Mesa text(20) NOT NULL, Nlinea int NOT "
                      "NULL, Puesto text(60), Hora double, PRIMARY KEY (Mesa, Nlinea))");
    }
    // A claim that no longer holds keeps nothing from the next send.
    c.Execute("delete from LineasCocinaReclamos where Hora<?", {Variant(LimiteReclamo(p))});
  } catch (const std::exception& e) {
    // Logging does not decide the outcome: if only the delete failed, the table exists and claims
    // still go on.
    EscribeLog(p, "Error en el reclamo de lineas de cocina: " + DescripcionError(e));
  }
  // Another run starting at the same moment may have made the table.
  IgnoraError([&] { reclamo.Activo = ExisteTabla(p, kTablaReclamosLineas); });
}

std::set<std::string> ReclamaLineas(Programa& p, const std::string& mesa,
                                    const std::set<std::string>& nlineas) {
  ReclamoLineasCocina& reclamo = p.Parte<ReclamoLineasCocina>();
  if (!reclamo.Activo) return nlineas;
  const double ahora = AhoraReclamo(p);
  const double limite = LimiteReclamo(p);
  std::set<std::string> tomadas;
  EnTransaccionReclamo(DE(p).Connection1(), [&] {
    tomadas.clear();
    for (const std::string& nlinea : nlineas) {
      // The store is read first, so a line already sent or gone gets no claim row.
      if (SinEnviar(p, mesa, nlinea) &&
          TomaReclamo(DE(p).Connection1(), ReclamosLineas(), ClaveLinea(mesa, nlinea),
                      reclamo.Puesto, ahora, limite)) {
        tomadas.insert(nlinea);
      }
    }
    // Commits even when some lines were refused; the send prints just the ones it got.
    return true;
  });
  // Reached only after the commit. The time was read before the transaction, so the claim's age is
  // never underestimated.
  reclamo.Hora = ahora;
  return tomadas;
}

std::set<std::string> RevisaLineas(Programa& p, const std::string& mesa,
                                   const std::set<std::string>& tomadas) {
  ReclamoLineasCocina& reclamo = p.Parte<ReclamoLineasCocina>();
  const double ahora = AhoraReclamo(p);
  if (!reclamo.Activo || !ReclamoPorRevisar(p.Parte<PlazosReclamo>(), reclamo.Hora, ahora))
    return tomadas;
  std::set<std::string> mias;
  EnTransaccionReclamo(DE(p).Connection1(), [&] {
    mias.clear();
    for (const std::string& nlinea : tomadas) {
      // A line taken over by another run fails to renew and drops out, while the rest are kept.
      if (RenuevaReclamo(DE(p).Connection1(), ReclamosLineas(), ClaveLinea(mesa, nlinea),
                         reclamo.Puesto, ahora)) {
        mias.insert(nlinea);
      }
    }
    return true;
  });
  reclamo.Hora = ahora;
  return mias;
}

void SueltaLineas(Programa& p, platform::Connection& principal, const std::string& mesa,
                  const std::set<std::string>& nlineas) {
  const ReclamoLineasCocina& reclamo = p.Parte<ReclamoLineasCocina>();
  if (!reclamo.Activo) return;
  for (const std::string& nlinea : nlineas) {
    QuitaReclamo(principal, ReclamosLineas(), ClaveLinea(mesa, nlinea), reclamo.Puesto);
  }
  // Also clears expired claims on this table whichever run made them.
  principal.Execute("delete from LineasCocinaReclamos where Mesa=? and Hora<?",
                    {Variant(mesa), Variant(LimiteReclamo(p))});
}
