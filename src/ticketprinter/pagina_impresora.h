#ifndef ZOV_TICKETPRINTER_PAGINA_IMPRESORA_H_
#define ZOV_TICKETPRINTER_PAGINA_IMPRESORA_H_

#include <string>
#include <string_view>

// The thermal printers' text: an ESC/POS printer starts in code table 0
// (page 437) and the euro bytes select table 19 (page 858) and then table 0
// again, while a printer may be set to page 858 by its own settings. Text
// is written only with the characters both pages hold at one byte, so it
// prints as typed in either table; what the screen shows is printed through
// them, never through the Windows page.

// The printer's bytes of one character: ASCII as it is, a character both
// pages share its byte, and any other its nearest plain letters ("Á" "A",
// "—" "-", "“" "\"", "ł" "l", "œ" "oe", "€" "EUR"), or "?" when it has
// none. The euro sign a text holds is the writer's (TextoTicket::Bytes).
std::string CaracterImpresora(char32_t c);

// UTF-8 text to the printer's bytes, character by character
// (CaracterImpresora); a byte that is no UTF-8 becomes "?".
std::string TextoImpresora(std::string_view utf8);

#endif  // ZOV_TICKETPRINTER_PAGINA_IMPRESORA_H_
