/*
 * Settles who waits on a table and who acts on it, filling gaps from a fallback waiter.
 */
#include "data/operador_mesa_actual.h"

#include "platform/regional_numbers.h"

void OperadorMesaActual::CamareroElegido(const std::string& codigo) {
  operador_mesa_ = codigo;
  operador_elegido_ = codigo;
}

void OperadorMesaActual::VentaConOperador(const std::string& sin_camarero, bool opera_cierre) {
  if (operador_mesa_.empty() || operador_mesa_ == "0") operador_mesa_ = sin_camarero;
  // Comes after the table's waiter is filled: with both blank and `sin_camarero` "3", the operator
  // becomes "3" too.
  if (operador_actual_.empty() || operador_actual_ == "0") operador_actual_ = operador_mesa_;
  if (opera_cierre) operador_actual_ = operador_mesa_;
}

void OperadorMesaActual::LineaVendidaConOperador(const std::string& sin_camarero) {
  if (platform::Val(operador_mesa_) == 0) operador_mesa_ = sin_camarero;
}
