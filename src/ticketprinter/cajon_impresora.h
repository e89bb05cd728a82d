#ifndef ZOV_TICKETPRINTER_CAJON_IMPRESORA_H_
#define ZOV_TICKETPRINTER_CAJON_IMPRESORA_H_

#include "ticketprinter/salidas_impresora.h"

class Programa;

// The cash drawer wired to the till's ticket printer, which opens it with the
// drawer pulse (BytesCajon of AperturaCajon) as a printer's driver does
// elsewhere. The automatic cash drawer and the plain drawer of devices/ keep
// their own roads; a till whose drawer is not on its printer says so with
// CajonEnImpresora off, and then nothing is sent.

// Opens the drawer on the ticket printer PuertoTicket by the route its name
// stands for (OrdenRuta::kRecibo): on a port or a raw queue a job of the
// pulse alone, on OPOS a job of one element holding it (the pin as "0" or
// "1", so that the file holds no NUL); a page printer takes no pulse. Never
// raises: a failure is logged as "Fallo abrir cajon" and its description.
void AbrirCajon(Programa& p);
// The same from a document printing on the port `abierto`: when that port is
// the ticket printer's, the pulse goes into the document where it stands,
// unless the document holds it already.
void AbrirCajon(Programa& p, TrabajoPuerto& abierto);

// A drawer opening owed to the ticket printer's next job, p.Parte<CajonDebido>():
// a collection's drawer opens with the ticket that prints after it, in the
// ticket's own job, and alone only when no job of that printer took it.
struct CajonDebido {
  explicit CajonDebido(Programa&) {}
  bool debido = false;
};
// Owes the opening (nothing when CajonEnImpresora is off).
void DebeCajon(Programa& p);
// The pulse a job opened on `impresora` begins with: the owed one when
// `impresora` is the ticket printer (the debt is then paid), else "".
std::string PulsoDebido(Programa& p, const std::string& impresora);
// Opens the drawer alone (AbrirCajon) when the opening is still owed.
void EntregaCajon(Programa& p);

#endif  // ZOV_TICKETPRINTER_CAJON_IMPRESORA_H_
