#ifndef ZOV_CONFIG_EMERGENCIA_INICIO_H_
#define ZOV_CONFIG_EMERGENCIA_INICIO_H_

#include <string>

#include "core/paso_inicio.h"

class Programa;

// The emergency database at start-up: the refresh of the emergency copy
// right after the main database is connected, the switch into emergency
// mode when a database failure meets the step, the emergency printers, and
// the emergency caption of the start form. ModoEmergencia itself lives with
// the database layer (EstadoEmergencia, data/servicios_inicio.h).

struct EstadoEmergenciasInicio {
  explicit EstadoEmergenciasInicio(Programa&) {}

  // The emergency feature is in use; true from the program's start.
  bool EmergenciasActivo = true;
  // The emergency counterparts of the ticket, invoice, delivery-note,
  // cancellation, cash-drawer and auxiliary invoice printers. Nothing fills
  // them (the store's rows PUERTOTICKET_E ... are not read), so they stay
  // empty and no printer is replaced.
  std::string PuertoTicketE;
  std::string ImpresoraFacturaE;
  std::string ImpresoraAlbaranesE;
  std::string PuertoAnulacionE;
  std::string PuertoCajonE;
  std::string ImpresoraFacturaAuxE;
};

// The local emergency database the start-up looks for:
// "emergencias\emergencias.mdb" at the root of the program folder's drive,
// in the local emergency folder of data/emergencia_sql.h.
std::string BaseEmergenciasLocal(Programa& p);

// Step of the start-up step right after the connection: when
// EmergenciasActivo, CrearBaseEmergenciasSql with RutaServidorSql,
// RutaServidor and NombreBase; nothing once the main database is the
// secondary path's Access file (EsSqlServer false). Its errors go to the
// step's handler.
void CopiaEmergenciaInicio(Programa& p, PasoInicio& paso);

// Step of the start-up step: when ModoEmergencia, each printer whose
// counterpart, without its blanks, is not empty takes the counterpart.
void ImpresorasEmergencia(Programa& p, PasoInicio& paso);

// The branch of the step's handler for an E_FAIL outside the hotel link:
// "La base a la que se quiere conectar esta defectuosa ..." on the message
// list (important); when the local emergency database exists, ModoEmergencia
// is set and the step goes on without touching the main connection;
// otherwise "No se puede conectar con la base de emergencias ..." goes on
// the list (important) and the program ends. Errors of the message list
// reach the caller.
PasoInicio::Respuesta CompruebaBaseEmergencias(Programa& p);

// Step of the start-up step: LBLemergencias shows "EMERGENCIAS" in
// emergency mode and nothing otherwise.
void RotuloEmergencias(Programa& p, PasoInicio& paso);

#endif  // ZOV_CONFIG_EMERGENCIA_INICIO_H_
