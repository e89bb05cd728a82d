#ifndef ZOV_FISCAL_DATOS_FISCALES_H_
#define ZOV_FISCAL_DATOS_FISCALES_H_

#include <cstdint>
#include <string>

class Programa;

// Whether a sale's own data can be carried whole by its fiscal document,
// in the forms the published schema takes, checked before its number is
// kept, so a sale the document could only carry altered, or the authority
// would refuse, is never recorded.

// Why customer `codigo` cannot be the recipient of a fiscal document, ""
// when it can; `factura` when the document is a full invoice, which must
// name its recipient. Read on Connection1. A code Null, empty or 0 is no
// customer:
//   "La factura no tiene cliente: elija el cliente con su NIF y cobre de
//   nuevo"
// for an invoice, nothing for a ticket. A customer without a NIF (or
// without a record) is no recipient either:
//   "El cliente <code> no tiene NIF, que la factura necesita: corrija su
//   ficha y cobre de nuevo"
// for an invoice, nothing for a ticket. Of a customer with a NIF, its NIF,
// name, postcode and address must each pass CabeEnTextoXml:
//   "El cliente <code> tiene en <field> caracteres que el documento fiscal
//   no admite: corrija su ficha y cobre de nuevo"
// with <field> "el NIF", "el nombre", "la dirección" or "el código postal";
// the NIF must be one the schema takes once typed blanks, dots and dashes
// are left out (IdFiscalDeclarado):
//   "El cliente <code> tiene en el NIF un número que el documento fiscal no
//   admite: corrija su ficha y cobre de nuevo"
// and a Spanish one must end in the check character its number gives
// (ControlNifCorrecto), so the document identifies its recipient:
//   "El cliente <code> tiene en el NIF <nif> una letra de control que no
//   corresponde a su número: corrija su ficha y cobre de nuevo"
// ("un carácter de control" for a legal entity's, EsNifEntidad), <nif> in
// its plain form;
// and the name, postcode and address must fit the schema's lengths (120,
// 20 and 250 characters):
//   "El cliente <code> tiene en <field> más de <n> caracteres, que el
//   documento fiscal no admite: corrija su ficha y cobre de nuevo".
// Database errors reach the caller.
std::string ClienteFiscalNoAdmitido(Programa& p, const std::string& codigo, bool factura);

// Most a simplified invoice (a ticket) may amount to, in cents: above it
// the customer is owed a full invoice.
inline constexpr int64_t kTopeTicketCentimos = 300'000;

// Why a new ticket ("T") or invoice ("F") of `importe` (euros, as it is
// recorded) to customer `codigo` may not be issued, judged before its
// number is taken by the roads that collect a table, none of which
// corrects an earlier document; "" when it may, for any other type, and
// unless certified invoicing is on. In this order:
//   a total below 0, which only a rectifying document may carry:
//   "El documento suma <amount> y no rectifica ningún documento: corrija
//   las líneas o anule el documento que corrige"
//   a ticket above kTopeTicketCentimos:
//   "Un ticket no puede pasar de 3.000,00 euros (este suma <amount>):
//   cobre con Factura a un cliente"
//   its customer, as ClienteFiscalNoAdmitido judges it (a full invoice for
//   "F").
// <amount> as FormatoImporte writes it. Database errors reach the caller.
std::string DocumentoNoAdmitido(Programa& p, const std::string& tipo, double importe,
                                const std::string& codigo);

// Why the fiscal document of recorded sale `documento` (read from the open
// day's sales on Connection1, inside the sale's transaction) cannot carry
// its data, or "" when it can: its customer as ClienteFiscalNoAdmitido
// judges it (a full invoice when the header's Tipo is "F"), and its lines'
// descriptions, each of which must pass CabeEnTextoXml:
//   "La línea <n> tiene en la descripción caracteres que el documento
//   fiscal no admite: corrija el artículo y cobre de nuevo"
// with the line's place among the document's lines, from 1. Database
// errors reach the caller.
std::string DatosFiscalesNoAdmitidos(Programa& p, const std::string& documento);

#endif  // ZOV_FISCAL_DATOS_FISCALES_H_
