/*
 * Registers the settings, state and service parts that the rest of the program fetches by type
 * with p.Parte<T>(). It reads no parameter and opens no connection; the start-up steps do that
 * later on the parts registered here, so it has to run before them.
 */
#include "config/instalacion.h"

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "config/emergencia_inicio.h"
#include "config/horarios_tarifa.h"
#include "config/hotel_inicio.h"
#include "config/pago_tarjetas.h"
#include "config/parametros_globales.h"
#include "core/programa.h"

void InstalaConfiguracion(Programa& p) {
  p.Registra<AjustesSistema>();
  p.Registra<AjustesDispositivos>();
  p.Registra<EstadoPagoTarjetas>();
  p.Registra<AjustesImpresion>();
  p.Registra<AjustesVenta>();
  p.Registra<AjustesFijadosAlLeer>();
  p.Registra<VariablesInicio>();
  p.Registra<AjustesParametrosGlobales>();
  p.Registra<AjustesAspectoVentas>();
  p.Registra<AjustesCierreDia>();
  p.Registra<AjustesClavesGlobales>();
  p.Registra<AjustesCocinaEstacion>();
  p.Registra<AjustesDispositivosGlobales>();
  p.Registra<AjustesDocumentos>();
  p.Registra<AjustesModosTrabajo>();
  p.Registra<AjustesOfertasBonos>();
  p.Registra<AjustesTarifasArticulos>();
  p.Registra<AjustesGlobalesAnadidos>();
  // Its functions are empty at this point; each subsystem assigns its own later.
  p.Registra<ServiciosParametrosGlobales>();
  p.Registra<ServiciosPasoInicio>();
  p.Registra<EstadoCorreo>();
  p.Registra<GruposImpresionMemoria>();
  p.Registra<EstadoEmergenciasInicio>();
  // Registered without dimensions: Dimensionado() stays false, and any access raises, until
  // CargaHorariosTarifa runs.
  p.Registra<HorariosTarifaMemoria>();
  p.Registra<EstadoHotel>();
}
