#ifndef ZOV_EDITOR_CANTIDAD_LINEA_H_
#define ZOV_EDITOR_CANTIDAD_LINEA_H_

class Programa;

// The line editor's "Modificar cantidad / precio unitario": the edited
// line (CodigoInterno of Mesa, DatosModificarLinea) gets a new quantity
// and, when the keypad hands one back, a new unit price.
//
// 1. The stored line is read (LineaEnCocina from its Cocina). A line
//    printed on a bill is refused while PermiteBorrado is off: "Esta linea
//    esta impresa, no se puede modificar" on the message list, the editor
//    left open, nothing written.
// 2. The quantity is asked on the number keypad ("Introduzca la nueva
//    cantidad", the grid's Cantidad offered, mode "cantidad"); a number
//    left in ParametroDialogo is the new unit price (Punitario), and
//    ParametroDialogo is emptied. Given up: the editor closes, nothing
//    written. A quantity that is no number is refused with "La cantidad
//    introducida no es un número" and the editor left open; so is one
//    whose line no till holds (RechazaCambioFueraDeLimites: the quantity,
//    the unit price or their product beyond the bound, or the table's
//    total beyond it), with nothing written.
// 3. In one transaction: the line's quantity, unit price and amount (the
//    quantity times the unit price rounded to cents, printed or not; 0
//    only for an invited line, LineaInvitada), the day stock
//    moved by the difference of the quantities (ControlStockDia), and the
//    row "*** CAMBIO <first 30 characters of the description> <old
//    quantity>x<old unit price>-><new quantity>x<new unit price>" of
//    Anulaciones (TextoImporte numbers, the line's printed and kitchen
//    flags).
// 4. Then, with the camera feed on, an alert event (22, "Cambio
//    cantidades") for a quantity of 0 or less and the change event (7,
//    "cantidad"). A line sent to the kitchen is announced ("Se envia el
//    producto MODIFICADO al lugar de preparación ") and goes to its places
//    as a modification (ModificarLineaLugarPreparacion), the line as it
//    was in LineaOriginal and the new quantity in the editor's Cantidad; a
//    notice that fails is reported and undoes nothing. The editor closes.
// A line the store no longer holds, or a failing step, leaves line, log
// and stock as they were, is reported (FalloOperacionEditor) and closes
// the editor.
void CambiarCantidadLinea(Programa& p);

#endif  // ZOV_EDITOR_CANTIDAD_LINEA_H_
