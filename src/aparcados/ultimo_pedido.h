#ifndef ZOV_APARCADOS_ULTIMO_PEDIDO_H_
#define ZOV_APARCADOS_ULTIMO_PEDIDO_H_

#include <string>
#include <vector>

#include "core/dinero.h"
#include "data/linea_pedido.h"

class Programa;

// The customer's last order as "Traer último pedido" repeats it: the
// articles, not the money. A recorded sale keeps its lines discounted, so
// its lines come back at their prices before the sale's discount, and the
// order's own discount then comes off once.

// The newest open-day sale of the customer (VentasSinZeta, by date, time
// and code, newest first) that is neither a cancelling document (its
// DocumentoAnula names a document) nor a sale that a cancelling document
// cancels; "" when there is none. Errors reach the caller.
std::string UltimoPedidoCliente(Programa& p, const std::string& cliente);

// The unit price that a discount of `porcentaje` percent took to
// `descontado`: the first of the article's tariff prices `tarifas` that the
// discount takes to it (ConDescuento); when none does, of the prices near
// descontado × 100 / (100 − porcentaje) that the discount takes to it the
// nearest to that quotient (the lower on a tie); when none does either,
// that quotient rounded to cents. With no discount, or one of 100 % or
// more, `descontado` itself.
Centimos PrecioAntesDelDescuento(Centimos descontado, double porcentaje,
                                 const std::vector<Centimos>& tarifas);

// The lines of the open day's sale `documento` from 1, as the options
// pop-up reads them to bring them (LineasDocumentoParaTraer), each at its
// price before the sale's discount (the Descuento of its header): the unit
// price from PrecioAntesDelDescuento with the article's ten prices (PVP1
// to PVP10 of MaestroArticulos; none for an article no longer there), the
// amount its quantity times that price in cents. A sale without a discount
// gives its lines as stored. Errors reach the caller.
std::vector<LineaPedido> LineasUltimoPedido(Programa& p, const std::string& documento);

#endif  // ZOV_APARCADOS_ULTIMO_PEDIDO_H_
