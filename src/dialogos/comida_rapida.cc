/*
 * Lets the waiter change what goes into one article by keeping a signed count for each component.
 * Form_Load empties the shared result, has Lee build the list and ends in Modo, which paints the
 * first keys. From then on a touch goes through Pulsa, which changes a count and repaints through
 * MuestraPagina, so the captions follow the list. Acepta copies the counts that are not 0 into the
 * shared group, which relies on the load having emptied it.
 */
#include "dialogos/comida_rapida.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "dialogos/eleccion_tactil.h"
#include "entry/comida_rapida.h"
#include "keyboard/platos_menu.h"
#include "platform/regional_numbers.h"
#include "platform/variant.h"

namespace t = teclas_tactiles;

namespace {

constexpr int16_t kPorFilaRapida = 5;
constexpr int32_t kAnchoFormularioRapida = t::AnchoFilas(kPorFilaRapida);
constexpr int32_t kTopModoRapida = t::kMargen + t::kAltoTitulo + t::kHueco;
constexpr int32_t kTopTeclasRapida = kTopModoRapida + t::kAltoInferior + t::kHueco;
// Fifteen keys at five to a row give three rows above the bottom one. The division is whole, so
// kPorPagina has to stay a multiple of kPorFilaRapida, or a last short row would lie under the
// bottom keys.
constexpr int32_t kTopInferiorRapida =
    kTopTeclasRapida + (FrmComidaRapida::kPorPagina / kPorFilaRapida) * (t::kAlto + t::kHueco);
constexpr int32_t kAltoFormularioRapida =
    kTopInferiorRapida + t::kAltoInferior + t::kMargen + t::kBarraTitulo;
constexpr int32_t kAnchoPaginaRapida = 1080;

constexpr char kRegistroRapida[] = "FrmComidaRapida ";

// The tariff number of PvpAplicar; 1 for any text that is no tariff.
int32_t TarifaRapida(const std::string& pvp) {
  if (!platform::IsNumeric(pvp)) return 1;
  const double n = platform::CDbl(pvp);
  // The range is tested before the casts, so a number too large for int32_t is not converted. 3
  // gives 3, while 0, 11 and 2.5 all give 1; the result can thus be put straight into a column
  // name, PVP1 to PVP10.
  return n >= 1 && n <= 10 && n == static_cast<int32_t>(n) ? static_cast<int32_t>(n) : 1;
}

}  // namespace

FrmComidaRapida::FrmComidaRapida(Programa& p)
    : platform::Form(p.Pantalla(), "FrmComidaRapida"), p_(p) {
  Move(0, 0, kAnchoFormularioRapida, kAltoFormularioRapida);
  SetCaption("Comida rápida");
  SetBackColor(t::kFondo);
  const int32_t ancho = kAnchoFormularioRapida - 2 * t::kMargen;
  LblTitulo.Move(t::kMargen, t::kMargen, ancho, t::kAltoTitulo);
  LblTitulo.SetBackColor(t::kFondo);
  LblTitulo.SetForeColor(t::kBlanco);
  t::Letra(LblTitulo, 12);
  CmdCon.Move(t::kMargen, kTopModoRapida, t::kAncho, t::kAltoInferior);
  CmdCon.SetCaption("Con");
  CmdSin.Move(t::kMargen + t::kAncho + t::kHueco, kTopModoRapida, t::kAncho, t::kAltoInferior);
  CmdSin.SetCaption("Sin");
  t::Rejilla(BtComponente, kPorPagina, kPorFilaRapida, t::kMargen, kTopTeclasRapida,
             [this](int16_t k) { Pulsa(k); });
  // The notice lies over the first row of component keys. The two do not clash because it is shown
  // when the list is empty, and then all those keys are hidden.
  LblAviso.Move(t::kMargen, kTopTeclasRapida, ancho, t::kAlto);
  LblAviso.SetBackColor(t::kFondo);
  LblAviso.SetForeColor(t::kBlanco);
  t::Letra(LblAviso, 14);
  CmdAnterior.Move(t::kMargen, kTopInferiorRapida, kAnchoPaginaRapida, t::kAltoInferior);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(t::kMargen + kAnchoPaginaRapida + t::kHueco, kTopInferiorRapida,
                    kAnchoPaginaRapida, t::kAltoInferior);
  CmdSiguiente.SetCaption(">");
  CmdCancelar.Move(kAnchoFormularioRapida - t::kMargen - t::kAncho, kTopInferiorRapida, t::kAncho,
                   t::kAltoInferior);
  CmdCancelar.SetCaption("Cancelar");
  CmdAceptar.Move(CmdCancelar.Left() - t::kHueco - t::kAncho, kTopInferiorRapida, t::kAncho,
                  t::kAltoInferior);
  CmdAceptar.SetCaption("Aceptar");
  for (platform::CommandButton* tecla :
       {&CmdCon, &CmdSin, &CmdAnterior, &CmdSiguiente, &CmdAceptar, &CmdCancelar}) {
    t::Letra(*tecla, 14);
  }
  CmdCon.Click = [this] { Modo(true); };
  CmdSin.Click = [this] { Modo(false); };
  // Neither page key checks a limit: MuestraPagina hides each one where there is no page to go to,
  // and that is what keeps pagina_ in range.
  CmdAnterior.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ - 1)); };
  CmdSiguiente.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ + 1)); };
  CmdAceptar.Click = [this] { Acepta(); };
  CmdCancelar.Click = [this] { Cancela(); };
}

void FrmComidaRapida::Form_Load() {
  RedondeaFormulario(*this, 25);
  EstadoNucleo& n = p_.Nucleo();
  n.Cancelado = true;
  HuecosMenu& huecos = p_.Parte<PlatosMenu>().ComponentesFastFood;
  for (int32_t i = 1; i <= HuecosMenu::kHuecos; ++i) huecos(1, i) = LineaPedido{};
  const DialogoComidaRapida& dialogo = p_.Parte<DialogoComidaRapida>();
  LblTitulo.SetCaption(n.TextoMensaje + " x " + n.ParametroDialogo);
  componentes_.clear();
  LblAviso.SetVisible(false);
  const std::string articulo = dialogo.CodigoArticuloEscandallar;
  const int32_t tarifa = TarifaRapida(dialogo.PvpAplicar);
  // A false result means the read failed. The form still opens, with an empty list and the notice
  // in place of the keys.
  if (!ConRegistro(p_, kRegistroRapida, [&] { Lee(articulo, tarifa); })) {
    componentes_.clear();
    LblAviso.SetCaption("No se pueden leer los componentes");
    LblAviso.SetVisible(true);
  }
  // This comes last because it also paints the page, which needs the finished list.
  Modo(true);
}

// Gathers the rows in a local list and hands it over at the end, so an error in either query
// leaves componentes_ as it was.
void FrmComidaRapida::Lee(const std::string& articulo, int32_t tarifa) {
  std::vector<Componente> leidos;
  auto fila = [&](platform::Recordset& rs) {
    const std::string codigo = t::Texto(rs["Codigo"]);
    // An article found in both the recipe and the family gets one key. The recipe is read first,
    // so it keeps its recipe place and the later row is dropped.
    if (std::any_of(leidos.begin(), leidos.end(),
                    [&](const Componente& c) { return c.Codigo == codigo; })) {
      return;
    }
    const std::string descripcion = t::Texto(rs["Descripcion"]);
    std::string tecla = t::Texto(rs["DescripcionTactil"]);
    if (tecla.empty()) tecla = descripcion;
    // The price column is picked by name: tariff 3 reads PVP3. A Null price counts as 0.
    const platform::Variant& pvp = rs["PVP" + std::to_string(tarifa)];
    leidos.push_back({codigo, descripcion, tecla, pvp.IsNull() ? 0.0 : pvp.AsDouble(), 0});
  };
  t::LeeFilas(p_, kRecetaComidaRapida, {platform::Variant(articulo)}, fila);
  // The article is bound twice because the query has two marks for it: one finds its family, the
  // other leaves the article itself out.
  t::LeeFilas(p_, kExtrasComidaRapida, {platform::Variant(articulo), platform::Variant(articulo)},
              fila);
  componentes_ = std::move(leidos);
}

void FrmComidaRapida::Modo(bool con) {
  con_ = con;
  CmdCon.SetBackColor(con ? t::kBlanco : 0xC0C0C0);
  CmdSin.SetBackColor(con ? 0xC0C0C0 : t::kBlanco);
  // Changing the mode keeps the page and all the counts; it only decides the sign of later
  // touches.
  MuestraPagina(pagina_);
}

// Paints one page from the list. With 20 components, page 1 starts at item 15, so keys 0 to 4 are
// shown and 5 to 14 hidden; "<" is visible, and ">" is not because 30 is past the end.
void FrmComidaRapida::MuestraPagina(int16_t pagina) {
  pagina_ = pagina;
  const size_t desde = static_cast<size_t>(pagina) * kPorPagina;
  for (int16_t k = 0; k < kPorPagina; ++k) {
    platform::CommandButton& tecla = BtComponente[k];
    const size_t e = desde + static_cast<size_t>(k);
    tecla.SetVisible(e < componentes_.size());
    if (e >= componentes_.size()) continue;
    const Componente& c = componentes_[e];
    std::string texto = c.Tecla;
    if (c.Cuenta > 0) texto = "Con " + texto + " x" + std::to_string(c.Cuenta);
    // The word carries the sign, so the number is shown positive: a count of -2 on "Queso" reads
    // "Sin Queso x2".
    if (c.Cuenta < 0) texto = "Sin " + texto + " x" + std::to_string(-c.Cuenta);
    tecla.SetCaption(texto);
    tecla.SetBackColor(c.Cuenta == 0 ? t::kTecla : t::kElegida);
  }
  CmdAnterior.SetVisible(pagina > 0);
  CmdSiguiente.SetVisible(desde + kPorPagina < componentes_.size());
}

// Turns the key into a list index, so key 3 on page 1 is item 18. Touches in opposite modes cancel
// out: one "Con" and one "Sin" bring the count back to 0, and the key regains its plain text and
// colour.
void FrmComidaRapida::Pulsa(int16_t k) {
  const size_t e = static_cast<size_t>(pagina_) * kPorPagina + static_cast<size_t>(k);
  if (e >= componentes_.size()) return;
  componentes_[e].Cuenta += con_ ? 1 : -1;
  MuestraPagina(pagina_);
}

void FrmComidaRapida::Acepta() {
  HuecosMenu& huecos = p_.Parte<PlatosMenu>().ComponentesFastFood;
  int32_t hueco = 0;
  for (const Componente& c : componentes_) {
    // One slot fewer than the group holds is filled, so the last stays empty and a reader looking
    // for the empty Codigo finds an end. Components beyond that limit are left out.
    if (c.Cuenta == 0 || hueco == HuecosMenu::kHuecos - 1) continue;
    LineaPedido& l = huecos(1, ++hueco);
    l.Codigo = c.Codigo;
    // The sign is kept, so a negative quantity marks a component taken away.
    l.Cantidad = c.Cuenta;
    l.Descripcion = c.Descripcion;
    l.Precio = c.Cuenta > 0 ? c.Precio : 0;
  }
  p_.Nucleo().Cancelado = false;
  Unload();
}

void FrmComidaRapida::Cancela() {
  HuecosMenu& huecos = p_.Parte<PlatosMenu>().ComponentesFastFood;
  for (int32_t i = 1; i <= HuecosMenu::kHuecos; ++i) huecos(1, i) = LineaPedido{};
  p_.Nucleo().Cancelado = true;
  Unload();
}
