#include "entry/instalacion.h"

#include "core/programa.h"

void InstalaEntrada(Programa& p) { (void)p; }
