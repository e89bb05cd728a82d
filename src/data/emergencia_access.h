#ifndef ZOV_DATA_EMERGENCIA_ACCESS_H_
#define ZOV_DATA_EMERGENCIA_ACCESS_H_

#include <cstdint>
#include <string>

#include "data/entorno_datos.h"

class Programa;

// The clearing that turns a copy of the main database into an emergency
// database (no sales, Z closings, cash movements, parked orders, payments,
// cancellations or open-table lines; stock and document counters at zero;
// every restaurant table closed; one marker user EME of group EMER), and
// the preparation of an Access copy, which runs it on Connection4.

// How many preparations of an Access copy failed in this run; never reset,
// so one run retries at most four times in all.
struct ReintentosEmergencia {
  explicit ReintentosEmergencia(Programa&) {}
  int32_t Fallos = 0;
};

// The document counters of the Access copy.
inline const ComandoAlmacenado kBorrarContadores{"BorrarContadores",
                                                 "UPDATE ContadorDocumentos SET Numero ='0'", 4};

// Runs the clearing statements on the connection, in their order. On SQL
// Server (sql_server) the open-table lines are the table Mesas. On Access
// the counters go through BorrarContadores (so c must be Connection4) and
// the lines are the per-table line tables: for each nMesa of the copy's
// DefMesas that is a table code (EsCodigoMesa) and names a table of
// Connection4 (ExisteTablaEmergencias), that table is emptied. The first
// failing statement raises; the statements before it stay done, so the
// caller holds the transaction.
void LimpiaCopiaEmergencia(Programa& p, platform::Connection& c, bool sql_server);

// Access form of PreparaEmergencia: opens Connection4 (closed first when
// open) on the Jet file ruta and runs LimpiaCopiaEmergencia in one
// transaction. True when committed, Connection4 then closed. A failure
// (also of the opening) rolls back, closes Connection4 and counts in
// ReintentosEmergencia; while fewer than five failures were counted in the
// run the preparation starts again, otherwise the result is false. Raises
// nothing.
bool PreparaEmergenciaAccess(Programa& p, const std::string& ruta);

#endif  // ZOV_DATA_EMERGENCIA_ACCESS_H_
