#include "data/sesion_venta.h"

#include "core/programa.h"

bool QuitaLineasTipoI(Programa& p) {
  return p.Parte<SesionVenta>().LineasMesa.QuitaSi(
      [](const LineaPedido& l) { return l.TipoArticulo == "I"; });
}
