#ifndef ZOV_KITCHEN_OFFICE_H_
#define ZOV_KITCHEN_OFFICE_H_

#include <cstdint>
#include <string>

class Programa;

// The office slip of the current table's new lines: on the current page
// printer (EsImpresoraWindows) or on the port NombreImpresora.
void ImprimirOfficeImpresora(Programa& p, bool EsImpresoraWindows,
                             const std::string& NombreImpresora);
// The same as a raw spooler job to the printer NombreImpresora.
void ImprimirOfficeHibrido(Programa& p, bool Indicador, const std::string& NombreImpresora);

#endif  // ZOV_KITCHEN_OFFICE_H_
