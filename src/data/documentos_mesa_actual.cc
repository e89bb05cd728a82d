/*
 * Clears all three numbers first, so an unrecognised kind leaves the table with none.
 */
#include "data/documentos_mesa_actual.h"

void DocumentosMesaActual::CargaNumeros(const std::string& tipo, const std::string& numero) {
  QuitaNumeros();
  if (tipo == "T") documento_ = numero;
  if (tipo == "F") factura_ = numero;
  if (tipo == "A") albaran_ = numero;
}
