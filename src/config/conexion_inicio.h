#ifndef ZOV_CONFIG_CONEXION_INICIO_H_
#define ZOV_CONFIG_CONEXION_INICIO_H_

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/paso_inicio.h"
#include "data/linea_pedido.h"
#include "platform/network_file_system.h"

class Programa;

// The start-up step LeerParametrosLocales of the start form: the local
// parameters, the choice and connection of the main database, the
// installation-wide parameters and the start-up work that needs the main
// database, in a fixed order under one error handler. The connection flag
// HayConexion (core/estado_nucleo.h) goes up once the main database is
// connected.

// The services of later subsystems that the step runs at their points of
// the sequence; the start-up subsystem fills them, and one left empty is
// skipped. The first three handle their own errors; LeerPubli leaves them
// to the step's handler.
struct ServiciosPasoInicio {
  explicit ServiciosPasoInicio(Programa&) {}

  // Loads the cash-movement types into memory.
  std::function<void()> CArgaComboMovCAjaBelmo;
  // Loads the patterns into memory.
  std::function<void()> CargaPatrones;
  // Creates the missing rows of ContadorDocumentos.
  std::function<void()> ComprobarContadorDocumento;
  // Sets the start screen's distributor caption from CodigoDistrib.
  std::function<void()> LeerPubli;

  // Sets this computer's clock from the computer of a folder (the main
  // window's day-end jobs; the installation keeps it off by default). Its
  // errors go to the step's handler.
  std::function<void(const std::string& carpeta)> SincronizaHoraServidor;

  // How the connection asks which file system holds the embedded server's
  // folder; empty, the system's statfs.
  platform::StatFsCall StatFs;
};

// E-mail: the switch, true from the program's start, and what the step
// prepares when it is on.
struct EstadoCorreo {
  explicit EstadoCorreo(Programa&) {}

  bool EmailActivo = true;
  bool EmailPreparado = false;
  // The lines of the e-mail in preparation.
  std::vector<std::string> LineasEmail;
  // The subject of the e-mail window's next message; the cash-status
  // report sets it.
  std::string AsuntoEmail;
};

// The print groups: records 1 to 5 hold each group's name and, while a
// document prints, the quantity and amount summed for it; record 0 is
// unused. Empty until the step dimensions it (ImprimirGrupo on).
struct GruposImpresionMemoria {
  explicit GruposImpresionMemoria(Programa&) {}

  std::vector<LineaPedido> GruposImpresion;
};

// When ParametrosLocales.mdb is missing from the program folder, ends the
// program at once through Programa::Terminar: no message, nothing opened,
// one line in the daily log for the installer. The start form's load runs
// it before anything else.
void ComprobarParametrosLocales(Programa& p);

// The step's error handler, by error number: E_FAIL goes to the hotel's
// secondary path while ConectandoHotel is set and to the emergency check
// otherwise; 0x80040200 reconnects the main database as the Access file of
// the secondary path (HayConexion down meanwhile, up once it is open; from
// then on EsSqlServer is false, EnRutaSecundaria set and every later
// reconnection opens that file too) and then lists "Se ha perdido la unidad
// de red, ...", or lists that and "No se puede conectar con la ruta
// secundaria ..." and ends the program; 52 puts "No se puede conectar con el
// servidor de datos ..." on the list and ends the program; any other
// number writes "Fallo al iniciar parametros Locales.", TextoPaso, the
// advice and the error's description to the daily log.
// The step then goes on. Errors raised while it works reach the caller.
PasoInicio::Respuesta ManejaErrorParametrosLocales(Programa& p, const std::exception& e);

// The embedded server's catalogs are SQLite files in write-ahead-log mode,
// whose locks and shared memory hold only between the processes of one
// computer: on a network file system (NFS, SMB/CIFS, FUSE and the like, by
// the file system's type; ServiciosPasoInicio::StatFs asks it) tills of two
// computers would corrupt them. There the program ends as for a server that
// cannot be reached: nothing shown, exit code 1, the daily log saying "La
// carpeta de la base de datos <folder> está en un sistema de ficheros de red
// (<type>): ..." and "No se puede arrancar el Zovedadoz". A main database
// that is a real SQL Server (ServidoresSql) is not looked at, and a local
// folder changes nothing.
void RehusaCatalogoEnRed(Programa& p, const std::string& servidor);

// The step, run once per start by the start form's loader. In order: the
// local parameters are read and completed; the dialect is decided
// (NombreBase upper-cased when a server is named); with no SQL Server main
// database the program ends at once, with no message and one log line
// saying why; the embedded server's folder refused on a network file system
// (RehusaCatalogoEnRed) and, when it is not, ConectarSqlServer, HayConexion
// up once it returns; the clock sync with the folder of
// the main database in use, "Sincronizando la fecha con " and the folder shown meanwhile (not in
// emergency mode); the emergency copy; the emergency printers; the installation-wide parameters,
// the SQL Server normalisation check and the cash-movement types; the camera, shop, patterns, scale
// and SIGUI_PLATOSOFFICE adjustments; the print groups; the serial presets of the printers (errors
// ignored); the hotel link; the display greeting; the document counters; the emergency caption; the
// scanner and wristband ports; the tariff timetable; the distributor caption; e-mail; the
// customer-orders adjustments. Every statement runs under ManejaErrorParametrosLocales and the step
// goes on with the next one (a failing test runs its body). An error raised inside the handler
// leaves the step to the caller; the program's end passes through.
void LeerParametrosLocales(Programa& p);

#endif  // ZOV_CONFIG_CONEXION_INICIO_H_
