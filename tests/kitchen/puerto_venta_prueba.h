#ifndef ZOV_TESTS_KITCHEN_PUERTO_VENTA_PRUEBA_H_
#define ZOV_TESTS_KITCHEN_PUERTO_VENTA_PRUEBA_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "kitchen/cocina_prueba.h"
#include "kitchen/comanda_cocina_programa.h"
#include "platform/raw_spooler.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/para_llevar.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/mesa_prueba.h"
#include "station/puerto_prueba.h"
#include "ticketprinter/salidas_impresora.h"

// One line of the current table: an unsent plain article of place COCINA,
// first course, unless told otherwise.
struct LineaVenta {
  std::string descripcion = "";
  std::string grupo = "1";
  std::string lugar = "COCINA";
  double cantidad = 1;
  std::string tipo = "N";
  bool enviada = false;
  std::string codigo = "ART";
  int16_t calificador = 0;
  // The touch description, when it is not the description.
  std::string tactil = "";
};

// Table 12 "Mesa 12" on the terrace with order 340, waiter 3 (Íñigo), two
// diners, made current through cambiomesa over its stored lines; the
// courses "1" PRIMEROS and "2" SEGUNDOS, the modifier 3 "Sin sal", the
// article MENU whose kitchen text is "MENÚ DEL DÍA"; the kitchen
// printer on the port LPT1 and the raw queue COCINA of a folder spooler.
// Of the head only the place's name is on, and no line is fed before the
// cut but those every slip feeds, so each test turns on what it is about.
// The fixture and each change of the table it makes leave the main
// connection released, as the station's cycle leaves it.
class ComandaVentaPrueba : public ::testing::Test {
 protected:
  ComandaVentaPrueba() {
    PreparaMaestrosMesa12(base_, {{3, "Sin sal"}},
                          {{"ART", "Artículo", ""}, {"MENU", "Menú", "MENÚ DEL DÍA"}});
    PreparaMesa();
    std::filesystem::create_directories(Colas() + "/COCINA");
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(Colas());
    base_.ComoLaDejaLaEstacion();
  }

  Programa& p() { return base_.p(); }

  // The table, the courses and the settings of the fixture.
  void PreparaMesa() {
    mesa_.Prepara("Terraza");
    AjustesCocinaEstacion& cocina = p().Parte<AjustesCocinaEstacion>();
    cocina.CocinaLugar = false;
    cocina.CocinaResponsable = false;
    cocina.CocinaDesde = false;
    AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
    impresion.LineasFinTicket = 0;
    impresion.SiguientesPlatos.clear();
  }

  // A take-away order of the orders table 12 with the diners, the place
  // and the waiter in the head.
  void CabeceraParaLlevar() {
    p().Parte<AjustesPedidos>().PedidosMesa = "12";
    p().Parte<AjustesVenta>().ActivarParaLlevar = true;
    p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = true;
    p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    p().Parte<AjustesImpresion>().ImprimirComensales = true;
    AjustesCocinaEstacion& cocina = p().Parte<AjustesCocinaEstacion>();
    cocina.CocinaLugar = true;
    cocina.CocinaResponsable = true;
  }

  // Order numbers on, and the table's row gone: the look-up of the order
  // number fails.
  void SinNumeroPedido() {
    p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    base_.Ejecuta("DELETE FROM DefMesas WHERE nMesa = 12");
    base_.ComoLaDejaLaEstacion();
  }

  // Loads the main window (its message list) first: the load reads the
  // table and the courses anew, so the fixture's are set again after it.
  void CargaVentana() {
    p().Parte<VentanaPrincipal>().Frm();
    PreparaMesa();
  }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  std::string Colas() { return base_.prueba().Fichero("colas"); }

  // Stores the lines and makes the table current again over them.
  void Agrega(const LineaVenta& l) { AgregaLineas({l}); }
  void AgregaLineas(const std::vector<LineaVenta>& lineas) { mesa_.Agrega(Datos(lineas)); }
  // The table holds only these lines.
  void CambiaLineas(const std::vector<LineaVenta>& lineas) { mesa_.Cambia(Datos(lineas)); }
  static std::vector<DatosLineaMesa> Datos(const std::vector<LineaVenta>& lineas) {
    std::vector<DatosLineaMesa> datos;
    for (const LineaVenta& l : lineas) {
      datos.push_back({.codigo = l.codigo,
                       .descripcion = l.descripcion,
                       .tactil = l.tactil.empty() ? l.descripcion : l.tactil,
                       .cantidad = l.cantidad,
                       .grupo = l.grupo,
                       .lugar = l.lugar,
                       .tipo = l.tipo,
                       .enviada = l.enviada,
                       .calificador1 = l.calificador});
    }
    return datos;
  }

  // The current table's slip for `lugar` as the send hands it to its
  // writer, and the program's answers to the writer's requests.
  ComandaCocina Comanda(const std::string& lugar = "COCINA", bool reenvio = false) {
    return ComandaCocinaDe(p(), lugar, ParaLlevarDe(p()), reenvio);
  }
  ServiciosComanda& servicios() { return servicios_; }

  // The jobs the raw queue COCINA received since the last call, in order.
  std::vector<std::string> Trabajos() { return TrabajosCola(Colas() + "/COCINA"); }

  // The main window's message list.
  std::vector<std::string> Mensajes() { return base_.Mensajes(); }

  EstacionPrueba base_;
  Mesa12Cocina mesa_{base_};
  ServiciosComandaPrograma servicios_{base_.p()};
  PuertoPrueba lpt1_{p(), base_.prueba().carpeta(), "LPT1"};
};

#endif  // ZOV_TESTS_KITCHEN_PUERTO_VENTA_PRUEBA_H_
