#ifndef ZOV_KITCHEN_COMANDA_PAGINA_H_
#define ZOV_KITCHEN_COMANDA_PAGINA_H_

#include <cstdint>
#include <string>

class Programa;

// The kitchen slip of one kitchen printer on the current page printer
// (ImpresoraPagina, which the dispatch made that printer).
bool imprimirCocina(Programa& p, const std::string& Lugar, const std::string& NombreImpresora,
                    int16_t EspacioCab, int16_t EspacioPie);

#endif  // ZOV_KITCHEN_COMANDA_PAGINA_H_
