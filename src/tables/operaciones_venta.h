#ifndef ZOV_TABLES_OPERACIONES_VENTA_H_
#define ZOV_TABLES_OPERACIONES_VENTA_H_

#include <string>

class Programa;

// Small operations of the sales screen, each complete in itself.

// Whether the payment is, wholly or in part, in cash: a split payment
// ("XXX") when either of its two forms is "CON"; otherwise when the form
// itself is "CON". Compared exactly, so "con" is no cash. Pure.
bool EsCobroContado(const std::string& forma_pago, const std::string& forma_pago1,
                    const std::string& forma_pago2);

// Sets forma_pago to "CON" and records the header of a cash sale of the
// current table in VentasSinZeta (GrabarCabeceraVenta): today's year
// ("yy"), date ("dd/mm/yy") and time ("hh:mm", also as start time and
// day), TotalTexto as base and amount, ClienteMesa, MesaActual,
// OperadorMesa, this till, no diners, discount or amount owed, both split
// forms "CON" with 0. The sixth value is not used. Traps nothing: a
// failing writer (TotalTexto that is no number included) reaches the
// caller, and then nothing is written.
// Only tests call it: no road of this program records a cash sale through it.
void GrabaCabeceraVentaContado(Programa& p, double iva, const std::string& documento,
                               const std::string& serie, const std::string& tipo,
                               const std::string& numero, const std::string& no_usado,
                               std::string& forma_pago);

// Records line 1 of the document as a prepaid-card top-up (type "E") from
// the entry boxes: quantity 1, code TxtCodigo, amount and unit price
// txtPrecio, IvaArticuloActual, OperadorMesa, this till, no surcharge. Its
// description is TxtDescripcion's caption, followed by " (", the quantity
// box's text and " )" when that differs from the price box's. Traps
// nothing, as above.
// Only tests call it: no road of this program records a top-up line through it.
void GrabaLineaVentaRecarga(Programa& p, const std::string& documento, const std::string& familia);

// The code of the first table of DefMesas, in the order the database
// returns them, whose service place exists (the stored command Mesas
// returns a row); "" when none has. A failure is logged as "ExistelaMesa"
// and its description: a table that could not be looked at is passed
// over, and a failed reading of DefMesas answers "". The argument is not
// used. Raises nothing.
std::string ExistelaMesa(Programa& p, const std::string& no_usado);

// The hook the article keyboard's line entry calls; there is nothing to do
// for the lines yet, so it leaves everything as it is.
void OperacionVaciaLineas(const std::string& no_usado);

#endif  // ZOV_TABLES_OPERACIONES_VENTA_H_
