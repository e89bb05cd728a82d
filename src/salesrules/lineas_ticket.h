#ifndef ZOV_SALESRULES_LINEAS_TICKET_H_
#define ZOV_SALESRULES_LINEAS_TICKET_H_

#include <string>
#include <vector>

#include "data/linea_pedido.h"

class Programa;

// The small rules that the document printers, the kitchen roads and the
// sales screen share about a document's lines. Each works on the line array
// it is given (the print copy LineasImpresion or the table's LineasMesa):
// lines at 1 to the last entry, entry 0 never examined. An array that was
// never dimensioned (no entry at all) raises kSubscriptOutOfRange (9) to
// the caller, as the old runtime's arrays did; an array holding only entry
// 0 has no lines. None of them traps errors unless it says so. The removal
// of the kitchen-information lines of the current table, QuitaLineasTipoI,
// is the line store's (data/linea_pedido.h).

// Sorts the lines by the leading number of CodigoFamilia (Val; 0 when the
// text holds none) with the old exchange sort: each position against every
// later one, whole lines swapped whenever the later value is strictly
// lower, so lines of one family need not keep their order. Leaves the
// array as it is when a line has Codigo "0098", or is of type "W" with a
// Precio other than 0.
void OrdenaLineasPorFamilia(std::vector<LineaPedido>& lineas);

// A line's TipoArticulo is exactly "D" or "J" / "D" / "G" (upper case).
bool HayLineaTipoDJ(const std::vector<LineaPedido>& lineas);
bool HayLineaTipoD(const std::vector<LineaPedido>& lineas);
bool HayLineaTipoG(const std::vector<LineaPedido>& lineas);

// A line's Descripcion equals TextoTicketRegalo, letter case ignored: the
// document prints as a gift ticket.
bool HayLineaTicketRegalo(Programa& p, const std::vector<LineaPedido>& lineas);

// The place's lines stay off the office slip: PuertoOfficeExclu is not
// empty, the place is not "0" (no place), and the upper-cased place occurs
// anywhere in the upper-cased list; a plain substring test, so "1" is found
// in a list holding "12", and "" in any list that is not empty.
bool EstaEnListaLugares(Programa& p, const std::string& lugar);

// Some line has a LugarPreparacion other than "0" that EstaEnListaLugares
// does not keep off the office slip.
bool HayLineasLugarNoListado(Programa& p, const std::vector<LineaPedido>& lineas);

// Deletes from aparcadospedidos, on Connection1, the rows of each parked
// order number of the comma-separated list, one statement per non-empty
// item, the item bound as a parameter. A failed delete raises to the
// caller and the items after it are left.
// Only tests call it: collecting parked orders deletes each order's rows as it
// takes the order back, never the list's numbers afterwards (a number freed
// meanwhile may name another till's order).
void BorraAparcadosPedidos(Programa& p, const std::string& lista);

// Zeroes Cantidad of the print groups 1 to 5 (GruposImpresion), then their
// Precio. Traps every error: with fewer than five groups it stops quietly
// where the array ends.
void LimpiaTotalesGrupos(std::vector<LineaPedido>& grupos);

// Adds the amount to Precio and the quantity to Cantidad of the print group
// whose number (1 to 5) follows the first "#" of the family's touch
// description (DameDTactilFamilia, "Bebidas#2" is group 2). No "#", or a
// character after it other than 1 to 5, adds to no group. A group that the
// array does not hold raises kSubscriptOutOfRange.
void SumaTotalGrupoFamilia(Programa& p, std::vector<LineaPedido>& grupos, double cantidad,
                           const std::string& familia, double importe);

#endif  // ZOV_SALESRULES_LINEAS_TICKET_H_
