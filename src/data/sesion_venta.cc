/*
 * Removes the type "I" lines of a table and recognises the screen's table by its address.
 */
#include "data/sesion_venta.h"

#include "core/programa.h"

bool QuitaLineasTipoI(MesaEnCurso& m) {
  return m.LineasMesa.QuitaSi([](const LineaPedido& l) { return l.TipoArticulo == "I"; });
}

bool QuitaLineasTipoI(Programa& p) { return QuitaLineasTipoI(p.Parte<SesionVenta>()); }

bool EsMesaDePantalla(Programa& p, const MesaEnCurso& m) {
  // Identity, not content: a copy with equal lines is another table.
  return &m == static_cast<const MesaEnCurso*>(&p.Parte<SesionVenta>());
}
