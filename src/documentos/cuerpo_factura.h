#ifndef ZOV_DOCUMENTOS_CUERPO_FACTURA_H_
#define ZOV_DOCUMENTOS_CUERPO_FACTURA_H_

#include "platform/page_printer.h"

struct CamposFormato;
struct DocumentoDisenado;

// The body of a designed document: the lines of the print copy
// (LineasImpresion 1 to n), one row each, 0.5 cm apart from the invoice
// set's header height (CabeceraAlto) down, each drawn by the body elements
// at their columns (their own Fila is not used):
//   TEXTO the element's Texto; CANTIDAD the quantity and the Texto (shop
//   mode: three decimals); CODIGO; DESCRIPCION (without its discount
//   prefix when the layout has a DTO_UNITARIO column); IMPORTE the amount
//   (its font becomes the amount font); PUNITARIO the unit price, the price
//   before discount on a discount line when there is a discount column
//   (the unit discount goes to TotalDescuentosDocumento, once a line);
//   DTO_UNITARIO the line's discount percentage, when not 0; SUMAYSIGUE
//   nothing: it places the carried total.
// Lines: a "W" line of amount 0 is skipped; a menu dish ("P") with an
// amount becomes "PP" and prints as any line; one without is skipped
// unless ImprimirPlatosMenu, then prints its quantity, code and
// description only; a "Z" line prints its description in bold only.
// Dishes and "Z" lines add nothing to the carried total.
//
// A page ends after a line that leaves the row at or past the body's bound
// (CabeceraAlto + CuerpoAlto, with a small tolerance for the sums of
// halves), unless it is the last line: the invoice set's header is printed
// again (on a copy's pages the header of repeated documents,
// PaginasDeCopia), then the carried total ("<SUMAYSIGUE's Texto> 238,60", two
// decimals, at that
// element's own place, when it has a column and a row and prices print),
// and the next line goes to CabeceraAlto + 0.5. After the lines, with two
// lines or more, ImprimirGrupo on and one part: an empty row and one bold
// line per print group with a quantity, its name in 20 characters and its
// amount, in the amount font, with the first DESCRIPCION element.
//
// Leaves PosicionFilaDocumento below the last row, TotalArrastradoDocumento
// and TotalDescuentosDocumento in the bundle for the footer. Traps nothing:
// a failure ends the body where it stands and reaches the caller.

// The lines with the given body elements (the invoice set's or the ticket
// set's). A page ends the document (EndDoc) after an ordinary line and
// after a dish or "Z" line; a text line (code "0098") is marked "Z", or
// "O" when its description starts with "_" (an "O" line prints nothing
// but takes its row and counts). SinSaltoPagina: no page is ever ended
// (the ticket set's roll).
void ImprimirCuerpoFactura(DocumentoDisenado& d, platform::PagePrinter& impresora,
                           const CamposFormato& campos, bool Pre, bool SinSaltoPagina);

// The lines with the e-mail set's body elements, for the PDF: one document
// throughout, a new page after an ordinary line (a dish or "Z" line ends
// the document); "0098" lines are not marked; CANTIDAD prints the quantity
// alone and a "Z" line its description alone. The PDF keeps to its own
// set's measures: the lines start at the e-mail set's CabeceraAlto
// (written into CabeceraAltoDocumento), a page ends at its CuerpoAlto, and
// the later pages get the e-mail set's header, not the invoice set's.
void ImprimirCuerpoFacturaEmail(DocumentoDisenado& d, platform::PagePrinter& impresora, bool Pre);

#endif  // ZOV_DOCUMENTOS_CUERPO_FACTURA_H_
