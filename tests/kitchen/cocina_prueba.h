#ifndef ZOV_TESTS_KITCHEN_COCINA_PRUEBA_H_
#define ZOV_TESTS_KITCHEN_COCINA_PRUEBA_H_

#include <string>

#include "station/impresoras_lotes.h"

// Bytes of a print mode (ESC ! n) and of a line with its CR LF, as the
// kitchen's port and raw slips write them.
inline std::string M(int n) { return std::string{'\x1b', '!', static_cast<char>(n)}; }
inline std::string L(const std::string& texto = "") { return texto + "\r\n"; }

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
