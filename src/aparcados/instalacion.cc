#include "aparcados/instalacion.h"

#include "core/programa.h"

void InstalaAparcados(Programa&) {}
