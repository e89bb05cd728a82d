#ifndef ZOV_STATION_TEXTO_COCINA_H_
#define ZOV_STATION_TEXTO_COCINA_H_

#include <string>

class Programa;

// The text under which an article goes to the kitchen: the article's
// TextoImpresoraRemota from MaestroArticulos (read on Connection1, the code
// bound) when it is neither Null nor empty, unless the article's
// Descripcion or descripciontactil, upper-cased, is "VARIOS"; else `texto`.
// A code with no article, or a failing read, writes "Devuelvetactil "
// followed by the error text to the daily log and gives `texto`. Raises
// nothing.
std::string Devuelvetactil(Programa& p, const std::string& codigo, const std::string& texto);

#endif  // ZOV_STATION_TEXTO_COCINA_H_
