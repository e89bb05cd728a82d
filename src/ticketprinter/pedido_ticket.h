#ifndef ZOV_TICKETPRINTER_PEDIDO_TICKET_H_
#define ZOV_TICKETPRINTER_PEDIDO_TICKET_H_

#include <string>

class Programa;

// The slip of a customer order taken on the orders key, on the
// customer-ticket printer PuertoTicket: the order number, today's date and
// time, the customer's name (DocumentoImpresion::NombreTitularTarjeta), a
// second customer line and the phone (neither has a source: they print
// empty) and, on the port and the spooler, the preparation time
// (SesionVenta::HoraPreparacion) when there is one; then a cut. Each
// route spells its title its own way: "*** P E D I D O n " on the port,
// "*** PEDIDO n " on the spooler, "*** PEDIDO nº " on the page printer and
// "*** PEDIDO Nº " in the OPOS job.

// Prints the slip by the route of PuertoTicket, tested in this order: a
// name holding "OPOS" as an OPOS job; a name beginning exactly "LPT" or
// "COM" (capitals only) on the port; a name that is no ticket printer's on
// the page printer of that name (ImpresoraPaginaTicket); else on the raw
// spooler.
// The customer code is not used. A failure ends the slip and is written to
// the daily log as "Error al imprimir pedido " and its description; the
// port or the spooler job is closed all the same.
// Only tests call it: no road of this program prints the order slip.
void ImprimirPedido(Programa& p, const std::string& CodigoCliente, const std::string& NumeroPedido);

// The slip as a new OPOS job file, handed over to DestinoOpos: no
// preparation time and no feed lines. The first argument is not used.
// Errors reach the caller.
void ImprimirPedidoOpos(Programa& p, const std::string& NoUsado, const std::string& NumeroPedido);

#endif  // ZOV_TICKETPRINTER_PEDIDO_TICKET_H_
