#ifndef ZOV_DATA_PREPARACION_MESA_ACTUAL_H_
#define ZOV_DATA_PREPARACION_MESA_ACTUAL_H_

#include <string>

// The preparation time of a table's header (CabeceraMesa, and so
// SesionVenta for the current table), which its kitchen orders print;
// empty when none. Anyone reads it; only the operations below write it,
// one for each road that changes it.
class PreparacionMesaActual {
 public:
  const std::string& HoraPreparacion() const { return hora_; }

  // The kitchen send: the time asked, "" when it was not a time.
  void HoraPedida(const std::string& hora) { hora_ = hora; }
  // A table opened or closed: no time asked yet.
  void SinHoraPreparacion() { hora_.clear(); }
  // A customer order parked keeps a time, a blank one when none was asked.
  void PedidoAparcadoConHora() {
    if (hora_.empty()) hora_ = " ";
  }
  // A customer order taken back with its prepayment's time.
  void HoraDeAparcado(const std::string& hora) { hora_ = hora; }

 private:
  std::string hora_;
};

#endif  // ZOV_DATA_PREPARACION_MESA_ACTUAL_H_
