/*
 * Registers the parts that hold the master data in memory and puts this folder's start-up checks
 * into the slots through which the start-up step calls them.
 */
#include "masterdata/instalacion.h"

#include "config/conexion_inicio.h"
#include "core/programa.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/cajon_automatico.h"
#include "masterdata/combinados.h"
#include "masterdata/contadores_documento.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/formas_pago.h"
#include "masterdata/horarios.h"
#include "masterdata/ofertas.h"
#include "masterdata/patrones.h"
#include "masterdata/tipos_iva.h"

void InstalaMaestros(Programa& p) {
  p.Registra<ArticulosMemoria>();
  p.Registra<CombinadosMemoria>();
  p.Registra<FormasPagoMemoria>();
  p.Registra<HorariosMemoria>();
  p.Registra<OfertasMemoria>();
  p.Registra<TiposIvaMemoria>();
  p.Registra<TextosTicket>();
  p.Registra<ArranqueDriversCajon>();
  // The closure keeps a reference to p and runs only when the slot is called, so p has to outlive
  // it.
  p.Parte<ServiciosPasoInicio>().ComprobarContadorDocumento = [&p] {
    ComprobarContadorDocumento(p);
  };
  p.Parte<ServiciosPasoInicio>().CargaPatrones = [&p] { CargaPatrones(p); };
  InstalaIniciarCajonAutomatico(p);
}
