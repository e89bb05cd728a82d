#ifndef ZOV_MAINWINDOW_ESTADO_VENTA_H_
#define ZOV_MAINWINDOW_ESTADO_VENTA_H_

#include <cstdint>
#include <string>

class Programa;

// The program-wide state of the sales screen beside the current table's
// lines (data/linea_pedido.h), p.Parte<EstadoVenta>(). The main window's
// load resets it; the sales roads, the operator choice and the price
// routines read and write it.
struct EstadoVenta {
  explicit EstadoVenta(Programa&) {}

  // Customer-order mode.
  bool ModoPedidos = false;
  // The table's lines changed after its bill was printed.
  bool MesaCambiada = false;
  // Course-group entry is on for new lines.
  bool GrupoPlatosActivo = false;
  // The course group new lines take while it is on: its code, description
  // and colour (a colour number as decimal text).
  std::string GrupoActual;
  std::string DescripcionGrupoActual;
  std::string ColorGrupoActual;
  // The table-plan key is on.
  bool TeclaPlanoActiva = false;
  // Ticks of the main window's housekeeping timer Timer1.
  int32_t ContadorCiclosTimer1 = 0;
  // The tariff number chosen by hand; 1 at start.
  uint8_t TarifaElegida = 1;
  // The sales VAT rate in percent, copied from IvaVenta by the load.
  double PorcentajeIvaVenta = 0;
};

#endif  // ZOV_MAINWINDOW_ESTADO_VENTA_H_
