#ifndef ZOV_DOCUMENTOS_TICKET_PUERTO_H_
#define ZOV_DOCUMENTOS_TICKET_PUERTO_H_

#include <string>

#include "documentos/documento_cliente.h"

// The customer tickets on a port: the document being printed written as
// text and ESC/POS bytes to the ticket printer PuertoTicket (always that
// one, whatever printer name the caller tested), one copy per call. The
// caller has filled the document (LineasImpresion ordered and merged,
// TipoDocumento, NumeroDocumento, FechaDocumento, ...), the table's totals
// and the VAT breakdown.
//
// Rows end with CR LF; ESC ! n selects the print mode; converted texts
// take the printer's accented letters. Each call opens, writes, feeds,
// cuts and closes on its own. A failure of any step (the port, the
// customer's row, the guest code pool, a diners text that is no number)
// stops the ticket: what was written goes out without feed or cut, the
// message list gets "Fallo al Imprimir ," CR and the error in plain words
// (MotivoLlano; TipoMensaje 1), the daily log the same with the error's
// description, and the call answers
// false. Nothing is raised.

enum class FormaTicketPuerto {
  // 42 columns in the normal font; with ImprimePUnitario the line rows are
  // 56 columns in the small font with a unit-price column.
  kAncho,
  // 40 columns in the small font, with PausaImp pauses on the program's
  // clock after every 12 lines, after the body and before the footers.
  kEstrecho,
};

// imprimirticket (kAncho) and ImprimirTicketEstrecho (kEstrecho). True
// when the ticket was written whole and the port took it.
bool ImprimeTicketPuerto(DocumentoCliente& d, FormaTicketPuerto forma, bool IvaIncluido, bool Pre);

// ImprimirTicketCobroPuerto: the collection ticket of the delivery-note
// settlement and the partial collection, in 42 columns: the share of one
// part when the document is split in PartesDocumento (fewer than one
// counts as one), the totals by document type, the room-charge signature
// block. The share's total is the amount collected divided by the parts,
// the last part taking the remainder (PartesDocumento must be the number
// of the part being printed's set; ParteDocumento which of them, from 1),
// so subtotal less discount is the total on every part. Failures as above.
bool ImprimeTicketCobroPuerto(DocumentoCliente& d, bool IvaIncluido, bool Pre);

// The text holds "," or ".".
bool TieneSeparadorDecimal(const std::string& texto);

// Whether the frame asks for the cash drawer: for the cash the sale takes
// (EsCobroContado: "CON", or a split "XXX" with a "CON" form) while the
// automatic drawer is off; never on a pre-bill, and never for a card or any
// other form that takes no cash.
bool PideCajon(DocumentoCliente& d, bool Pre);

#endif  // ZOV_DOCUMENTOS_TICKET_PUERTO_H_
