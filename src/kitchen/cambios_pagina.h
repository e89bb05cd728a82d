#ifndef ZOV_KITCHEN_CAMBIOS_PAGINA_H_
#define ZOV_KITCHEN_CAMBIOS_PAGINA_H_

#include <cstdint>
#include <string>

class Programa;

// The change chits on the current page printer. An empty Grupo is set to
// "0" in the caller's variable.
void ImprimirAnulacionCocinaImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                      const std::string& Cantidad, const std::string& Producto);
void ImprimirAnulacionOfficeImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                      const std::string& Cantidad, const std::string& Producto);
void ImprimirModificacionCocinaImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                         const std::string& Cantidad, const std::string& Producto);
void ImprimirModificacionOfficeImpresora(Programa& p, const std::string& Lugar, std::string& Grupo,
                                         const std::string& Cantidad, const std::string& Producto);

#endif  // ZOV_KITCHEN_CAMBIOS_PAGINA_H_
