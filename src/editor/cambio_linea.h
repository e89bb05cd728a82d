#ifndef ZOV_EDITOR_CAMBIO_LINEA_H_
#define ZOV_EDITOR_CAMBIO_LINEA_H_

#include <exception>
#include <functional>
#include <string>

class Programa;

// What the editor tells of a line the store no longer holds.
inline constexpr char kLineaBorradaPorOtro[] = "Este producto ya ha sido borrado por otro usuario";

// What the editor's deletions and changes of a line share besides
// operacion_editor.h. Each operation reads what it needs, makes its store
// changes (the rows of Anulaciones, the lines removed or updated, the day
// stock, the table's header) in one transaction (EnTransaccionEditor), and
// only after the commit tells the kitchen, the camera feed and the message
// list. A notice that fails is reported and undoes nothing. A write of the
// edited line that touches no row (another till took it after it was read)
// raises as a line gone when read does (ExigeLineaTocada), so the
// transaction is undone and nothing is told.

// Inside the operation's transaction: when ControlStockDia is on, the day
// stock of the article moves by `cantidad` units sold (ModificaStockDia;
// a negative quantity gives stock back); nothing when it is off. Errors
// reach the caller.
void MueveStockDia(Programa& p, double cantidad, const std::string& codigo);

// Inside the operation's transaction: the Anulaciones row of a changed
// price or quantity, "*** CAMBIO " and `cambio`, signed by
// NombreOperadorActual, quantity "1", LugarServicio "000", nMesa " ", Pvp "0", Z "0", Familia
// "00", this till, today and the time now, with the line's printed flag
// and its Cocina flag ("-1" or "0"). Errors reach the caller.
void GrabaCambioLinea(Programa& p, const std::string& cambio, bool impresa,
                      const std::string& en_cocina);

// Asks a number on the number keypad: first TextoMensaje the prompt,
// ValorIntroducido `ofrecido`, ParametroDialogo `modo` and Cancelado off,
// so nothing an earlier prompt left is read; then the keypad, which hands
// the number back in ValorIntroducido. False, with Cancelado on, when the
// operator gave up, nobody is at the screen, or the keypad is absent or
// cannot be shown (logged as `registro` and the description).
bool PideNumeroEditor(Programa& p, const char* registro, const std::string& prompt,
                      const std::string& ofrecido, const std::string& modo);

// An information message (TipoMensaje 1) on the message list. Errors
// reach the caller.
void AvisoEditor(Programa& p, const std::string& texto);

// A change the line editor would write that no till holds: the line of
// `descripcion` at `cantidad` units of `punitario` costing `importe`,
// beyond the till's bound (MotivoLinea), or taking the current table's
// total (its lines in memory, the edited line `nlinea` at its new amount)
// beyond it. Such a change is refused on the message list with "No se
// cambia " the description ": " and why ("Precio fuera de limites
// (8.5e+10)"), also in the daily log, the editor left open. True when it
// was refused; nothing is written then.
bool RechazaCambioFueraDeLimites(Programa& p, const std::string& descripcion,
                                 const std::string& nlinea, double cantidad, double punitario,
                                 double importe);

// After the commit: runs `aviso`, a kitchen notice of `que` (a line and
// its places, or a table), under its own trap. A failure is logged as
// `registro`, `que`, ": " and the description and put on the message list
// as "No se pudo avisar a cocina de <que>: <description>"; the change it
// announces stays. True when it ran through.
bool AvisoCocinaEditor(Programa& p, const char* registro, const std::string& que,
                       const std::function<void()>& aviso);

// What a kitchen notice names: the line's description and, in brackets,
// its places.
std::string LineaYLugar(const std::string& descripcion, const std::string& lugar);

// The end of an operation that failed before or in its transaction: the
// failure logged as `registro` and the description, the message
// "Este producto ya ha sido borrado por otro usuario" for a line the store
// no longer holds (kNoCurrentRecord) or else the error's description on
// the message list, and the editor closed. Never raises.
void FalloOperacionEditor(Programa& p, const char* registro, const std::exception& e);

#endif  // ZOV_EDITOR_CAMBIO_LINEA_H_
