#include "keyboard/paginas_articulos.h"

// Placeholder until the article pages land; replaced whole by their
// builder.
void DimensionaArticulos(Programa&, const std::string&) {}
void DimensionaArticulosRapidos(Programa&) {}
void MueveArticulos(Programa&) {}
