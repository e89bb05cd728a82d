#ifndef ZOV_EDITOR_DESPACHO_LINEA_H_
#define ZOV_EDITOR_DESPACHO_LINEA_H_

#include <cstdint>

class Programa;

// The click of the line editor's key `Index` (botonmodifica, 0 to 12; any
// other index does nothing): the operation of the key, behind its
// supervisor code where the installation asks one, and the editor's close
// where the operation does not close it itself.
//
// The supervisor code of keys 0 and 3 ("C_B_LINEA", while ClaveBorraLinea),
// 2 ("C_M_CANT", while ClaveModificaCant) and 10 ("DESCUENTO", while
// ClaveDescuento) is asked on the code keypad (FrmClave) with the key's
// prompt every time the key is pressed, and the stored code is looked up at
// that moment (DameClaveAcceso): a key with no code stored lets the
// operation run without asking, and the next press asks again once a code
// is there. A typed code leaves ValorIntroducido as soon as it is checked;
// one that does not verify (or a keypad given up) writes the key's failure
// text to the daily log, without the code, and closes the editor. A code
// that verifies for keys 0, 3 and 10 lets the operation change printed
// lines (PermiteBorrado on) until it returns, when PermiteBorrado has its
// former value again, also when the operation failed.
//
// Key 3 of a timed line ("PARAR TIEMPO ") stops its time (type "O") and
// closes the editor, asking nothing. Otherwise, without ClaveBorraLinea,
// "¿Desea borrar todo?" is asked on the message box, and a no leaves the
// editor open.
//
// The operations, by key: 0 BorrarLineaEditada, 1 CambiarPrecioLinea, 2
// CambiarCantidadLinea, 3 BorrarTodoMesa, 5 CambiarOrdenPlatos, 6
// InvitarLinea, 7 InvitarTodo or, on a menu line ("Modifica Menu"),
// EditarMenuLinea, 9 AbreBuscaCodigoBono, 10 AplicarDescuentoLinea; key 8
// hands the table's operator (AuxCamareroAperturaMesa) to the document
// list's members (DatosListadoMesa), which nothing shows. Keys 4, 11 and
// 12 hand over to forms of their own (FrmDescriptores, FrmSiguientesPlatos,
// FrmReclamarPlatos); a form the program does not have is logged and the
// key goes on as if it had been closed. Key 4 leaves "CALIFICADORES" in
// ValorIntroducido, so the sales screen asks the line's modifiers next;
// keys 4 and 5 send the change notice when their form changed the line, a
// notice that fails reported (AvisoCocinaEditor) and the change kept.
//
// An error that escapes an operation is written to the daily log as
// "botonmodifica_Click " and its description; the mouse pointer goes back
// to the default and the editor closes, so the sales screen reads the
// table again.
void botonmodifica_Click(Programa& p, int16_t Index);

// The next-courses selection: FrmSiguientesPlatos shown modally.
void MostrarSiguientesPlatos(Programa& p);

// The failure texts of a code that does not verify, by key.
inline constexpr char kFalloBorrarLinea[] = "Borrar linea fallo.";
inline constexpr char kFalloCantidad[] = "Nueva cantidad fallo.";
inline constexpr char kFalloBorrarTodo[] = "Borrar todo fallo.";
inline constexpr char kFalloDescuento[] = "descuento fallo.";

#endif  // ZOV_EDITOR_DESPACHO_LINEA_H_
