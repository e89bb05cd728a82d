#ifndef ZOV_TESTS_TICKETPRINTER_LECTOR_ESCPOS_H_
#define ZOV_TESTS_TICKETPRINTER_LECTOR_ESCPOS_H_

#include <string>
#include <string_view>

// A small reader of a thermal printer's job, for the tests: the text the
// paper shows, as UTF-8. Every byte of text is read at code page 858 (the
// printers' page); the control sequences (ESC, GS and FS commands with
// their parameters) are skipped; a line feed stays, a carriage return and
// the other control characters go. A table switch (ESC t n) changes
// nothing: the printers are at page 858.
inline std::string LeeTrabajoEscPos(std::string_view bytes) {
  static const char* const kPagina858[128] = {
      "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å", "É", "æ", "Æ",
      "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "ø", "£", "Ø", "×", "ƒ", "á", "í", "ó", "ú", "ñ", "Ñ",
      "ª", "º", "¿", "®", "¬", "½", "¼", "¡", "«", "»", "░", "▒", "▓", "│", "┤", "Á", "Â", "À", "©",
      "╣", "║", "╗", "╝", "¢", "¥", "┐", "└", "┴", "┬", "├", "─", "┼", "ã", "Ã", "╚", "╔", "╩", "╦",
      "╠", "═", "╬", "¤", "ð", "Ð", "Ê", "Ë", "È", "€", "Í", "Î", "Ï", "┘", "┌", "█", "▄", "¦", "Ì",
      "▀", "Ó", "ß", "Ô", "Ò", "õ", "Õ", "µ", "þ", "Þ", "Ú", "Û", "Ù", "ý", "Ý", "¯", "´", "­", "±",
      "‗", "¾", "¶", "§", "÷", "¸", "°", "¨", "·", "¹", "³", "²", "■", " ",
  };
  std::string texto;
  const auto byte = [&](size_t i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
  };
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char b = byte(i);
    if (b == 0x1B) {  // ESC
      const unsigned char c = byte(i + 1);
      size_t parametros = 0;
      if (c == 'p') {
        parametros = 3;
      } else if (c == '!' || c == 't' || c == 'a' || c == 'E' || c == 'd' || c == '-' || c == 'J' ||
                 c == '3' || c == 'M' || c == 'G' || c == '{' || c == 'R') {
        parametros = 1;
      }
      i += 2 + parametros;
    } else if (b == 0x1D) {  // GS
      const unsigned char c = byte(i + 1);
      if (c == '(') {
        i += 5 + byte(i + 3) + 256u * byte(i + 4);
      } else if (c == 'V') {
        i += byte(i + 2) >= 65 ? 4 : 3;
      } else if (c == 'L' || c == 'W') {
        i += 4;
      } else {
        i += 3;
      }
    } else if (b == 0x1C) {  // FS
      i += byte(i + 1) == 'p' ? 4 : 2;
    } else if (b == 0x1F) {  // a maker's own command
      i += 4;
    } else if (b == '\n') {
      texto += '\n';
      ++i;
    } else if (b < 0x20 || b == 0x7F) {
      ++i;
    } else {
      texto += b < 0x80 ? std::string(1, static_cast<char>(b)) : std::string(kPagina858[b - 0x80]);
      ++i;
    }
  }
  return texto;
}

#endif  // ZOV_TESTS_TICKETPRINTER_LECTOR_ESCPOS_H_
