#ifndef ZOV_APARCADOS_TICKETS_APARCADOS_H_
#define ZOV_APARCADOS_TICKETS_APARCADOS_H_

#include <string>

class Programa;

// The parked tickets of the default table (Aparcados) and each operator's
// order on it: the ticket-parking key Command5 and the operator change
// that parks. A parking and a return each run as one transaction
// (EnTransaccionAparcados); a ticket another till took back first is not
// brought back twice: this till is told so on the message list.

// The ticket-parking key. On the customer-orders table with PedidosActivos
// it is the kitchen send and nothing else. The operator sequence typed
// with LlaveDallas runs the operator key only. Otherwise: a table with
// lines other than the default table parks nothing ("Solo se puede aparcar
// tickets en la mesa por defecto"); with lines on the default table they
// are parked (header reset with OperadorDefecto); when nothing was parked
// before this press the table is reloaded, the count shown and, unless
// OperadorGrafico, the operator asked; otherwise FrmSeleccionAparcado
// offers the parked tickets (Cancelado and ValorIntroducido reset before
// it) and the chosen one comes back into the current table. An empty table
// with nothing parked: "No hay ninguna ticket o factura aparcada". Errors:
// "Datos borrados por otro usuario" for 0x80040E23 (logged as
// "command5_click5" and the message), any other "Error al Aparcar . " and
// its description; the table is reloaded. The pointer comes back and
// TmrTarifa runs again on every way out.
void Command5_Click(Programa& p);

// True when the table holds no line or one of them is by the operator.
bool EsTicketDelOperador(Programa& p, const std::string& operador);

// Parks the order of the current table (header reset with OperadorMesa,
// Impreso of every row from the table's document number); the table is not
// reloaded. The count on Label4 and Command3 follow. Errors are told
// ("Datos borrados por otro usuario" or "Error al Aparcar pedidos. " and
// the description), logged, and the table reloaded.
void AparcaPedidoOperador(Programa& p);

// The parking number of a parked ticket with a line by the operator; ""
// when none.
std::string DameAparcadoOperador(Programa& p, const std::string& operador);

// Brings the operator's parked order back into the current table; with
// none, the table's operator becomes OperadorMesa (OperadorActual too).
// Errors as in AparcaPedidoOperador ("Error al Aparcar . ").
void RecuperaPedidoOperador(Programa& p, const std::string& operador);

// The operator change that parks: shop mode identifies the operator (and
// with TiendaOperMesa works on table "100" + operator); on the default bar
// table, or on the default table otherwise, with ParkingAuto, the order is
// parked when no line is by the operator just identified. Returns true:
// the change was made here. Errors reach the caller.
bool CambiaOperadorAparcando(Programa& p);

#endif  // ZOV_APARCADOS_TICKETS_APARCADOS_H_
