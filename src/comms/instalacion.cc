#include "comms/instalacion.h"

#include "core/programa.h"

void InstalaComunicaciones(Programa&) {}
