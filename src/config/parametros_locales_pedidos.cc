/*
 * Tells whether a table is the customer-orders one, by default testing the sales session's current
 * table.
 */
#include "config/parametros_locales_pedidos.h"

#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"

bool EsMesaPedidos(Programa& p) { return EsMesaPedidos(p, p.Parte<SesionVenta>().MesaActual()); }

bool EsMesaPedidos(Programa& p, const std::string& mesa) {
  return mesa == p.Parte<AjustesPedidos>().PedidosMesa;
}
