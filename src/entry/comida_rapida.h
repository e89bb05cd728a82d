#ifndef ZOV_ENTRY_COMIDA_RAPIDA_H_
#define ZOV_ENTRY_COMIDA_RAPIDA_H_

#include <string>

#include "entry/verifica_codigo.h"
#include "platform/database.h"

class Programa;
struct BotonArticulo;
struct ContextoMulti;
struct FinEntradaTactil;

// The fast-food menu or article with a recipe ("F"): one line at its tariff
// price, then, from what the fast-food dialog chose, one "W" line per
// component, described by ConFast (an extra or a kept component) or SinFast
// (a component taken away) and a blank before the component's description.
// The three roads (typed code, touched key, several operators) share it.

// The fast-food dialog, which belongs to another program of the suite: shown
// by name, absent unless someone registers it. It reads
// p.Parte<DialogoComidaRapida>() and the message protocol (TextoMensaje the
// quantity, ParametroDialogo the description, ValorIntroducido the code),
// may set Cancelado, and leaves the chosen components (Codigo, Cantidad,
// negative for one taken away, Precio and Descripcion) in group 1 of
// PlatosMenu::ComponentesFastFood from slot 1 on, ended by an empty Codigo.
inline constexpr char kDialogoComidaRapida[] = "FrmComidaRapida";

// Posted, with the reason after it, when the article is refused.
inline constexpr char kTextoMenuRapidoNoGenerado[] = "Menu rapido no generado";

// What the fast-food dialog is given before it is shown.
struct DialogoComidaRapida {
  explicit DialogoComidaRapida(Programa&) {}

  // The place's tariff for the day type in force (LblTarifa); kept as it
  // was when the caption is none of the four day types.
  std::string PvpAplicar;
  // The quantity and unit price of the article line.
  std::string CantidadAplicar;
  std::string PvpBasico;
  // The code of the article whose recipe is chosen.
  std::string CodigoArticuloEscandallar;
};

// The typed road's block: the article record is the typed "F" article.
// The line steps of the typed road fill the line (touch description from
// the record's DescripcionTactil, points from its Puntos, a Null keeping
// the road's); the component lines are described by the article master's
// Descripcion. Failures are logged as "VerificaCodigo". Always kFin.
FinBloque MenuComidaRapida(Programa& p, platform::Recordset& articulo);

// The touch entry's block: the key's record fills the line (its caption
// also the touch description); a component line is described by the
// master's Descripcion in shop mode (EsTienda), otherwise by the one the
// dialog gave its slot. Failures are logged as "VerificaCodigoTactil".
void MenuComidaRapidaTactil(Programa& p, BotonArticulo& articulo, FinEntradaTactil& fin);

// The same for operator ctx.Operador of several: the dialog is shown for
// each, the quantity is not shared, the article line's points are
// (PuntosOperador), the components' are not. Failures are logged as
// "VerificaCodigoTactilMulti". False when the article was refused, which
// stops the entry for the later operators.
bool MenuComidaRapidaMulti(Programa& p, BotonArticulo& articulo, ContextoMulti& ctx);

// On every road: the prompts and the dialog start from cleared answers
// (Cancelado false), and group 1 of ComponentesFastFood is emptied before
// the dialog, so an absent or cancelled dialog adds no component. When the
// article line was discarded or could not be written, the dialog is not
// shown and no component is written. A component whose code is not in the
// article master, or a component line that cannot be written, refuses the
// whole article: the lines already written for it are removed from the
// store, the table is read back (CargarMesa, Cargagrid) and
// "Menu rapido no generado: ..." is posted on the message list.

#endif  // ZOV_ENTRY_COMIDA_RAPIDA_H_
