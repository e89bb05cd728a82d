#ifndef ZOV_DOCUMENTOS_COPIA_DOCUMENTO_H_
#define ZOV_DOCUMENTOS_COPIA_DOCUMENTO_H_

#include <string>

#include "documentos/documento_cliente.h"

class TrabajoSpooler;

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
bool ImprimirCopiaTicketPuerto(DocumentoCliente& d, bool estrecho);

// ImprimirCopiaTicketHibrido: the same document as ESC/POS columns into
// the raw spooler job `trabajo` the caller opened on `impresora`. The
// rows are column specifications spread over the usable width (the
// document type's width setting, PuertoTicketW, ImpresoraFacturaW or
// ImpresoraAlbaranesW, less MargenIzquierdoTicket), so one layout serves
// 42, 46 and 48 columns; rules, payments, the VAT table of a document
// whose prices include VAT and the special rows are written as they are.
// The unit-price column always prints (the setting is not changed). Under
// certified invoicing the fiscal identifier and the QR, as the printer's
// raster picture, come first (FinTicketCertificado); then LineasFinTicket
// rows, the cut and the close. Errors are not trapped: they reach the caller, whose job then
// closes unfinished (TrabajoSpooler); when the queue never opened, the
// error's description is "La impresora <impresora> no esta reconocida O
// DISPONIBLE".
void ImprimirCopiaTicketHibrido(DocumentoCliente& d, TrabajoSpooler& trabajo,
                                const std::string& impresora);

// ImprimirCopiaTicketHibridoEstrecho: the narrow copy of the port (40
// columns in font B, PausaImp pauses on the program's clock) into the raw
// spooler job the caller opened, with the customer's points, balance and
// observations, the cancelled document's reference (the column header
// then printed twice), the voucher's validity, invited lines, an
// invoice's included-VAT table and entrance tickets; the guest Wi-Fi code
// after the customer lines. Feeds, cuts and closes the job. Errors reach
// the caller.
void ImprimirCopiaTicketHibridoEstrecho(DocumentoCliente& d, TrabajoSpooler& trabajo);

#endif  // ZOV_DOCUMENTOS_COPIA_DOCUMENTO_H_
