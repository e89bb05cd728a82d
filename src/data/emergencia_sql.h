#ifndef ZOV_DATA_EMERGENCIA_SQL_H_
#define ZOV_DATA_EMERGENCIA_SQL_H_

#include <string>

class Programa;

// The local backup of the emergency database of a SQL Server installation,
// with which a station goes on selling when the server is lost. The server
// computer refreshes it, at most every 15 days, in its program folder's
// emergencias_servidor and copies it to its local emergency folder; every
// other computer fetches a copy from the server's folder when it has none.

// The root of the program folder's drive as the emergency folders see it:
// the program folder's first three characters when it is written with a
// drive letter ("C:\") or as a network path (then no drive: nothing is ever
// found there); for a host folder, the installation's local drive "C:\",
// which the path map puts under its drives folder.
std::string RaizUnidadLocal(Programa& p);

// The local emergency folder and its backup.
std::string CarpetaEmergenciaLocal(Programa& p);
std::string CopiaEmergenciaLocal(Programa& p);

// The main connection's string for the catalog nombre_base: on the server
// servidor, or on this computer's SQL Server when carpeta_servidor is
// "LOCAL" (upper case, exactly).
std::string CadenaConexionEmergencias(Programa& p, const std::string& servidor,
                                      const std::string& carpeta_servidor,
                                      const std::string& nombre_base);

// At start-up, right after the main database is connected; nothing at all
// while ModoEmergencia is set. Rewrites CadenaConexion and reconnects
// Connection1 on it. Then, on a computer that is not the server
// (carpeta_servidor not "LOCAL") and has no local backup: shows "Creando la
// base de datos de emergencia..." and copies the backup from the server's
// emergencias_servidor when it holds one. On the server computer, when the
// local copy is due: refreshes the backup of its emergencias_servidor,
// copies it to the local emergency folder and reconnects Connection1 on
// the main catalog. Traps nothing: errors reach the start-up step's
// handler.
void CrearBaseEmergenciasSql(Programa& p, const std::string& servidor,
                             const std::string& carpeta_servidor, const std::string& nombre_base);

#endif  // ZOV_DATA_EMERGENCIA_SQL_H_
