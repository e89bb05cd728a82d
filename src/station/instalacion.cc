/*
 * Joins the print station to the program: its shared state becomes parts of one Programa, and
 * startup gets a slot through which it reaches IniciaImpresorasLotes.
 */
#include "station/instalacion.h"

#include "core/programa.h"
#include "startup/inicio_estado.h"
#include "station/carga_impresoras.h"
#include "station/ciclo.h"
#include "station/comanda.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/impresoras_lotes.h"
#include "station/perfiles.h"
#include "station/reclamo_lineas.h"
#include "station/reclamos.h"
#include "station/texto_impresora.h"

void InstalaEstacion(Programa& p) {
  p.Registra<EstadoEstacion>();
  p.Registra<ImpresorasLotes>();
  p.Registra<PlazosReclamo>();
  p.Registra<ReclamoLineasCocina>();
  p.Registra<PerfilesImpresorasDatos>();
  p.Registra<PerfilesAvisoDatos>();
  p.Registra<GruposPlatoDatos>();
  p.Registra<TextosImpresora>();
  p.Registra<ImpresoraPagina>();
  p.Registra<PasosCicloEstacion>();
  // Nothing is loaded here: IniciaImpresorasLotes runs only when the slot is called. The lambda
  // keeps `p` by reference, so `p` must still exist at that call.
  p.Parte<ServiciosArranque>().IniciaImpresorasLotes = [&p] { IniciaImpresorasLotes(p); };
}
