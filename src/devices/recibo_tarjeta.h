#ifndef ZOV_DEVICES_RECIBO_TARJETA_H_
#define ZOV_DEVICES_RECIBO_TARJETA_H_

#include <string>

class Programa;

// The card receipts of the operation in hand (RespuestaTarjeta,
// CamposTarjeta) on the customer ticket printer PuertoTicket, on whatever
// route its name stands for (RutaDe, rutas_impresora.h): as text lines on
// a port (one opening for the receipt), on the raw spooler (one job) or to
// the OPOS agent (one job file a copy), each copy ended by the paper cut;
// on the installed page printer of that name, drawn, one document a copy.
// A failure (the printer, a missing field) abandons the receipt, is
// written to the daily log with the printer and its reason, and puts
// "Fallo al Imprimir ," CR and the reason in plain words (MotivoLlano) on
// the message list (message mode 1); never raises. The card number is
// printed masked.

// The amount line's value: reply field 10 / 100 with two decimals in the
// regional form, a blank and the currency symbol (2560 gives "25,60 €").
std::string TextoImporteTarjeta(Programa& p, const std::string& centimos);

// Two copies: the establishment's (with the signature block when field 12
// is "S") and the customer's.
void ImprimeReciboTarjeta(Programa& p);
// One short copy: the operation and "Error ...".
void ImprimeFalloTarjeta(Programa& p);

#endif  // ZOV_DEVICES_RECIBO_TARJETA_H_
