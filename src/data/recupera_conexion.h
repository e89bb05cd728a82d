#ifndef ZOV_DATA_RECUPERA_CONEXION_H_
#define ZOV_DATA_RECUPERA_CONEXION_H_

#include <string>

class Programa;

// Where the main database lives: the local parameters RUTA_SERVIDOR,
// RUTASECUNDARIA and NOMBRE_BASE, filled when the local parameters are
// read. Both folders are kept with their closing backslash, so folder +
// NombreBase is the file's full name.
struct RutasYNombreBase {
  explicit RutasYNombreBase(Programa&) {}
  // Folder of the main Access database, or "LOCAL" for the program folder.
  // A recovery that reconnects on the secondary folder puts RutaSecundaria
  // here for the rest of the run.
  std::string RutaServidor;
  // The folder tried when the main one cannot be reached.
  std::string RutaSecundaria;
  // File name of the main Access database, or the SQL Server catalog.
  std::string NombreBase = "Base2003.mdb";
};

// Called by the error handlers of the procedures that use the main
// database when it is gone. Reports on the message list and in the daily
// log, then tries once a second to reconnect Connection1: on SQL Server
// through Reconectar (which itself waits until the server answers), on
// Access on the main folder, the secondary folder, or the program folder
// when RutaServidor is "LOCAL". Returns once reconnected, with HayConexion
// true and UsuariosGrupos reloaded from the database. After the seventh
// failed attempt it puts the question "No se encuentra la base de datos
// ..." on the list (PreguntaEnLista, which answers no, whatever an earlier
// dialog left in RespuestaMensaje) and ends the program through
// Programa::Terminar(1, "Reiniciamos porque no encontramos la base"); a
// yes would go on and ask again every five attempts. Its waits are
// EsperaBaseDatos: no timer or input runs meanwhile, and a stop ends the
// program there. Traps no errors: one raised inside (the Jet file fails to open, the users query
// fails) reaches the caller with HayConexion as last set.
void RecuperaConexion(Programa& p);

// Whether the main Access database file can be found on the main path
// (the program folder when RutaServidor is "LOCAL") or else on the
// secondary path. Never raises.
// Only tests call it: the roads' handlers tell a lost connection by the error's
// number alone.
bool RutaDatosAccesible(Programa& p);

// True when ruta is "LOCAL" in any letter case or an existing folder;
// false otherwise and on any error.
bool CarpetaDatosAccesible(Programa& p, const std::string& ruta);

// Access only (nothing on SQL Server): deletes from the line table of every
// table of DefMesas the lines whose code begins with "#". A table without
// its line table, or whose code cannot be a table name, is skipped. Never
// raises.
void BorraLineasAlmohadilla(Programa& p);

#endif  // ZOV_DATA_RECUPERA_CONEXION_H_
