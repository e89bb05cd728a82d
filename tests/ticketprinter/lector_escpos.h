#ifndef ZOV_TESTS_TICKETPRINTER_LECTOR_ESCPOS_H_
#define ZOV_TESTS_TICKETPRINTER_LECTOR_ESCPOS_H_

#include <string>
#include <string_view>
#include <vector>

// A small reader of a thermal printer's job, for the tests: the text the
// paper shows, as UTF-8. The printer starts in code table 0 (PC437), as an
// ESC/POS printer does at power-on, and reads each byte of text in the table
// it is in: ESC t n selects table n (16 is WPC1252, 19 PC858), ESC @ puts
// it back in the table it started in; a byte from 0x80 on in a table this reader does not
// know reads as U+FFFD, so that a test of letters fails as the paper would.
// A printer set to another table by its own settings starts in `tabla`. The
// control sequences (ESC, GS and FS commands with their parameters) are
// skipped; a line feed stays, a carriage return and the other control
// characters go.
//
// The reader also measures each row the paper shows (FilasEscPos): a
// character of font A takes 12 dots, of font B (ESC ! with bit 0) 9, twice
// as many under double width (ESC ! with bit 5) and as many times as GS !
// widens it; ESC @ puts the plain mode back.

// One row of the paper: its text, as LeeTrabajoEscPos reads it, and the
// dots it takes.
struct FilaEscPos {
  std::string texto;
  int puntos = 0;
};

// The job read byte by byte: `letra` gets each character the paper shows
// (UTF-8) and its dots, `salto` each line feed.
template <class Letra, class Salto>
void RecorreTrabajoEscPos(std::string_view bytes, int tabla, Letra letra, Salto salto) {
  static const char* const kPagina437[128] = {
      "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
      "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
      "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
      "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
      "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
      "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
      "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
      "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0"};
  static const char* const kPagina858[128] = {
      "Ç",      "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
      "É",      "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "ø", "£", "Ø", "×", "ƒ",
      "á",      "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "®", "¬", "½", "¼", "¡", "«", "»",
      "░",      "▒", "▓", "│", "┤", "Á", "Â", "À", "©", "╣", "║", "╗", "╝", "¢", "¥", "┐",
      "└",      "┴", "┬", "├", "─", "┼", "ã", "Ã", "╚", "╔", "╩", "╦", "╠", "═", "╬", "¤",
      "ð",      "Ð", "Ê", "Ë", "È", "€", "Í", "Î", "Ï", "┘", "┌", "█", "▄", "¦", "Ì", "▀",
      "Ó",      "ß", "Ô", "Ò", "õ", "Õ", "µ", "þ", "Þ", "Ú", "Û", "Ù", "ý", "Ý", "¯", "´",
      "\u00AD", "±", "‗", "¾", "¶", "§", "÷", "¸", "°", "¨", "·", "¹", "³", "²", "■", "\u00A0"};
  static const char* const kPagina1252[128] = {
      "€",      "\uFFFD", "‚",      "ƒ",      "„", "…", "†",      "‡", "ˆ", "‰", "Š", "‹", "Œ",
      "\uFFFD", "Ž",      "\uFFFD", "\uFFFD", "‘", "’", "“",      "”", "•", "–", "—", "˜", "™",
      "š",      "›",      "œ",      "\uFFFD", "ž", "Ÿ", "\u00A0", "¡", "¢", "£", "¤", "¥", "¦",
      "§",      "¨",      "©",      "ª",      "«", "¬", "\u00AD", "®", "¯", "°", "±", "²", "³",
      "´",      "µ",      "¶",      "·",      "¸", "¹", "º",      "»", "¼", "½", "¾", "¿", "À",
      "Á",      "Â",      "Ã",      "Ä",      "Å", "Æ", "Ç",      "È", "É", "Ê", "Ë", "Ì", "Í",
      "Î",      "Ï",      "Ð",      "Ñ",      "Ò", "Ó", "Ô",      "Õ", "Ö", "×", "Ø", "Ù", "Ú",
      "Û",      "Ü",      "Ý",      "Þ",      "ß", "à", "á",      "â", "ã", "ä", "å", "æ", "ç",
      "è",      "é",      "ê",      "ë",      "ì", "í", "î",      "ï", "ð", "ñ", "ò", "ó", "ô",
      "õ",      "ö",      "÷",      "ø",      "ù", "ú", "û",      "ü", "ý", "þ", "ÿ"};
  const int inicial = tabla;
  // The print mode of ESC ! and the width GS ! gives.
  int modo = 0;
  int ancho = 1;
  const auto puntos = [&] { return (modo & 1 ? 9 : 12) * (modo & 0x20 ? 2 : 1) * ancho; };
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
      } else if (c == 't') {
        tabla = byte(i + 2);
        parametros = 1;
      } else if (c == '@') {
        tabla = inicial;
        modo = 0;
        ancho = 1;
      } else if (c == '!') {
        modo = static_cast<int>(byte(i + 2));
        parametros = 1;
      } else if (c == 'a' || c == 'E' || c == 'd' || c == '-' || c == 'J' || c == '3' || c == 'M' ||
                 c == 'G' || c == '{' || c == 'R') {
        parametros = 1;
      }
      i += 2 + parametros;
    } else if (b == 0x1D) {  // GS
      const unsigned char c = byte(i + 1);
      if (c == '(') {
        i += 5 + byte(i + 3) + 256u * byte(i + 4);
      } else if (c == 'v') {  // a raster picture: GS v 0 m, its size, its dots
        i += 8 + (byte(i + 4) + 256u * byte(i + 5)) * (byte(i + 6) + 256u * byte(i + 7));
      } else if (c == 'V') {
        i += byte(i + 2) >= 65 ? 4 : 3;
      } else if (c == 'L' || c == 'W') {
        i += 4;
      } else {
        if (c == '!') ancho = static_cast<int>((byte(i + 2) >> 4) & 7) + 1;
        i += 3;
      }
    } else if (b == 0x1C) {  // FS
      i += byte(i + 1) == 'p' ? 4 : 2;
    } else if (b == 0x1F) {  // a maker's own command
      i += 4;
    } else if (b == '\n') {
      salto();
      ++i;
    } else if (b < 0x20 || b == 0x7F) {
      ++i;
    } else if (b < 0x80) {
      letra(std::string(1, static_cast<char>(b)), puntos());
      ++i;
    } else {
      const char* const* pagina = tabla == 0    ? kPagina437
                                  : tabla == 16 ? kPagina1252
                                  : tabla == 19 ? kPagina858
                                                : nullptr;
      letra(std::string(pagina ? pagina[b - 0x80] : "\uFFFD"), puntos());
      ++i;
    }
  }
}

inline std::string LeeTrabajoEscPos(std::string_view bytes, int tabla = 0) {
  std::string texto;
  RecorreTrabajoEscPos(
      bytes, tabla, [&](const std::string& letra, int) { texto += letra; }, [&] { texto += '\n'; });
  return texto;
}

// The rows of the job as the paper shows them, each with its dots; the
// last row, when no line feed ends it, too.
inline std::vector<FilaEscPos> FilasEscPos(std::string_view bytes, int tabla = 0) {
  std::vector<FilaEscPos> filas(1);
  RecorreTrabajoEscPos(
      bytes, tabla,
      [&](const std::string& letra, int puntos) {
        filas.back().texto += letra;
        filas.back().puntos += puntos;
      },
      [&] { filas.emplace_back(); });
  if (filas.back().texto.empty()) filas.pop_back();
  return filas;
}

#endif  // ZOV_TESTS_TICKETPRINTER_LECTOR_ESCPOS_H_
