#ifndef ZOV_KEYBOARD_TARJETA_CLIENTE_H_
#define ZOV_KEYBOARD_TARJETA_CLIENTE_H_

#include <string>

class Programa;

// The prepaid-card top-up and the voucher card that the line writer asks
// for: a top-up article ("E") becomes no line, a voucher line ("B") is
// followed by the voucher-card question. Both questions go to the message
// list only, where nobody answers them: each resets RespuestaMensaje
// before it is put (PreguntaEnLista), so a yes an earlier dialog left
// behind never tops up a card or opens a form; in this program both
// answer no.

// The top-up and voucher-card forms, shown by name through the dialog
// host. They belong to other programs of the suite: showing one raises the
// host's error, which is logged.
inline constexpr char kRecargaTarjeta[] = "FrmRecargaTarjeta";
inline constexpr char kCrearBono[] = "FrmCrearBono";

// The top-up form's members, p.Parte<DatosRecargaTarjeta>(), read by the
// form while it is open.
struct DatosRecargaTarjeta {
  explicit DatosRecargaTarjeta(Programa&) {}

  // A points exchange (amount 0 or less) rather than a top-up.
  bool RecargaConPuntos = false;
  double PVP = 0;
};

// The voucher-card form's members, p.Parte<DatosCrearBono>().
struct DatosCrearBono {
  explicit DatosCrearBono(Programa&) {}

  std::string NombreBono;
  std::string CodigoBono;
};

// Asks on the message list (TipoMensaje 2) "¿Desea incrementar la tarjeta
// en  " followed by the amount (CStr), a blank and "?" for an amount above
// 0, otherwise "¿Desea canjear puntos por " followed by SimboloMoneda and
// " ?"; on a yes, hands over to the top-up form (AbreRecargaTarjeta).
// Answers false on every path: the line writer then resets the entry and
// records nothing. The family is not used. Errors are logged as
// "RecargaTarjetaCliente" and their description and the next statement
// runs.
bool RecargaTarjetaCliente(Programa& p, double importe, const std::string& familia);

// The top-up once the operator said yes: RecargaConPuntos and PVP set for
// the amount, Cancelado reset, FrmRecargaTarjeta shown modally. Answers
// false whether the form was cancelled or not: the form itself records the
// top-up. A form that cannot be shown is logged as "RecargaTarjetaCliente"
// and its description.
bool AbreRecargaTarjeta(Programa& p, double importe);

// Asks on the message list "¿Desea crear la tarjeta Bono?"; on a yes hands
// over to the voucher-card form (AbreCrearBono), otherwise appends the
// reminder "No se Olvide de crear la tarjeta desde el backoffice" (an
// information, AnotaMensaje). Errors are logged as "ParaACrearBono" and
// their description and the next statement runs.
void ParaACrearBono(Programa& p, const std::string& descripcion, const std::string& codigo);

// The voucher card once the operator said yes: NombreBono and CodigoBono
// set, Cancelado reset, FrmCrearBono shown modally; a form that cannot be
// shown is logged as "ParaACrearBono" and its description.
void AbreCrearBono(Programa& p, const std::string& descripcion, const std::string& codigo);

#endif  // ZOV_KEYBOARD_TARJETA_CLIENTE_H_
