#ifndef ZOV_APARCADOS_ULTIMO_PEDIDO_H_
#define ZOV_APARCADOS_ULTIMO_PEDIDO_H_

#include <string>
#include <vector>

#include "core/dinero.h"
#include "data/linea_pedido.h"

class Programa;

// The customer's last order as "Traer último pedido" repeats it. A
// recorded sale keeps its lines discounted, so its lines come back at
// their amounts before the sale's discount, and the order's own discount
// then comes off once.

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

// The amounts before a sale's discount of `porcentaje` percent of its lines
// sold at `vendidos` (in cents, the discount taken once off their sum and
// shared over them, LineasConDescuento): each line's amount that the
// discount takes to its own (PrecioAntesDelDescuento, with `tarifas[i]`
// the article's prices for the line's quantity), when together they give
// back every line as sold; else, with the sale's discount amount
// `importe_descuento` known (cents, 0 none), the lines' gross (their sum
// plus that amount) shared over them by their amounts as sold, when the
// discount takes it to their sum; else the amounts of each line's own
// inverse. With no discount, or one of 100 % or more, `vendidos` itself.
std::vector<Centimos> ImportesAntesDelDescuento(const std::vector<Centimos>& vendidos,
                                                double porcentaje,
                                                const std::vector<std::vector<Centimos>>& tarifas,
                                                Centimos importe_descuento);

// The lines of the open day's sale `documento` from 1, as the options
// pop-up reads them to bring them (LineasDocumentoParaTraer), each as it
// was sold: a line paid by a voucher (its description holds the voucher's
// mark) is left out, since bringing it at nothing would give the article
// away without spending a use; every other line comes at its amount
// before the sale's discount (the Descuento of its header, its
// ImporteDescuento; ImportesAntesDelDescuento, with the article's ten
// prices PVP1 to PVP10 of MaestroArticulos, none for an article no longer
// there), and its unit price is that amount over its quantity, so that a
// typed price or a line's own discount comes back at the cents it cost.
// Errors reach the caller.
std::vector<LineaPedido> LineasUltimoPedido(Programa& p, const std::string& documento);

#endif  // ZOV_APARCADOS_ULTIMO_PEDIDO_H_
