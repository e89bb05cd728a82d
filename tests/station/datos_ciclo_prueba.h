#ifndef ZOV_TESTS_STATION_DATOS_CICLO_PRUEBA_H_
#define ZOV_TESTS_STATION_DATOS_CICLO_PRUEBA_H_

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "startup/inicio_estado.h"
#include "station/avisos_cocina.h"
#include "station/ciclo_panel.h"
#include "station/comanda.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/impresoras_lotes.h"
#include "station/perfiles.h"
#include "station/reparto.h"
#include "station/texto_impresora.h"

// What the station's cycle hands to its inner routines, taken from the
// test's program as the cycle takes it.

inline EleccionPerfil EleccionPerfilDe(Programa& p) {
  return {.cocina = p.Parte<AjustesCocinaEstacion>(),
          .guardados = p.Parte<PerfilesAvisoDatos>(),
          .impresion = p.Parte<AjustesImpresion>(),
          .arranque = p.Parte<VariablesArranque>()};
}

// The panel's log is the main window's, which this creates when missing.
inline IngresoAvisos IngresoAvisosDe(Programa& p) {
  return {.reescrituras = p.Parte<ReescriturasAvisos>(),
          .estado = p.Parte<EstadoEstacion>(),
          .cocina = p.Parte<AjustesCocinaEstacion>(),
          .documentos = p.Parte<AjustesDocumentos>(),
          .perfiles = p.Parte<PerfilesAvisoDatos>(),
          .impresion = p.Parte<AjustesImpresion>(),
          .arranque = p.Parte<VariablesArranque>(),
          .impresoras = p.Parte<ImpresorasLotes>(),
          .panel = ListaPanel(p)};
}

inline DatosComanda DatosComandaDe(Programa& p) {
  return {.cocina = p.Parte<AjustesCocinaEstacion>(),
          .documentos = p.Parte<AjustesDocumentos>(),
          .globales = p.Parte<AjustesGlobalesDatos>(),
          .fijados = p.Parte<AjustesFijadosAlLeer>(),
          .grupos = p.Parte<GruposPlatoDatos>(),
          .envio = p.Parte<EnvioCocinaVentana>(),
          .textos = p.Parte<TextosImpresora>()};
}

inline ImpresionLotes ImpresionLotesDe(Programa& p) {
  return {.impresoras = p.Parte<ImpresorasLotes>(),
          .pagina = p.Parte<ImpresoraPagina>(),
          .comanda = DatosComandaDe(p),
          .panel = ListaPanel(p)};
}

// Hands the row to the kitchen printers as the intake does.
inline void EntregaAImpresoras(Programa& p, const FilaAvisoCocina& fila) {
  RepartirLineaImpresoras(p, EleccionPerfilDe(p), p.Parte<ImpresorasLotes>(), fila);
}

#endif  // ZOV_TESTS_STATION_DATOS_CICLO_PRUEBA_H_
