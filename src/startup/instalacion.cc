/*
 * Registers the parts that belong to the start-up, the exit and the shutdown, then hooks this
 * folder's code into parts that other folders declare.
 */
#include "startup/instalacion.h"

#include "core/programa.h"
#include "data/frm_inicio.h"
#include "startup/apagar.h"
#include "startup/inicio.h"
#include "startup/inicio_copia_unica.h"
#include "startup/inicio_estado.h"
#include "startup/inicio_soporte.h"
#include "startup/procesos.h"
#include "startup/servicios_apagado.h"

void InstalaArranque(Programa& p) {
  p.Registra<VariablesArranque>();
  p.Registra<ServiciosArranque>();
  p.Registra<CopiaUnica>();
  p.Registra<VentanaSoporte>();
  p.Registra<InterruptoresServicios>();
  p.Registra<FormularioApagar>();
  // Appending leaves the couplers already in the list in place.
  p.Parte<FormularioInicio>().acopladores.push_back(AcoplaInicio);
  InstalaArranqueDriversCajon(p);
  // The day-end jobs of later subsystems that the shutdown form runs.
  p.Registra<ServiciosApagado>();
}
