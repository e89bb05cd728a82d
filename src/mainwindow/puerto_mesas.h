#ifndef ZOV_MAINWINDOW_PUERTO_MESAS_H_
#define ZOV_MAINWINDOW_PUERTO_MESAS_H_

#include <string>

#include "core/ranura.h"

class Programa;

// The services of the tables and session (tables/) that the main window
// and the tables' own files call (p.Parte<PuertoMesas>()); a later folder
// calls the tables' functions themselves. Filled by "tables".
struct PuertoMesas {
  explicit PuertoMesas(Programa&) {}

  // Makes the default table current when it names a table, and says so
  // when it names none. Empty: no table is current.
  Ranura<void()> AbreMesaDefecto{"AbreMesaDefecto", "tables", NadaQueHacer()};
  // Reads a table's header and its lines. Empty: skipped.
  Ranura<void(const std::string& mesa)> AbrirMesa{"AbrirMesa", "tables", NadaQueHacer()};
  Ranura<void(const std::string& mesa)> CargarMesa{"CargarMesa", "tables", NadaQueHacer()};
  // Whether the table's lines sum to nothing. Empty: false, so the ticket
  // grid is left as it is.
  Ranura<bool(const std::string& mesa)> TavaciaMesa{"TavaciaMesa", "tables",
                                                    [](const std::string&) { return false; }};
  // The waiter key CmdOperador and the table-plan key CmdPlaning. Empty:
  // skipped.
  Ranura<void()> CmdOperador{"CmdOperador", "tables", NadaQueHacer()};
  Ranura<void()> CmdPlaning{"CmdPlaning", "tables", NadaQueHacer()};
  // The cash-state check on leaving the sales screen. Empty: skipped.
  Ranura<void()> CalculaestadoSesionSalir{"CalculaestadoSesionSalir", "tables", NadaQueHacer()};

  RanurasPuerto Ranuras() const {
    return {
        &AbreMesaDefecto,         &AbrirMesa, &CargarMesa, &TavaciaMesa, &CmdOperador, &CmdPlaning,
        &CalculaestadoSesionSalir};
  }
};

#endif  // ZOV_MAINWINDOW_PUERTO_MESAS_H_
