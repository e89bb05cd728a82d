#ifndef ZOV_APARCADOS_PEDIDO_CLIENTE_H_
#define ZOV_APARCADOS_PEDIDO_CLIENTE_H_

class Programa;

// The customer-orders key FpPedidos without several operators in use (the
// key's own handler in entry/ runs the operator guard and the multi-operator
// choice): a customer order on the orders table PedidosMesa.
//
// With PedidosActivos and the orders table current, its pending order is
// sent to the kitchen first; the orders table is made current and
// FrmSeleccionCliente (Cancelado, ValorIntroducido and ParametroDialogo
// reset first) hands back the customer (ClienteMesa) and the discount
// (PorcentajeDescuento). A cancel, or No to "¿Es correcto el Cliente ?" in
// the message dialog (its answer reset first; nobody at the screen answers
// no), annuls it: "Se anula Pedido cliente" on the message list, customer
// "0" on the session and the orders table, NombreTitularTarjeta emptied,
// the default table current. Otherwise: with a numeric TotalTexto and a
// discount, ImporteDescuentoMesa; a table without an order number takes the
// next one of the counter "PD" under the counter lock all tills share
// (AsignarNumeroPedido, then GrabaSiguienteCodigo, which frees it; a
// number that cannot be stored is not written on the table); the customer
// and discount written on the table; with ParametroDialogo "TRAERDATOS"
// and a ValorIntroducido the marked lines of LineasImpresion entered
// (TraeLineasMarcadas); then the operator chosen.
// Each step's error: a lost connection is recovered and the step run
// again, any other is logged as "pedidos_click" and its description and
// the next step runs.
void PedidoCliente(Programa& p);

#endif  // ZOV_APARCADOS_PEDIDO_CLIENTE_H_
