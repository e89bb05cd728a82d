#ifndef ZOV_KEYBOARD_PAGINAS_ARTICULOS_H_
#define ZOV_KEYBOARD_PAGINAS_ARTICULOS_H_

#include <string>

class Programa;

// The article keys' pages: every page of one family's articles, or of the
// quick products, built in memory at once and laid one page at a time on
// the 30 article keys of the sales screen.

// Builds the pages of the family's articles (and the new-article key where
// the installation offers it), back on the first page. Shows nothing.
void DimensionaArticulos(Programa& p, const std::string& familia);

// Builds the pages of the quick products of the hour and the current
// table's place, back on the first page, and empties the code box. Shows
// nothing.
void DimensionaArticulosRapidos(Programa& p);

// Lays the page shown onto the 30 article keys and their caption lines.
void MueveArticulos(Programa& p);

#endif  // ZOV_KEYBOARD_PAGINAS_ARTICULOS_H_
