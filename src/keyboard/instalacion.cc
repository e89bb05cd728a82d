#include "keyboard/instalacion.h"

#include "core/programa.h"

void InstalaTeclado(Programa& p) { (void)p; }
