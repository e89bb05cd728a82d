#include "tables/instalacion.h"

#include <memory>

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "mainwindow/servicios_ventana.h"
#include "tables/carga_mesa.h"
#include "tables/cierre_mesa.h"
#include "tables/etiquetas_mesa.h"
#include "tables/menu_opciones.h"
#include "tables/mesa_actual.h"
#include "tables/operador.h"
#include "tables/plano_mesas.h"
#include "tables/preticket_pedidos.h"
#include "tables/sesion_caja.h"
#include "tables/teclas_mesa.h"
#include "tables/tiempo_mesa.h"
#include "tables/total_mesa.h"
#include "tables/trae_documentos.h"
#include "tables/traspaso_lineas.h"
#include "tables/traspaso_mesa.h"

void InstalaMesas(Programa& p) {
  // Making a table current, loading it and the emptiness check.
  ServiciosVentanaVentas& servicios = p.Parte<ServiciosVentanaVentas>();
  servicios.cambiomesa = [&p](const std::string& mesa) { cambiomesa(p, mesa); };
  servicios.AbreMesaDefecto = [&p] { AbreMesaDefecto(p); };
  servicios.AbrirMesa = [&p](const std::string& mesa) { AbrirMesa(p, mesa); };
  servicios.CargarMesa = [&p](const std::string& mesa) { CargarMesa(p, mesa); };
  servicios.TavaciaMesa = [&p](const std::string& mesa) { return TavaciaMesa(p, mesa); };
  // The total, the customer display and the closing, for the reloads of the
  // ticket grid and the line click.
  servicios.DameTotalMesa = [&p](const std::string&) { return DameTotalMesa(p); };
  servicios.ImprimeMensajeTotales = [&p](const std::string& tecla, const std::string& total,
                                         const std::string& segunda) {
    ImprimeMensajeTotales(p, tecla, total, segunda);
  };
  servicios.ImprimeVisorTotales = [&p](const std::string& tecla, const std::string& total,
                                       const std::string& segunda) {
    ImprimeVisorTotales(p, tecla, total, segunda);
  };
  servicios.CierraMesa = [&p](const std::string& mesa) { CierraMesa(p, mesa); };
  // The transfer key: the transfer's state, the line-transfer form's
  // properties and the key's click on the main window.
  p.Registra<EstadoTraspaso>();
  p.Registra<DatosTraspasoLineas>();
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TraspasoMesa>(q, frm));
  });
  // The table time: Timer1's tick, the table-time key and the timed lines'
  // recalculation the grid refill asks for.
  servicios.RecalculaMesa = [&p] { RecalculaMesa(p); };
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TiempoMesa>(q, frm));
  });
  // The operator key, and the table labels with the list of visible tables.
  servicios.CmdOperador = [&p] { CmdOperador_click(p); };
  p.Registra<ListaMesasMemoria>();
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TeclaOperador>(q, frm));
    frm.Attach(std::make_unique<EtiquetasMesa>(q, frm));
  });
  // The diners, course-group, drawer and closing keys, and the way back to
  // the table plan, on the main window; the plan key for the other roads.
  servicios.CmdPlaning = [&p] { CmdPlaning_Click(p); };
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TeclasMesa>(q, frm));
    frm.Attach(std::make_unique<PlanoMesas>(q, frm));
  });
  // The options key and its pop-up's switch.
  p.Registra<EstadoMenuOpciones>();
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<MenuOpciones>(q, frm));
  });
  // The cash session's check on leaving the sales screen.
  servicios.CalculaestadoSesionSalir = [&p] { CalculaestadoSesionSalir(p); };

  // The pre-bill of customer orders: the members of the forms it addresses.
  p.Registra<DatosPreticketPedidos>();
}
