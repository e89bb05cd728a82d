#include "tables/instalacion.h"

#include "core/programa.h"

void InstalaMesas(Programa& p) { (void)p; }
