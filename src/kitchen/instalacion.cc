#include "kitchen/instalacion.h"

#include "core/programa.h"
#include "kitchen/estado_envio.h"

void InstalaCocina(Programa& p) {
  // The working state of the kitchen send.
  p.Registra<EstadoEnvioCocina>();
}
