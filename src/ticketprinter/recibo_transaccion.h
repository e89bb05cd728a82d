#ifndef ZOV_TICKETPRINTER_RECIBO_TRANSACCION_H_
#define ZOV_TICKETPRINTER_RECIBO_TRANSACCION_H_

#include <memory>
#include <string>

#include "platform/page_printer.h"

class Programa;
struct EstadoSpooler;

// The payment receipt of a collected sale, headed " RECIBO TRANSACCION ":
// the ticket's header lines (TextosTicket entries 0 to 5 that are shown),
// the customer, the document number, today's date ("dddd, d mmmm yyyy" in
// Spanish) and time, the amount paid and the payment line, the footer lines
// (entries 6 to 10) and a cut. Every version takes the same five texts:
// the document number, the amount paid as shown, the payment method's
// description, the printer (the port or the page printer's name; not used
// by the spooler and OPOS versions) and the customer line ("" without a
// customer).
//
// The port, spooler and OPOS versions print only when this computer's
// setting "ReciboCaja" (application "ZupRestaurantes", section
// "ValoresDefecto") is exactly "SI", which it is when missing; the
// page-printer version prints always. None of them traps an error: a
// failure ends the receipt and reaches the caller.

// On the port named Impresora, opened for the receipt and closed after its
// cut. The amount is written as given (a euro sign as its Windows-1252
// byte), the customer line without converting its accents.
void ImprimirReciboTransaccionPuerto(Programa& p, const std::string& NumeroDocumento,
                                     const std::string& Importe, const std::string& LineaPago,
                                     const std::string& Impresora, const std::string& LineaCliente);
// Into the raw-spooler job the caller opened (and closes): a euro sign in
// the amount takes the printer's euro bytes, the customer line the
// printer's accents.
void ImprimirReciboTransaccionHibrido(EstadoSpooler& spooler, Programa& p,
                                      const std::string& NumeroDocumento,
                                      const std::string& Importe, const std::string& LineaPago,
                                      const std::string& Impresora,
                                      const std::string& LineaCliente);
// As a new OPOS job file, handed over to DestinoOpos; the job's name is
// drawn before the setting is read, and no file is written when it is off.
void ImprimirReciboTransaccionOpos(Programa& p, const std::string& NumeroDocumento,
                                   const std::string& Importe, const std::string& LineaPago,
                                   const std::string& Impresora, const std::string& LineaCliente);
// On the page printer named Impresora (ImpresoraPaginaTicket): "Courier New" 10
// bold, the shown header lines a centimetre apart from 3 cm down, then the
// title, the customer, the number, date and time on one line, the amount
// and the payment line; no footer, logo or cut. Raises
// Error(kPrinterError) when no printer has that name.
void ImprimirReciboTransaccionImpresora(Programa& p, const std::string& NumeroDocumento,
                                        const std::string& Importe, const std::string& LineaPago,
                                        const std::string& Impresora,
                                        const std::string& LineaCliente);

// The receipt the collection road prints on the printer Impresora (it
// passes PuertoTicket): a name beginning exactly "COM" or "LPT" (capitals
// only) prints on the port; else a ticket printer's name as an OPOS job
// when it holds "OPOS" and into a spooler job opened and closed here when
// not (none is opened while "ReciboCaja" is off); any other name on the
// page printer. A failure is written to the daily log as
// "ImprimirReciboTransaccion " and its description; nothing is left open.
void ImprimirReciboTransaccion(Programa& p, const std::string& NumeroDocumento,
                               const std::string& Importe, const std::string& LineaPago,
                               const std::string& Impresora, const std::string& LineaCliente);

// Whether the port, spooler and OPOS receipts print: "ReciboCaja" is
// exactly "SI".
bool ImprimeReciboCaja(Programa& p);

// The installed page printer the roads of the customer-ticket printer
// print on: the first listed whose name equals nombre, letter case
// ignored. Raises Error(kPrinterError) when none does: the document must
// not go to another printer.
std::unique_ptr<platform::PagePrinter> ImpresoraPaginaTicket(Programa& p,
                                                             const std::string& nombre);

#endif  // ZOV_TICKETPRINTER_RECIBO_TRANSACCION_H_
