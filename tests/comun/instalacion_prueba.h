#ifndef ZOV_TESTS_COMUN_INSTALACION_PRUEBA_H_
#define ZOV_TESTS_COMUN_INSTALACION_PRUEBA_H_

#include <string>

#include "comun/programa_prueba.h"

// The SQL text of every file of db/esquema, in file-name order.
std::string EsquemaInstalacion();

// Creates the catalog on the test program's embedded server with the whole
// schema of db/esquema, connects Connection1 to it and switches the program
// to the SQL Server dialect. Returns the connection string.
std::string CreaInstalacionPrueba(ProgramaPrueba& prueba, const std::string& catalogo = "ZUPBASE");

#endif  // ZOV_TESTS_COMUN_INSTALACION_PRUEBA_H_
