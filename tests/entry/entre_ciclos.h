#ifndef ZOV_TESTS_ENTRY_ENTRE_CICLOS_H_
#define ZOV_TESTS_ENTRY_ENTRE_CICLOS_H_

#include <string>
#include <vector>

#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/database.h"
#include "platform/variant.h"

// The entry's tests run where the sales screen runs: between two cycles of
// the print station, which leaves the main connection released
// (LiberaConexion). A test's own statements are those of another program
// on the same database: each runs on Connection1 and leaves it released
// again, so that the road under test always starts as in the running
// program. The rows read stay readable.
inline platform::Recordset SqlEntreCiclos(Programa& p, const std::string& sql,
                                          const std::vector<platform::Variant>& valores = {}) {
  platform::Recordset rs = DE(p).Connection1().Execute(sql, valores);
  LiberaConexion(p);
  return rs;
}

#endif  // ZOV_TESTS_ENTRY_ENTRE_CICLOS_H_
