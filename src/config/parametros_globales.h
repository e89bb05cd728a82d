#ifndef ZOV_CONFIG_PARAMETROS_GLOBALES_H_
#define ZOV_CONFIG_PARAMETROS_GLOBALES_H_

#include <functional>
#include <string_view>

#include "data/entorno_datos.h"

class Programa;

// The installation-wide parameters: table Parametros (Codigo, Descripcion,
// Valor) of the main database, one row per code, read once at start-up
// into the settings of config/ajustes_globales.h.

inline const ComandoAlmacenado kParametrosGenerales{
    "ParametrosGenerales", "SELECT Codigo, Descripcion, Valor FROM Parametros ORDER BY codigo", 1};

// The services of later subsystems that the reading calls. Each subsystem
// installs its own; one that is not installed is not run.
struct ServiciosParametrosGlobales {
  explicit ServiciosParametrosGlobales(Programa&) {}

  // Makes sure every document series of the station and of the service
  // places has its counter row. Its errors reach the reading's caller.
  std::function<void()> CreaContadoresSeries;
  // Adds the RECARGO_EQUIVALENCIA row and the equivalence-surcharge
  // columns; traps its own errors.
  std::function<void()> ActualizaEsquemaRecargo;
  // Starts the link with the cash recycler of model CajonTipo; traps its
  // own errors.
  std::function<void()> IniciarCajonAutomatico;
};

// The reading, LeerparametrosGlobales of the start form:
//  - MenuLineaPvp10 empty and GrabaShadow on; then the table's rows are
//    fetched (ParametrosGenerales, ascending code in the server's
//    case-insensitive order) and copied, and the record set closed;
//  - every setting gets its value before the rows, and TextoTicketRegalo
//    "Ticket Regalo", TarjetaEmpresaActiva off, EsperaMs 11, IpInternet;
//  - each row is shown on the start form's status label as "CODE = value"
//    (nothing after " = " for a Null or a secret value), named in
//    TextoPaso ("Posible error en Parametros Globales en CODE") and applied
//    by its upper-cased code; a code the table does not know is skipped
//    silently. A row whose value its rule cannot take is written to the
//    daily log ("Fallo al iniciar parametros Locales.", TextoPaso, the
//    advice and the error's description; never the value), leaves that
//    setting as it was, and the reading goes on;
//  - TextoPaso is emptied and the follow-up steps run
//    (parametros_globales_pasos.h), adding the rows of codes not met.
// Other errors end it at once and reach the caller, as the start-up step
// that calls it expects: a failed fetch (only the first two settings are
// then set), a lost connection, a refused insert of a follow-up step that
// does not trap its own. Nothing is shown but the status label.
void LeerparametrosGlobales(Programa& p);

// Whether the last reading met a row of the code (upper case).
bool ParametroGlobalLeido(Programa& p, std::string_view codigo);

#endif  // ZOV_CONFIG_PARAMETROS_GLOBALES_H_
