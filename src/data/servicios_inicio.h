#ifndef ZOV_DATA_SERVICIOS_INICIO_H_
#define ZOV_DATA_SERVICIOS_INICIO_H_

#include <string>

#include "data/frm_inicio.h"

class Programa;

// The few services of the start form and of the emergency copy that the
// database layer's start-up routines call. The start form itself, and the
// FormularioInicio part that makes it, are in data/frm_inicio.h.

// The emergency database's program-wide state.
struct EstadoEmergencia {
  explicit EstadoEmergencia(Programa&) {}
  // True while the program works on the emergency database.
  bool ModoEmergencia = false;
};

// Shows the text in the start form's status label and repaints it.
void MuestraEstadoInicio(Programa& p, const std::string& texto);

// The emergency copy's file of a folder ("emergencias.Bak" on a SQL Server
// installation, "emergencias.mdb" on an Access one) and its date file.
std::string FicheroCopiaEmergencia(Programa& p);
inline constexpr char kFicheroFechaEmergencia[] = "Fecha.txt";

// True when the emergency copy of the folder is due: its Fecha.txt is
// missing, its first line is no date, or that date plus 15 days lies before
// today (calendar days). Sets the hourglass pointer and leaves it so. Never
// raises.
bool HoraConsumida(Programa& p, const std::string& carpeta);

// Copies the emergency copy and then Fecha.txt of the folder desde into
// hasta, creating hasta when missing, each replacing the file of the same
// name (letter case ignored). The first failure ends it silently; a file
// already copied stays. Leaves the hourglass pointer.
void CopiaEmergencia(Programa& p, const std::string& desde, const std::string& hasta);

// Refreshes the emergency copy of the folder carpeta, with the main
// database's RutaServidor and NombreBase (RutasYNombreBase); origen is the
// main Access database file (no part on SQL Server). Sets the hourglass.
//
// When carpeta exists (a missing Fecha.txt is first written with today
// minus 16 days, without a line end) and its copy is due (Fecha.txt's date
// plus 15 days before today): on SQL Server the main database is backed up
// into carpeta\Emergencias.Bak; when origen is no valid database
// (BaseDatosValida) "Base Datos defectuosa, copio emergencias" is logged and
// the copy is left as it was; otherwise, on Access, origen is copied over
// carpeta\EMERGENCIAS.mdb; the copy is prepared (PreparaEmergencia) and
// Fecha.txt rewritten with today's date "DD/MM/YYYY" and a line end. A
// failed preparation deletes the copy and keeps Fecha.txt's old date, so
// the next start tries again. True in all these cases; the hourglass stays
// except after a failed preparation.
//
// When carpeta does not exist it is created and the backup made (SQL
// Server); when origen is valid, on SQL Server Fecha.txt is written with
// today's date and the backup left unprepared; on Access origen is copied
// there and prepared, and Fecha.txt is written only once the preparation
// succeeded (a failed one deletes the copy). An invalid origen logs "Base
// Datos defectuosa, no copio emergencias". The result is false, with the
// default pointer.
//
// Any error (Fecha.txt holds no date, the backup or a copy fails, the SQL
// Server preparation raises) ends it with false, the default pointer and
// Fecha.txt as it was. On SQL Server Connection1 is left on the server's
// master catalog or on "Emergencias": the caller reconnects the main
// catalog.
bool ActualizaEmergencia(Programa& p, const std::string& origen, const std::string& carpeta);

// On SQL Server: backs the main database nombre_base up into
// carpeta\Emergencias.Bak through Connection1, which is left on master.
// Errors reach the caller. On Access it does nothing.
void CopiaSeguridadEmergencias(Programa& p, const std::string& carpeta,
                               const std::string& nombre_base);

// Turns the copy at ruta into an emergency database (LimpiaCopiaEmergencia,
// data/emergencia_access.h). On SQL Server: connects Connection1 to master;
// unless ruta_servidor is "LOCAL" (then only that), restores the backup
// file ruta into the database "emergencias", clears it in one transaction
// on the catalog "Emergencias", to which Connection1 is left connected, and
// shrinks it. True when done; errors reach the caller. On Access:
// PreparaEmergenciaAccess on the Jet file ruta, with its retries; raises
// nothing.
bool PreparaEmergencia(Programa& p, const std::string& ruta, const std::string& ruta_servidor);

// Replaces the host file destino by a copy of origen so that destino is at
// every moment either its old content or the complete new one: the copy is
// written beside it under a temporary name, flushed, and renamed over it.
// The copies are of the database and its backups: the copy is its owner's
// from its first byte, whatever the umask, readable by the installation's
// group (GrupoFicheros) once whole, and on the disk under its name (the
// folder synced) before this returns. False when any step fails; destino
// is then untouched and no temporary file is left.
bool ReemplazaFichero(Programa& p, const std::string& origen, const std::string& destino);

#endif  // ZOV_DATA_SERVICIOS_INICIO_H_
