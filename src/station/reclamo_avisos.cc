#include "station/reclamo_avisos.h"

#include <exception>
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

bool HayFila(platform::Connection& c, const std::string& sql, const std::vector<Variant>& v) {
  return c.Execute(sql, v).Field(0).AsDouble() != 0;
}

}  // namespace

void PreparaReclamoAvisos(Programa& p, ReclamoAvisos& reclamo) {
  if (reclamo.Puesto.empty()) reclamo.Puesto = MarcaPuesto();
  reclamo.Activo = false;
  try {
    platform::Connection& c = DE(p).Connection1();
    if (!ExisteTabla(p, kTablaReclamos)) {
      c.Execute(p.Nucleo().EsSqlServer
                    ? "CREATE TABLE AvisoCocinaReclamos (IdAviso int NOT NULL PRIMARY KEY, "
                      "Puesto nvarchar(60) NOT NULL, Hora float NOT NULL)"
                    : "CREATE TABLE AvisoCocinaReclamos (IdAviso int PRIMARY KEY, Puesto "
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
      ajenas.clear();
      for (const FilaAviso& fila : filas) {
        const Variant id(fila.Id);
        if (!HayFila(c, "select count(*) from avisococina where id=? and impreso=0", {id})) {
          ajenas.push_back(fila);
          continue;
        }
        if (!TomaReclamo(c, ReclamosAvisos(), {id}, reclamo.Puesto, ahora, limite)) {
          ajenas.push_back(fila);
        }
      }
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
      ajenas.clear();
      for (const FilaAviso& fila : filas) {
        if (!RenuevaReclamo(c, ReclamosAvisos(), {Variant(fila.Id)}, reclamo.Puesto, ahora)) {
          ajenas.push_back(fila);
        }
      }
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
  IgnoraError([&] {
    platform::Connection& c = DE(p).Connection1();
    for (const FilaAviso& fila : filas) OlvidaReclamo(c, reclamo.Puesto, fila);
  });
}

std::vector<FilaAviso> FilasReclamadas(platform::Connection& principal, const std::string& puesto,
                                       const std::vector<FilaAviso>& filas) {
  if (puesto.empty()) return filas;
  std::vector<FilaAviso> mias;
  for (const FilaAviso& fila : filas) {
    if (TieneReclamo(principal, ReclamosAvisos(), {Variant(fila.Id)}, puesto)) {
      mias.push_back(fila);
    }
  }
  return mias;
}

void OlvidaReclamo(platform::Connection& principal, const std::string& puesto,
                   const FilaAviso& fila) {
  if (puesto.empty()) return;
  QuitaReclamo(principal, ReclamosAvisos(), {Variant(fila.Id)}, puesto);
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
