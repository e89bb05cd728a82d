#ifndef ZOV_ENTRY_ESCANDALLO_LICOR_H_
#define ZOV_ENTRY_ESCANDALLO_LICOR_H_

#include <string>

#include "data/entorno_datos.h"

class Programa;

// The bottle of the VIP offer brings the optional lines of its recipe into
// the open table: the first of them becomes a line of type "K" that the
// mixers served later fill one unit at a time.

// The optional recipe lines of an article (LineasEscandallos.Opcional -1),
// each with its component's master data.
inline const ComandoAlmacenado kDameEscandalloOpcional{
    "DameEscandalloOpcional",
    "SELECT LineasEscandallos.CodigoEscandallo, MaestroArticulos.CodigoFamilia AS familia, "
    "MaestroArticulos.Descripcion AS descripcion, MaestroArticulos.PVP1 AS Pvp1, "
    "MaestroArticulos.PVP2 AS Pvp2, MaestroArticulos.PVP3 AS Pvp3, MaestroArticulos.PVP4 AS Pvp4, "
    "MaestroArticulos.PVP5 AS Pvp5, MaestroArticulos.PVP6 AS Pvp6, MaestroArticulos.PVP7 AS Pvp7, "
    "MaestroArticulos.PVP8 AS Pvp8, MaestroArticulos.PVP9 AS Pvp9, "
    "MaestroArticulos.PVP10 AS Pvp10, LineasEscandallos.Cantidad AS cantidad, "
    "MaestroArticulos.TipoArticulo AS tipoarticulo, MaestroArticulos.IVAarticulo AS ivaarticulo, "
    "LineasEscandallos.Codigo AS cod FROM LineasEscandallos, MaestroArticulos WHERE "
    "LineasEscandallos.Codigo = MaestroArticulos.Codigo AND (LineasEscandallos.Codigoescandallo "
    "= ?) AND (LineasEscandallos.Opcional = - 1);",
    1};

// Adds the first optional recipe line of `codigo` to the current table as
// its next line (SiguienteLinea): type "K", quantity 0 and amount 0, the
// description "{" recipe quantity "} " component description (the touch
// description without the braces), the component's price at the tariff in
// force (PrecioTarifaEntrada) as unit price, its family and VAT rate,
// place "0", no modifiers, no points, the table's operator. The line goes
// to the store (the number it gives becomes Nlinea), to LineasMesa and to
// the grid, whose cursor mark moves to it; the entry line is cleared.
// MesaConLineasK becomes true even when the recipe has no optional line.
// A lost connection stops the window's timer, is logged as
// "BuscamosUañadimosEscandallosLicor" and its description, recovered, and
// the step run again. Any other failure is logged the same way and ends
// the call; when the line had reached the store by then, the table is read
// back from the store (CargarMesa, Cargagrid) and the fact is put on the
// message list, so the screen never shows less than the store holds.
// Raises nothing.
void BuscamosUanadimosEscandallosLicor(Programa& p, const std::string& codigo);

#endif  // ZOV_ENTRY_ESCANDALLO_LICOR_H_
