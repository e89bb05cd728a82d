#ifndef ZOV_DATA_MANTENIMIENTO_SQL_H_
#define ZOV_DATA_MANTENIMIENTO_SQL_H_

#include <string>
#include <vector>

class Programa;

// The upkeep of a SQL Server main database on Connection1: the one-time
// normalisation of a database that still has the Access layout (a line
// table per restaurant table, dates and times in the wrong column types),
// and the restore and shrink that the emergency database's preparation
// runs.

// The name, in the program folder, of the conversion script: one statement
// a line, CR LF, an empty first line. Written once, then reused as it is.
inline constexpr char kGuionNormalizacion[] = "normalizar_sql_server.txt";

// The 91 statements of the conversion script, in its order.
const std::vector<std::string>& SentenciasNormalizacion();

// Runs NormalizarSqlServer when, and only when, the main database answers
// (it has its stations table) and its table mesas is confirmed missing (the
// server says so). A closed or lost connection changes nothing. Never
// raises.
void ComprobarNormalizacionSql(Programa& p);

// The normalisation, every step with its errors ignored: the upgrade of
// presupuesto, the script (written when missing) run line by line, then
// each restaurant table's own line table (named by DefMesas.NMesa) has its
// rows copied into Mesas and is dropped, both in one transaction (a failed
// copy keeps the table and writes a log line), and movcajab is dropped.
// Never raises.
void NormalizarSqlServer(Programa& p);

// When presupuesto has no column FechaHora: adds it, makes npre an int and
// the primary key. The first failing statement raises to the caller; the
// ones after it do not run.
void ActualizarTablaPresupuesto(Programa& p);

// Runs the statement on Connection1 unless it is empty; errors ignored.
void EjecutarSqlSiNoVacio(Programa& p, const std::string& sentencia);

// Writes the script file (an empty line, then each statement) unless it
// exists. Reports nothing.
void EscribirGuionNormalizacion(Programa& p);

// Restores the backup file into the database, replacing it, on Connection1
// (connected by the caller to the server's master catalog). True when it
// ran; false on any error and for a name that is no safe name.
bool RestaurarBaseDatos(Programa& p, const std::string& fichero, const std::string& nombre);

// Switches Connection1 to the database and shrinks it; the connection is
// left using it. Errors, and a name that is no safe name, raise to the
// caller.
void ReducirBaseDatos(Programa& p, const std::string& nombre);

#endif  // ZOV_DATA_MANTENIMIENTO_SQL_H_
