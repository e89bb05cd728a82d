#ifndef ZOV_TICKETPRINTER_INSTALACION_H_
#define ZOV_TICKETPRINTER_INSTALACION_H_

class Programa;

// Registers the parts of the ticket-printer device layer and its receipts.
// The composition root runs it once, in building order.
void InstalaImpresoraTicket(Programa& p);

#endif  // ZOV_TICKETPRINTER_INSTALACION_H_
