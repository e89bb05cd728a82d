#ifndef ZOV_SALESRULES_TEXTOS_VENTA_H_
#define ZOV_SALESRULES_TEXTOS_VENTA_H_

#include <string>
#include <vector>

class Programa;

// Text rules of the sales roads: document numbers, weekday letters, the
// operator-key sequence, the ticket-sized invoice printer and the e-mail
// body. Lengths and positions count characters, not bytes. None traps
// errors.

// The last 13 characters of "0000000000000" followed by the text: shorter
// texts are padded with zeros on the left, longer ones keep their last 13.
std::string RellenaCeros13(const std::string& texto);

// Some character of the text equals `caracter` exactly (letter case
// counts); false for an empty text, and for a `caracter` that is not one
// character.
bool ContieneCaracter(const std::string& caracter, const std::string& texto);

// Upper-cases the keystroke buffer in place, then tells whether it holds
// the operator-key sequence "YTDG" anywhere, so the test ignores the case
// the keys were typed in.
bool ContieneSecuenciaOperador(std::string& buffer);

// The upper-cased printer name holds the upper-cased TicketNombreWin2;
// true for every name while that setting is empty.
bool EsImpresoraFacturaTicket(Programa& p, const std::string& impresora);

// Appends the text as the new last entry of the e-mail body (LineasEmail).
// A body never dimensioned (no entry at all) raises kSubscriptOutOfRange.
void AgregaLineaEmail(std::vector<std::string>& lineas, const std::string& texto);

#endif  // ZOV_SALESRULES_TEXTOS_VENTA_H_
