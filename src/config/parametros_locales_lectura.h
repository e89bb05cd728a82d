#ifndef ZOV_CONFIG_PARAMETROS_LOCALES_LECTURA_H_
#define ZOV_CONFIG_PARAMETROS_LOCALES_LECTURA_H_

#include <string>
#include <string_view>

#include "core/paso_inicio.h"

class Programa;

// The first part of the start-up step LeerParametrosLocales: the reading of
// the per-computer parameters into the program's settings. The step's
// owner runs it first, under the step's one error handler, and goes on
// with the dialect decision and the connection of the main database.
//
// In order: the hourglass and "Cargando parametros locales ..." on the
// start form's status label; the settings' values before the rows (and
// PausaCajon 250, ImpresoraSiguienteDocumento and the installation-wide
// flags the reading clears), the card-terminal folders and the last
// compaction's date from the registry; PuertoSql; Connection2 (re)opened
// on CadenaConexionLocal; the store's rows fetched; the upgrade pass; each
// fetched row shown as "CODE = value" on the status label, named in
// TextoPaso ("Posible error en Parametros locales en CODE") and applied by
// its upper-cased code (unknown codes are skipped silently); TextoPaso
// emptied; the rows of codes not met added, in their fixed order; and
// CajaFamilias, PedidosMesa and HayImpresoraFacturaAux settled. Rows the
// upgrade pass or the adders insert are read at the next start.
//
// The handler boundary: each statement runs as one paso(...) (a row's
// handling is one statement; a conditional's test runs as paso.Si), so an
// error goes to the step's handler with TextoPaso naming the row, and the
// reading goes on with the next statement when the handler lets it; once
// the handler ends the step, nothing more runs. The adders that trap their
// own errors end silently; those of TICKETNUMERO, FACTURASNUMERO_Z,
// FACTURASNUMERO_EMAIL and BALANZA_CONF and the reading's own inserts of
// COCINA_WINDOWS and COCINA_COD_BARRAS leave their errors to the handler.
// When the store cannot be read, no row is walked and the settings keep
// their values before the rows. Nothing is shown but the status label;
// values of the store never reach the log.
void LeeFilasParametrosLocales(Programa& p, PasoInicio& paso);

// Whether the last reading handled a row of the code (upper case).
bool ParametroLocalLeido(Programa& p, std::string_view codigo);

// Why the local parameters describe no SQL Server main database, as the
// line the step writes to the daily log before it ends the program
// silently: no server name (the store's first start), or a main database
// name of an Access file. Empty when they describe one.
std::string MotivoSinBaseSqlServer(Programa& p);

#endif  // ZOV_CONFIG_PARAMETROS_LOCALES_LECTURA_H_
