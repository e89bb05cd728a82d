#ifndef ZOV_EDITOR_MENU_MODIFICADO_H_
#define ZOV_EDITOR_MENU_MODIFICADO_H_

#include "data/linea_pedido.h"

class Programa;

// The form where a menu's courses are chosen anew (not built here).
inline constexpr char kFormMenuPlatos[] = "FrmMenuPlatos";
// What ValorIntroducido says once an edited menu was written again.
inline constexpr char kMenuModificado[] = "MENUMODIFICADO";

// The menu line being edited as the store held it before the edit.
struct MenuEditado {
  // Nlinea, Codigo, Descripcion, Cantidad, Punitario, Precio,
  // LugarPreparacion, CodigoFamilia, IvaArticulo, Puntos, Operador, Cocina.
  LineaPedido Cabecera;
  bool Impreso = false;
};

// Writes the edited menu of table Mesa (DatosModificarLinea) again, all in
// one transaction: deletes the head line (Cabecera.Nlinea) and the former
// courses (each slot of PlatosMenuAnteriores that has an Nlinea), then
// inserts the head line (type "M", no modifiers, group "0", its stored
// quantity, prices, places, family, VAT, points, operator and flags, today
// "dd/mm/yy" at "hh:mm", till CajaDefecto) and, walking PlatosPendientesMenu
// group by group (1 to 20) and slot by slot (1 to 120, an empty Codigo
// ending the group, a quantity 0 passed over), one line per chosen course
// with the slot's own fields, its course price (PrecioIncrementoMenu) when
// not 0 as unit price and then amount = quantity x that rounded to cents,
// its Cocina flag, the head line's printed flag and operator, today at
// "hh:mm:ss". Every value is bound. Each former course the delete found
// gives its day stock back (one already gone gave it when it went) and each
// course inserted takes it (ControlStockDia). After the commit the course
// entry is off (GrupoPlatosActivo), the current group empty and the editor
// closed. A head line the delete does not find (another till took the menu
// meanwhile) raises as a missing line (ExigeLineaTocada), and a failing
// statement too: either rolls it all back, so the menu stays as it was, and
// reaches the caller.
void InsertarMenuModificado(Programa& p, const MenuEditado& menu);

// Button 7 on a menu line ("Modifica Menu"): the menu edit. The head line
// (Mesa, CodigoInterno) is read, LineaEnCocina follows its Cocina, and the
// courses staged in PlatosPendientesMenu that have a line number are kept
// in PlatosMenuAnteriores (emptied first); nothing is deleted yet. The
// courses are then chosen on kFormMenuPlatos with the menu's code in
// ValorIntroducido, its quantity in TextoMensaje and its text in
// ParametroDialogo, Cancelado cleared first and DialogoMenu's
// PlatosPendientes on (off again once the form is gone). Only when the form returns
// without Cancelado is the menu written again (InsertarMenuModificado) and
// ValorIntroducido left as kMenuModificado. A cancel, or a form that
// cannot be shown (logged as "EditarMenuLinea " and the description),
// changes nothing; a head line that cannot be read, or a failing write,
// changes nothing and is reported (FalloOperacionEditor). The editor
// closes in every case.
void EditarMenuLinea(Programa& p);

#endif  // ZOV_EDITOR_MENU_MODIFICADO_H_
