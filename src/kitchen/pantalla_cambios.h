#ifndef ZOV_KITCHEN_PANTALLA_CAMBIOS_H_
#define ZOV_KITCHEN_PANTALLA_CAMBIOS_H_

#include <cstdint>
#include <string>

#include "data/linea_pedido.h"

class Programa;

// The notices of a changed line for a place served by a kitchen screen: no
// chit, but rows of the kitchen-notice queue avisococina, which the print
// station hands to the screen. A line's kitchen row is found by content:
// among the rows of the current table (MesaActual), its order number
// (DameNumeroPedidoMesa) and the line's number with its article code, in
// Id order, the first whose Grupo equals the course group and whose
// Calificador1 to 5, upper-cased, equal the upper-cased descriptions of the
// line's modifier codes (DameDescripcionCalificador; code 0 matches only an
// empty text, a Null column nothing); the same dish on another line of the
// order is never taken for it. Dates are bound as dates. Both work only on a SQL
// Server main database: on Access each puts "Opción solo habilitada por
// SqlServer" on the message list and touches nothing. A kitchen row that
// is not found writes "Articulo no encontrado en cocina" to the daily log
// and changes nothing.

// The cancellation: reads the line NumeroLinea of the current table from
// the line store, finds its kitchen row among the rows of that line number
// by the line's stored course group and modifiers, and marks cancelled and
// unread again (impreso 0, estado 2, fechahora now) every row of that
// table, order number and line number, so an earlier modification row of
// the line follows it. Traps every error (a line not in the store, a failed
// statement): logs "EnviarAnulacionPantallaCocina " and the description,
// puts "No se pudo enviar datos a pantalla cocina la mesa <MesaActual>:
// <description>" on the message list and counts the failure
// (CuentaFalloImpresora).
void EnviarAnulacionPantallaCocina(Programa& p, int32_t NumeroLinea);
// The same for a line the store may no longer hold: its kitchen row is
// found by the Codigo, Grupo and Calificador1 to 5 of `Linea`, the line as
// it stood when it was sent, and nothing is read from the line store.
void EnviarAnulacionPantallaCocina(Programa& p, int32_t NumeroLinea, const LineaPedido& Linea);

// The modification: finds the kitchen row of the line as it was sent (the
// line editor's LineaOriginal: its Grupo and modifier codes; the article
// code read from the stored line) and inserts one row that replaces it
// (TipoOrden 1, NLineaActualizar its Id) with the arguments, the current
// modifiers (CalificadoresElegidos 1 to 5, their descriptions upper-cased),
// the editor's operator, the table's description, place and diners, and
// the found row's type, code, extras and take-away mark; CantidadOriginal,
// Estado and impreso 0. Cantidad is read as the regional settings read a
// number ("1,5"). Traps nothing: a line not in the store, a quantity that
// is no number or a failed statement reaches the caller, and then nothing
// has been inserted.
void EnviarModificacionPantallaCocina(Programa& p, const std::string& Lugar, int32_t NumeroLinea,
                                      const std::string& Grupo, const std::string& Cantidad,
                                      const std::string& Descripcion);

#endif  // ZOV_KITCHEN_PANTALLA_CAMBIOS_H_
