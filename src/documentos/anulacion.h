#ifndef ZOV_DOCUMENTOS_ANULACION_H_
#define ZOV_DOCUMENTOS_ANULACION_H_

#include <string>

#include "documentos/documento_cliente.h"

class Programa;
class TrabajoSpooler;

// ImprimirAnulacionPuerto (estrecho false, 42 columns in the normal font)
// and ImprimirAnulacionPuertoEstrecho (40 columns in the small font, with
// PausaImp pauses on the program's clock and the credit notice): the
// cancellation ticket of a loaded document (repite_documento.h) on the
// port PuertoAnulacion. Its document row carries NumeroDocumento, the
// cancelling document's number, and a large row "Anulación Doc." the
// cancelled one's, DocumentoAnulado (as DocumentoAnuladoImpreso names
// it: "Anulación Doc. TA/1" for a declared one). Every amount is the cancelled
// document's negated: the lines, each VAT rate whose base is not 0, the
// subtotal, the discount and the total, which is minus the recorded
// ImporteDocumento; the document's own customer, table and discount. The
// frame, its failures and their report are the tickets on a port's
// (ticket_puerto.h), the port closed on every exit.
bool ImprimirAnulacionPuerto(DocumentoCliente& d, bool estrecho);

// ImprimirAnulacionHibrido and ImprimirAnulacionHibridoEstrecho: the same
// ticket into the raw spooler job the caller opened (and closes), with the
// printer's logo (ImprimeLogo), the number as FormateaNumeroDocumento
// gives it, the cancellation row only when there is a cancelled document,
// the voucher block of a document with a "D" or "J" line (a delivery
// note's expiry date, DevolucionesDias after its date), and in 42 columns
// the menu dishes and comments without a price left out and a voucher's
// EAN-13 barcode after the footer. Feeds LineasFinTicket rows and cuts.
// Errors are not trapped: they reach the caller with the job open.
void ImprimirAnulacionHibrido(DocumentoCliente& d, TrabajoSpooler& trabajo, bool estrecho);

// DocumentoNoAnulable: with the automatic cash drawer on, a cancellation
// waits while the recycler is busy ("El cajon esta procesando otra
// operación" CR "intentelo de nuevo") and needs the recycler's
// confirmation of the sale (EstadoDocumentoCajon of type + series +
// number); a refusal is said on the message list and in the daily log,
// an unconfirmed sale also in the audit rows (GrabaIntentoAnulacion).
// True when refused; without the drawer never.
bool DocumentoNoAnulable(Programa& p, const std::string& tipo, const std::string& serie,
                         const std::string& numero);

// AnulaDocumento: cancels the recorded document of the open day whose code
// is `codigo` (a key or code as PartesClaveDocumento takes it apart: type
// letter, series letter or none, number with or without its zeros). Refused, with the reason on the
// message list and in the daily log: a document the drawer will not let go (DocumentoNoAnulable),
// one the open day lacks ("No existe el Ticket nº " number "."), one another document cancels
// already, and a cancelling document. Otherwise, in one transaction on the main connection: the
// next number of the type in this till's series Serie (under certified invoicing a ticket's or
// invoice's in its rectifying series, TAR for TA; SiguienteNumeroDocumento, stored by
// GrabaSiguienteCodigo), the cancelling document of that number (header,
// lines and payments of the sale with every amount and quantity negated,
// DocumentoAnula naming the sale, dated now, this till's), its fiscal
// chain row and the audit row (GrabaAnulaDoc); a failure rolls all of it
// back and frees the counter lock, so no number is given without its
// document. After the commit: the fiscal declaration, the cash part paid
// out by the recycler (PagaDevolucionCajon) with the automatic drawer on,
// and the cancellation ticket on PuertoAnulacion when it is a port
// (ImprimirAnulacionPuerto, narrow with TicketCorto). Without that port
// the transaction also owes the cancelling document's paper
// (AnotaImpresionPendiente, devices/deshace_cobro.h): the owed-print pass
// prints it once on the printer of its type, as the sale's ticket, with
// its fiscal identifier under certified invoicing. The table on the
// screen is left as it was. A failure on the way puts "Fallo al anular "
// the code " ," and the error in plain words (MotivoLlano) on the message
// list, and the same with the error's description in the daily log. Answers
// the cancelling document's code, "" when nothing was recorded. Never raises.
std::string AnulaDocumento(Programa& p, const std::string& codigo);

#endif  // ZOV_DOCUMENTOS_ANULACION_H_
