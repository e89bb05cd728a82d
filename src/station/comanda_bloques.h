#ifndef ZOV_STATION_COMANDA_BLOQUES_H_
#define ZOV_STATION_COMANDA_BLOQUES_H_

#include <string>

#include "station/lotes.h"

class DibujoComanda;
struct GruposPlatoDatos;

// The change blocks of the kitchen slip: one pass over the slip's copy of
// the order's lines, after the new lines, that prints a block titled by
// three asterisks for each unprinted line that tells the kitchen of a
// change, chosen in this order:
//   cancellation  TIPOORDEN "0", "1" or "5" and Estado 2: the line as it is
//                 (nothing for a menu dish while TextoMenuSinMen is on);
//   modification  TIPOORDEN 1 and Estado 0: the article before the change
//                 (CantidadAnterior, the ...Anterior extras and modifiers,
//                 under GrupoAnterior's heading) and after it;
//   claim         TIPOORDEN 6, Estado not 2;
//   next courses  TIPOORDEN 7, Estado not 2.
// The numeric tests take TIPOORDEN as a number; a TIPOORDEN that is none
// gives the modification block, whatever the Estado. A line with a block is set printed in the
// copy; any other unprinted line is left for the slip's last section. Every id taken up is appended
// to the slip's IdsImpresos. Printer failures reach the slip.
void ImprimeBloquesCambio(DibujoComanda& dibujo);

// Which change block a line of the slip's copy gets, by the rules above;
// kNinguno for a line no block takes (a plain new line, or a kind no
// block knows). Shared by the page slip and the ESC/POS slip.
enum class BloqueCambio { kNinguno, kAnulacion, kModificacion, kReclamacion, kSiguientes };
BloqueCambio BloqueCambioDe(const LineaLote& linea);

// The Descripcion of the last course type whose Codigo equals the code
// exactly; "" when none does.
std::string DameNombreGrupoPlato(const GruposPlatoDatos& grupos, const std::string& codigo);

// True for the TIPOORDEN of a new order line: "0", "1" or "5" exactly.
bool EsTipoDeLineaNueva(const std::string& tipo);

#endif  // ZOV_STATION_COMANDA_BLOQUES_H_
