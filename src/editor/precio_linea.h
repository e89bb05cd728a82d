#ifndef ZOV_EDITOR_PRECIO_LINEA_H_
#define ZOV_EDITOR_PRECIO_LINEA_H_

class Programa;

// The line editor's "Modifica precio": the edited line (CodigoInterno of
// Mesa, DatosModificarLinea) gets a new amount, from which its unit price
// follows (amount / the stored quantity; 0 for a quantity of 0).
//
// 1. While ClaveNuevoPrecio is on and "NUEVO_PVP" has a stored code (the
//    code table is read at each change), the code is asked on the keypad
//    FrmClave ("Introduzca la clave para poder cambiar precios"); a code
//    that does not verify, or none, ends the change: nothing written,
//    shown or logged, the editor left open. No stored code asks none.
// 2. The stored line is read (LineaEnCocina from its Cocina). A line
//    printed on a bill is refused, "Esta linea esta impresa, no se puede
//    modificar" on the message list and the editor left open, unless
//    PermiteBorrado is on or a code was verified in step 1.
// 3. The new amount is asked on the number keypad ("Introduzca el nuevo
//    precio", the grid's PVP offered). Given up: the editor closes and
//    nothing is written. A text that is no number is refused with
//    "El precio introducido no es un número" and the editor left open; so
//    is an amount whose line no till holds (RechazaCambioFueraDeLimites:
//    its unit price beyond the bound, or the table's total), with nothing
//    written.
// 4. The amount, rounded to cents, and the unit price are written to the
//    line together with the row "*** CAMBIO <first 30 characters of the
//    description> <old unit price>-><new unit price>" of Anulaciones (both
//    prices in the plain regional form, the line's printed and kitchen
//    flags), in one transaction. Then, with the camera feed on, an alert
//    event (22, "precio") for an amount of 0 or less and the change event
//    (7, "Modifica PVP"); then the editor closes.
// A line the store no longer holds, or a failing step, leaves line and log
// as they were, is reported (FalloOperacionEditor) and closes the editor.
// The kitchen is not told of a new price.
void CambiarPrecioLinea(Programa& p);

#endif  // ZOV_EDITOR_PRECIO_LINEA_H_
