#ifndef ZOV_TICKETPRINTER_LINEAS_FIJAS_H_
#define ZOV_TICKETPRINTER_LINEAS_FIJAS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "ticketprinter/texto_ticket.h"

struct VariablesArranque;

// Fixed-width receipt lines: up to a handful of columns of a fixed number
// of characters, each field wrapped in its style's ESC ! codes (which take
// no width). Widths count characters, not bytes.

// One field of ancho characters: the text trimmed of blanks, its signs
// the printer's table lacks written as their letters (LetrasImpresora),
// and cut to ancho, padded by alineacion (0 left, 1 centre rounding half to even, 2
// right, any other value blanks only), with at most 30 blanks after the
// text; estilo "1", "2" or "3" wraps it in its style codes (BytesEstilo).
// The text runs are of class clase (kTexto or kAcentos). A negative width
// gives an empty field.
TextoTicket FormatearCampoTicket(std::string_view texto, int16_t alineacion, int16_t ancho,
                                 std::string_view estilo,
                                 TextoTicket::Clase clase = TextoTicket::Clase::kTexto);

// A line of the "#"-separated texts, alignments ("0", "1", "2"; empty is
// "1") and styles over ancho characters after the left margin
// MargenIzquierdoTicket (set to "0" first when it is not numeric). Columns
// share the width evenly; an empty text takes no width and the text before
// it spans it; the last column takes what is left. No line end.
TextoTicket ComponerLineaTicket(VariablesArranque& v, std::string_view textos,
                                std::string_view alineaciones, int16_t ancho,
                                std::string_view estilos,
                                TextoTicket::Clase clase = TextoTicket::Clase::kTexto);
// The same with the setting only read: a margin that is no number is 0.
TextoTicket ComponerLineaTicket(const VariablesArranque& v, std::string_view textos,
                                std::string_view alineaciones, int16_t ancho,
                                std::string_view estilos,
                                TextoTicket::Clase clase = TextoTicket::Clase::kTexto);

#endif  // ZOV_TICKETPRINTER_LINEAS_FIJAS_H_
