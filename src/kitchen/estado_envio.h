#ifndef ZOV_KITCHEN_ESTADO_ENVIO_H_
#define ZOV_KITCHEN_ESTADO_ENVIO_H_

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/linea_pedido.h"

class Programa;

// The working state of the sales screen's kitchen send,
// p.Parte<EstadoEnvioCocina>(). The take-away answer itself is
// EnvioCocinaVentana::EstePedidoParaLlevar; the modifiers of the line being
// edited are SesionVenta::CalificadoresElegidos.
struct EstadoEnvioCocina {
  explicit EstadoEnvioCocina(Programa&) {}

  // The copy of LineasMesa (same indexing, entry 0 unused) that each
  // kitchen route refills on entry and walks while it prints.
  std::vector<LineaPedido> CopiaLineasMesa;
  // The take-away question was asked already in this send.
  bool ParaLlevarPreguntado = false;
  // Slips, chits and display notices that did not reach their place since
  // the program started (CuentaFalloImpresora); a walk over the printers
  // compares it before and after each route, since the routes report
  // their own device failures and return.
  int64_t FallosImpresion = 0;
  // The lines (by Nlinea) that a route of the send in progress had to
  // print and did not (entregas_cocina.h).
  std::set<std::string> LineasNoEntregadas;
  // The unsent lines (by Nlinea) the send in progress claimed and prints.
  std::set<std::string> LineasTomadas;
  // Its unsent lines it did not claim (another till's, or sent
  // meanwhile): they leave LineasMesa while the routes print.
  std::set<std::string> LineasAjenas;
  // The lines the last send claimed and marked sent, as it printed them.
  std::vector<LineaPedido> LineasEnviadas;
};

#endif  // ZOV_KITCHEN_ESTADO_ENVIO_H_
