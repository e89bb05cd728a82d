#ifndef ZOV_DATA_LINEAS_MESA_SQL_H_
#define ZOV_DATA_LINEAS_MESA_SQL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database.h"
#include "platform/variant.h"

class Programa;

// What the statements of the line store, the parked lines and the queries
// share: the last statement built, the names of the Access layout's line
// tables, and the values they bind in place of the texts the callers give.
// Values from outside are always bound; only the program's own fragments
// (and validated table codes) become SQL text.

// The last statement built by the data layer's reads, as run (with "?"
// markers where values are bound).
struct UltimaSentencia {
  explicit UltimaSentencia(Programa&) {}
  std::string UltimaSql;
};

// True when the code may name a table of its own: 1 to 50 ASCII digits, as
// the installation's table codes are.
bool EsCodigoMesaTabla(std::string_view mesa);

// The Access layout's line table of a restaurant table, as a quoted name
// ("[12]"). Any code EsCodigoMesaTabla refuses raises
// Error(kInvalidProcedureCall) naming the code; no statement is built.
std::string TablaLineasPorMesa(const std::string& mesa);

// A whole number the original statement wrote bare into its text (a line
// number, a modifier or operator code, a number of diners): optional blanks
// around, an optional sign and digits. Anything else raises
// Error(kTypeMismatch) with a text naming `que` and the value, before any
// statement runs.
int64_t EnteroSql(std::string_view texto, std::string_view que);

// The column types the statements bind text values to.
enum class TipoColumna { kTexto, kReal, kEntero, kBit, kFecha };

// The value a text parameter takes in a column of that type, as the
// provider of the main database in use converts it (EsSqlServer):
// - SQL Server reads numbers with a decimal point only ("1.5"; "1,5" fails),
//   takes an empty text as 0 and "TRUE"/"FALSE" as flags;
// - Jet reads them by the regional settings ("1,5" is 1.5, "1.234,5" is
//   1234.5; an empty text fails) and rounds a number for an integer column.
// Texts and dates are bound as given (the engine turns a date text into a
// date by the column's type). A text that does not convert raises
// Error(kConversionFailed) with the provider's text.
platform::Variant ValorColumna(Programa& p, const std::string& texto, TipoColumna tipo);

// A number the original statement passed through NumeroSql: on SQL Server
// the double NumeroSql writes (so its Error(kTypeMismatch) for an empty or
// non-numeric text stands), on Access ValorColumna(kReal) of the text.
platform::Variant NumeroParametro(Programa& p, const std::string& texto);

// Keeps the statement in UltimaSql and runs it on Connection1 with the
// values bound to its markers. Errors reach the caller.
platform::Recordset EjecutaUltimaSql(Programa& p, const std::string& sql,
                                     const std::vector<platform::Variant>& valores = {});

#endif  // ZOV_DATA_LINEAS_MESA_SQL_H_
