#ifndef ZOV_DEVICES_RECIBO_TARJETA_H_
#define ZOV_DEVICES_RECIBO_TARJETA_H_

#include <string>

class Programa;

// The card receipts of the operation in hand (RespuestaTarjeta,
// CamposTarjeta) on the customer ticket printer PuertoTicket: a ticket
// printer's name (holding "TICKET" or "OPOS") as text lines of one raw
// spooler job, any other name on the installed page printer of that name.
// A failure (the printer, a missing field) abandons the receipt and puts
// "Fallo al Imprimir ," CR and the description on the message list
// (message mode 1); never raises. The card number is printed masked.

// The amount line's value: reply field 10 / 100 in its shortest regional
// form, a blank and the currency symbol (2560 gives "25,6 €").
std::string TextoImporteTarjeta(Programa& p, const std::string& centimos);

// Two copies: the establishment's (with the signature block when field 12
// is "S") and the customer's.
void ImprimeReciboTarjeta(Programa& p);
// One short copy: the operation and "Error ...".
void ImprimeFalloTarjeta(Programa& p);

#endif  // ZOV_DEVICES_RECIBO_TARJETA_H_
