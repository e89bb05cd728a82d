#include "station/ciclo.h"

#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "platform/datetime.h"
#include "startup/inicio_estado.h"
#include "station/avisos_cocina.h"
#include "station/ciclo_panel.h"
#include "station/comanda.h"
#include "station/descartes.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/impresoras_lotes.h"
#include "station/marcado.h"
#include "station/perfiles.h"
#include "station/texto_cocina.h"
#include "station/texto_impresora.h"

void CicloEstacion(Programa& p) {
  int32_t desde = -1;
  ConRegistro(p, "Timer7_Timer ", [&] {
    // Each article's kitchen text is read once per cycle; a change made
    // between cycles is seen by the next.
    const TextosCocinaDeUnCiclo textos(p.Parte<EstadoEstacion>().TextosCocina);
    Reconectar(p);
    platform::ListBox& panel = ListaPanel(p);
    desde = InicioLineasPanel(panel);
    // While the database refuses the marking of a printed slip, the cycle
    // does nothing else that writes: each write would wait the busy
    // timeout again, and each slip printed meanwhile a kill would repeat.
    if (!MarcaComandaSinMarcar(p, p.Parte<ImpresorasLotes>().Retenidas)) return;
    LeeAvisosCocina(p, IngresoAvisosDe(p, panel));
    if (!ImprimeLotesCocina(p, ImpresionLotesDe(p, panel))) return;
    const auto& ordenes = p.Parte<PasosCicloEstacion>().EjecutaOrdenesImpresion;
    if (ordenes) ordenes();
  });
  if (desde >= 0) IgnoraError([&] { RegistraLineasPanel(p, desde); });
  LiberaConexion(p);
}

EleccionPerfil EleccionPerfilDe(Programa& p) {
  return {.cocina = p.Parte<AjustesCocinaEstacion>(),
          .guardados = p.Parte<PerfilesAvisoDatos>(),
          .impresion = p.Parte<AjustesImpresion>(),
          .arranque = p.Parte<VariablesArranque>()};
}

IngresoAvisos IngresoAvisosDe(Programa& p, platform::ListBox& panel) {
  return {.reescrituras = p.Parte<ReescriturasAvisos>(),
          .estado = p.Parte<EstadoEstacion>(),
          .cocina = p.Parte<AjustesCocinaEstacion>(),
          .documentos = p.Parte<AjustesDocumentos>(),
          .perfiles = p.Parte<PerfilesAvisoDatos>(),
          .impresion = p.Parte<AjustesImpresion>(),
          .arranque = p.Parte<VariablesArranque>(),
          .impresoras = p.Parte<ImpresorasLotes>(),
          .panel = panel};
}

DatosComanda DatosComandaDe(Programa& p) {
  return {.cocina = p.Parte<AjustesCocinaEstacion>(),
          .documentos = p.Parte<AjustesDocumentos>(),
          .globales = p.Parte<AjustesGlobalesDatos>(),
          .fijados = p.Parte<AjustesFijadosAlLeer>(),
          .grupos = p.Parte<GruposPlatoDatos>(),
          .envio = p.Parte<EnvioCocinaVentana>(),
          .textos = p.Parte<TextosImpresora>()};
}

ImpresionLotes ImpresionLotesDe(Programa& p, platform::ListBox& panel) {
  return {.impresoras = p.Parte<ImpresorasLotes>(),
          .pagina = p.Parte<ImpresoraPagina>(),
          .comanda = DatosComandaDe(p),
          .panel = panel};
}

void PurgaColasAntiguas(Programa& p) {
  const platform::DateTime limite = p.Reloj().Now().AddDays(-5);
  platform::Connection& c = DE(p).Connection1();
  bool hay_antiguas = true;
  std::vector<FilaAvisoCocina> pendientes;
  IgnoraError([&] {
    platform::Recordset rs =
        c.Execute("select * from avisococina where FECHAHORA < ? ", {platform::Variant(limite)});
    hay_antiguas = !rs.Eof();
    for (; !rs.Eof(); rs.MoveNext()) {
      std::optional<FilaAvisoCocina> fila = LeeFilaAvisoCocina(rs, limite);
      if (fila && !fila->Impreso) pendientes.push_back(std::move(*fila));
    }
  });
  if (!hay_antiguas) return;
  // The rows that never printed leave a trace once they are gone.
  if (IgnoraError([&] { c.Execute("delete from avisococina where FECHAHORA < ?", {limite}); })) {
    for (const FilaAvisoCocina& fila : pendientes) {
      RegistraAvisoDescartado(p, fila, "sin imprimir tras cinco dias");
    }
  }
  IgnoraError([&] { c.Execute("delete from ordenesimpresion where impreso=1"); });
}

void BorraColasPendientes(Programa& p) {
  Reconectar(p);
  DE(p).Connection1().Execute("delete from avisococina");
  DE(p).Connection1().Execute("delete from ordenesimpresion");
}
