#ifndef ZOV_KITCHEN_CAMBIOS_PAGINA_H_
#define ZOV_KITCHEN_CAMBIOS_PAGINA_H_

#include <cstdint>
#include <string>

class Programa;

// The change chits of a line the kitchen already has, on the current page
// printer (ImpresoraPagina, which the caller made the target printer; the
// system's default printer while none was chosen). Each call prints one
// whole chit as one document.
//
// Arguments: the place (upper-cased by the caller; the heading of the
// kitchen forms, unused by the office forms), the course group (an empty
// one is set to "0" in the caller's variable; a group that is not
// numerically 0 prints its course name, DameNombrePlato, empty for an
// unknown code), the quantity as a regional number text, and the article
// text. The cancellation chits carry the order number (PedidosActivos) and
// the table (unless ActivarParaLlevar), "Responsable " and the editor's
// operator, the time and date, the course, the quantity and article, and
// "- " with each modifier of CalificadoresElegidos; the modification
// chits the table, the operator with the time and date, the line as it is
// now and, under "Articulo Original", the line as it was (the editor's
// LineaOriginal: its course, quantity and modifiers, with the same article
// text), then the feed of the invoice footer height (PieAltoFactura
// half-centimetre steps) and the mark "- ". The kitchen forms print the
// modifiers in TamanoCocina (a size below 1 keeps the size in force), the
// office forms in 9 + OfficeGrande.
//
// Nothing is trapped or logged: a quantity that is no number raises
// Error(kTypeMismatch) before anything is printed; a failing look-up or a
// printer fault raises to the caller, the document begun ended all the
// same (a printer that refuses it raises Error(kPrinterError)).

// Prints nothing (no document) when the place, upper-cased, holds "OFFICE".
void ImprimirAnulacionCocinaImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                      const std::string& Cantidad, const std::string& Producto);
void ImprimirAnulacionOfficeImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                      const std::string& Cantidad, const std::string& Producto);
// The former article text goes on a second line, 0.1 cm in, beyond 29 - 2
// × TamanoCocina characters (at least 1).
void ImprimirModificacionCocinaImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                         const std::string& Cantidad, const std::string& Producto);
void ImprimirModificacionOfficeImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                         const std::string& Cantidad, const std::string& Producto);

#endif  // ZOV_KITCHEN_CAMBIOS_PAGINA_H_
