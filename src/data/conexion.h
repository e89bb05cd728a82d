#ifndef ZOV_DATA_CONEXION_H_
#define ZOV_DATA_CONEXION_H_

#include <cstdint>
#include <functional>
#include <string>

class Programa;

// The connection state of the database module.
struct EstadoConexion {
  explicit EstadoConexion(Programa&) {}
  // The string last given to ConectarBaseDatos with a non-empty argument.
  std::string UltimaCadenaConexion;
  // The main database's string as start-up built it.
  std::string CadenaConexion;
  // The local parameter database's string.
  std::string CadenaConexionLocal;
  // True once the start-up, its server's network drive lost, works on the
  // Access copy in the secondary folder.
  bool EnRutaSecundaria = false;
  // The program's end a stop signal asked for, set by whoever catches the
  // signals; empty while none was asked. A wait for the database runs it as
  // soon as it sees it (it does not return): the roads beneath that wait
  // cannot finish without the database, and would keep the end waiting.
  std::function<void()> ParadaPedida;
};

// Waits ms milliseconds for the main database, the program's loop running
// its posted tasks meanwhile (RunTasksFor: an ending signal, the web door's
// requests for the state), so the windows still answer and a stop is heard.
// A stop asked before or during the wait ends the program there through
// ParadaPedida.
void EsperaBaseDatos(Programa& p, int64_t ms);

// The first line of a text file; the default when the file is missing, its
// line is empty, or on any error.
std::string LeerPrimeraLinea(Programa& p, const std::string& ruta, const std::string& defecto);

// (Re)opens Connection1 on the string, or on UltimaCadenaConexion when it is
// empty. Reports nothing: callers probe with ProbarConexion.
void ConectarBaseDatos(Programa& p, const std::string& cadena);

// (Re)opens Connection2 on the string. Reports nothing.
void ConectarParametrosLocales(Programa& p, const std::string& cadena);

// Closes Connection1; an error (already closed) is ignored.
void CerrarConexion(Programa& p);

// The print station's close at the end of its cycle: Connection1 gives the
// database up until the next statement of any road, which opens it again at
// once (platform::Connection::Release). A reopen that fails is a lost
// connection, which that road's recovery handles. An error (a transaction
// still open) is ignored and the connection stays open.
void LiberaConexion(Programa& p);

// True when Connection1 runs "select * from equiposred".
bool ProbarConexion(Programa& p);

// Connects on the string and returns true only once the database answers,
// waiting 1000 ms between attempts (EsperaBaseDatos: a stop ends the
// program there); the first ten failures write "No puedo conectar ..." and
// the string without its password to the daily log. No timer or input runs
// meanwhile.
bool ConectarConReintentos(Programa& p, const std::string& cadena);

// Returns only once the main database answers on UltimaCadenaConexion;
// every failed attempt clears the main window's list, adds "Reconectando
// ...", writes the same text to the daily log (EscribeLog: one line while
// nothing else is logged in between) and waits 5000 ms (EsperaBaseDatos: a
// stop ends the program there). No timer or input runs meanwhile.
void Reconectar(Programa& p);

// Reconectar for the print station's cycle. Its first attempt takes a
// connection already on UltimaCadenaConexion (open, or released by the last
// cycle) as it is and only probes it, the probe's statement undoing the
// release: closing and opening it again would give the same connection.
// Every later attempt connects anew.
void ReconectarConservando(Programa& p);

// The instance part of a local SQL Server's name, with its backslash,
// from SQL_INSTANCIA.DAT ("\SQLEXPRESS" when there is none).
std::string InstanciaSqlServer(Programa& p);

// Connects Connection1 to the catalog on the server (waiting until it
// answers), or ends the program: a server that cannot be reached is logged;
// a server without the catalog is shown in a message box. A server whose
// network drive is lost (kErr80040200) raises that error to the caller,
// Connection1 left closed.
void ConectarSqlServer(Programa& p, const std::string& servidor, const std::string& catalogo);

// The connection strings of the SQL Server login to the server's master
// catalog and to a catalog.
std::string CadenaMaster(Programa& p, const std::string& servidor);
std::string CadenaCatalogo(Programa& p, const std::string& servidor, const std::string& catalogo);

#endif  // ZOV_DATA_CONEXION_H_
