#include "config/parametros_locales_pedidos.h"

#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"

bool EsMesaPedidos(Programa& p) {
  return p.Parte<DatosMesaActual>().MesaActual == p.Parte<AjustesPedidos>().PedidosMesa;
}
