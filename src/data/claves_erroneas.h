#ifndef ZOV_DATA_CLAVES_ERRONEAS_H_
#define ZOV_DATA_CLAVES_ERRONEAS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "core/clave.h"

class Programa;

// The restaurant's counts of wrong codes (ClavesErroneasCompartidas of
// core/clave.h) in the main database, table ClavesErroneas: one row per
// kind of code, the wrong codes in a row and when the last one was given.
// Every till of the restaurant counts in the same rows, so a till, a
// browser or a restart starts from the count the others left. The table is
// made on Connection1 the first time it is missing. No operation raises: a
// failure is logged, with the kind, and answered with nothing (the keypads
// then slow by the till's own count).

inline constexpr char kTablaClavesErroneas[] = "ClavesErroneas";

// One more wrong code of the kind at `ahora_ms`, added in the database in
// one statement, so two tills counting at once both count; the count after
// it.
std::optional<CuentaClavesErroneas> SumaClaveErronea(Programa& p, const std::string& tipo,
                                                     int64_t ahora_ms);
// The kind's count; no row is none in a row.
std::optional<CuentaClavesErroneas> LeeClavesErroneas(Programa& p, const std::string& tipo);
// The kind's row goes: its count starts again.
void OlvidaClavesErroneas(Programa& p, const std::string& tipo);

// Fills the slots of ClavesErroneasCompartidas with these operations.
void InstalaClavesErroneas(Programa& p);

#endif  // ZOV_DATA_CLAVES_ERRONEAS_H_
