#include "data/sesion_venta.h"

#include <algorithm>

#include "core/programa.h"

bool QuitaLineasTipoI(Programa& p) {
  auto& lineas = p.Parte<SesionVenta>().LineasMesa;
  auto es_tipo_i = [](const LineaPedido& l) { return l.TipoArticulo == "I"; };
  if (lineas.size() < 2 || std::none_of(lineas.begin() + 1, lineas.end(), es_tipo_i)) return false;
  lineas.erase(std::remove_if(lineas.begin() + 1, lineas.end(), es_tipo_i), lineas.end());
  return true;
}
