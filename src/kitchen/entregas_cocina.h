#ifndef ZOV_KITCHEN_ENTREGAS_COCINA_H_
#define ZOV_KITCHEN_ENTREGAS_COCINA_H_

#include <string>
#include <utility>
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

// Before a send, and after it: reads the current table's lines as the
// line store holds them, and when another terminal changed them since the
// screen loaded them (a line added or gone, its quantity or its sent flag
// changed), loads the table again (CargarMesa), repaints the grid and says
// so on the panel's list: "Mesa <table> cambiada en otro terminal: cargada
// de nuevo". Lines the store does not number are left out of the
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

// Right before a route prints, on the send's own table `m`: the lines the
// store no longer holds on the table (another terminal deleted, moved or
// collected them since the send read it) leave `m`, so that no slip
// carries a dish nobody ordered any more, sent or not; and the send's
// claim is checked again (RevisaLineas): a line another till took over
// meanwhile leaves `m` as the unclaimed did. One read of the table's
// lines. Failures reach the caller.
void RevisaTomadas(Programa& p);
void RevisaTomadas(Programa& p, MesaEnCurso& m);

// The end of the send: the lines of the current table the send printed
// (those of LineasMesa that it claimed or that were sent already, but the
// undelivered) are marked sent by their line numbers, in one transaction
// of the main connection that also drops the send's claims (SueltaLineas),
// in the line store (MarcarLineaCocina) and in LineasMesa; the undelivered
// keep Cocina clear in memory and in the store, free for the next send. A
// line another terminal added or holds claimed is left unsent, for its
// send or the next. The lines of a place it claimed and marked are the
// send's own (EstadoEnvioCocina::LineasEnviadas). A failing statement
// undoes the marking and reaches the caller.
void MarcaEntregadas(Programa& p);
// The same for the lines of the table at work `m`.
void MarcaEntregadas(Programa& p, MesaEnCurso& m);

// Why a line the waiter had unsent on the screen did not go with a send.
enum class MotivoNoEnviada {
  // The table no longer holds it: another terminal deleted, moved or
  // collected it.
  kQuitada,
  // Another terminal's send took it to the kitchen meanwhile.
  kYaEnviada,
  // Another terminal's send holds it claimed and prints it.
  kOtroTerminal,
  // A printer of its place did not take it: it stays unsent, for the
  // next send.
  kSinImprimir,
};

// What one send did: the table, the lines it printed and marked (with the
// quantities it printed), and the lines the waiter had unsent on the
// screen when it began that did not go with it, each with its reason;
// `fallo`, in plain words, the failure that abandoned the send (empty when
// none).
struct ResumenEnvio {
  std::string mesa;
  std::vector<LineaPedido> enviadas;
  std::vector<std::pair<LineaPedido, MotivoNoEnviada>> no_enviadas;
  std::string fallo;
};

// The lines of `m` a send is to report about: those of a place (not "0")
// not sent that the store numbers, as `m` holds them now (the screen's
// view when the waiter pressed the key, before any reload).
std::vector<LineaPedido> SinEnviarVistas(const MesaEnCurso& m);

// After the marking (MarcaEntregadas): the send's own lines, and each line
// of `vistas` that is not one of them with its reason, read from the
// store's lines of the table `mesa` as it holds them now (one read): gone,
// sent, still unsent and undelivered by this send, or else another
// terminal's. Failures of the read reach the caller.
ResumenEnvio ResumeEnvio(Programa& p, const std::string& mesa,
                         const std::vector<LineaPedido>& vistas);

// The reason, as the waiter is told it: "otro terminal la quitó de la
// mesa", "ya la envió otro terminal", "la está enviando otro terminal",
// "no llegó a su impresora; irá en el próximo envío".
std::string TextoMotivo(MotivoNoEnviada motivo);

// Some line the waiter saw did not reach the kitchen and will not by
// another terminal's send (gone, or undelivered), or the send failed: what
// the waiter must be told on the screen.
bool DebeSaberlo(const ResumenEnvio& r);

#endif  // ZOV_KITCHEN_ENTREGAS_COCINA_H_
