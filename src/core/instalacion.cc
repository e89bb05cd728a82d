#include "core/instalacion.h"

#include "core/clave.h"
#include "core/conexiones_programa.h"
#include "core/dialogos.h"
#include "core/ejecucion.h"
#include "core/familias.h"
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
  p.Registra<AnfitrionDialogos>();
  p.Registra<VentanaPrincipal>();
}
