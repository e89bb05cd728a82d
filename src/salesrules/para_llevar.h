#ifndef ZOV_SALESRULES_PARA_LLEVAR_H_
#define ZOV_SALESRULES_PARA_LLEVAR_H_

class Programa;

// The take-away of the order a kitchen send prints, handed by the send to
// each of its routes, which read nothing else of it.
struct ParaLlevarEnvio {
  // The customer-orders table's slips carry the take-away or eat-in mark:
  // the setting ActivarParaLlevar, or on for the whole send of the kitchen
  // key on that table, which asks the question whatever the setting says.
  bool Activar = false;
  // The order is for take-away: the waiter's answer to "¿Pedido Para
  // LLEVAR?" (EnvioCocinaVentana::EstePedidoParaLlevar).
  bool Llevar = false;
};

// The take-away as the setting and the sales window stand
// (ActivarParaLlevar, EstePedidoParaLlevar): a route run on its own.
ParaLlevarEnvio ParaLlevarDe(Programa& p);

#endif  // ZOV_SALESRULES_PARA_LLEVAR_H_
