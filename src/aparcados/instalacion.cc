/*
 * Wires the parking code into the program: factories for the choice forms go to the dialog host,
 * callbacks into the slots of the sales screen's port, and click handlers into a list of hooks
 * kept by the main window. Nothing is parked or taken back here; the lambdas forward to the
 * functions that do it. The port callbacks and the key handlers hold the program by reference, so
 * it must outlive them.
 */
#include "aparcados/instalacion.h"

#include <memory>
#include <string>

#include "aparcados/pedido_cliente.h"
#include "aparcados/pedidos_aparcados.h"
#include "aparcados/seleccion_aparcados.h"
#include "aparcados/tickets_aparcados.h"
#include "cobro/formularios_cobro.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "core/ranura.h"
#include "core/ventana_principal.h"
#include "mainwindow/puerto_aparcados.h"

void InstalaAparcados(Programa& p) {
  // The choice forms the parking roads and the customer-orders key open.
  AnfitrionDialogos& anfitrion = p.Parte<AnfitrionDialogos>();
  anfitrion.Registra(kSeleccionAparcado,
                     [](Programa& q) { return std::make_unique<FrmSeleccionAparcado>(q); });
  anfitrion.Registra(kSeleccionPedidoAparcado,
                     [](Programa& q) { return std::make_unique<FrmSeleccionPedidoAparcado>(q); });
  anfitrion.Registra(kSeleccionCliente,
                     [](Programa& q) { return std::make_unique<FrmSeleccionCliente>(q); });
  // The same form class under a second dialog name: with the flag true it hides the discount and
  // last-order controls and refuses a customer without a NIF.
  anfitrion.Registra(kClienteFactura,
                     [](Programa& q) { return std::make_unique<FrmSeleccionCliente>(q, true); });
  // The sales screen's parking services.
  PuertoAparcados& puerto = p.Parte<PuertoAparcados>();
  const char* const carpeta = "aparcados";
  puerto.EsTicketDelOperador.Llena(
      carpeta, [&p](const std::string& operador) { return EsTicketDelOperador(p, operador); });
  puerto.AparcaPedidoOperador.Llena(carpeta, [&p] { AparcaPedidoOperador(p); });
  puerto.PedidoCliente.Llena(carpeta, [&p] { PedidoCliente(p); });
  puerto.AparcaPedido.Llena(carpeta, [&p](bool para_llevar) { AparcaPedido(p, para_llevar); });
  puerto.RecuperaPedidoOperador.Llena(
      carpeta, [&p](const std::string& operador) { RecuperaPedidoOperador(p, operador); });
  puerto.CambiaOperadorAparcando.Llena(carpeta, [&p] { return CambiaOperadorAparcando(p); });
  // The ticket-parking and parked-orders keys.
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Command5.Click = [&q] { Command5_Click(q); };
    frm.Command3.Click = [&q] { Command3_Click(q); };
  });
}
