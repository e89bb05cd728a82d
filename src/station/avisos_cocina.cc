#include "station/avisos_cocina.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/controls_text.h"
#include "station/cambios_mesa.h"
#include "station/estado_estacion.h"
#include "station/perfiles.h"
#include "station/progreso_impresoras.h"
#include "station/reclamo_avisos.h"
#include "station/reparto.h"
#include "station/zonas_estacion.h"

namespace {

using platform::Variant;

void Muestra(const std::function<void(const std::string&)>& etiqueta, const std::string& texto) {
  if (etiqueta) etiqueta(texto);
}

// The station's own decimal text of an id; none for any other text.
std::optional<int64_t> IdDeTexto(const std::string& texto) {
  int64_t id = 0;
  const char* fin = texto.data() + texto.size();
  const auto [resto, error] = std::from_chars(texto.data(), fin, id);
  if (error != std::errc() || resto != fin) return std::nullopt;
  return id;
}

// The id window lowered by 200, as the intake's query asks for it, and
// stored back. An id at the bottom of the 64-bit range stays there.
int64_t Rebaja(EstadoEstacion& estado) {
  const int64_t id = IdDeTexto(estado.UltimoIdAviso).value_or(0);
  const int64_t rebajado = id < std::numeric_limits<int64_t>::min() + 200
                               ? std::numeric_limits<int64_t>::min()
                               : id - 200;
  estado.UltimoIdAviso = std::to_string(rebajado);
  return rebajado;
}

// A pending row. A station that writes no Impreso leaves it Null or empty:
// such a row was never printed, and it is read as pending too.
constexpr char kPendiente[] = "(impreso=0 or impreso is null or impreso='')";

// Whether the stored Impreso is Null or empty, which the marking of a
// printed row (impreso=0 to 1) would not match.
bool SinMarca(const ColumnasAvisoCocina& columnas) {
  using C = ColumnasAvisoCocina::Columna;
  if (!columnas.Tiene(C::kImpreso)) return false;
  const Variant& v = columnas[C::kImpreso];
  return v.IsNull() || (v.type() == platform::VariantType::kText && v.AsText().empty());
}

// Whether a pending row of the last day (after `ayer`) has no place: the
// rewrites take only such rows (and give none its place-lessness), so
// without one they have nothing to do, and one look spares their three
// reads of the day's queue. True when the look fails.
bool HayAvisosSinLugar(Programa& p, const platform::DateTime& ayer) {
  bool hay = true;
  IgnoraError([&] {
    platform::Recordset rs = DE(p).Connection1().Execute(
        "select count(*) from avisococina where impreso=0 and fechahora > ? and "
        "lugarpreparacion=''",
        {Variant(ayer)});
    hay = rs.Field(0).AsDouble() != 0;
  });
  return hay;
}

// Adds the notice to the ordered list unless it is there: at the end, as
// nearly always, or at its place.
void AnadeEnOrden(std::vector<std::pair<int64_t, int64_t>>& lista,
                  const std::pair<int64_t, int64_t>& aviso) {
  if (lista.empty() || lista.back() < aviso) {
    lista.push_back(aviso);
    return;
  }
  const auto donde = std::lower_bound(lista.begin(), lista.end(), aviso);
  if (*donde != aviso) lista.insert(donde, aviso);
}

}  // namespace

void LeeAvisosCocina(Programa& p, const IngresoAvisos& ingreso) {
  // Taken before the rewrites take theirs: each of them reads no row
  // older than this one does.
  const platform::DateTime antes = p.Reloj().Now().AddDays(-1);
  if (HayAvisosSinLugar(p, antes)) {
    // A table change becomes an information line that the second rewrite
    // then gives its places: the order matters.
    IgnoraError([&] { TraduceCambiosMesa(p); });
    IgnoraError([&] { ResuelveAvisosSinLugar(p); });
  }

  EstadoEstacion& estado = ingreso.estado;
  const platform::DateTime ayer = p.Reloj().Now().AddDays(-1);
  IgnoraError([&] { Muestra(estado.MuestraLabel11, estado.UltimoIdAviso); });

  // Only pending rows are read: a printed row has nothing left to print.
  // Besides the id window, every pending row of the last day is read, so a
  // cancellation set back to pending below the window still prints.
  platform::Recordset rs;
  bool primera = false;
  // The rows another station holds claimed are its to print.
  const ReclamoAvisos& reclamo = ingreso.impresoras.Reclamo;
  const std::string libre = reclamo.Activo ? " and " + CondicionLibre(reclamo) : std::string();
  IgnoraError([&] {
    if (estado.UltimoIdAviso.empty()) {
      // The day is read from each row by the row reader's date rule: other
      // stations may store FechaHora as text in any form a date takes.
      rs = DE(p).Connection1().Execute(
          "select * from avisococina where lugarpreparacion <> '' and " + std::string(kPendiente) +
              libre + " order by id ",
          ValoresLibre(p, reclamo));
      primera = true;
    } else {
      const int64_t desde = Rebaja(estado);
      const std::string ventana = " and (id > ? or FECHAHORA > ?)";
      const std::vector<Variant> marcas{Variant(desde), Variant(ayer)};
      std::vector<Variant> libres = marcas;
      for (Variant& v : ValoresLibre(p, reclamo)) libres.push_back(std::move(v));
      platform::Connection& c = DE(p).Connection1();
      // Rows stored Null or empty are rare: one count of them, through
      // the index, spares the read of the others a condition on three
      // values, which has the engine find each row twice and sort them
      // all, where the pending index gives the rows stored as 0 already
      // in id order. True when the count fails.
      bool sin_marca = true;
      IgnoraError([&] {
        sin_marca = c.Execute(
                         "select count(*) from avisococina where lugarpreparacion <> '' "
                         "and (impreso is null or impreso='')" +
                             ventana,
                         marcas)
                        .Field(0)
                        .AsDouble() != 0;
      });
      rs = c.Execute("select * from avisococina where lugarpreparacion <> '' and " +
                         std::string(sin_marca ? kPendiente : "impreso=0") + ventana + libre +
                         " order by id ",
                     libres);
    }
  });
  IgnoraError([&] {
    if (primera) {
      CargaAvisosEnLotes(p, ingreso, rs,
                         [&](const FilaAvisoCocina& f) { return f.FechaHora > ayer; });
    } else {
      CargaAvisosEnLotes(p, ingreso, rs);
    }
  });
  IgnoraError([&] { Muestra(estado.MuestraLabel11, estado.UltimoIdAviso); });
}

void CargaAvisosEnLotes(Programa& p, const IngresoAvisos& ingreso, platform::Recordset& rs,
                        const std::function<bool(const FilaAvisoCocina&)>& toma) {
  if (rs.State() == 0) return;
  EstadoEstacion& estado = ingreso.estado;
  const platform::DateTime ahora = p.Reloj().Now();
  // Each row with whether its Impreso is Null or empty.
  std::vector<std::pair<FilaAvisoCocina, bool>> filas;
  IgnoraError([&] { filas.reserve(static_cast<size_t>(rs.RecordCount())); });
  const ColumnasAvisoCocina columnas(rs);
  for (IgnoraError([&] { rs.MoveFirst(); }); !rs.Eof(); rs.MoveNext()) {
    // Read where it stays: a row is two dozen texts to move.
    auto& [leida, sin_marca] = filas.emplace_back();
    if (!LeeFilaAvisoCocina(columnas, ahora, leida) || (toma && !toma(leida))) {
      filas.pop_back();
      continue;
    }
    sin_marca = SinMarca(columnas);
  }
  // The notices that waited and are not read again printed or were given
  // up, and their own lines said so.
  std::vector<std::pair<int64_t, int64_t>> en_espera;
  en_espera.swap(estado.AvisosEnEspera);
  estado.AvisosEnEspera.reserve(filas.size());
  if (filas.empty()) return;
  IgnoraError([&] {
    int16_t& perfil = ingreso.cocina.CocinaPerfil;
    perfil = LeerPerfilCocina(p);
    Muestra(estado.MuestraLabel19, "Perfil impresoras " + std::to_string(perfil));
  });
  // The profile choice of every notice below reads the rows of this read.
  const PerfilesDeUnaLectura perfiles(p, ingreso.perfiles);
  const EleccionPerfil eleccion{ingreso.cocina.CocinaPerfil, ingreso.perfiles, ingreso.impresion,
                                ingreso.arranque};
  const bool sin_grupo = ingreso.documentos.TextoMenuSinMen;
  // Nothing writes the progress table while the rows are shared out.
  // Unknown progress is looked up row by row, as ever.
  bool hay_progreso = true;
  IgnoraError([&] { hay_progreso = HayProgreso(DE(p).Connection1()); });
  // The highest id taken, kept as a number while the rows are handed on.
  std::optional<int64_t> ultimo = IdDeTexto(estado.UltimoIdAviso);
  for (auto& [fila, sin_marca] : filas) {
    bool servida = true;
    // A table the 16-bit tables cache cannot hold is in no zone: served.
    if (fila.NMesa && *fila.NMesa >= INT16_MIN && *fila.NMesa <= INT16_MAX) {
      IgnoraError(
          [&] { servida = MesaEnZonasServidas(p, estado, static_cast<int16_t>(*fila.NMesa)); });
    }
    if (!servida) continue;
    // Stored as pending first, so that the slip's marking finds it; a row
    // that cannot be is left for the next cycle rather than printed unmarked.
    if (sin_marca && !IgnoraError([&] {
          DE(p).Connection1().Execute(
              "update avisococina set impreso=0 where id=? and (impreso is null or impreso='')",
              {Variant(fila.Id)});
        })) {
      continue;
    }
    const std::pair<int64_t, int64_t> aviso{fila.Id, fila.Estado};
    if (!std::binary_search(en_espera.begin(), en_espera.end(), aviso)) {
      IgnoraError([&] { ingreso.panel.AddItem("Consulta n " + std::to_string(fila.Id)); });
    }
    AnadeEnOrden(estado.AvisosEnEspera, aviso);
    if (!ultimo || fila.Id > *ultimo) ultimo = fila.Id;
    if (sin_grupo) fila.Grupo = "0";
    IgnoraError(
        [&] { RepartirLineaImpresoras(p, eleccion, ingreso.impresoras, fila, hay_progreso); });
  }
  // Written back once: nothing on the way reads it.
  if (ultimo != IdDeTexto(estado.UltimoIdAviso)) estado.UltimoIdAviso = std::to_string(*ultimo);
}
