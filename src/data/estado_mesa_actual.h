#ifndef ZOV_DATA_ESTADO_MESA_ACTUAL_H_
#define ZOV_DATA_ESTADO_MESA_ACTUAL_H_

#include <string>

#include "platform/datetime.h"

// Which table a header (CabeceraMesa, and so SesionVenta for the current
// table) is, and its state: the table to go to next, whether its bill was
// printed and changed after, when it was opened, whether it holds a "K"
// line. Anyone reads them; only the operations below write them, each
// named for the change it makes.
class EstadoMesaActual {
 public:
  // --- Reading -----------------------------------------------------------
  // The code (DefMesas.nMesa) of the current table; the key of the line
  // store's statements about it.
  const std::string& MesaActual() const { return mesa_actual_; }
  // The table an action makes current when it ends (transfer, table plan,
  // time-up warning).
  const std::string& MesaCambio() const { return mesa_cambio_; }
  // The bill has been printed; the lines changed after it.
  bool MesaImpresa() const { return mesa_impresa_; }
  bool MesaCambiada() const { return mesa_cambiada_; }
  // The table's opening time (a time of day) and date (a day).
  const platform::DateTime& HoraAperturaMesa() const { return hora_apertura_; }
  const platform::DateTime& FechaAperturaMesa() const { return fecha_apertura_; }
  // Ask for the waiter; cleared when a table is opened.
  bool PedirCamarero() const { return pedir_camarero_; }
  // The loaded table holds a line of type "K".
  bool MesaConLineasK() const { return mesa_con_lineas_k_; }

  // --- Writing -----------------------------------------------------------
  // A table made current: a shop operator's own table, the customer
  // orders' table, the table a transfer of lines started from, a reprinted
  // document's table.
  void HazMesaActual(const std::string& mesa) { mesa_actual_ = mesa; }
  // A table opened: it is current, and nobody has asked for its waiter.
  void AbreMesaActual(const std::string& mesa) {
    mesa_actual_ = mesa;
    pedir_camarero_ = false;
  }
  // The table's load: an open table's opening time and date.
  void CargaApertura(const platform::DateTime& hora, const platform::DateTime& fecha) {
    hora_apertura_ = hora;
    fecha_apertura_ = fecha;
  }
  // The bill's marks as a table's row or a parked ticket or order taken
  // back brings them: printed, and changed after it.
  void MarcasDeCuenta(bool impresa, bool cambiada) {
    mesa_impresa_ = impresa;
    mesa_cambiada_ = cambiada;
  }
  // The table's load of its lines: the printed mark of its line store.
  void CargaMesaImpresa(bool impresa) { mesa_impresa_ = impresa; }
  // The table's load of its lines: whether one of them is of type "K".
  void CargaLineasK(bool con_k) { mesa_con_lineas_k_ = con_k; }
  // A table chosen on a plan, at the time-up warning or as a transfer's
  // destination, made current when its action ends.
  void MesaElegida(const std::string& mesa) { mesa_cambio_ = mesa; }
  // No table chosen, nothing changed after a bill (the main window's load).
  void SinMesaElegida() {
    mesa_cambio_.clear();
    mesa_cambiada_ = false;
  }
  // The bill printed.
  void CuentaImpresa() { mesa_impresa_ = true; }
  // A line written or deleted: the table changed after its bill.
  void LineaCambiada() { mesa_cambiada_ = true; }
  // A table closed, or emptied of its lines: no change is left to tell.
  void MesaCerrada() { mesa_cambiada_ = false; }
  // The table's lines parked: what is left of it is not printed.
  void MesaAparcada() { mesa_impresa_ = false; }
  // A liquor entered with its recipe: the table holds a "K" line.
  void LineaKEntrada() { mesa_con_lineas_k_ = true; }

 private:
  std::string mesa_actual_;
  std::string mesa_cambio_;
  bool mesa_impresa_ = false;
  bool mesa_cambiada_ = false;
  platform::DateTime hora_apertura_;
  platform::DateTime fecha_apertura_;
  bool pedir_camarero_ = false;
  bool mesa_con_lineas_k_ = false;
};

#endif  // ZOV_DATA_ESTADO_MESA_ACTUAL_H_
