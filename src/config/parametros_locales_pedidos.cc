#include "config/parametros_locales_pedidos.h"

#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"

bool EsMesaPedidos(Programa& p) {
  return p.Parte<SesionVenta>().MesaActual() == p.Parte<AjustesPedidos>().PedidosMesa;
}
