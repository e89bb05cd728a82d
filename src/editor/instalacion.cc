#include "editor/instalacion.h"

#include "core/programa.h"

void InstalaEditor(Programa&) {}
