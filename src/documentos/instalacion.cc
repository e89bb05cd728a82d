#include "documentos/instalacion.h"

#include "core/programa.h"

void InstalaDocumentos(Programa&) {}
