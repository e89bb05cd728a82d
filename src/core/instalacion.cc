/*
 * Fills the Programa with the core's shared parts, which other code then reaches by type, as the
 * message functions do with Parte<DialogosMensaje>().
 */
#include "core/instalacion.h"

#include <memory>

#include "core/clave.h"
#include "core/conexiones_programa.h"
#include "core/dialogos.h"
#include "core/ejecucion.h"
#include "core/familias.h"
#include "core/fecha_hora.h"
#include "core/mensajes.h"
#include "core/navegacion_familias.h"
#include "core/programa.h"
#include "core/puerto_com.h"
#include "core/temporizador.h"
#include "core/ventana_principal.h"
#include "core/visor.h"

void InstalaNucleo(Programa& p) {
  p.Registra<Ejecucion>();
  p.Registra<ConexionesPrograma>();
  p.Registra<FamiliasMemoria>();
  p.Registra<PilaFamiliasParte>();
  p.Registra<PuertosSerie>();
  p.Registra<EnlacesTemporizador>();
  p.Registra<AjustesVisor>();
  p.Registra<DialogosMensaje>();
  p.Registra<DialogoClave>();
  p.Registra<ClavesErroneasCompartidas>();
  // The reference is kept because both dialog makers below go to this one host.
  AnfitrionDialogos& dialogos = p.Registra<AnfitrionDialogos>();
  // Opened by name, the keypad is made afresh each time; PideClave and the
  // card readers use the one of DialogoClave.
  dialogos.Registra("FrmClave", [](Programa& q) { return std::make_unique<FrmClave>(q); });
  // The maker captures nothing and builds the form on the Programa it is handed, so it holds no
  // reference to p.
  dialogos.Registra("FRmCambioFechaHora",
                    [](Programa& q) { return std::make_unique<FRmCambioFechaHora>(q); });
  p.Registra<VentanaPrincipal>();
}
