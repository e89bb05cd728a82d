#ifndef ZOV_KITCHEN_ENTREGAS_COCINA_H_
#define ZOV_KITCHEN_ENTREGAS_COCINA_H_

#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "data/mesa_en_curso.h"

class Programa;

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
// The same for the lines of the table at work `m`.
void LugarNoEntregado(Programa& p, const MesaEnCurso& m, const std::string& lugar);

// Some line of this send is undelivered.
bool HayNoEntregadas(Programa& p);

// Before a send: reads the current table's lines as the line store holds
// them, and when another terminal changed them since the screen loaded
// them (a line added or gone, its quantity or its sent flag changed),
// loads the table again (CargarMesa), repaints the grid and says so on the
// panel's list: "Mesa <table> cambiada en otro terminal: cargada de
// nuevo". Lines the store does not number are left out of the
// comparison. True when it reloaded. Failures reach the caller.
bool RecargaSiCambiada(Programa& p);
// The same for the table at work `m`: a table of no screen is loaded again
// into `m` alone, with no grid.
bool RecargaSiCambiada(Programa& p, MesaEnCurso& m);

// The table the routes print for a send of `m` (read from the store by
// RecargaSiCambiada): the unsent lines are claimed all at once
// (ReclamaLineas, reclamo_lineas.h), and the send's own table is `m`
// without the lines it did not get (another till prints them, or printed
// them), so that no route prints them; `m` itself is left whole. Failures
// of the claim reach the caller, nothing claimed.
MesaEnCurso LineasDelEnvio(Programa& p, const MesaEnCurso& m);

// Right before a route prints: the send's claim checked again
// (RevisaLineas); a line another till took over meanwhile leaves the
// send's table `m` (the current table's lines without it) as the unclaimed
// did. Failures reach the caller.
void RevisaTomadas(Programa& p);
void RevisaTomadas(Programa& p, MesaEnCurso& m);

// The end of the send: the lines of the current table the send printed
// (those of LineasMesa that it claimed or that were sent already, but the
// undelivered) are marked sent by their line numbers, in one transaction
// of the main connection that also drops the send's claims (SueltaLineas),
// in the line store (MarcarLineaCocina) and in LineasMesa; the undelivered
// keep Cocina clear in memory and in the store, free for the next send. A
// line another terminal added or holds claimed is left unsent, for its
// send or the next. A failing statement undoes the marking and reaches
// the caller.
void MarcaEntregadas(Programa& p);
// The same for the lines of the table at work `m`.
void MarcaEntregadas(Programa& p, MesaEnCurso& m);

#endif  // ZOV_KITCHEN_ENTREGAS_COCINA_H_
