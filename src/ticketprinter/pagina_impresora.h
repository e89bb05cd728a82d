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

// UTF-8 text as the printer will write it, still UTF-8: every character
// the printer's table lacks as its plain letters (CaracterImpresora), a
// byte that is no UTF-8 as "?", so that a layout counting characters
// counts the columns the paper takes. The euro sign becomes `euro`, what
// the printer's euro bytes print (EuroEnLetras, bytes_control.h): "€" for
// one glyph, which the writer puts in (TextoTicket::Bytes).
std::string LetrasImpresora(std::string_view utf8, std::string_view euro = "€");

// A field `ancho` columns wide as the paper will hold it: the text's
// letters (LetrasImpresora), cut to ancho and followed by blanks up to it.
std::string CampoImpresora(std::string_view utf8, int ancho, std::string_view euro = "€");

#endif  // ZOV_TICKETPRINTER_PAGINA_IMPRESORA_H_
