#ifndef ZOV_DATA_OPERADOR_MESA_ACTUAL_H_
#define ZOV_DATA_OPERADOR_MESA_ACTUAL_H_

#include <string>

// The waiters of a table's header (CabeceraMesa, and so SesionVenta for the
// current table). Anyone reads them; only the operations below write them,
// one for each road that changes them.
class OperadorMesaActual {
 public:
  // --- Reading -----------------------------------------------------------
  // The table's waiter (DefMesas.Operador), read whenever a table is opened.
  const std::string& OperadorMesa() const { return operador_mesa_; }
  // The waiter chosen at this screen with the operator key (on the picture
  // screen or the code keypad, by card or wristband); "" until one is. The
  // screen's tables take that waiter when they are made current: the lines
  // entered afterwards are the waiter's, and so is a table found free or
  // open without a waiter, with its documents.
  const std::string& OperadorElegido() const { return operador_elegido_; }
  // The operator of the current action ("1" for a table opened without
  // one) and that operator's name, which signs the audit rows.
  const std::string& OperadorActual() const { return operador_actual_; }
  const std::string& NombreOperadorActual() const { return nombre_operador_actual_; }

  // --- Writing -----------------------------------------------------------
  // The table's load: its row's waiter, and for an open table the operator
  // that opened it.
  void CargaOperadorMesa(const std::string& operador) { operador_mesa_ = operador; }
  void CargaOperadorActual(const std::string& operador) { operador_actual_ = operador; }
  // The table made current takes the waiter it is made current with (the
  // one chosen at this screen, for the screen's own roads; with none
  // chosen an open table's own); a table free or open under nobody acts
  // under that waiter too.
  void MesaDelCamarero(const std::string& camarero) { operador_mesa_ = camarero; }
  void ActuaElCamarero(const std::string& camarero) { operador_actual_ = camarero; }
  // The operator key: the waiter chosen becomes the table's and the
  // screen's.
  void CamareroElegido(const std::string& codigo);
  // The name shown and signed for the operator.
  void NombreDelOperador(const std::string& nombre) { nombre_operador_actual_ = nombre; }
  // The table's waiter acts: its header's operator put on the table (an
  // empty table, a parked ticket or order taken back).
  void OperadorActualDeMesa() { operador_actual_ = operador_mesa_; }
  // The waiter of a parked order taken back, or put back after its bill.
  void OperadorDeAparcado(const std::string& operador) { operador_mesa_ = operador; }
  // The reprinted document's waiter.
  void OperadorDeDocumento(const std::string& operador) { operador_mesa_ = operador; }
  // A sale's record: a table without waiter ("" or "0") is `sin_camarero`'s,
  // an action without operator the table waiter's, and with `opera_cierre`
  // the waiter is always the operator.
  void VentaConOperador(const std::string& sin_camarero, bool opera_cierre);
  // A sold line's record: a waiter that is no number is `sin_camarero`.
  void LineaVendidaConOperador(const std::string& sin_camarero);

 private:
  std::string operador_mesa_;
  std::string operador_elegido_;
  std::string operador_actual_;
  std::string nombre_operador_actual_;
};

#endif  // ZOV_DATA_OPERADOR_MESA_ACTUAL_H_
