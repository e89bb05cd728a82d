#ifndef ZOV_DATA_EXISTE_TABLA_EMERGENCIAS_H_
#define ZOV_DATA_EXISTE_TABLA_EMERGENCIAS_H_

#include <string>

class Programa;

// True when a query of the table runs on Connection4, the emergency Access
// database, without reading its rows; false on any error (a missing table,
// a closed connection) and for a name that is no safe name
// (EsNombreSeguro). Never raises, shows or logs anything. Its sibling on
// the main database is ExisteTabla (data/esquema_operaciones.h).
bool ExisteTablaEmergencias(Programa& p, const std::string& tabla);

#endif  // ZOV_DATA_EXISTE_TABLA_EMERGENCIAS_H_
