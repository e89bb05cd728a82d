#ifndef ZOV_DATA_COMPACTACION_H_
#define ZOV_DATA_COMPACTACION_H_

#include <string>

class Programa;

// The hooks around the compaction of an Access main database and the lock
// file of the server folder. The main database is a SQL Server database,
// so every hook does nothing and returns at once: none writes a file, a
// setting or the database (no last-compaction date is recorded), and none
// raises. The callers keep calling them where the compaction would run;
// CompactarAlInicio, CompactarBaseAccess, CompactarTemporizadaEmergencias,
// CompactarProgramada and CompactarProgramadaLocal only tests call: this
// program has no start-up compaction step, and its parameter loader and
// housekeeping timer have nothing to compact.

// Before each Access connection attempt of the start-up compaction step,
// before a line is written to the line store, and by the housekeeping and
// lock timers.
void ComprobarBloqueoServidor(Programa& p, const std::string& ruta_servidor);
// The start-up compaction step, after "Intentando compactar ..."; returns
// an empty text.
std::string CompactarAlInicio(Programa& p);
// The parameter loader's connection step.
void CompactarBaseAccess(Programa& p);
// The housekeeping timer, when PermiteCompactar is on.
void CompactarTemporizadaEmergencias(Programa& p);
// The housekeeping timer when PermiteCompactar is off, and the close key.
void CompactarTemporizada(Programa& p);
// The end of the sales screen's guarded actions.
void QuitarBloqueo(Programa& p);
// The end of the parameter loader, when PermiteCompactar is off.
void CompactarProgramada(Programa& p);
// The start of the guarded actions, and the parameter loader.
void PonerBloqueo(Programa& p);
// The end of the parameter loader.
void CompactarProgramadaLocal(Programa& p);

#endif  // ZOV_DATA_COMPACTACION_H_
