#ifndef ZOV_DATA_CREDENCIALES_H_
#define ZOV_DATA_CREDENCIALES_H_

#include <string>

class Programa;

// The installation's database secrets: the SQL Server login and the
// password of the local Access databases. They live in the settings store
// (section "Instalacion" of "ZupRestaurantes") with the defaults the
// program has always used, and never reach the log, the message list or a
// screen: log connection strings through CadenaSinClave.

// Login name of the SQL Server connections; "sa" when not set.
std::string UsuarioSql(Programa& p);
// Its password; "kavup" when not set.
std::string ClaveSql(Programa& p);
// The one password of every local Access database; "tavelo5391" when not set.
std::string ClaveAccess(Programa& p);

// The connection string with the value of every Password item left out
// ("Password=;" stays, so the reader sees that one was given).
std::string CadenaSinClave(const std::string& cadena);

#endif  // ZOV_DATA_CREDENCIALES_H_
