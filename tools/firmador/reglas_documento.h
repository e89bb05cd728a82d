// The rules of the invoicing regulation and of the tax authority that a
// TicketBAI document breaks by itself, whatever was signed before it:
// the ones its schema cannot see (its dates, times and NIFs are only
// patterns there, its amounts only numbers).
#ifndef ZOV_TOOLS_FIRMADOR_REGLAS_DOCUMENTO_H_
#define ZOV_TOOLS_FIRMADOR_REGLAS_DOCUMENTO_H_

#include <libxml/tree.h>

#include <cstdint>
#include <string>

// A simplified invoice is admitted up to this amount, VAT included (a
// restaurant's ceiling); above it the customer is owed a full invoice.
inline constexpr int64_t kTopeSimplificadaCentimos = 300000;
// The cents the authority lets a total differ from its breakdown's sum:
// one, a rounding of the whole.
inline constexpr int64_t kToleranciaTotalCentimos = 1;
// The cents it lets a quota differ from its base at its rate: two, the
// rounding of a base worked back from a total with VAT and a split table's
// cent of VAT shared over its documents.
inline constexpr int64_t kToleranciaCuotaCentimos = 2;

// A date "DD-MM-YYYY" that is a day of the calendar.
bool FechaDeCalendario(const std::string& fecha);

// The date as a number that sorts in time order (YYYYMMDD); 0 when it is
// not of the form.
int64_t DiaOrdenado(const std::string& fecha);

// Why the authority refuses the document by itself, "" when it would not;
// `hoy` is the day it receives it ("DD-MM-YYYY"). In this order:
//   - a date of it that is no day of the calendar, a time of it that is
//     no time of the day;
//   - issued after `hoy`;
//   - a full invoice without a recipient, a recipient's NIF whose check
//     character is wrong (a NIF or NIE by its number modulo 23, a CIF by
//     its own digit or letter) or that is of no NIF's form;
//   - a simplified invoice above the ceiling (its amount either way);
//   - a total that is not its breakdown's sum (every rate's base, quota
//     and surcharge, the exempt bases and the amounts not subject), a
//     quota or a surcharge that is not its base at its rate, within the
//     tolerances above;
//   - a negative total without FacturaRectificativa, a rectifying invoice
//     that names no corrected one, a substitution without the amounts it
//     substitutes.
std::string MotivoDocumento(xmlDocPtr doc, const std::string& hoy);

#endif  // ZOV_TOOLS_FIRMADOR_REGLAS_DOCUMENTO_H_
