#ifndef ZOV_TESTS_KEYBOARD_REJILLA_PRUEBA_H_
#define ZOV_TESTS_KEYBOARD_REJILLA_PRUEBA_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "keyboard/clic_linea.h"
#include "keyboard/mesa_guardada.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "station/estacion_prueba.h"

// What the scripted line editor saw while it was open: the line it was
// handed, the message text, the session's course group, modifiers and
// article type, and whether the tariff timer ran.
struct VistoEditor {
  std::optional<DatosModificarLinea> datos;
  std::string marcador;
  std::string grupo;
  std::array<int16_t, 6> calificadores{};
  std::string tipo_actual;
  bool tarifa = true;

  void Mira(Programa& p) {
    SesionVenta& s = p.Parte<SesionVenta>();
    datos.emplace(p.Parte<DatosModificarLinea>());
    marcador = p.Nucleo().TextoMensaje;
    grupo = s.GrupoActual();
    calificadores = s.CalificadoresElegidos();
    tipo_actual = s.TipoArticuloActual();
    tarifa = p.Parte<VentanaPrincipal>().Frm().TmrTarifa.Enabled();
  }
};

// The headless main window over an installation with the demo's tables
// (EstacionPrueba), loaded, table 12 current without lines, and ways to
// give it lines.
class RejillaPrueba : public EstacionPrueba {
 public:
  RejillaPrueba() {
    p().Nucleo().HayConexion = true;
    CompletaCabecerasMesas(p());
    // The window's load empties the current table: it comes first.
    frm();
    Lineas(0);
  }

  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  platform::FlexGrid& grid() { return frm().Prueba; }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  PuertoMesas& puerto_mesas() { return p().Parte<PuertoMesas>(); }
  PuertoTeclado& puerto_teclado() { return p().Parte<PuertoTeclado>(); }

  // The n-th line to store, code "An", 1 unit at 2 euros; the store gives
  // it its number.
  static LineaPedido Linea(int n, const std::string& descripcion = "") {
    LineaPedido l;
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
  // Table 12 holds these lines in the line store, each under the number
  // the store gave it, and is made current through cambiomesa, so
  // LineasMesa and the grid hold them at 1 to n; the connection is left as
  // the station leaves it.
  void Lineas(const std::vector<LineaPedido>& lineas) {
    // The store is the server's even when a test showed the grid's numbers
    // as on Access; the test's choice comes back afterwards.
    const bool servidor = std::exchange(p().Nucleo().EsSqlServer, true);
    Ejecuta("DELETE FROM mesas WHERE NMESA = '12'");
    std::vector<ValoresLineaMesa> guardadas;
    for (const LineaPedido& l : lineas) guardadas.push_back(Guardada(l));
    AbreMesaGuardada(p(), "12", guardadas);
    p().Nucleo().EsSqlServer = servidor;
    ComoLaDejaLaEstacion();
  }
  void Lineas(int n) {
    std::vector<LineaPedido> lineas;
    for (int i = 1; i <= n; ++i) lineas.push_back(Linea(i));
    Lineas(lineas);
  }
  // The line as table 12's in the store (GuardadaDe), written at 10:30 by
  // waiter 3 unless it says otherwise.
  static ValoresLineaMesa Guardada(LineaPedido l) {
    if (l.FechaHora.empty()) l.FechaHora = "15/12/2026-10:30:00";
    if (l.Operador.empty()) l.Operador = "3";
    return GuardadaDe("12", l);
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
