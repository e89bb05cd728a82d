#ifndef ZOV_ENTRY_LICORES_H_
#define ZOV_ENTRY_LICORES_H_

#include <functional>
#include <string>

#include "entry/verifica_codigo.h"
#include "platform/database.h"

class Programa;
struct BotonArticulo;
struct ContextoMulti;
struct FinEntradaTactil;

// A liquor served with a mixer (type "L"): the liquor itself gets no line;
// the components chosen for it (one article code per drink) become a line
// each, at their own tariff price and with the liquor's VAT rate and type
// letter. In shop mode the sizes and colours are chosen in
// FrmCombinadoTienda; elsewhere the liquor is placed in the combined-article
// list and the combination dialog chooses. A liquor component may bring the
// VIP bottle offer: its optional recipe line (escandallo_licor.h) or the
// VIP bottle dialog, whose acceptance asks for the pre-bill.

// The shop's size-and-colour form, this program's own (a later folder's).
inline constexpr char kDialogoCombinadoTienda[] = "FrmCombinadoTienda";
// The VIP bottle dialog, not part of this program; it sets Cancelado.
inline constexpr char kDialogoBotellaVip[] = "FrmBotellaVip";

// What the liquor roads hand the size-and-colour form before it shows,
// p.Parte<ServiciosLicores>(), filled by the folder of the form: the tariff
// whose prices it shows, the master article's description and code, and
// the units to choose.
struct ServiciosLicores {
  explicit ServiciosLicores(Programa&) {}

  std::function<void(const std::string& tarifa, const std::string& descripcion,
                     const std::string& codigo, double unidades)>
      PreparaCombinadoTienda;
};

// The first entry of CategoriasCombinados whose Codigo is "X" takes the
// liquor's description, touch description and photo, so that the
// combination dialog offers it; without such an entry nothing changes.
// The code is not used. Failures are logged as "CargaLicorEnGrid" and the
// description.
void CargaLicorEnGrid(Programa& p, const std::string& descripcion, const std::string& codigo,
                      const std::string& foto, const std::string& descripcion_tactil);

// The typed road's "L": ValorIntroducido the units (txtCantidad, "1" when
// empty), the choice made (shop form or combination dialog, the list and
// Cancelado emptied first), then one line of quantity 1 per chosen
// component. After each component, and for an empty entry, the VIP bottle
// step on the last row read (the liquor's own before the first): for a row
// of type "L", with BotellasVip above 0 and UsoBonos on, kind 1
// (BotellasVipTipo as a number) adds the optional recipe line of the
// liquor's code, any other kind shows the VIP bottle dialog and, when it
// was shown and not cancelled, the road ends with the pre-bill
// (kFinPrecuenta). A chosen code that names no article writes no line,
// posts "Combinado no generado" and leaves the road at once
// (kSalidaInmediata) with the code in the box, selected.
FinBloque LicorTecleado(Programa& p, platform::Recordset& licor);

// The touch entry's "L" (see the header above): every chosen code is read
// before any line is written, so a code that names no article writes none
// ("Combinado no generado", the code selected, PuntosActual 0, the entry
// left at once). Each component: its points, description (also the line's
// touch description), quantity 1, price 0 for a mixer (type "R") and the
// tariff price otherwise, places and family; with PararCantidad the
// quantity stop, the modifiers of the liquor's key, and the price prompt
// for a price "0" unless its tipolicor is "R"; without, the modifiers and
// the price prompt for a price "0" unless it is a mixer. After a component
// of type "L" is recorded, with UsoBonos on: BotellasVipTipo "1" adds the
// optional recipe line of the touched liquor, "2" (with BotellasVip not 0)
// shows the VIP bottle dialog and, accepted, asks for the pre-bill.
void LicorTactil(Programa& p, BotonArticulo& licor, FinEntradaTactil& fin);

// The "L" block of the several-operators entry, for ctx.Operador: the
// units and the quantity box are the operator's share of Q; the first
// operator alone makes the choice (combination dialog, shop mode or not);
// each component line takes the operator's share of its quantity (Q for
// the first, one unit for a later one) and of its amount at the tariff
// price or the price asked (CantidadDeParte, PrecioDeParteLinea), the
// shared points, no quantity prompt, no modifiers, no recipe line nor VIP
// bottle. False when a chosen code names no article.
bool LicorVariosOperadores(Programa& p, BotonArticulo& licor, ContextoMulti& ctx);

#endif  // ZOV_ENTRY_LICORES_H_
