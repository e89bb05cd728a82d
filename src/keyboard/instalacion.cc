#include "keyboard/instalacion.h"

#include "core/programa.h"
#include "keyboard/graba_linea.h"

void InstalaTeclado(Programa& p) {
  // The line writer's calls to the prepaid cards and vouchers.
  p.Registra<ServiciosLineaMesa>();
}
