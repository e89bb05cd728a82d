#ifndef ZOV_TESTS_KEYBOARD_REJILLA_PRUEBA_H_
#define ZOV_TESTS_KEYBOARD_REJILLA_PRUEBA_H_

#include <string>
#include <vector>

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "platform/regional_format.h"
#include "station/estacion_prueba.h"

// The headless main window over an installation with the demo's tables
// (EstacionPrueba), loaded, table 12 current, and ways to give it lines.
class RejillaPrueba : public EstacionPrueba {
 public:
  RejillaPrueba() {
    p().Nucleo().HayConexion = true;
    // The window's load empties the current table: it comes first.
    frm();
    sesion().MesaActual = "12";
  }

  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  platform::FlexGrid& grid() { return frm().Prueba; }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  PuertoMesas& puerto_mesas() { return p().Parte<PuertoMesas>(); }
  PuertoTeclado& puerto_teclado() { return p().Parte<PuertoTeclado>(); }

  // A stored line: number n, 1 unit at 2 euros.
  static LineaPedido Linea(int n, const std::string& descripcion = "") {
    LineaPedido l;
    l.Nlinea = std::to_string(n);
    l.Codigo = "A" + std::to_string(n);
    l.Descripcion = descripcion.empty() ? "Linea " + std::to_string(n) : descripcion;
    l.Grupo = "0";
    l.LugarPreparacion = "0";
    l.Cantidad = 1;
    l.Punitario = 2;
    l.Precio = 2;
    l.TipoArticulo = "N";
    return l;
  }
  // The table holds these lines, as the table's load leaves them.
  void Lineas(const std::vector<LineaPedido>& lineas) {
    sesion().LineasMesa.assign(1, LineaPedido{});
    sesion().LineasMesa.insert(sesion().LineasMesa.end(), lineas.begin(), lineas.end());
    sesion().SiguienteLinea = static_cast<int32_t>(lineas.size()) + 1;
  }
  // The table holds these lines in the line store too, each under the
  // number the store gave it.
  void LineasGuardadas(std::vector<LineaPedido> lineas) {
    for (LineaPedido& l : lineas) {
      ValoresLineaMesa v;
      v.Caja = "1";
      v.Cantidad = platform::CStr(l.Cantidad);
      v.Codigo = l.Codigo;
      v.CodigoFamilia = "01";
      v.Descripcion = l.Descripcion;
      v.Fecha = "15/12/26";
      v.Grupo = l.Grupo;
      v.Hora = "10:30:00";
      v.IvaArticulo = "0";
      v.LugarPreparacion = l.LugarPreparacion;
      v.NMESA = sesion().MesaActual;
      v.Operador = "3";
      v.Precio = platform::CStr(l.Precio);
      v.Punitario = platform::CStr(l.Punitario);
      v.TipoArticulo = l.TipoArticulo;
      l.Nlinea = InsertarLineaMesa(p(), v);
    }
    Lineas(lineas);
    ComoLaDejaLaEstacion();
  }
  void Lineas(int n) {
    std::vector<LineaPedido> lineas;
    for (int i = 1; i <= n; ++i) lineas.push_back(Linea(i));
    Lineas(lineas);
  }
  // The rows of the grid whose column 0 holds the "#".
  std::vector<int32_t> FilasMarcadas() {
    std::vector<int32_t> filas;
    for (int32_t r = 0; r < grid().Rows(); ++r) {
      if (grid().TextMatrix(r, 0) == "#") filas.push_back(r);
    }
    return filas;
  }
};

#endif  // ZOV_TESTS_KEYBOARD_REJILLA_PRUEBA_H_
