#ifndef ZOV_STATION_TEXTO_IMPRESORA_H_
#define ZOV_STATION_TEXTO_IMPRESORA_H_

#include <cstdint>
#include <string>

#include "platform/page_printer.h"

class Programa;

// Fitting one line of text on a page printer, for the slips printed there.

// The program-wide results of the last fitted line: the two parts of a text
// split by PartirTextoImpresora, which every caller passes as its first two
// arguments, and the height of one slip line (the printer's line height in
// twips / 230) that the kitchen slip measures after each article line.
struct TextosImpresora {
  explicit TextosImpresora(Programa&) {}

  std::string TextoQueCabe;
  std::string TextoSobrante;
  float AltoLineaImpresora = 0;
};

// Whether `texto` fits between the printer's CurrentX and the right limit
// `limite` (twips) in the font (name, size as text read by CDbl, bold):
//  - `texto` becomes its first 75 characters, trimmed of blanks, and that
//    is what is measured; the printer is left on that font;
//  - `limite` becomes the width left on the line, in centimetres
//    ((limite - CurrentX) / 567);
//  - 1 when the text fits (its width equals or is below the width left):
//    `cabe` is the text, `sobrante` empty;
//  - 2 when it is split: the characters are measured from the first on up
//    to the first one that no longer leaves room; when the last blank
//    before it lies beyond the first third of the text, `cabe` ends with
//    that blank and `sobrante` is what follows the blank; otherwise `cabe`
//    ends with that character and `sobrante` is the rest after it. An empty
//    text on a line already past the limit gives 2 and leaves both parts.
// A failure (a font size the printer refuses, a size that is no number)
// gives 1 with `cabe` the text as far as it was cut and trimmed, `sobrante`
// empty. Nothing is logged; nothing is raised.
int16_t PartirTextoImpresora(platform::PagePrinter& impresora, std::string& cabe,
                             std::string& sobrante, std::string& texto, double& limite,
                             const std::string& fuente, const std::string& tamano, bool negrita);

// Sets the printer's font size and weight, each only where it differs: a
// set that changes nothing would still be an entry in a recording printer.
// A size the printer refuses raises as SetFontSize does.
void AjustaFuente(platform::PagePrinter& impresora, double tamano, bool negrita);

// As many blanks as `texto` has characters; "" for "".
std::string EspaciosDeLongitud(const std::string& texto);

#endif  // ZOV_STATION_TEXTO_IMPRESORA_H_
