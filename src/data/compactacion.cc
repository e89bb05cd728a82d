/*
 * Keeps the compaction and lock hooks callable with empty bodies, so their order and arguments
 * have no effect on the program.
 */
#include "data/compactacion.h"

void ComprobarBloqueoServidor(Programa&, const std::string&) {}

std::string CompactarAlInicio(Programa&) { return ""; }

void CompactarBaseAccess(Programa&) {}

void CompactarTemporizadaEmergencias(Programa&) {}

void CompactarTemporizada(Programa&) {}

void QuitarBloqueo(Programa&) {}

void CompactarProgramada(Programa&) {}

void PonerBloqueo(Programa&) {}

void CompactarProgramadaLocal(Programa&) {}
