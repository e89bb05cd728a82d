#ifndef ZOV_EDITOR_INVITACIONES_H_
#define ZOV_EDITOR_INVITACIONES_H_

#include <string>

class Programa;

// Invitations: the house pays for a line. An invited line keeps its
// article, quantity and unit price; its amount is 0 and its description
// begins with the invitation text TInvitacion. Inviting an invited line
// takes the invitation back.

inline constexpr char kClaveInvitacion[] = "C_INVITA";
inline constexpr char kPideClaveInvitacion[] = "Introduzca la clave para Invitación";
inline constexpr char kPreguntaInvitarTodo[] = "¿Desea Invitar a todo el documento?";
inline constexpr char kLineaImpresaNoModificable[] =
    "Esta linea esta impresa, no se puede modificar";
inline constexpr char kInvitacionFallida[] = "No se ha podido invitar la linea";
inline constexpr char kInvitacionTodoFallida[] = "No se ha podido invitar el documento";

// True when a line counts as invited: its description begins with
// TInvitacion (compared over the length of TInvitacion, exact case) and its
// amount is 0. A line with the text but an amount is not invited.
bool LineaInvitada(Programa& p, const std::string& descripcion, double precio);

// Button 6: toggles the invitation of the edited line (Mesa, CodigoInterno
// of DatosModificarLinea), reading the line from the store. The code of
// "C_INVITA" is asked first unless its stored code is empty or "0"; then a
// line LineaModificable refuses lists kLineaImpresaNoModificable and
// nothing changes; a refused code changes nothing. Invited: TInvitacion and
// the description, cut to 100 characters, amount 0. Taken back: the
// description without the prefix, amount = quantity x unit price rounded to
// cents. One transaction; a failure is rolled back, logged and listed.
// After the commit the editor's Producto and PVP follow the line, and with
// CamarasActivas the camera feed gets the change. Does not close the
// editor.
void InvitarLinea(Programa& p);

// Button 7: toggles the invitation of every line of table Mesa that
// LineaModificable accepts (the others are passed over in silence), each
// by itself and with its description uncut, after the code of "C_INVITA"
// (any stored code, "0" too, must be typed) and a yes to
// kPreguntaInvitarTodo in the message dialog. All lines in one
// transaction: a failure leaves every line as it was and is logged and
// listed. The camera feed gets each change after the commit. CodigoInterno
// is the edited line's again afterwards. Does not close the editor.
void InvitarTodo(Programa& p);

#endif  // ZOV_EDITOR_INVITACIONES_H_
