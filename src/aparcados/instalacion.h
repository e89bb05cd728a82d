#ifndef ZOV_APARCADOS_INSTALACION_H_
#define ZOV_APARCADOS_INSTALACION_H_

class Programa;

// The folder's files.
//
// In `aparcados/`, `filas_aparcadas.h` holds the parked tables (Aparcados for
// tickets, AparcadosPedidos for customer orders), the lowest free number, the
// claim of an order (its rows read and deleted at once) and the transaction
// every parking and taking-back runs in; `aparca_mesa.h` moves a table's
// order into the parked rows and back; the counts of what is parked on
// Label3, Label4 and Command3 are the sales screen's
// (mainwindow/contadores_aparcados.h). The roads:
// `tickets_aparcados.h` the ticket-parking key Command5 and each operator's
// order on the default table; `pedidos_aparcados.h` the parking of the
// kitchen send, the parked-orders key Command3 and the collection of a list
// of parked orders through the cash collection (cobro/cobro_mesa.h, CobraMesaContado);
// `pedido_cliente.h` the customer-orders key. `seleccion_aparcados.h` holds
// their choice forms (FrmSeleccionAparcado, FrmSeleccionPedidoAparcado,
// FrmSeleccionCliente) and `pantalla_aparcados.h` what the roads do on the
// sales screen around their database work.

// Registers the parts of the parked orders and the customer orders (they fill the window's
// parked-orders port), and fills the slots of earlier folders they implement. The composition root
// runs it once, in building order.
void InstalaAparcados(Programa& p);

#endif  // ZOV_APARCADOS_INSTALACION_H_
