#include "dialogos/instalacion.h"

#include "core/programa.h"

void InstalaDialogos(Programa& /*p*/) {}
