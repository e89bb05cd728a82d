#ifndef ZOV_DOCUMENTOS_ANULACION_H_
#define ZOV_DOCUMENTOS_ANULACION_H_

#include "documentos/documento_cliente.h"

class TrabajoSpooler;

// ImprimirAnulacionPuerto (estrecho false, 42 columns in the normal font)
// and ImprimirAnulacionPuertoEstrecho (40 columns in the small font, with
// PausaImp pauses on the program's clock and the credit notice): the
// cancellation ticket of a loaded document (repite_documento.h) on the
// port PuertoAnulacion. Its document row carries NumeroDocumento, the
// cancelling document's number, and a large row "Anulación Doc." the
// cancelled one's, DocumentoAnulado. Every amount is the cancelled
// document's negated: the lines, each VAT rate whose base is not 0, the
// subtotal, the discount and the total, which is minus the recorded
// ImporteDocumento; the document's own customer, table and discount. The
// frame, its failures and their report are the tickets on a port's
// (ticket_puerto.h), the port closed on every exit.
bool ImprimirAnulacionPuerto(const DocumentoCliente& d, bool estrecho);

// ImprimirAnulacionHibrido and ImprimirAnulacionHibridoEstrecho: the same
// ticket into the raw spooler job the caller opened (and closes), with the
// printer's logo (ImprimeLogo), the number as FormateaNumeroDocumento
// gives it, the cancellation row only when there is a cancelled document,
// the voucher block of a document with a "D" or "J" line (a delivery
// note's expiry date, DevolucionesDias after its date), and in 42 columns
// the menu dishes and comments without a price left out and a voucher's
// EAN-13 barcode after the footer. Feeds LineasFinTicket rows and cuts.
// Errors are not trapped: they reach the caller with the job open.
void ImprimirAnulacionHibrido(const DocumentoCliente& d, TrabajoSpooler& trabajo, bool estrecho);

#endif  // ZOV_DOCUMENTOS_ANULACION_H_
