#include "ordenes/instalacion.h"

#include "core/programa.h"

void InstalaOrdenes(Programa&) {}
