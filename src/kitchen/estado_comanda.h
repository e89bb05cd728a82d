#ifndef ZOV_KITCHEN_ESTADO_COMANDA_H_
#define ZOV_KITCHEN_ESTADO_COMANDA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/linea_pedido.h"

class Programa;
struct LoteImpresora;

// The kitchen state of the current table (SesionVenta::MesaActual and
// LineasMesa from index 1) that the kitchen send, its dispatch and the
// kitchen slips ask about.

// True when every line of LineasMesa is marked sent in the line store (one
// EstaEnCocina per line); true for a table without lines. A line that
// cannot be read counts as not sent: "EstaTodoImpreso" and the error's
// description go to the daily log and the count goes on. Raises nothing.
bool EstaTodoImpreso(Programa& p);

// True when some line with a place other than "0" is not sent, by its
// in-memory Cocina flag. Raises nothing.
bool HayAlgoNuevoEnLaComanda(Programa& p);
// The same of the lines `lineas` (from index 1).
bool HayAlgoNuevoEnLaComanda(const std::vector<LineaPedido>& lineas);

// True when the printer takes next-course requests: some entry of
// SiguientesPlatos is its name (trimmed, in any case, whole entries: a
// printer "COCIN" is not in "COCINA"); else when the first kitchen printer
// of that name (upper-cased) has its place in SiguientesPlatos. Raises nothing (errors are logged
// with the routine's name).
bool NombreImpresoraEstaEnSiguientesPlatos(Programa& p, const std::string& nombre);

// True when the printer's place code is an entry of SiguientesPlatos
// (trimmed, upper-cased, whole entries: place "1" is not in "COCINA1"). An
// empty code is in no entry.
bool LugarEstaEnSiguientesPlatos(Programa& p, const LoteImpresora& lote);

// The number of lines of LineasMesa whose amount is not exactly 0
// (negative amounts count).
// Only tests call it: no road of this program counts the priced lines.
int16_t CuentaLineasConPrecio(Programa& p);

#endif  // ZOV_KITCHEN_ESTADO_COMANDA_H_
