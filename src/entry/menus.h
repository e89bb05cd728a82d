#ifndef ZOV_ENTRY_MENUS_H_
#define ZOV_ENTRY_MENUS_H_

#include <string>

#include "data/entorno_datos.h"
#include "entry/varios_operadores.h"
#include "entry/verifica_codigo.h"
#include "entry/verifica_tactil.h"
#include "platform/database.h"

class Programa;
struct BotonArticulo;

// Menus with courses (article type "M"): one priced menu line at the
// course group "0", then one line per dish chosen in the menu-courses
// dialog, of type "P" at price 0 (or "W" at a price of its own), each under
// its dish's course group. The typed road, the touch road and the entry for
// several operators share these steps; they differ in where the dishes are
// handed over and in what a dish slot may carry.

// The menu-courses dialog of the suite: shown by name, absent unless an
// installation (or a test) has one. Given the message protocol's
// TextoMensaje (the number of menus), ParametroDialogo (the menu's
// description) and ValorIntroducido (its code), and DialogoMenu, it leaves
// the chosen dishes in the road's slot array (PlatosMenu): per course group,
// slots from 1 on ending at an empty Codigo, with Codigo, Cantidad (0 for a
// slot not taken) and Grupo, and on the touch road also Descripcion,
// Precio, TipoArticulo ("W" for a dish at its own price), Calificador1 to
// Calificador5 and PrecioIncrementoMenu.
inline constexpr char kDialogoMenu[] = "FrmMenus";

// What the menu-courses dialog is given besides the message protocol,
// p.Parte<DialogoMenu>().
struct DialogoMenu {
  explicit DialogoMenu(Programa&) {}

  // The place's tariff for the day type in LblTarifa; empty for a caption
  // that is none of the four day types.
  std::string TarifaActual;
  // The dialog opens on a new menu, not on courses still to be sent.
  bool PlatosPendientes = false;
};

// The menu's course lines (rsBuscaLineasMenus); only whether there are any
// is used.
inline const ComandoAlmacenado kComandoBuscaLineasMenus{
    "BuscaLineasMenus", "SELECT CodigoArticulo, Orden FROM LineasMenus WHERE (CodigoMenu = ?)"};

// The message of a menu refused whole, followed by the reason.
inline constexpr char kMenuNoGenerado[] = "Menú no generado";

// The three roads. Each one:
//  - keeps the course-group state (GrupoPlatosActivo, GrupoActual,
//    DescripcionGrupoActual, ColorGrupoActual) and puts it back on every
//    way out;
//  - writes the menu line through the line steps: the tariff price in
//    force, the quantity ("1" when empty, see each road), the quantity stop
//    for PararCantidad and the price stop for a price "0", no modifiers;
//  - only when the menu line was written: empties the road's slot array,
//    shows the menu-courses dialog and writes the dishes it left, slot by
//    slot and group by group (an empty Codigo ends a group, a Cantidad of 0
//    is passed over), each dish with its slot's quantity, price "0", the
//    course group of its slot's Grupo (calculacoloractual: "0" for a code
//    that is no course type), its description after TextoMenu (" --- " in
//    shop mode), its article's preparation places and family, the menu's
//    touch description, VAT rate and points;
//  - refuses the menu whole when a chosen dish is not in the article
//    master: kMenuNoGenerado and the dish's code on the message list, the
//    menu line taken out of the table again, no dish written;
//  - when a line of the menu cannot be written, takes the lines already
//    written for it out of the store, reads the table back and says so on
//    the message list, so that no half menu stays on the table.
// Failing steps are logged under the road's name and the next one runs.

// The typed road ("VerificaCodigo"): a quantity "0" becomes "1"; the
// dishes come in MenuComponentes.
FinBloque MenuPlatosTecleado(Programa& p, platform::Recordset& articulo);

// The touch road ("VerificaCodigoTactil"): PlatosPendientesMenu is emptied
// first (BorrarGridMenusFastFood); a quantity that is no number above 0
// becomes "1"; the points are the menu's; a menu without course lines in
// LineasMenus writes only its line. The dishes come in PlatosPendientesMenu,
// take their slot's modifiers, a "W" slot its own description and (for a
// positive quantity) its price, and with MenuLineaPvp10 "S" every dish the
// slot's PrecioIncrementoMenu.
void MenuPlatosTactil(Programa& p, BotonArticulo& articulo, FinEntradaTactil& fin);

// The several-operators entry ("VerificaCodigoTactilMulti"), for
// ctx.Operador: the menu line takes the operator's share of Q and of its
// amount (CantidadDeParte, PrecioDeParteLinea, so that the operators'
// menu lines add up to the menus touched and their amount) and of the
// points, and the dialog is told the menu line's quantity as the number
// of menus; the dialog is shown for every operator. A menu without course lines gives
// the operator only the menu line. The dishes come in MenuComponentes, all
// "P" at price 0, without modifiers or increment price. False when the menu
// was refused, which stops the later operators.
bool MenuPlatosMulti(Programa& p, BotonArticulo& articulo, ContextoMulti& ctx);

// The tariff of the current place for the day type LblTarifa shows:
// "Normal" TarifaMesa, "Fin Semana" TarifaFinsemanaMesa, "Nocturna"
// TarifaNocturnaMesa, "Festivo" TarifaFestivoMesa; empty for any other.
std::string TarifaDiaMenu(Programa& p);

#endif  // ZOV_ENTRY_MENUS_H_
