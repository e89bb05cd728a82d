/*
 * Turns UTF-8 text into what the receipt printer can write, in two forms: final bytes for the
 * device, and UTF-8 already spelled out for layout. Both rest on CaracterImpresora, which looks a
 * character up in the shared page table first and in the plain letter table second. Layout code
 * measures, cuts and pads the UTF-8 form, and the conversion to bytes comes after that, because
 * the bytes are no longer UTF-8 and cannot be decoded again. The tables are constant, so no call
 * depends on an earlier one.
 */
#include "ticketprinter/pagina_impresora.h"

#include <algorithm>

#include "platform/regional_text.h"
#include "platform/utf8.h"

namespace {

// The characters that code page 437 (table 0, where an ESC/POS printer
// starts and where the euro bytes leave it) and page 858 (table 19, the
// euro's, and the page a printer may be set to by its own settings) hold
// at the same byte, ordered by code point, with their byte. Written only
// with these, a job prints the same in either table.
constexpr struct {
  // The search key: CaracterImpresora finds it by binary search, so a new row must go in its place
  // by code point.
  char32_t codigo;
  unsigned char byte;
} kPaginaComun[] = {
    {0x00A0, 0xFF}, {0x00A1, 0xAD}, {0x00A3, 0x9C}, {0x00AA, 0xA6}, {0x00AB, 0xAE}, {0x00AC, 0xAA},
    {0x00B0, 0xF8}, {0x00B1, 0xF1}, {0x00B2, 0xFD}, {0x00B5, 0xE6}, {0x00B7, 0xFA}, {0x00BA, 0xA7},
    {0x00BB, 0xAF}, {0x00BC, 0xAC}, {0x00BD, 0xAB}, {0x00BF, 0xA8}, {0x00C4, 0x8E}, {0x00C5, 0x8F},
    {0x00C6, 0x92}, {0x00C7, 0x80}, {0x00C9, 0x90}, {0x00D1, 0xA5}, {0x00D6, 0x99}, {0x00DC, 0x9A},
    {0x00DF, 0xE1}, {0x00E0, 0x85}, {0x00E1, 0xA0}, {0x00E2, 0x83}, {0x00E4, 0x84}, {0x00E5, 0x86},
    {0x00E6, 0x91}, {0x00E7, 0x87}, {0x00E8, 0x8A}, {0x00E9, 0x82}, {0x00EA, 0x88}, {0x00EB, 0x89},
    {0x00EC, 0x8D}, {0x00ED, 0xA1}, {0x00EE, 0x8C}, {0x00EF, 0x8B}, {0x00F1, 0xA4}, {0x00F2, 0x95},
    {0x00F3, 0xA2}, {0x00F4, 0x93}, {0x00F6, 0x94}, {0x00F7, 0xF6}, {0x00F9, 0x97}, {0x00FA, 0xA3},
    {0x00FB, 0x96}, {0x00FC, 0x81}, {0x00FF, 0x98}, {0x0192, 0x9F}, {0x2500, 0xC4}, {0x2502, 0xB3},
    {0x250C, 0xDA}, {0x2510, 0xBF}, {0x2514, 0xC0}, {0x2518, 0xD9}, {0x251C, 0xC3}, {0x2524, 0xB4},
    {0x252C, 0xC2}, {0x2534, 0xC1}, {0x253C, 0xC5}, {0x2550, 0xCD}, {0x2551, 0xBA}, {0x2554, 0xC9},
    {0x2557, 0xBB}, {0x255A, 0xC8}, {0x255D, 0xBC}, {0x2560, 0xCC}, {0x2563, 0xB9}, {0x2566, 0xCB},
    {0x2569, 0xCA}, {0x256C, 0xCE}, {0x2580, 0xDF}, {0x2584, 0xDC}, {0x2588, 0xDB}, {0x2591, 0xB0},
    {0x2592, 0xB1}, {0x2593, 0xB2}, {0x25A0, 0xFE},
};

// The nearest plain letters of characters the two pages do not share,
// ordered by code point.
constexpr struct {
  char32_t codigo;
  // A string and not a single character, since one sign may need several columns: 0x00A9 becomes
  // "(C)", three wide.
  const char* letras;
} kLetrasLlanas[] = {
    {0x00A2, "c"},   {0x00A4, "?"},   {0x00A5, "Y"},   {0x00A6, "|"},   {0x00A7, "S"},
    {0x00A8, "\""},  {0x00A9, "(C)"}, {0x00AD, "-"},   {0x00AE, "(R)"}, {0x00AF, "-"},
    {0x00B3, "3"},   {0x00B4, "'"},   {0x00B6, "P"},   {0x00B8, ","},   {0x00B9, "1"},
    {0x00BE, "3/4"}, {0x00C0, "A"},   {0x00C1, "A"},   {0x00C2, "A"},   {0x00C3, "A"},
    {0x00C8, "E"},   {0x00CA, "E"},   {0x00CB, "E"},   {0x00CC, "I"},   {0x00CD, "I"},
    {0x00CE, "I"},   {0x00CF, "I"},   {0x00D0, "D"},   {0x00D2, "O"},   {0x00D3, "O"},
    {0x00D4, "O"},   {0x00D5, "O"},   {0x00D7, "x"},   {0x00D8, "O"},   {0x00D9, "U"},
    {0x00DA, "U"},   {0x00DB, "U"},   {0x00DD, "Y"},   {0x00DE, "Th"},  {0x00E3, "a"},
    {0x00F0, "d"},   {0x00F5, "o"},   {0x00F8, "o"},   {0x00FD, "y"},   {0x00FE, "th"},
    {0x0100, "A"},   {0x0101, "a"},   {0x0102, "A"},   {0x0103, "a"},   {0x0104, "A"},
    {0x0105, "a"},   {0x0106, "C"},   {0x0107, "c"},   {0x0108, "C"},   {0x0109, "c"},
    {0x010A, "C"},   {0x010B, "c"},   {0x010C, "C"},   {0x010D, "c"},   {0x010E, "D"},
    {0x010F, "d"},   {0x0110, "D"},   {0x0111, "d"},   {0x0112, "E"},   {0x0113, "e"},
    {0x0114, "E"},   {0x0115, "e"},   {0x0116, "E"},   {0x0117, "e"},   {0x0118, "E"},
    {0x0119, "e"},   {0x011A, "E"},   {0x011B, "e"},   {0x011C, "G"},   {0x011D, "g"},
    {0x011E, "G"},   {0x011F, "g"},   {0x0120, "G"},   {0x0121, "g"},   {0x0122, "G"},
    {0x0123, "g"},   {0x0124, "H"},   {0x0125, "h"},   {0x0126, "H"},   {0x0127, "h"},
    {0x0128, "I"},   {0x0129, "i"},   {0x012A, "I"},   {0x012B, "i"},   {0x012C, "I"},
    {0x012D, "i"},   {0x012E, "I"},   {0x012F, "i"},   {0x0130, "I"},   {0x0131, "i"},
    {0x0132, "IJ"},  {0x0133, "ij"},  {0x0134, "J"},   {0x0135, "j"},   {0x0136, "K"},
    {0x0137, "k"},   {0x0138, "q"},   {0x0139, "L"},   {0x013A, "l"},   {0x013B, "L"},
    {0x013C, "l"},   {0x013D, "L"},   {0x013E, "l"},   {0x0141, "L"},   {0x0142, "l"},
    {0x0143, "N"},   {0x0144, "n"},   {0x0145, "N"},   {0x0146, "n"},   {0x0147, "N"},
    {0x0148, "n"},   {0x014A, "N"},   {0x014B, "n"},   {0x014C, "O"},   {0x014D, "o"},
    {0x014E, "O"},   {0x014F, "o"},   {0x0150, "O"},   {0x0151, "o"},   {0x0152, "OE"},
    {0x0153, "oe"},  {0x0154, "R"},   {0x0155, "r"},   {0x0156, "R"},   {0x0157, "r"},
    {0x0158, "R"},   {0x0159, "r"},   {0x015A, "S"},   {0x015B, "s"},   {0x015C, "S"},
    {0x015D, "s"},   {0x015E, "S"},   {0x015F, "s"},   {0x0160, "S"},   {0x0161, "s"},
    {0x0162, "T"},   {0x0163, "t"},   {0x0164, "T"},   {0x0165, "t"},   {0x0166, "T"},
    {0x0167, "t"},   {0x0168, "U"},   {0x0169, "u"},   {0x016A, "U"},   {0x016B, "u"},
    {0x016C, "U"},   {0x016D, "u"},   {0x016E, "U"},   {0x016F, "u"},   {0x0170, "U"},
    {0x0171, "u"},   {0x0172, "U"},   {0x0173, "u"},   {0x0174, "W"},   {0x0175, "w"},
    {0x0176, "Y"},   {0x0177, "y"},   {0x0178, "Y"},   {0x0179, "Z"},   {0x017A, "z"},
    {0x017B, "Z"},   {0x017C, "z"},   {0x017D, "Z"},   {0x017E, "z"},   {0x017F, "s"},
    {0x0180, "b"},   {0x0181, "B"},   {0x0189, "D"},   {0x0197, "I"},   {0x01A0, "O"},
    {0x01A1, "o"},   {0x01AF, "U"},   {0x01B0, "u"},   {0x01C4, "DZ"},  {0x01C5, "Dz"},
    {0x01C6, "dz"},  {0x01C7, "LJ"},  {0x01C8, "Lj"},  {0x01C9, "lj"},  {0x01CA, "NJ"},
    {0x01CB, "Nj"},  {0x01CC, "nj"},  {0x01CD, "A"},   {0x01CE, "a"},   {0x01CF, "I"},
    {0x01D0, "i"},   {0x01D1, "O"},   {0x01D2, "o"},   {0x01D3, "U"},   {0x01D4, "u"},
    {0x01D5, "U"},   {0x01D6, "u"},   {0x01D7, "U"},   {0x01D8, "u"},   {0x01D9, "U"},
    {0x01DA, "u"},   {0x01DB, "U"},   {0x01DC, "u"},   {0x01DE, "A"},   {0x01DF, "a"},
    {0x01E0, "A"},   {0x01E1, "a"},   {0x01E4, "G"},   {0x01E5, "g"},   {0x01E6, "G"},
    {0x01E7, "g"},   {0x01E8, "K"},   {0x01E9, "k"},   {0x01EA, "O"},   {0x01EB, "o"},
    {0x01EC, "O"},   {0x01ED, "o"},   {0x01F0, "j"},   {0x01F1, "DZ"},  {0x01F2, "Dz"},
    {0x01F3, "dz"},  {0x01F4, "G"},   {0x01F5, "g"},   {0x01F8, "N"},   {0x01F9, "n"},
    {0x01FA, "A"},   {0x01FB, "a"},   {0x0200, "A"},   {0x0201, "a"},   {0x0202, "A"},
    {0x0203, "a"},   {0x0204, "E"},   {0x0205, "e"},   {0x0206, "E"},   {0x0207, "e"},
    {0x0208, "I"},   {0x0209, "i"},   {0x020A, "I"},   {0x020B, "i"},   {0x020C, "O"},
    {0x020D, "o"},   {0x020E, "O"},   {0x020F, "o"},   {0x0210, "R"},   {0x0211, "r"},
    {0x0212, "R"},   {0x0213, "r"},   {0x0214, "U"},   {0x0215, "u"},   {0x0216, "U"},
    {0x0217, "u"},   {0x0218, "S"},   {0x0219, "s"},   {0x021A, "T"},   {0x021B, "t"},
    {0x021E, "H"},   {0x021F, "h"},   {0x0226, "A"},   {0x0227, "a"},   {0x0228, "E"},
    {0x0229, "e"},   {0x022A, "O"},   {0x022B, "o"},   {0x022C, "O"},   {0x022D, "o"},
    {0x022E, "O"},   {0x022F, "o"},   {0x0230, "O"},   {0x0231, "o"},   {0x0232, "Y"},
    {0x0233, "y"},   {0x02C6, "^"},   {0x02DC, "~"},   {0x2002, " "},   {0x2003, " "},
    {0x2007, " "},   {0x2009, " "},   {0x200A, " "},   {0x2010, "-"},   {0x2011, "-"},
    {0x2012, "-"},   {0x2013, "-"},   {0x2014, "-"},   {0x2015, "-"},   {0x2017, "_"},
    {0x2018, "'"},   {0x2019, "'"},   {0x201A, "'"},   {0x201B, "'"},   {0x201C, "\""},
    {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""},  {0x2022, "*"},   {0x2026, "..."},
    {0x202F, " "},   {0x2030, "%."},  {0x2032, "'"},   {0x2033, "\""},  {0x2039, "<"},
    {0x203A, ">"},   {0x2044, "/"},   {0x20AC, "EUR"}, {0x2116, "No"},  {0x2122, "TM"},
    {0x2212, "-"},
};

// Checks the order while compiling. Two rows with the same code would pass, as neither is less
// than the other, and the search would then find the first of them.
constexpr bool Ordenada(const auto& tabla) {
  return std::is_sorted(std::begin(tabla), std::end(tabla),
                        [](const auto& a, const auto& b) { return a.codigo < b.codigo; });
}
// A row out of order stops the build here; otherwise the binary searches could miss characters
// that are in the tables.
static_assert(Ordenada(kPaginaComun) && Ordenada(kLetrasLlanas));

}  // namespace

// Tries three sources in turn: ASCII, the shared page, the plain letters. "Ñ" (0x00D1) is found in
// the first table and gives the byte 0xA5. "Á" (0x00C1) is not: the search stops at 0x00C4, the
// codes differ, and the second table gives "A". The result has at least one byte, which
// LetrasImpresora uses as the number of columns.
std::string CaracterImpresora(char32_t c) {
  // Control characters are below 0x80 too, so line ends and escape codes in the text pass through
  // unchanged.
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  // Finds the first row whose code is not below c, which may be a higher code or the end of the
  // table; hence the two tests that follow, the end first so that it is not read.
  const auto* pagina = std::lower_bound(std::begin(kPaginaComun), std::end(kPaginaComun), c,
                                        [](const auto& e, char32_t v) { return e.codigo < v; });
  if (pagina != std::end(kPaginaComun) && pagina->codigo == c)
    return std::string(1, static_cast<char>(pagina->byte));
  const auto* llana = std::lower_bound(std::begin(kLetrasLlanas), std::end(kLetrasLlanas), c,
                                       [](const auto& e, char32_t v) { return e.codigo < v; });
  if (llana != std::end(kLetrasLlanas) && llana->codigo == c) return llana->letras;
  return "?";
}

// The result is in the printer's code page: "ñ" goes in as the two bytes C3 B1 and comes out as
// the one byte A4. The euro sign has no case of its own here, so it comes out as "EUR"; a caller
// that wants the glyph must take the sign out before.
std::string TextoImpresora(std::string_view utf8) {
  std::string bytes;
  for (size_t pos = 0; pos < utf8.size();) {
    const platform::Utf8Char c = platform::DecodeUtf8(utf8, pos);
    // The step is taken for invalid input as well, so the loop relies on the decoder giving a
    // length of at least one.
    pos += c.length;
    bytes += c.valid ? CaracterImpresora(c.code) : "?";
  }
  return bytes;
}

// Changes the text only where the number of columns would differ from the number of characters, or
// where the bytes are not valid. "œuf" becomes "oeuf", because "œ" takes two columns. "Á" stays
// "Á" although it will print as "A", because both are one column and the later conversion to bytes
// makes the change. A character in neither table also stays, as its "?" is one column.
std::string LetrasImpresora(std::string_view utf8, std::string_view euro) {
  std::string texto;
  for (size_t pos = 0; pos < utf8.size();) {
    const platform::Utf8Char c = platform::DecodeUtf8(utf8, pos);
    if (!c.valid) {
      // One mark for each invalid piece the decoder reports, the same as TextoImpresora writes, so
      // both forms have equal length.
      texto += "?";
    } else if (c.code == U'€') {
      // Tested before the table lookup, which would spell the sign "EUR" and lose the caller's
      // choice of what it prints as.
      texto += euro;
    } else if (const std::string letras = CaracterImpresora(c.code); letras.size() == 1) {
      // One column: the character itself, in the text it came in.
      texto.append(utf8.substr(pos, c.length));
    } else {
      texto += letras;
    }
    // Moves on only now, because the branch that copies the original character still needs pos at
    // its first byte.
    pos += c.length;
  }
  return texto;
}

// Spells the text out before cutting it, so the cut falls on printed columns: "œuf" in 3 columns
// gives "oeu", and in 6 gives "oeuf" and two blanks. The cut can therefore fall inside the letters
// of one sign.
std::string CampoImpresora(std::string_view utf8, int ancho, std::string_view euro) {
  // A negative width counts as zero and gives an empty field.
  const int columnas = std::max(ancho, 0);
  const std::string letras = LetrasImpresora(utf8, euro);
  const std::string cortado = platform::Left(letras, columnas);
  // The cut text is no longer than columnas, so the difference is not negative before it is made
  // unsigned.
  return cortado + std::string(static_cast<size_t>(columnas - platform::Len(cortado)), ' ');
}
