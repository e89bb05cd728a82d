#ifndef ZOV_MAINWINDOW_PUERTO_APARCADOS_H_
#define ZOV_MAINWINDOW_PUERTO_APARCADOS_H_

#include <string>

#include "core/ranura.h"

class Programa;

// The parked orders' services that the main window, the tables, the
// keyboard, the entry and the kitchen call (p.Parte<PuertoAparcados>()):
// parking the order on screen, bringing it back, and the end of every
// action. Filled by aparcados/.
struct PuertoAparcados {
  explicit PuertoAparcados(Programa&) {}

  // Whether the order on screen is the operator's (or empty). Empty: true,
  // so nothing is parked.
  Ranura<bool(const std::string& operador)> EsTicketDelOperador{
      "EsTicketDelOperador", "aparcados", [](const std::string&) { return true; }};
  // Parks the order on screen under the first free number. Empty: skipped.
  Ranura<void()> AparcaPedidoOperador{"AparcaPedidoOperador", "aparcados", NadaQueHacer()};
  // The customer-orders flow of the key FpPedidos when several operators
  // are not in use. Empty: nothing happens.
  Ranura<void()> PedidoCliente{"PedidoCliente", "aparcados", NadaQueHacer()};
  // The kitchen send's customer order parked under the first free number,
  // which empties the table, for take-away when `para_llevar` (the send's
  // answer). Empty: skipped.
  Ranura<void(bool para_llevar)> AparcaPedido{"AparcaPedido", "aparcados", NadaQueHacer()};
  // Brings the operator's parked order back to the default table. Empty:
  // skipped.
  Ranura<void(const std::string& operador)> RecuperaPedidoOperador{"RecuperaPedidoOperador",
                                                                   "aparcados", NadaQueHacer()};
  // The operator change with parking after an idle till; true when it was
  // made. Empty: false, nothing done; the leaving check then asks for the
  // operator by its key.
  Ranura<bool()> CambiaOperadorAparcando{"CambiaOperadorAparcando", "aparcados",
                                         [] { return false; }};

  RanurasPuerto Ranuras() const {
    return {&EsTicketDelOperador, &AparcaPedidoOperador,   &PedidoCliente,
            &AparcaPedido,        &RecuperaPedidoOperador, &CambiaOperadorAparcando};
  }
};

#endif  // ZOV_MAINWINDOW_PUERTO_APARCADOS_H_
