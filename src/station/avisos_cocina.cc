#include "station/avisos_cocina.h"

#include <cstdint>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/controls_text.h"
#include "platform/regional_numbers.h"
#include "station/conversiones.h"
#include "station/estado_estacion.h"
#include "station/perfiles.h"
#include "station/reparto.h"
#include "station/zonas_estacion.h"

namespace {

using platform::Variant;

Variant Campo(const platform::Recordset& rs, const char* nombre) {
  try {
    return rs[nombre];
  } catch (const platform::Error&) {
    return Variant::Null();
  }
}

void Muestra(const std::function<void(const std::string&)>& etiqueta, const std::string& texto) {
  if (etiqueta) etiqueta(texto);
}

// The id window lowered by 200, as the intake's query asks for it. The
// text is the station's own decimal text.
int64_t Rebaja(EstadoEstacion& estado) {
  const int64_t rebajado = static_cast<int64_t>(platform::Val(estado.UltimoIdAviso)) - 200;
  estado.UltimoIdAviso = std::to_string(rebajado);
  return rebajado;
}

}  // namespace

FilaAvisoCocina LeeFilaAvisoCocina(const platform::Recordset& rs) {
  FilaAvisoCocina f;
  f.Id = Campo(rs, "Id");
  f.Nlinea = Campo(rs, "Nlinea");
  f.NMesa = Campo(rs, "NMesa");
  f.Descripcion = Campo(rs, "Descripcion");
  f.Cantidad = Campo(rs, "Cantidad");
  f.Grupo = Campo(rs, "Grupo");
  f.LugarPreparacion = Campo(rs, "LugarPreparacion");
  f.Operador = Campo(rs, "Operador");
  f.FechaHora = Campo(rs, "FechaHora");
  f.Calificador1 = Campo(rs, "Calificador1");
  f.Calificador2 = Campo(rs, "Calificador2");
  f.Calificador3 = Campo(rs, "Calificador3");
  f.Calificador4 = Campo(rs, "Calificador4");
  f.Calificador5 = Campo(rs, "Calificador5");
  f.TipoArticulo = Campo(rs, "TipoArticulo");
  f.EnviadoDesde = Campo(rs, "EnviadoDesde");
  f.DescripcionMesa = Campo(rs, "DescripcionMesa");
  f.DescripcionLugar = Campo(rs, "DescripcionLugar");
  f.TIPOORDEN = Campo(rs, "TIPOORDEN");
  f.NLineaActualizar = Campo(rs, "NLineaActualizar");
  f.CantidadOriginal = Campo(rs, "CantidadOriginal");
  f.NumeroPedido = Campo(rs, "NumeroPedido");
  f.Estado = Campo(rs, "Estado");
  f.UltimaModificacion = Campo(rs, "UltimaModificacion");
  f.Comensales = Campo(rs, "Comensales");
  f.ParaLlevar = Campo(rs, "ParaLlevar");
  f.ArticulosPonerExtras = Campo(rs, "ArticulosPonerExtras");
  f.Codigo = Campo(rs, "Codigo");
  f.Impreso = Campo(rs, "Impreso");
  return f;
}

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
  for (IgnoraError([&] { rs.MoveFirst(); }); !rs.Eof(); rs.MoveNext()) {
    FilaAvisoCocina fila = LeeFilaAvisoCocina(rs);
    bool servida = true;
    IgnoraError([&] { servida = MesaEnZonasServidas(p, estado, Entero16De(fila.NMesa)); });
    if (!servida) continue;
    IgnoraError([&] { ingreso.panel.AddItem("Consulta n " + TextoDe(fila.Id)); });
    IgnoraError([&] {
      const int64_t id = static_cast<int64_t>(DobleDe(fila.Id));
      if (estado.UltimoIdAviso.empty() ||
          id > static_cast<int64_t>(platform::Val(estado.UltimoIdAviso))) {
        estado.UltimoIdAviso = std::to_string(id);
      }
    });
    if (fila.Operador.IsNull()) fila.Operador = Variant("-");
    if (sin_grupo) fila.Grupo = Variant(0);
    IgnoraError([&] { RepartirLineaImpresoras(p, eleccion, ingreso.impresoras, fila); });
  }
}
