#ifndef ZOV_TESTS_COMUN_INSTALACION_PRUEBA_H_
#define ZOV_TESTS_COMUN_INSTALACION_PRUEBA_H_

#include <string>

#include "comun/programa_prueba.h"

// The SQL text of every file of db/esquema, in file-name order, without its
// comment lines; read once per test program.
const std::string& EsquemaInstalacion();

// Copies to `destino` (replacing it) an SQLite file holding the whole schema
// of db/esquema, as a catalog of the embedded server made from
// EsquemaInstalacion() holds it. The schema runs once per test program, in a
// temporary folder removed when the program ends; every test gets its own
// copy of the file.
void CopiaPlantillaInstalacion(const std::string& destino);

// Creates the catalog on the test program's embedded server with the whole
// schema of db/esquema, connects Connection1 to it and switches the program
// to the SQL Server dialect. Returns the connection string.
std::string CreaInstalacionPrueba(ProgramaPrueba& prueba, const std::string& catalogo = "ZUPBASE");

// The same schema in the Access form: a copy of the schema's file at the
// test program's file `fichero`, Connection1 connected to it through Jet
// (password `clave`) and the program in the Access dialect. Returns the
// connection string.
std::string CreaInstalacionAccessPrueba(ProgramaPrueba& prueba, const std::string& fichero,
                                        const std::string& clave = "x");

#endif  // ZOV_TESTS_COMUN_INSTALACION_PRUEBA_H_
