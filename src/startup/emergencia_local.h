#ifndef ZOV_STARTUP_EMERGENCIA_LOCAL_H_
#define ZOV_STARTUP_EMERGENCIA_LOCAL_H_

#include <string>

class Programa;

// The local emergency database as the start form uses it: where it lies,
// the connection string that reaches it, and whether anything was sold on
// it. The local emergency folder is the folder "emergencias" at the root of
// the program folder's drive (CarpetaEmergenciaLocal, data/emergencia_sql.h).

// The local emergency folder with its closing backslash, as RutaServidor
// and RutaSecundaria hold a folder.
std::string CarpetaBaseEmergencias(Programa& p);

// The connection string of the local emergency database: on SQL Server the
// catalog "emergencias" of this computer's own instance (DameNombreOrdenador
// followed by InstanciaSqlServer) with the SQL login; on Access the Jet
// string of emergencias\emergencias.mdb in the local emergency folder with
// the Access password. It holds a password: log it only through
// CadenaSinClave.
std::string CadenaBaseEmergencias(Programa& p);

// Points the main database's paths at the local emergency database:
// RutaServidor and RutaSecundaria become CarpetaBaseEmergencias, NombreBase
// "emergencias.mdb".
void ApuntaRutasEmergencias(Programa& p);

// True when nothing was sold on the emergency database: it holds no Z
// closing (Zetas) and no sale waiting for one (VentasSinZeta); a Z closing
// answers false without looking at the sales.
// - Access: Connection4 (closed first when open) is opened on the local
//   emergency database and asked; it is closed again only when the answer
//   is true.
// - SQL Server: with ruta_servidor "LOCAL" (exactly) true at once, nothing
//   touched. Otherwise CadenaConexion becomes CadenaBaseEmergencias,
//   Connection1 is connected on it and asked, and both are left so.
// Errors (the database missing, a table missing) reach the caller.
// Only tests call it: no road of this program asks whether the emergency
// database was sold on.
bool EstaEnBlancoEmergencias(Programa& p, const std::string& ruta_servidor);

#endif  // ZOV_STARTUP_EMERGENCIA_LOCAL_H_
