#ifndef ZOV_STATION_REPARTO_H_
#define ZOV_STATION_REPARTO_H_

#include "station/avisos_cocina.h"
#include "station/impresoras_lotes.h"
#include "station/perfiles.h"

class Programa;

// Hands one notice taken by the intake to the kitchen printers of
// `impresoras` of the profile in force for its table (DamePerfilImpresoras
// with `eleccion`) that serve one of its places (LugarPreparacion split at
// "#", compared exactly; a Null place is empty): each such printer stores
// it (GuardaLineaEnLote), unless it holds that row already. An information
// line with Estado 2 goes to no printer. A row that no printer takes for
// any of its places is given up at once: marked printed in the queue while
// it is still in the state read (MarcaFilaAviso). A row some printer takes
// stays pending in the queue until every printer holding it has printed
// it; a printer that printed it before (recorded in the station's progress
// table, ImpresorasQueLaImprimieron, looked up when no printer holds the
// row) holds it printed and does not store it again. Needs the main connection of `p` open. Raises
// nothing. An intake that knows the progress table empty (HayProgreso)
// passes `busca_progreso` false, and no row's progress is looked up.
void RepartirLineaImpresoras(Programa& p, const EleccionPerfil& eleccion,
                             ImpresorasLotes& impresoras, const FilaAvisoCocina& fila,
                             bool busca_progreso = true);

#endif  // ZOV_STATION_REPARTO_H_
