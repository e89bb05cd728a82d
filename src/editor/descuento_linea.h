#ifndef ZOV_EDITOR_DESCUENTO_LINEA_H_
#define ZOV_EDITOR_DESCUENTO_LINEA_H_

class Programa;

// The discount of one line: its unit price and amount lowered by a typed
// percentage, its description marked ".DTO." + percentage + "% " in front
// (cut to 50 characters), which documents read back and which blocks a
// second discount.

inline constexpr char kMarcaDescuento[] = ".DTO.";
inline constexpr char kClaveDescuentoLinea[] = "DESCUENTO";
inline constexpr char kPideClaveDescuento[] = "Introduzca la clave para poder aplicar descuento";
inline constexpr char kDescuentoYaAplicado[] = "Descuento ya aplicado";
inline constexpr char kPideDescuento[] = "Introduzca el descuento";
inline constexpr char kPideNuevoDescuento[] = "Introduzca el nuevo descuento";

// Button 10, on the edited line (Mesa, CodigoInterno of
// DatosModificarLinea), read from the store:
// - with ClaveNuevoPrecio on, the code of "DESCUENTO" is asked
//   (kPideClaveDescuento); a refused code ends it, the editor open;
// - a line already discounted lists kDescuentoYaAplicado and closes the
//   editor; a printed line while PermiteBorrado is off lists
//   "Esta linea esta impresa, no se puede modificar", the editor open;
// - the percentage is asked on the number keypad (PideNumeroEditor: mode
//   "NONEGATIVOS", preset "0", the answers reset first); a cancel, a text
//   that is no number, and a percentage not above 0 or above 100 close
//   the editor with nothing changed;
// - unit price := unit price x (1 - percentage / 100), amount := quantity x
//   new unit price rounded to cents half away from zero on the exact
//   product (ConDescuento of the line's whole cents, so 3 x 8,50 less 15 %
//   is 21,68; 0 at 100 %), the marked description;
//   one statement in one transaction, bound values; after the commit, with
//   CamarasActivas, the camera feed gets "*** DESCUENTO " + percentage +
//   "%" and the former description. The editor closes.
// A failing step (a line the store no longer holds, a refused statement)
// leaves the line as it was, is reported (FalloOperacionEditor) and closes
// the editor.
void AplicarDescuentoLinea(Programa& p);

#endif  // ZOV_EDITOR_DESCUENTO_LINEA_H_
