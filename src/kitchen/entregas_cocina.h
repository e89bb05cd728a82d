#ifndef ZOV_KITCHEN_ENTREGAS_COCINA_H_
#define ZOV_KITCHEN_ENTREGAS_COCINA_H_

#include <string>

class Programa;
struct LineaPedido;

// Which lines of the kitchen send in progress reached every place that had
// to print them. The routes name the lines they had to print and could not
// (EstadoEnvioCocina::LineasNoEntregadas, by Nlinea); the send then marks
// sent only the others, so an undelivered dish goes again with the next
// send instead of being lost. A route called outside a send records into
// the same list, which the next send starts afresh.

// A new send: no line undelivered yet.
void EmpiezaEntregas(Programa& p);

// The route had to print this line and did not.
void LineaNoEntregada(Programa& p, const LineaPedido& linea);

// A route of the place `lugar` printed nothing: every line of LineasMesa
// that names the place as a whole code (LugarEnLista) and that the line
// store does not mark sent (EnviadaCocina) is undelivered.
void LugarNoEntregado(Programa& p, const std::string& lugar);

// Some line of this send is undelivered.
bool HayNoEntregadas(Programa& p);

// The end of the send: every line of the current table is marked sent, in
// the line store (MarcarLineaCocina) and in LineasMesa, but those
// undelivered, whose Cocina is left clear in memory and in the store. With
// none undelivered one statement marks the whole table. A failing
// statement reaches the caller.
void MarcaEntregadas(Programa& p);

#endif  // ZOV_KITCHEN_ENTREGAS_COCINA_H_
