#include "tables/instalacion.h"

#include <memory>

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "mainwindow/puerto_mesas.h"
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
  PuertoMesas& puerto = p.Parte<PuertoMesas>();
  puerto.AbreMesaDefecto.Llena("tables", [&p] { AbreMesaDefecto(p); });
  puerto.AbrirMesa.Llena("tables", [&p](const std::string& mesa) { AbrirMesa(p, mesa); });
  puerto.CargarMesa.Llena("tables", [&p](const std::string& mesa) { CargarMesa(p, mesa); });
  puerto.TavaciaMesa.Llena("tables",
                           [&p](const std::string& mesa) { return TavaciaMesa(p, mesa); });
  // The transfer key: the transfer's state, the line-transfer form's
  // properties and the key's click on the main window.
  p.Registra<EstadoTraspaso>();
  p.Registra<DatosTraspasoLineas>();
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TraspasoMesa>(q, frm));
  });
  // The table time: Timer1's tick and the table-time key.
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TiempoMesa>(q, frm));
  });
  // The operator key, and the table labels with the list of visible tables.
  puerto.CmdOperador.Llena("tables", [&p] { CmdOperador_click(p); });
  p.Registra<ListaMesasMemoria>();
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TeclaOperador>(q, frm));
    frm.Attach(std::make_unique<EtiquetasMesa>(q, frm));
  });
  // The diners, course-group, drawer and closing keys, and the way back to
  // the table plan, on the main window; the plan key for the other roads.
  puerto.CmdPlaning.Llena("tables", [&p] { CmdPlaning_Click(p); });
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
  puerto.CalculaestadoSesionSalir.Llena("tables", [&p] { CalculaestadoSesionSalir(p); });

  // The pre-bill of customer orders: the members of the forms it addresses.
  p.Registra<DatosPreticketPedidos>();
}
