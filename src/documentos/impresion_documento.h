#ifndef ZOV_DOCUMENTOS_IMPRESION_DOCUMENTO_H_
#define ZOV_DOCUMENTOS_IMPRESION_DOCUMENTO_H_

#include <string>

#include "documentos/documento_cliente.h"

// The customer document on the printer of its type: one dispatcher for
// the F1 bill, the customer orders' pre-bill and the collection roads.
// Every route answers whether it printed; a route that fails has put its
// failure on the message list in plain words and in the daily log with
// the error's own text, and kept its report in the document
// (DocumentoCliente::fallo), and the caller goes on (the sale is recorded
// whatever the paper does).

// The printer of a type letter: the one the road handed with the document,
// else its setting, "T" PuertoTicket, "F" ImpresoraFactura, "A"
// ImpresoraAlbaranes; any other letter "".
std::string ImpresoraDelTipo(const DocumentoCliente& d, const std::string& tipo);
// The same for every type letter.
ImpresorasDocumento ImpresorasDelDocumento(const DocumentoCliente& d);

// One copy of the document of type letter `tipo`, by its printer setting:
// a name beginning exactly "COM" or "LPT" is the ticket on the port
// (an invoice with FacturasSlip on goes to the slip printer instead), the
// narrow ticket with TicketCorto on; any other name goes to
// ImprimirFactura with `tipo`, followed by the PDF copy of a document
// with an EmailFacturaCliente (ImprimirFacturaPdf), even when the paper
// failed. True when everything asked for printed. The PDF printer makes
// the file; nothing here names, keeps or sends it.
bool ImprimeDocumentoCliente(DocumentoCliente& d, const std::string& tipo, bool IvaIncluido,
                             bool Pre);

// imprimir factura: the document on the printer of its type letter, or on
// ImpresoraSiguienteDocumento when that is set (never cleared here). A
// name holding "OPOS" writes an OPOS job file; "TICKET" a raw spooler job
// "TICKET"; any other the page printer of that device name (the first
// whose upper-cased name equals it; none: the default printer) through
// the designed documents, with the ticket-sized set when TicketDefWindows
// is on and the name holds TicketNombreWin2, else the invoice set. A
// failure is logged "imprimir factura" and its description.
bool ImprimirFactura(DocumentoCliente& d, bool IvaIncluido, bool Pre, const std::string& tipo);

// ImprimirFacturaPdf: with an EmailFacturaCliente, the document with the
// e-mailed set on the PDF printer ImpresoraFacturaPdf (trimmed; matched in
// any case). Without an address nothing happens (true); a blank setting or
// a printer the list does not have prints nothing, is logged "imprimir
// factura pdf" and the reason, and answers false.
bool ImprimirFacturaPdf(DocumentoCliente& d, bool IvaIncluido, bool Pre);

#endif  // ZOV_DOCUMENTOS_IMPRESION_DOCUMENTO_H_
