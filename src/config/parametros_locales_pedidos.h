#ifndef ZOV_CONFIG_PARAMETROS_LOCALES_PEDIDOS_H_
#define ZOV_CONFIG_PARAMETROS_LOCALES_PEDIDOS_H_

class Programa;

// True when the current table (MesaActual) is the table of customer orders
// (PedidosMesa, from PEDIDOS_MESA), compared as texts exactly: a code
// stored with a blank is another table.
bool EsMesaPedidos(Programa& p);

#endif  // ZOV_CONFIG_PARAMETROS_LOCALES_PEDIDOS_H_
