#ifndef ZOV_EDITOR_INSTALACION_H_
#define ZOV_EDITOR_INSTALACION_H_

class Programa;

// In `editor/`:
// - the dialog: `frm_modificar_linea` the line editor and its keys by kind
//   of line and setting, `despacho_linea` what each key runs behind its
//   supervisor code, `estado_editor` the editor's own variables and its
//   close;
// - what the operations share: `operacion_editor` their transaction and
//   failure report, `clave_operacion` the operation code check,
//   `cambio_linea` stock, change rows, the number keypad and the kitchen's
//   notices after the commit, `consultas_linea` the look-ups of the edited
//   line and its table;
// - the operations: `borrado_linea` one line, `borrado_mesa` the unbilled
//   lines, `precio_linea` the price, `cantidad_linea` the quantity,
//   `invitaciones` one line or the whole table on the house,
//   `descuento_linea` a line's discount, `orden_platos` the course change,
//   `menu_modificado` the menu edit, `unidad_linea_k` the unit taken from a
//   K line;
// - the forms it opens: `descriptores` the descriptors of a line;
// - the vouchers: `bonos` the window's variables and the editor's key,
//   `bonos_formulario` the voucher window, `bonos_tarjeta` the cards and
//   their use, `bonos_lista` the list of every card.

// Registers the parts of the line editor and the vouchers, and fills the slots of earlier folders
// they implement. The composition root runs it once, in building order.
void InstalaEditor(Programa& p);

#endif  // ZOV_EDITOR_INSTALACION_H_
