#ifndef ZOV_MASTERDATA_PATRONES_H_
#define ZOV_MASTERDATA_PATRONES_H_

#include "data/entorno_datos.h"

class Programa;

// The patterns table of the main database; the start-up only asks whether
// it has rows.
inline const ComandoAlmacenado kCabeceraPatrones{"CabeceraPatrones", "SELECT *  FROM Patrones", 1};

// The start form's CargaPatrones, as the start-up step runs it while
// ModificaCan is 1 or more: runs CabeceraPatrones (its record set closed
// first when open) and, when the table has no row, turns ModificaCan off
// for the run. Any error ends the check silently and leaves the setting as
// it was.
void CargaPatrones(Programa& p);

#endif  // ZOV_MASTERDATA_PATRONES_H_
