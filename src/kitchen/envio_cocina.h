#ifndef ZOV_KITCHEN_ENVIO_COCINA_H_
#define ZOV_KITCHEN_ENVIO_COCINA_H_

#include <string>

class Programa;
struct MesaEnCurso;

// The sales screen's own kitchen send of the current table
// (SesionVenta::MesaActual, LineasMesa, loaded again first when another
// terminal changed the table: RecargaSiCambiada): every kitchen printer
// with lines of its place gets its slip by its route
// (DespacharImpresorasCocina), the office its copy, and the lines the send
// printed are marked sent by their numbers, in the line store and in
// memory, but the lines a route had to print and did not
// (MarcaEntregadas), which stay unsent for the next send. A line another
// terminal takes off the table while the send runs is printed by no route
// that comes after (RevisaTomadas), and the screen's table is loaded again
// after the marking when the store holds it otherwise. The confirmation
// "Productos en su lugar de Preparación" is given only when the table
// still had lines and no route of the send failed. The message list says what
// the send did (ResumeEnvio): "Mesa <table>: enviado 1 Sopa, 2 Flan" for
// the lines it printed, and "Mesa <table>: no enviado 1 Sopa (<reason>),
// ..." for the lines the waiter had unsent on the screen that did not go
// (TextoMotivo). Each send counts as a print in progress
// (ImpresionEnCurso) for its whole length, so the station's tick, which a
// modal question inside it lets run, waits.

// The kitchen key CmdCocina: EnviarPedidoCocina.
void CmdCocina_Click(Programa& p);

// The manual send. With LlaveDallas and the operator sequence typed, only
// the operator key runs (GuardiaOperador): no order number is taken and
// the grid is not painted. A table the line store holds no line of
// (TavaciaMesa) is not sent at all; when the screen still showed unsent
// lines of it, another terminal took them: the table is loaded again as
// the store holds it and the waiter told, as below. On the customer-orders table
// (PedidosMesa) the take-away question "¿Pedido Para LLEVAR?" is asked (99 seconds; no
// answer is no) and the send's routes print the take-away marks whatever
// ActivarParaLlevar says (the setting itself is never changed), and, with
// PedidosActivos, the pre-bill printed (ImprimirPreticket with true). A
// table without an order number gets one (AsignarNumeroPedido, stored as
// "PD" and into DefMesas.NPedido); a failed number stores nothing and the
// send goes on without it. Then MandarProductosCocinaPuertos with
// CocinaMultDoc, else MandarProductosCocina, and the grid shown sent
// (MarcaGridEnviado). When the kitchen did not get a line the waiter saw
// unsent as the key was pressed, and no other terminal's send takes it
// (gone from the table, or a printer that did not take it), or the send
// failed, a message box says so once the send is over (DebeSaberlo):
// "Mesa <table>: no se ha enviado todo a cocina", then the failure, each
// line not sent with its reason, and "Enviado: " and what went. Raises
// nothing.
void EnviarPedidoCocina(Programa& p);

// Gives the current table the next order number when it has none
// (DameNumeroPedidoMesa 0): AsignarNumeroPedido, the counter stored
// (GrabaSiguienteCodigo "PD", which frees the shared lock) and the number
// written to the table (MetePedidoEnMesa). A number that could not be
// taken stores nothing. Failures of the stores reach the caller.
void NumeroPedidoMesa(Programa& p);
// The same for the table `mesa`.
void NumeroPedidoMesa(Programa& p, const std::string& mesa);

// The send proper. With LlaveDallas and the operator sequence typed, only
// the operator key runs. The take-away question is asked when it applies
// (ActivarParaLlevar on, not asked yet in this send, not the orders table,
// something new); the confirmation timer TimerMensajeCocina armed; the
// total key hidden; the order number taken as above. A table without lines
// is closed and the screen goes to MesaDefecto. Otherwise the dispatch,
// the table marked sent as above (a failed route disarms the confirmation
// timer), and on the customer-orders table (with PedidosActivos) the extra pre-bill on
// ImpresoraPedidos for a take-away order, the parking of the order, its table closed and
// MesaDefecto made current. Every route is handed the take-away as the question left it
// (ParaLlevarEnvio: ActivarParaLlevar, EstePedidoParaLlevar), and no send is a re-send (its
// slips never carry "REENVIO para "). Any error abandons the rest and disarms the confirmation:
// "Error al mandar productos cocina", CR, "Mesa <table>: ", the error in plain words
// (MotivoLlano) and ". Lo que no quedó enviado irá en el próximo envío" on the message list,
// "Error al mandar productos a cocina" and the error's description in the daily log. A table
// emptied by another terminal is closed and sends nothing, and the confirmation is disarmed.
// Silencioso is not used. Raises nothing.
void MandarProductosCocina(Programa& p, bool Silencioso);

// The same with one slip per item on the port printers only
// (DespacharImpresorasCocinaPuertos): the take-away question whenever
// ActivarParaLlevar is on, no confirmation timer but, unless Silencioso or
// a route failed, "Productos en su lugar de Preparación" on the message
// list once the lines are marked; after a customer order the screen goes
// to MesaDefecto, or with CobrarPlaning to the table plan unless the
// current table is the default bar table; ParaLlevarPreguntado is left as it is. Raises nothing.
void MandarProductosCocinaPuertos(Programa& p, bool Silencioso);

// The automatic send when a table is left, billed or parked: with CocinaAuto
// (and CocinaAutoBarra at MesaDefecto), or always with CocinaCodBarras, and
// a line with a place other than "0" not sent, the silent send of the
// variant CocinaMultDoc chooses. CocinaAutoActual is left equal to
// CocinaAuto, before the send: whether this table is sent is the call's own
// value, which no setting carries. An error is logged as "Error Envio
// Autococina". Raises nothing.
void Autococina(Programa& p);
// The same for the table at work `m`. A table of no screen (a print-station
// order's) is sent as the screen sends its own, but nothing of the screen
// is asked or touched: no operator key, no take-away question (its slips
// go as eat-in), no confirmation timer, total key, grid or table change;
// an empty table is closed and left; the customer-orders table's pre-bill
// and parking are the screen's alone. Its lines are never loaded again:
// they are those its road loaded (a close order's own, at the order's
// quantities), which the sale after the send records, so the send never
// brings in lines the order did not name; a line the store no longer holds
// or another till sends is left out as at the screen.
void Autococina(Programa& p, MesaEnCurso& m);

// Shows every row of the ticket grid Prueba in the colour of a sent line
// (column 1 green), but the rows of lines still unsent (row n shows
// LineasMesa n), which the send could not deliver. Errors are logged as
// "MarcaGridEnviado" and the description.
void MarcaGridEnviado(Programa& p);

#endif  // ZOV_KITCHEN_ENVIO_COCINA_H_
