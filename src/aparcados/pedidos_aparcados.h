#ifndef ZOV_APARCADOS_PEDIDOS_APARCADOS_H_
#define ZOV_APARCADOS_PEDIDOS_APARCADOS_H_

#include <string>

class Programa;

// The parked customer orders (AparcadosPedidos): the kitchen send parks the
// order of the orders table (PedidosMesa); the parked-orders key Command3
// brings one back, reprints it or collects a list of them. A parking and a
// taking-back each run as one transaction (EnTransaccionAparcados), so an
// order is never taken by two tills: the one that comes second is told
// "El aparcado <n> ya no está aparcado" on the message list and takes
// nothing.

// Parks the current table's order under the lowest free number (rows with
// the moment of parking, the take-away flag `ParaLlevar` (the kitchen
// send's answer; the window's EstePedidoParaLlevar for a parking of the
// parked-orders key) and the
// preparation time HoraPreparacion, a blank when it was empty, which it
// then keeps, and the discount on the table's header), empties and closes
// the header with OperadorMesa; the session's discount goes back to 0.
// The lines in memory and the grid are left for the caller, who leaves the
// table. Then Label3 and Command3 follow the count. Errors: "Datos
// borrados por otro usuario" (logged "Solo aparca " and the description),
// any other "Error al Aparcar pedidos. " and the description, logged;
// then the table reloaded and the counts left as they were.
void AparcaPedido(Programa& p, bool ParaLlevar);

// Brings parked order `numero` back onto the orders table: a pending order
// there is sent to the kitchen first (which parks it) and the chosen one is
// still restored onto the orders table, which is left current, loaded and
// shown. The operator, customer, order number, document number, discount
// (the current one for an order parked without it) and preparation time
// come from its first row. False when it was gone.
// Errors are logged as "AparcaDesaparcapedido" and the description.
bool AparcaDesaparcapedido(Programa& p, const std::string& numero);

// The parked-orders key: FrmSeleccionPedidoAparcado (its answers reset
// first) hands back the choice (ValorIntroducido), the action (TextoMensaje)
// and the payment form (ParametroDialogo). "DEVUELVEPEDIDO" brings the order
// back; "IMPRIMEPEDIDO" brings it back, prints its bill (a second copy on
// ImpresoraPedidos when set), parks it again and goes to the default table;
// any other action with a choice collects the list
// (FacturaLosSiguientesTickets) as customer orders' documents, then goes back
// to the default table. TextoMensaje is cleared and Label3 and Command3
// follow the count. Errors are logged as "command3_click" and the
// description.
void Command3_Click(Programa& p);

// Collects a comma-separated list of parked orders one by one on the
// orders table (empty items are skipped), each with the payment form (an
// order whose document was a delivery note with "CRE", for it alone).
// Whether to print is asked with the message dialog ("¿Desea imprimir los
// documentos marcados?", answers reset; with nobody at the screen it
// prints); the answer is handed to each order's collection in place of
// ImprimeContado. After each order, when printing, a wait of PausaImp +
// 1000 ms.
void FacturaLosSiguientesTickets(Programa& p, const std::string& lista,
                                 const std::string& forma_pago);

// One order of a list: taken back onto the current (orders) table, then
// collected with the cash collection (CobraMesaContado) as a customer order's
// document (DocumentoDePedido: no payment device takes it), printing its
// document when `imprimir`. When nothing was collected the order is parked
// again and the message list says so. Errors are logged as
// "DevuelveUnAparcado" and the description.
void DevuelveUnAparcado(Programa& p, const std::string& numero, const std::string& forma_pago,
                        bool imprimir);

#endif  // ZOV_APARCADOS_PEDIDOS_APARCADOS_H_
