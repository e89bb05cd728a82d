/*
 * Takes one unit off a single "K" line of the current sale, computing quantity and amount once and
 * giving the same two values to the store and to memory.
 */
#include "editor/unidad_linea_k.h"

#include "core/formato.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "editor/invitaciones.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"

void DescontarUnidadLineaK(Programa& p, const std::string& mesa) {
  LineasMesaActual& lineas = p.Parte<SesionVenta>().LineasMesa;
  for (size_t i = 1; i < lineas.size(); ++i) {
    const LineaPedido& linea = lineas[i];
    // CLng rounds halves to even: a quantity of 1.5 counts as 2 and drops to 0.5, which then
    // counts as 0 and is passed over.
    if (linea.TipoArticulo != "K" || platform::CLng(linea.Cantidad) <= 0) continue;
    const double cantidad = linea.Cantidad - 1;
    const double precio = LineaInvitada(p, linea.Descripcion, linea.Precio)
                              ? 0
                              : RedondeaImporte(linea.Punitario * cantidad);
    CambiosLineaMesa cambios;
    cambios.Cantidad = platform::CStr(cantidad);
    cambios.Precio = platform::CStr(precio);
    ExigeLineaTocada(ModificarLineaMesa(p, mesa, cambios, linea.Nlinea), mesa, linea.Nlinea);
    lineas.Cambia(i, [&](LineaPedido& l) {
      l.Cantidad = cantidad;
      l.Precio = precio;
    });
    return;
  }
}
