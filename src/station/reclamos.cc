/*
 * Implements claims as rows that expire: Puesto says who holds one and Hora since when. Taking a
 * claim updates a row that is the run's own or expired, or inserts one when there is none.
 * Renewing and dropping match on Puesto, so a run that lost its claim changes nothing. The set
 * forms apply the same conditions to "in" lists cut by TramosLista. Only EnTransaccionReclamo
 * opens a transaction; the other calls count on their caller having one open.
 */
#include "station/reclamos.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/programa.h"
#include "platform/database.h"

namespace {

using platform::Variant;

// OLE dates count days while the holds are in seconds: 20 seconds is 20 / 86400, about 0.00023 of
// a day.
constexpr double kSegundosDiaReclamos = 86400.0;

// " where K1=? and K2=?" over the table's key columns.
std::string DondeClave(const TablaReclamos& t) {
  std::string donde;
  for (const std::string& columna : t.Claves) {
    donde += (donde.empty() ? " where " : " and ") + columna + "=?";
  }
  return donde;
}

// Joins values in the order their markers appear in the statement: those of "set", then the key,
// then the trailing conditions. `antes` is taken by value, so it can be extended and returned.
std::vector<Variant> ValoresConClave(std::vector<Variant> antes, const std::vector<Variant>& clave,
                                     const std::vector<Variant>& despues = {}) {
  antes.insert(antes.end(), clave.begin(), clave.end());
  antes.insert(antes.end(), despues.begin(), despues.end());
  return antes;
}

}  // namespace

std::string MarcaPuesto() {
  // A process number can come back after a restart, so two random draws are added. The result
  // stays well within the 60 characters of LineasCocinaReclamos.Puesto.
  std::random_device azar;
  return "P" + std::to_string(static_cast<long>(getpid())) + "-" + std::to_string(azar()) + "-" +
         std::to_string(azar());
}

namespace {

// The setting is in milliseconds and the result in seconds, so "2500" gives 2.5. Text that is not
// a number, zero and negatives give `defecto`.
double SegundosDeAjuste(Programa& p, const std::string& clave, double defecto) {
  const std::string ms = AjusteInstalacion(p, clave, "");
  if (!platform::IsNumeric(ms) || platform::CDbl(ms) <= 0) return defecto;
  return platform::CDbl(ms) / 1000.0;
}

}  // namespace

// Revision has to stay below Reclamo. With 5 and 20 seconds, a run checks again while 15 seconds
// remain before another may take its claim.
PlazosReclamo::PlazosReclamo(Programa& p)
    : Reclamo(SegundosDeAjuste(p, "PlazoReclamoMs", kSegundosReclamo)),
      Revision(SegundosDeAjuste(p, "RevisionReclamoMs", kSegundosRevision)) {}

double AhoraReclamo(Programa& p) { return p.Reloj().Now().ToOleDate(); }

double LimiteReclamo(Programa& p) {
  return AhoraReclamo(p) - p.Parte<PlazosReclamo>().Reclamo / kSegundosDiaReclamos;
}

bool ReclamoPorRevisar(const PlazosReclamo& plazos, double hora, double ahora) {
  const double edad = (ahora - hora) * kSegundosDiaReclamos;
  // With a Revision of 5, an age of 3 seconds needs no check, while exactly 5 does.
  return edad < 0 || edad >= plazos.Revision;
}

bool TomaReclamo(platform::Connection& c, const TablaReclamos& t, const std::vector<Variant>& clave,
                 const std::string& puesto, double ahora, double limite) {
  // Its own claim, or one whose run stopped renewing it.
  if (c.Execute("update " + t.Nombre + " set Puesto=?, Hora=?" + DondeClave(t) +
                    " and (Puesto=? or Hora<?)",
                ValoresConClave({Variant(puesto), Variant(ahora)}, clave,
                                {Variant(puesto), Variant(limite)}))
          .RecordsAffected() == 1) {
    return true;
  }
  // The update matched nothing, so either there is no row or another run's claim still holds; the
  // count tells the two apart.
  if (c.Execute("select count(*) from " + t.Nombre + DondeClave(t), clave).Field(0).AsDouble() !=
      0) {
    return false;
  }
  std::string columnas;
  std::string marcas;
  for (const std::string& columna : t.Claves) {
    columnas += columna + ", ";
    marcas += "?, ";
  }
  // Where the key is the table's primary key, as in LineasCocinaReclamos, two runs inserting at
  // once cannot both succeed: the loser gets an error, which reaches the caller.
  c.Execute(
      "insert into " + t.Nombre + " (" + columnas + "Puesto, Hora) values (" + marcas + "?, ?)",
      ValoresConClave({}, clave, {Variant(puesto), Variant(ahora)}));
  return true;
}

bool RenuevaReclamo(platform::Connection& c, const TablaReclamos& t,
                    const std::vector<Variant>& clave, const std::string& puesto, double ahora) {
  // Age is not looked at: an expired claim that nobody has taken over is still renewed.
  return c.Execute("update " + t.Nombre + " set Hora=?" + DondeClave(t) + " and Puesto=?",
                   ValoresConClave({Variant(ahora)}, clave, {Variant(puesto)}))
             .RecordsAffected() == 1;
}

void QuitaReclamo(platform::Connection& c, const TablaReclamos& t,
                  const std::vector<Variant>& clave, const std::string& puesto) {
  c.Execute("delete from " + t.Nombre + DondeClave(t) + " and Puesto=?",
            ValoresConClave({}, clave, {Variant(puesto)}));
}

namespace {

// The lengths a piece of an "in" list takes: a slip of a few rows binds
// little more than its rows, and every statement has at most this many
// texts.
constexpr size_t kLargosTramo[] = {4, 16, 64, kValoresPorTramo};

// The one key column of a claim table the set forms work on.
const std::string& ColumnaUnica(const TablaReclamos& t) { return t.Claves.at(0); }

}  // namespace

// For 230 values there are two pieces: 200 as they are, and 30 filled up to 64 by repeating the
// last one. Five values give one piece of 16.
std::vector<TramoLista> TramosLista(const std::vector<Variant>& valores) {
  std::vector<TramoLista> tramos;
  for (size_t desde = 0; desde < valores.size(); desde += kValoresPorTramo) {
    const size_t cuantos = std::min(kValoresPorTramo, valores.size() - desde);
    size_t largo = kValoresPorTramo;
    // The lengths ascend and end at kValoresPorTramo, so the first that fits is the smallest and
    // one always fits.
    for (const size_t l : kLargosTramo) {
      if (l >= cuantos) {
        largo = l;
        break;
      }
    }
    TramoLista tramo;
    tramo.Valores.assign(valores.begin() + static_cast<ptrdiff_t>(desde),
                         valores.begin() + static_cast<ptrdiff_t>(desde + cuantos));
    // `cuantos` is at least 1 inside the loop, so there is a last value to repeat.
    tramo.Valores.resize(largo, tramo.Valores.back());
    for (size_t k = 0; k < largo; ++k) tramo.Marcas += k == 0 ? "?" : ", ?";
    tramos.push_back(std::move(tramo));
  }
  return tramos;
}

int64_t TomaReclamosHechos(platform::Connection& c, const TablaReclamos& t,
                           const std::vector<Variant>& claves, const std::string& puesto,
                           double ahora, double limite, const std::string& condicion) {
  int64_t tomados = 0;
  for (const TramoLista& tramo : TramosLista(claves)) {
    // `condicion` goes last and carries no markers, so it does not shift the bound values. A key
    // repeated within a piece counts once, but one repeated in a later piece matches again as this
    // run's own and counts twice.
    tomados += c.Execute("update " + t.Nombre + " set Puesto=?, Hora=? where " + ColumnaUnica(t) +
                             " in (" + tramo.Marcas + ") and (Puesto=? or Hora<?)" +
                             (condicion.empty() ? "" : " and " + condicion),
                         ValoresConClave({Variant(puesto), Variant(ahora)}, tramo.Valores,
                                         {Variant(puesto), Variant(limite)}))
                   .RecordsAffected();
  }
  return tomados;
}

void RenuevaReclamos(platform::Connection& c, const TablaReclamos& t,
                     const std::vector<Variant>& claves, const std::string& puesto, double ahora) {
  // Gives no count; ReclamosPropios tells which claims are still this run's.
  for (const TramoLista& tramo : TramosLista(claves)) {
    c.Execute("update " + t.Nombre + " set Hora=? where " + ColumnaUnica(t) + " in (" +
                  tramo.Marcas + ") and Puesto=?",
              ValoresConClave({Variant(ahora)}, tramo.Valores, {Variant(puesto)}));
  }
}

std::set<int64_t> ReclamosPropios(platform::Connection& c, const TablaReclamos& t,
                                  const std::vector<Variant>& claves, const std::string& puesto) {
  std::set<int64_t> propios;
  for (const TramoLista& tramo : TramosLista(claves)) {
    platform::Recordset rs =
        c.Execute("select " + ColumnaUnica(t) + " from " + t.Nombre + " where " + ColumnaUnica(t) +
                      " in (" + tramo.Marcas + ") and Puesto=?",
                  ValoresConClave({}, tramo.Valores, {Variant(puesto)}));
    // The set merges a key that was read in two pieces.
    for (; !rs.Eof(); rs.MoveNext()) propios.insert(rs.Field(0).AsInt());
  }
  return propios;
}

int64_t QuitaReclamos(platform::Connection& c, const TablaReclamos& t,
                      const std::vector<Variant>& claves, const std::string& puesto) {
  int64_t quitados = 0;
  for (const TramoLista& tramo : TramosLista(claves)) {
    // Unlike in TomaReclamosHechos, a key repeated in a later piece adds nothing, since its row is
    // already deleted.
    quitados += c.Execute("delete from " + t.Nombre + " where " + ColumnaUnica(t) + " in (" +
                              tramo.Marcas + ") and Puesto=?",
                          ValoresConClave({}, tramo.Valores, {Variant(puesto)}))
                    .RecordsAffected();
  }
  return quitados;
}

bool EnTransaccionReclamo(platform::Connection& c, const std::function<bool()>& paso) {
  // Outside the try: if the transaction cannot begin, no rollback is attempted.
  c.BeginTransUnsynced();
  bool hecha = false;
  try {
    hecha = paso();
    if (hecha) {
      c.CommitTrans();
    } else {
      c.RollbackTrans();
    }
  } catch (...) {
    // An error from this rollback is swallowed so that the caller gets the original one. A failed
    // commit also ends up here.
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
  return hecha;
}
