#ifndef ZOV_DOCUMENTOS_COPIA_DOCUMENTO_H_
#define ZOV_DOCUMENTOS_COPIA_DOCUMENTO_H_

#include "documentos/documento_cliente.h"

// ImprimirCopiaTicketPuerto (estrecho false) and
// ImprimirCopiaTicketPuertoEstrecho (estrecho true): a recorded document
// printed again on the ticket port PuertoTicket, from the print data the
// reprint put in place (repite_documento.h): the document's own table,
// place, customer, discount and payment forms, its print copy and VAT
// breakdown. 42 columns in the normal font (56 in the small font with
// ImprimePUnitario), or 40 in the small font with PausaImp pauses on the
// program's clock and the guest Wi-Fi code. The document's place header
// lines print once. The totals follow the document type (an invoice's
// with ForzarTipoFactura); a VAT row prints for every rate whose base is
// not 0, so a credit document shows its breakdown, and a surcharge row for
// every rate with one. The date with ImprimeHora is worked out on a copy,
// so a second print shows the time once. Failures as the tickets on a port
// (ticket_puerto.h): reported, false, the port closed.
bool ImprimirCopiaTicketPuerto(const DocumentoCliente& d, bool estrecho);

#endif  // ZOV_DOCUMENTOS_COPIA_DOCUMENTO_H_
