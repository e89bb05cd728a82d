#ifndef ZOV_APARCADOS_ULTIMO_PEDIDO_H_
#define ZOV_APARCADOS_ULTIMO_PEDIDO_H_

#include <cstdint>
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

// One line of a recorded sale as the last order reads it back.
struct LineaVendida {
  // Its amount as recorded (Numerico): its share of the document's amount
  // less the discount, which may hold the rounding cent of the whole.
  Centimos importe = 0;
  // Its unit price as recorded (PUnitario): less the discount rounded on
  // its own, so the document's rounding cent is never in it.
  Centimos unidad = 0;
  int64_t milesimas = 0;
  // The article's unit prices (PVP1 to PVP10); none for an article no
  // longer in the master.
  std::vector<Centimos> tarifas;
};

// The amounts before a sale's discount of `porcentaje` percent of its
// lines `vendidas`, whose recorded amounts are the discounted whole shared
// over them by their amounts before it (LineasConDescuento), so any of
// them may carry the whole's rounding cent. Each line's likeliest amount
// is its quantity at a tariff price the discount takes to its recorded
// unit price, then at a tariff price, then at another unit price the
// discount takes to the recorded one, then the amounts near its recorded
// amount with the discount undone, each one whose discounted amount lies
// within a cent and a half of the recorded one. The answer is the first
// choice, the likeliest amounts first and then one or two lines at another
// of theirs, whose discounted shares are every line as recorded and, with
// the sale's discount amount `importe_descuento` known (cents, 0 none;
// taken when the discount takes the lines' sum plus it to their sum),
// whose sum is the lines' sum plus it; when no choice gives them back,
// the likeliest amounts. With no discount, or one of 100 % or more, the
// recorded amounts.
std::vector<Centimos> ImportesAntesDelDescuento(const std::vector<LineaVendida>& vendidas,
                                                double porcentaje, Centimos importe_descuento);

// The lines of the open day's sale `documento` from 1, as the options
// pop-up reads them to bring them (LineasDocumentoParaTraer), each as it
// was sold: a line paid by a voucher (its description holds the voucher's
// mark) is left out, since bringing it at nothing would give the article
// away without spending a use; every other line comes at its amount
// before the sale's discount (the Descuento of its header, its
// ImporteDescuento; ImportesAntesDelDescuento of its recorded amount, unit
// price and quantity, with the article's ten prices PVP1 to PVP10 of
// MaestroArticulos), and its unit price is that amount over its quantity,
// so that a tariff price, a typed price or a line's own discount comes
// back at the cents it cost.
// Errors reach the caller.
std::vector<LineaPedido> LineasUltimoPedido(Programa& p, const std::string& documento);

#endif  // ZOV_APARCADOS_ULTIMO_PEDIDO_H_
