#ifndef ZOV_STATION_ENVIO_COCINA_H_
#define ZOV_STATION_ENVIO_COCINA_H_

#include <string>

class Programa;

namespace platform {
class Connection;
}  // namespace platform

// The kitchen send counter of a table: DefMesas.cantidadenviococina of the
// rows whose nmesa is the table code (bound), on Connection1. The printing
// of a slip counts its send in the transaction that marks the slip's rows
// (MarcarLineasImpresas, station/marcado.h), with the same statement and
// log line as IncrementoEnvioCocina.

// The log line of a send that was not counted.
inline constexpr char kErrorIncrementoEnvio[] = "error al incremento Envio cocina";

// Adds 1 to the counter (a Null counts as 0) in one statement on
// `principal`, inside whatever transaction is open there. False, and
// nothing changes, when the table code has no DefMesas row. Errors of the
// statement reach the caller.
bool SumaEnvioCocina(platform::Connection& principal, const std::string& mesa);

// Adds 1 to the counter (a Null counts as 0) in one statement. A table
// code without a DefMesas row, or any failure, writes "error al incremento
// Envio cocina" to the daily log and changes nothing. Raises nothing.
void IncrementoEnvioCocina(Programa& p, const std::string& mesa);

// Puts the counter back to 0; a failure writes "error al EnvioCocinaCero
// Envio cocina" to the daily log. A table without a row changes nothing
// and logs nothing. Raises nothing.
void EnvioCocinaCero(Programa& p, const std::string& mesa);

#endif  // ZOV_STATION_ENVIO_COCINA_H_
