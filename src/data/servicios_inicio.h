#ifndef ZOV_DATA_SERVICIOS_INICIO_H_
#define ZOV_DATA_SERVICIOS_INICIO_H_

#include <functional>
#include <memory>
#include <string>

#include "platform/forms.h"

class Programa;

// The few services of the start form and of the emergency copy that the
// database layer's start-up routines call. The start-up subsystem comes
// later in the building order: it derives its full start form from
// frmInicio and installs it through FormularioInicio::fabrica.

// The emergency database's program-wide state.
struct EstadoEmergencia {
  explicit EstadoEmergencia(Programa&) {}
  // True while the program works on the emergency database.
  bool ModoEmergencia = false;
};

// The start form as the database layer sees it: its status label.
class frmInicio : public platform::Form {
 public:
  explicit frmInicio(Programa& p);

  platform::Label Label1{this, "Label1"};

 protected:
  Programa& p_;
};

// The start form of one program, created and loaded on first reference.
struct FormularioInicio {
  explicit FormularioInicio(Programa& p) : p_(p) {}

  // Errors of its load reach the caller.
  frmInicio& Frm();
  // Makes the full start form; set by the start-up subsystem.
  std::function<std::unique_ptr<frmInicio>(Programa&)> fabrica;

 private:
  Programa& p_;
  std::unique_ptr<frmInicio> frm_;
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

// The refresh of a SQL Server installation's emergency copy in carpeta
// (origen, the source database file, takes no part there), with the main
// database's RutaServidor and NombreBase (RutasYNombreBase). When carpeta
// exists and its copy is due (a missing Fecha.txt is first written with
// today minus 16 days): the main database NombreBase is backed up into
// carpeta\Emergencias.Bak, prepared (PreparaEmergencia) and Fecha.txt
// rewritten with today's date "DD/MM/YYYY"; a failed preparation deletes
// the backup. When carpeta does not exist it is created, the backup made
// and Fecha.txt written, with no preparation. True when the copy was due.
// Any error ends it with false and Fecha.txt as it was. Connection1 is left
// on the server's master catalog or on "Emergencias": the caller reconnects
// the main catalog. On an Access installation it does nothing and gives
// false: that form belongs to the emergency database's own subsystem.
bool ActualizaEmergencia(Programa& p, const std::string& origen, const std::string& carpeta);

// On SQL Server: backs the main database nombre_base up into
// carpeta\Emergencias.Bak through Connection1, which is left on master.
// Errors reach the caller. On Access it does nothing.
void CopiaSeguridadEmergencias(Programa& p, const std::string& carpeta,
                               const std::string& nombre_base);

// On SQL Server: connects Connection1 to master; unless ruta_servidor is
// "LOCAL", restores the backup file ruta into the database "emergencias",
// clears its sales, cash, stock, counters, open tables and users (one
// transaction on the catalog "Emergencias", to which Connection1 is left
// connected) and shrinks it. True when done. Errors reach the caller. On
// Access it does nothing and gives false.
bool PreparaEmergencia(Programa& p, const std::string& ruta, const std::string& ruta_servidor);

// Replaces the host file destino by a copy of origen so that destino is at
// every moment either its old content or the complete new one: the copy is
// written beside it under a temporary name, flushed, and renamed over it.
// False when any step fails; destino is then untouched and no temporary
// file is left.
bool ReemplazaFichero(const std::string& origen, const std::string& destino);

#endif  // ZOV_DATA_SERVICIOS_INICIO_H_
