#ifndef ZOV_STATION_ENVIO_COCINA_H_
#define ZOV_STATION_ENVIO_COCINA_H_

#include <string>

class Programa;

// The kitchen send counter of a table: DefMesas.cantidadenviococina of the
// rows whose nmesa is the table code (bound), on Connection1.

// Adds 1 to the counter (a Null counts as 0) in one statement. A table
// code without a DefMesas row, or any failure, writes "error al incremento
// Envio cocina" to the daily log and changes nothing. Raises nothing.
void IncrementoEnvioCocina(Programa& p, const std::string& mesa);

// Puts the counter back to 0; a failure writes "error al EnvioCocinaCero
// Envio cocina" to the daily log. A table without a row changes nothing
// and logs nothing. Raises nothing.
void EnvioCocinaCero(Programa& p, const std::string& mesa);

#endif  // ZOV_STATION_ENVIO_COCINA_H_
