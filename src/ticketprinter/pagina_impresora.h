#ifndef ZOV_TICKETPRINTER_PAGINA_IMPRESORA_H_
#define ZOV_TICKETPRINTER_PAGINA_IMPRESORA_H_

#include <string>
#include <string_view>

// The thermal printers' code page: 858, the multilingual Latin page with
// the euro sign (0xD5), the one the euro bytes select (ESC t 19). What the
// screen shows is printed through it, never through the Windows page.

// The printer's bytes of one character: ASCII as it is, a character of the
// page its byte, and one the page lacks its nearest plain letters ("—"
// "-", "“" "\"", "ł" "l", "œ" "oe"), or "?" when it has none.
std::string CaracterImpresora(char32_t c);

// UTF-8 text to the printer's bytes, character by character
// (CaracterImpresora); a byte that is no UTF-8 becomes "?".
std::string TextoImpresora(std::string_view utf8);

#endif  // ZOV_TICKETPRINTER_PAGINA_IMPRESORA_H_
