#include "station/avisos_cocina.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/controls_text.h"
#include "station/estado_estacion.h"
#include "station/perfiles.h"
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

}  // namespace

void LeeAvisosCocina(Programa& p, const IngresoAvisos& ingreso) {
  const ReescriturasAvisos& reescrituras = ingreso.reescrituras;
  if (reescrituras.TraduceCambiosMesa) IgnoraError(reescrituras.TraduceCambiosMesa);
  if (reescrituras.ResuelveAvisosSinLugar) IgnoraError(reescrituras.ResuelveAvisosSinLugar);

  EstadoEstacion& estado = ingreso.estado;
  const platform::DateTime ayer = p.Reloj().Now().AddDays(-1);
  IgnoraError([&] { Muestra(estado.MuestraLabel11, estado.UltimoIdAviso); });

  // Only pending rows are read: a printed row has nothing left to print.
  // Besides the id window, every pending row of the last day is read, so a
  // cancellation set back to pending below the window still prints.
  platform::Recordset rs;
  IgnoraError([&] {
    if (estado.UltimoIdAviso.empty()) {
      rs = DE(p).Connection1().Execute(
          "select * from avisococina where FECHAHORA > ? AND lugarpreparacion <> '' and "
          "impreso=0 order by id ",
          {Variant(ayer)});
    } else {
      const int64_t desde = Rebaja(estado);
      rs = DE(p).Connection1().Execute(
          "select * from avisococina where lugarpreparacion <> '' and impreso=0 and (id > ? or "
          "FECHAHORA > ?) order by id ",
          {Variant(desde), Variant(ayer)});
    }
  });
  IgnoraError([&] { CargaAvisosEnLotes(p, ingreso, rs); });
  IgnoraError([&] { Muestra(estado.MuestraLabel11, estado.UltimoIdAviso); });
}

void CargaAvisosEnLotes(Programa& p, const IngresoAvisos& ingreso, platform::Recordset& rs) {
  if (rs.State() == 0 || rs.RecordCount() == 0) return;
  EstadoEstacion& estado = ingreso.estado;
  IgnoraError([&] {
    int16_t& perfil = ingreso.cocina.CocinaPerfil;
    perfil = LeerPerfilCocina(p);
    Muestra(estado.MuestraLabel19, "Perfil impresoras " + std::to_string(perfil));
  });
  // The profile choice of every notice below reads the rows of this read.
  const PerfilesDeUnaLectura perfiles(p, ingreso.perfiles);
  const EleccionPerfil eleccion{ingreso.cocina, ingreso.perfiles, ingreso.impresion,
                                ingreso.arranque};
  const bool sin_grupo = ingreso.documentos.TextoMenuSinMen;
  const platform::DateTime ahora = p.Reloj().Now();
  for (IgnoraError([&] { rs.MoveFirst(); }); !rs.Eof(); rs.MoveNext()) {
    std::optional<FilaAvisoCocina> leida = LeeFilaAvisoCocina(rs, ahora);
    if (!leida) continue;
    FilaAvisoCocina& fila = *leida;
    bool servida = true;
    // A table the 16-bit tables cache cannot hold is in no zone: served.
    if (fila.NMesa && *fila.NMesa >= INT16_MIN && *fila.NMesa <= INT16_MAX) {
      IgnoraError(
          [&] { servida = MesaEnZonasServidas(p, estado, static_cast<int16_t>(*fila.NMesa)); });
    }
    if (!servida) continue;
    IgnoraError([&] { ingreso.panel.AddItem("Consulta n " + std::to_string(fila.Id)); });
    const std::optional<int64_t> ultimo = IdDeTexto(estado.UltimoIdAviso);
    if (!ultimo || fila.Id > *ultimo) estado.UltimoIdAviso = std::to_string(fila.Id);
    if (sin_grupo) fila.Grupo = "0";
    IgnoraError([&] { RepartirLineaImpresoras(p, eleccion, ingreso.impresoras, fila); });
  }
}
