#ifndef ZOV_DOCUMENTOS_ANULACION_H_
#define ZOV_DOCUMENTOS_ANULACION_H_

#include "documentos/documento_cliente.h"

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

#endif  // ZOV_DOCUMENTOS_ANULACION_H_
