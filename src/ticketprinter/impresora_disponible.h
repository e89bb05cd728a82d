#ifndef ZOV_TICKETPRINTER_IMPRESORA_DISPONIBLE_H_
#define ZOV_TICKETPRINTER_IMPRESORA_DISPONIBLE_H_

#include <string>

class Programa;

// Whether the printer a customer document would go to takes jobs now, by
// the route its name gives: a raw-spooler printer (a name holding
// "TICKET") is asked for a job that is dropped unclosed, so nothing
// prints; a page printer must be installed under that name (any case),
// since a document for one that is not would come out on the default
// printer. A port, an OPOS printer, the slip printer and an empty name
// (the default printer) are taken as ready: nothing here can tell. The
// raw queue is asked first, the page printers' list (a question to the
// print server) only when it does not take the job. Never raises.
bool ImpresoraTomaTrabajos(Programa& p, const std::string& nombre);

#endif  // ZOV_TICKETPRINTER_IMPRESORA_DISPONIBLE_H_
