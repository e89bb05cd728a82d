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

// Before a send: reads the current table's lines as the line store holds
// them, and when another terminal changed them since the screen loaded
// them (a line added or gone, its quantity or its sent flag changed),
// loads the table again (CargarMesa), repaints the grid and says so on the
// panel's list: "Mesa <table> cambiada en otro terminal: cargada de
// nuevo". Lines the store does not number are left out of the
// comparison. True when it reloaded. Failures reach the caller.
bool RecargaSiCambiada(Programa& p);

// Before printing: the send takes its lines. In one transaction of the
// main connection, each numbered line of LineasMesa it holds unsent is
// claimed in the line store by its number (TomaLineaCocina); the ones the
// claim touched are this send's, and only they print. A line another
// terminal's send took first, or deleted, is held sent (not printed) for
// the rest of the send (LineasTomadasCocina). False when other sends took
// every line it held unsent: the send then prints nothing at all (not
// even the request for the next courses of a send with nothing new). A
// failing statement undoes the claim and reaches the caller.
bool TomaLineasEnvio(Programa& p);

// The end of the send: of the lines the send took, the undelivered ones
// are released (Cocina cleared by their numbers, in one transaction of the
// main connection) and stay unsent for the next send; the others stay
// sent. LineasMesa shows the taken lines as delivered or not, the lines
// the store does not number as the routes delivered them. When the claim
// found a line taken or gone, the table is loaded again (CargarMesa), the
// grid repainted and the panel's list says "Mesa <table> cambiada en otro
// terminal: cargada de nuevo". A failing statement undoes the release and
// reaches the caller; the send's lines are then forgotten either way.
void MarcaEntregadas(Programa& p);

// A send abandoned halfway: every line it took is released, since which
// ones printed is not known (they go again with the next send, as before
// a claim existed). Raises nothing.
void SueltaTomadas(Programa& p);

#endif  // ZOV_KITCHEN_ENTREGAS_COCINA_H_
