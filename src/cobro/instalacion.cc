#include "cobro/instalacion.h"

#include "core/programa.h"

void InstalaCobro(Programa&) {}
