#ifndef ZOV_TESTS_KITCHEN_COCINA_PRUEBA_H_
#define ZOV_TESTS_KITCHEN_COCINA_PRUEBA_H_

#include <string>

#include "station/impresoras_lotes.h"
#include "station/puerto_prueba.h"

// n empty lines.
inline std::string Vacias(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += L();
  return s;
}
// The rule of asterisks between the courses of a page slip.
inline const std::string kAsteriscos(39, '*');

// A kitchen printer entry of this computer: place code, printer name and,
// for a mapped port, remote computer and virtual port ("-" for none).
inline LoteImpresora EntradaCocina(const std::string& codigo, const std::string& impresora,
                                   const std::string& remoto = "-",
                                   const std::string& puerto_virtual = "-") {
  LoteImpresora lote;
  lote.Codigo = codigo;
  lote.Impresora = impresora;
  lote.OrdenadorRemoto = remoto;
  lote.PuertoVirtual = puerto_virtual;
  return lote;
}

#endif  // ZOV_TESTS_KITCHEN_COCINA_PRUEBA_H_
