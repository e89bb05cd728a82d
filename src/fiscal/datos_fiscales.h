#ifndef ZOV_FISCAL_DATOS_FISCALES_H_
#define ZOV_FISCAL_DATOS_FISCALES_H_

#include <string>

class Programa;

// Whether a recorded sale's own data can be carried whole by its fiscal
// document, checked before it is chained, so a sale the document could
// only carry altered is never recorded.

// Why the fiscal document of recorded sale `documento` (read from the open
// day's sales on Connection1, inside the sale's transaction) cannot carry
// its data, or "" when it can. The texts checked are those the document
// takes from the sale: its customer's NIF, name, postcode and address
// (when the header names a customer with a NIF, as the recipient is
// written) and its lines' descriptions; each must pass CabeEnTextoXml. The
// reason names what to correct:
//   "El cliente <code> tiene en <field> caracteres que el documento fiscal
//   no admite: corrija su ficha y cobre de nuevo"
// with <field> "el NIF", "el nombre", "la dirección" or "el código postal";
//   "La línea <n> tiene en la descripción caracteres que el documento
//   fiscal no admite: corrija el artículo y cobre de nuevo"
// with the line's place among the document's lines, from 1. Database
// errors reach the caller.
std::string DatosFiscalesNoAdmitidos(Programa& p, const std::string& documento);

#endif  // ZOV_FISCAL_DATOS_FISCALES_H_
