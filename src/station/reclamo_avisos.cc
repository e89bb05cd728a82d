#include "station/reclamo_avisos.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "station/impresoras_lotes.h"
#include "station/reclamos.h"

namespace {

using platform::Variant;

constexpr char kTablaReclamos[] = "AvisoCocinaReclamos";
constexpr char kErrorReclamo[] = "Error en el reclamo de avisococina: ";

const TablaReclamos& ReclamosAvisos() {
  static const TablaReclamos tabla{kTablaReclamos, {"IdAviso"}};
  return tabla;
}

}  // namespace

void PreparaReclamoAvisos(Programa& p, ReclamoAvisos& reclamo) {
  if (reclamo.Puesto.empty()) reclamo.Puesto = MarcaPuesto();
  reclamo.Activo = false;
  try {
    platform::Connection& c = DE(p).Connection1();
    if (!ExisteTabla(p, kTablaReclamos)) {
      // An integer key (int by another name) is the row's own key on the
      // embedded server: each claim writes one tree, not a row and an index.
      c.Execute(p.Nucleo().EsSqlServer
                    ? "CREATE TABLE AvisoCocinaReclamos (IdAviso integer NOT NULL PRIMARY KEY, "
                      "Puesto nvarchar(60) NOT NULL, Hora float NOT NULL)"
                    : "CREATE TABLE AvisoCocinaReclamos (IdAviso integer PRIMARY KEY, Puesto "
                      "text(60), Hora double)");
    }
    // A claim of a row printed (by any station) or purged holds nothing.
    c.Execute(
        "delete from AvisoCocinaReclamos where IdAviso not in (select Id from avisococina where "
        "impreso=0)");
  } catch (const std::exception& e) {
    EscribeLog(p, kErrorReclamo + DescripcionError(e));
  }
  // Another station starting at the same moment may have made the table.
  IgnoraError([&] { reclamo.Activo = ExisteTabla(p, kTablaReclamos); });
}

std::string CondicionLibre(const ReclamoAvisos& reclamo) {
  if (!reclamo.Activo) return "";
  return "not exists (select IdAviso from AvisoCocinaReclamos where "
         "AvisoCocinaReclamos.IdAviso=avisococina.id and AvisoCocinaReclamos.Puesto<>? and "
         "AvisoCocinaReclamos.Hora>=?)";
}

std::vector<Variant> ValoresLibre(Programa& p, const ReclamoAvisos& reclamo) {
  if (!reclamo.Activo) return {};
  return {Variant(reclamo.Puesto), Variant(LimiteReclamo(p))};
}

namespace {

// The distinct Ids of the rows, as bound values.
std::vector<Variant> IdsDe(const std::vector<FilaAviso>& filas) {
  std::vector<Variant> ids;
  ids.reserve(filas.size());
  // A slip's rows come nearly always in growing Id order, with no Id twice.
  bool crecen = true;
  for (size_t k = 1; k < filas.size() && crecen; ++k) crecen = filas[k - 1].Id < filas[k].Id;
  if (crecen) {
    for (const FilaAviso& fila : filas) ids.push_back(Variant(fila.Id));
    return ids;
  }
  std::set<int64_t> vistos;
  for (const FilaAviso& fila : filas) {
    if (vistos.insert(fila.Id).second) ids.push_back(Variant(fila.Id));
  }
  return ids;
}

// The rows whose Id is not among `tomados`, in their order.
std::vector<FilaAviso> FueraDe(const std::vector<FilaAviso>& filas,
                               const std::set<int64_t>& tomados) {
  std::vector<FilaAviso> fuera;
  for (const FilaAviso& fila : filas) {
    if (!tomados.count(fila.Id)) fuera.push_back(fila);
  }
  return fuera;
}

// Claims, as of `ahora`, the rows of `ids` (no Id twice) that are
// pending and whose claim is none's, this station's or older than
// `limite`; the Ids of those pending rows this station holds then. As a
// row-by-row claim would: a pending row with no claim gets one, a pending
// row's own or aged claim is taken over, and only a pending row held by
// this station counts. New rows have no claim yet: when every row got one
// the counts say so, and neither the takeover nor a read back is needed.
std::set<int64_t> TomaPendientes(platform::Connection& c, const std::string& puesto,
                                 const std::vector<Variant>& ids, double ahora, double limite) {
  int64_t tomados = 0;
  for (const TramoLista& tramo : TramosLista(ids)) {
    std::vector<Variant> valores{Variant(puesto), Variant(ahora)};
    valores.insert(valores.end(), tramo.Valores.begin(), tramo.Valores.end());
    tomados +=
        c.Execute(
             "insert into AvisoCocinaReclamos (IdAviso, Puesto, Hora) select id, ?, ? from "
             "avisococina where id in (" +
                 tramo.Marcas +
                 ") and impreso=0 and not exists (select IdAviso from AvisoCocinaReclamos where "
                 "AvisoCocinaReclamos.IdAviso=avisococina.id)",
             valores)
            .RecordsAffected();
  }
  if (tomados != static_cast<int64_t>(ids.size())) {
    // The takeover sets again the claims just made (the same station and
    // time), so its count says nothing: the rows held are read back.
    TomaReclamosHechos(c, ReclamosAvisos(), ids, puesto, ahora, limite,
                       "exists (select id from avisococina where "
                       "avisococina.id=AvisoCocinaReclamos.IdAviso and impreso=0)");
  }
  std::set<int64_t> mias;
  if (tomados == static_cast<int64_t>(ids.size())) {
    for (const Variant& id : ids) mias.insert(id.AsInt());
    return mias;
  }
  for (const TramoLista& tramo : TramosLista(ids)) {
    std::vector<Variant> valores = tramo.Valores;
    valores.push_back(Variant(puesto));
    platform::Recordset rs =
        c.Execute("select IdAviso from AvisoCocinaReclamos where IdAviso in (" + tramo.Marcas +
                      ") and Puesto=? and exists (select id from avisococina where "
                      "avisococina.id=AvisoCocinaReclamos.IdAviso and impreso=0)",
                  valores);
    for (; !rs.Eof(); rs.MoveNext()) mias.insert(rs.Field(0).AsInt());
  }
  return mias;
}

}  // namespace

ResultadoReclamo ReclamaFilas(Programa& p, ImpresorasLotes& impresoras,
                              const std::vector<FilaAviso>& filas) {
  ReclamoAvisos& reclamo = impresoras.Reclamo;
  if (!reclamo.Activo) return ResultadoReclamo::kReclamada;
  std::vector<FilaAviso> ajenas;
  const double ahora = AhoraReclamo(p);
  const double limite = LimiteReclamo(p);
  try {
    platform::Connection& c = DE(p).Connection1();
    EnTransaccionReclamo(c, [&] {
      ajenas = FueraDe(filas, TomaPendientes(c, reclamo.Puesto, IdsDe(filas), ahora, limite));
      return ajenas.empty();
    });
  } catch (const std::exception& e) {
    EscribeLog(p, kErrorReclamo + DescripcionError(e));
    return ResultadoReclamo::kFallo;
  }
  for (const FilaAviso& fila : ajenas) CedeFila(impresoras, fila);
  if (!ajenas.empty()) return ResultadoReclamo::kAjena;
  reclamo.Hora = ahora;
  return ResultadoReclamo::kReclamada;
}

bool RevisaReclamo(Programa& p, ImpresorasLotes& impresoras, const std::vector<FilaAviso>& filas) {
  ReclamoAvisos& reclamo = impresoras.Reclamo;
  if (!reclamo.Activo) return true;
  const double ahora = AhoraReclamo(p);
  if (!ReclamoPorRevisar(p.Parte<PlazosReclamo>(), reclamo.Hora, ahora)) return true;
  std::vector<FilaAviso> ajenas;
  try {
    platform::Connection& c = DE(p).Connection1();
    EnTransaccionReclamo(c, [&] {
      const std::vector<Variant> ids = IdsDe(filas);
      RenuevaReclamos(c, ReclamosAvisos(), ids, reclamo.Puesto, ahora);
      ajenas = FueraDe(filas, ReclamosPropios(c, ReclamosAvisos(), ids, reclamo.Puesto));
      return ajenas.empty();
    });
  } catch (const std::exception& e) {
    EscribeLog(p, kErrorReclamo + DescripcionError(e));
    return false;
  }
  for (const FilaAviso& fila : ajenas) CedeFila(impresoras, fila);
  if (!ajenas.empty()) return false;
  reclamo.Hora = ahora;
  return true;
}

void SueltaFilas(Programa& p, const ImpresorasLotes& impresoras,
                 const std::vector<FilaAviso>& filas) {
  const ReclamoAvisos& reclamo = impresoras.Reclamo;
  if (!reclamo.Activo) return;
  IgnoraError([&] { OlvidaReclamos(DE(p).Connection1(), reclamo.Puesto, filas); });
}

std::vector<FilaAviso> FilasReclamadas(platform::Connection& principal, const std::string& puesto,
                                       const std::vector<FilaAviso>& filas) {
  if (puesto.empty()) return filas;
  const std::set<int64_t> mias = ReclamosPropios(principal, ReclamosAvisos(), IdsDe(filas), puesto);
  std::vector<FilaAviso> reclamadas;
  for (const FilaAviso& fila : filas) {
    if (mias.count(fila.Id)) reclamadas.push_back(fila);
  }
  return reclamadas;
}

bool OlvidaReclamos(platform::Connection& principal, const std::string& puesto,
                    const std::vector<FilaAviso>& filas) {
  if (puesto.empty()) return true;
  const std::vector<Variant> ids = IdsDe(filas);
  // A claim table keys one claim per Id, so the count says it all.
  return QuitaReclamos(principal, ReclamosAvisos(), ids, puesto) ==
         static_cast<int64_t>(ids.size());
}

void CedeFila(ImpresorasLotes& impresoras, const FilaAviso& fila) {
  for (LoteImpresora& lote : impresoras.Lista) {
    for (PedidoLote& pedido : lote.Pedidos) {
      for (LineaLote& linea : pedido.Lineas) {
        if (linea.Id == fila.Id) linea.Impreso = true;
      }
    }
  }
  impresoras.Retenidas.Olvida(fila);
}
