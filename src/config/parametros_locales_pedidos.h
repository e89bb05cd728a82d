#ifndef ZOV_CONFIG_PARAMETROS_LOCALES_PEDIDOS_H_
#define ZOV_CONFIG_PARAMETROS_LOCALES_PEDIDOS_H_

#include <string>

class Programa;

// True when the current table (MesaActual) is the table of customer orders
// (PedidosMesa, from PEDIDOS_MESA), compared as texts exactly: a code
// stored with a blank is another table.
bool EsMesaPedidos(Programa& p);
// Whether the table `mesa` is the customer-orders table (PedidosMesa).
bool EsMesaPedidos(Programa& p, const std::string& mesa);

#endif  // ZOV_CONFIG_PARAMETROS_LOCALES_PEDIDOS_H_
