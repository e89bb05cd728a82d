/*
 * Lets the user pick one article for each unit of a combination by touching family and article
 * keys, and hands the chosen codes back through EstadoNucleo. Loading works out how many choices
 * are needed, reads the families and shows the first one; from then on family and page keys go
 * through MuestraFamilia, which keeps the family's list in memory while its pages are turned.
 * Pulsa and Borra treat elegidos_ as a stack that can't outgrow unidades_. Acepta and Cancela both
 * rebuild ComponentesCombinado before unloading, so the caller should look at Cancelado first and
 * then read from index 1.
 */
#include "dialogos/combinacion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "dialogos/eleccion_tactil.h"
#include "entry/combinados.h"
#include "masterdata/combinados.h"
#include "platform/regional_numbers.h"
#include "platform/screen.h"
#include "platform/variant.h"

namespace t = teclas_tactiles;

namespace {

constexpr int16_t kPorFilaComb = 5;
constexpr int32_t kAnchoFormularioComb = t::AnchoFilas(kPorFilaComb);
constexpr int32_t kTopFamiliasComb = t::kMargen + t::kAltoTitulo + t::kHueco;
constexpr int32_t kAltoFamiliaComb = 720;
constexpr int32_t kTopArticulosComb = kTopFamiliasComb + kAltoFamiliaComb + t::kHueco;
// Fifteen keys in rows of five take three rows. The division is integer, so a page size that is
// not a multiple of five would leave its last, partial row out of the height and the labels below
// would overlap it.
constexpr int32_t kTopElegidosComb =
    kTopArticulosComb + (FrmCombinacion::kPorPagina / kPorFilaComb) * (t::kAlto + t::kHueco);
constexpr int32_t kTopInferiorComb = kTopElegidosComb + t::kAltoTitulo + t::kHueco;
constexpr int32_t kAltoFormularioComb =
    kTopInferiorComb + t::kAltoInferior + t::kMargen + t::kBarraTitulo;
constexpr int32_t kAnchoPaginaComb = 1080;

constexpr char kRegistroComb[] = "FrmCombinacion ";

}  // namespace

FrmCombinacion::FrmCombinacion(Programa& p)
    : platform::Form(p.Pantalla(), "FrmCombinacion"), p_(p) {
  Move(0, 0, kAnchoFormularioComb, kAltoFormularioComb);
  SetCaption("Combinación");
  SetBackColor(t::kFondo);
  const int32_t ancho = kAnchoFormularioComb - 2 * t::kMargen;
  for (platform::Label* l : {&LblTitulo, &LblElegidos}) {
    l->SetBackColor(t::kFondo);
    l->SetForeColor(t::kBlanco);
    t::Letra(*l, 12);
  }
  LblTitulo.Move(t::kMargen, t::kMargen, ancho, t::kAltoTitulo);
  LblElegidos.Move(t::kMargen, kTopElegidosComb, ancho, t::kAltoTitulo);
  const int32_t ancho_familia = (ancho - (kFamilias - 1) * t::kHueco) / kFamilias;
  for (int16_t f = 0; f < kFamilias; ++f) {
    platform::CommandButton& familia = BtFamilia[f];
    familia.Move(t::kMargen + f * (ancho_familia + t::kHueco), kTopFamiliasComb, ancho_familia,
                 kAltoFamiliaComb);
    t::Letra(familia, 10);
    // The family index is captured by value, because f is gone by the time the key is pressed; a
    // family key leads to that family's page 0.
    familia.Click = [this, f] { MuestraFamilia(f, 0); };
  }
  t::Rejilla(BtArticulo, kPorPagina, kPorFilaComb, t::kMargen, kTopArticulosComb,
             [this](int16_t k) { Pulsa(k); });
  // The notice takes the place of the first row of article keys, which MuestraFamilia hides before
  // it reads.
  LblAviso.Move(t::kMargen, kTopArticulosComb, ancho, t::kAlto);
  LblAviso.SetBackColor(t::kFondo);
  LblAviso.SetForeColor(t::kBlanco);
  t::Letra(LblAviso, 14);
  CmdAnterior.Move(t::kMargen, kTopInferiorComb, kAnchoPaginaComb, t::kAltoInferior);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(t::kMargen + kAnchoPaginaComb + t::kHueco, kTopInferiorComb, kAnchoPaginaComb,
                    t::kAltoInferior);
  CmdSiguiente.SetCaption(">");
  CmdBorrar.Move(CmdSiguiente.Left() + kAnchoPaginaComb + t::kHueco, kTopInferiorComb, t::kAncho,
                 t::kAltoInferior);
  CmdBorrar.SetCaption("Borrar");
  CmdCancelar.Move(kAnchoFormularioComb - t::kMargen - t::kAncho, kTopInferiorComb, t::kAncho,
                   t::kAltoInferior);
  CmdCancelar.SetCaption("Cancelar");
  // Placed from CmdCancelar's left edge, so CmdCancelar has to be moved first; CmdBorrar depends
  // on CmdSiguiente in the same way.
  CmdAceptar.Move(CmdCancelar.Left() - t::kHueco - t::kAncho, kTopInferiorComb, t::kAncho,
                  t::kAltoInferior);
  CmdAceptar.SetCaption("Aceptar");
  for (platform::CommandButton* tecla :
       {&CmdAnterior, &CmdSiguiente, &CmdBorrar, &CmdAceptar, &CmdCancelar}) {
    t::Letra(*tecla, 14);
  }
  // Neither page key checks a limit here: MuestraFamilia shows "<" only above page 0 and ">" only
  // when more articles follow, and that is what keeps pagina_ in range.
  CmdAnterior.Click = [this] { MuestraFamilia(familia_, static_cast<int16_t>(pagina_ - 1)); };
  CmdSiguiente.Click = [this] { MuestraFamilia(familia_, static_cast<int16_t>(pagina_ + 1)); };
  CmdBorrar.Click = [this] { Borra(); };
  CmdAceptar.Click = [this] { Acepta(); };
  CmdCancelar.Click = [this] { Cancela(); };
}

// Resets the state of an earlier load before reading anything, since the members outlive a
// showing. codigo_ has to be set before LicorOfrecido and LeeFamilias, which both use it, and
// unidades_ must be final before ComponentesCombinado is sized.
void FrmCombinacion::Form_Load() {
  RedondeaFormulario(*this, 25);
  // The timed articles' road leaves the hourglass up for the dialog to set
  // back once it is there.
  p_.Pantalla().SetMousePointer(platform::kPointerDefault);
  EstadoNucleo& n = p_.Nucleo();
  n.Cancelado = true;
  unidades_ = 1;
  // Text that is not a number leaves one unit. Otherwise a fraction goes up and the result is at
  // least one: 2.5 gives 3, and 0 or -4 gives 1.
  if (platform::IsNumeric(n.ValorIntroducido)) {
    unidades_ = static_cast<size_t>(std::max(1.0, std::ceil(platform::CDbl(n.ValorIntroducido))));
  }
  codigo_ = n.ParametroDialogo;
  licor_ = Elemento{};
  if (p_.Parte<SeleccionCombinado>().TipoArticuloSeleccion == "L") {
    // A drink is its liquor and its mixer: two choices a drink, the
    // touched liquor offered among them (a component may be a liquor).
    licor_ = LicorOfrecido(n.TextoMensaje);
    const size_t copas = unidades_;
    // Three drinks become six choices. Pulsa, the counter and the size of ComponentesCombinado all
    // work on the doubled figure, while the title keeps the number of drinks.
    unidades_ = 2 * copas;
    LblTitulo.SetCaption(n.TextoMensaje + " (" + std::to_string(copas) +
                         (copas == 1 ? " copa" : " copas") + ": licor y refresco)");
  } else {
    LblTitulo.SetCaption(n.TextoMensaje + " (" + std::to_string(unidades_) +
                         (unidades_ == 1 ? " unidad)" : " unidades)"));
  }
  // One entry more than the units, because index 0 is not used: four units give five entries, with
  // the codes to go in 1 to 4.
  n.ComponentesCombinado.assign(unidades_ + 1, std::string());
  familias_.clear();
  // Emptying the list makes MuestraFamilia read again; otherwise a new load with familia_ still 0
  // would show the articles of the previous combination.
  articulos_.clear();
  elegidos_.clear();
  LblAviso.SetVisible(false);
  const bool leidas = ConRegistro(p_, kRegistroComb, [this] { LeeFamilias(); });
  if (!leidas) familias_.clear();
  MuestraFamilia(0, 0);
  // With no families MuestraFamilia returns before it touches LblAviso, so the notice for a failed
  // family read has to be set here.
  if (!leidas) {
    LblAviso.SetCaption("No se pueden leer los artículos");
    LblAviso.SetVisible(true);
  }
  MuestraElegidos();
}

// Starts from the description received and replaces it with that of the first "X" entry, its touch
// description before the plain one. If both are empty the received one stays, and later "X"
// entries are not looked at.
FrmCombinacion::Elemento FrmCombinacion::LicorOfrecido(const std::string& descripcion) const {
  Elemento licor{codigo_, descripcion};
  // The free entry of the combined articles holds the liquor as the sales
  // screen put it there; an installation without one still offers the
  // liquor by the description it was given.
  for (const DatosCombinado& entrada : p_.Parte<CombinadosMemoria>().CategoriasCombinados) {
    if (entrada.Codigo != "X") continue;
    if (!entrada.DescripcionTactil.empty()) {
      licor.Descripcion = entrada.DescripcionTactil;
    } else if (!entrada.Descripcion.empty()) {
      licor.Descripcion = entrada.Descripcion;
    }
    break;
  }
  return licor;
}

// Builds the list in a local vector and moves it to familias_ at the end, so a read that throws
// halfway leaves no partial list in the member.
void FrmCombinacion::LeeFamilias() {
  std::vector<Elemento> familias;
  t::LeeFilas(p_, kFamiliaCombinacion, {platform::Variant(codigo_)}, [&](platform::Recordset& rs) {
    const std::string propia = t::Texto(rs["CodigoFamilia"]);
    // The code serves as a provisional name until the second query brings the real one; a family
    // absent from MaestroFamilia keeps its code as caption.
    if (!propia.empty()) familias.push_back({propia, propia});
  });
  t::LeeFilas(p_, kFamiliasCombinacion, {}, [&](platform::Recordset& rs) {
    std::string nombre = t::Texto(rs["DTactil"]);
    if (nombre.empty()) nombre = t::Texto(rs["Descripcion"]);
    const std::string codigo = t::Texto(rs["Codigo"]);
    // The article's own family is already at the front, so it is named there instead of being
    // added twice: with own family 02 and a table of 01, 02, 03 the keys read 02, 01, 03. Being
    // first also gives it a key when there are more families than the six keys.
    if (!familias.empty() && familias[0].Codigo == codigo) {
      familias[0].Descripcion = nombre;
    } else {
      familias.push_back({codigo, nombre});
    }
  });
  familias_ = std::move(familias);
}

// Redraws the family keys, then hides the article and page keys before anything can return early,
// so that keys of the previous view can't remain. It is the one place where articulos_, familia_
// and pagina_ change together.
void FrmCombinacion::MuestraFamilia(int16_t f, int16_t pagina) {
  for (int16_t i = 0; i < kFamilias; ++i) {
    platform::CommandButton& tecla = BtFamilia[i];
    const bool hay = static_cast<size_t>(i) < familias_.size();
    tecla.SetVisible(hay);
    if (!hay) continue;
    tecla.SetCaption(familias_[static_cast<size_t>(i)].Descripcion);
    tecla.SetBackColor(i == f ? t::kBlanco : 0xC0C0C0);
  }
  for (int16_t k = 0; k < kPorPagina; ++k) BtArticulo[k].SetVisible(false);
  CmdAnterior.SetVisible(false);
  CmdSiguiente.SetVisible(false);
  if (static_cast<size_t>(f) >= familias_.size()) return;
  // Turning a page, or touching the current family again, reuses the list in memory. A different
  // family or an empty list triggers a read, so familia_ must not be updated before this test.
  if (f != familia_ || articulos_.empty()) {
    std::vector<Elemento> articulos;
    const std::string familia = familias_[static_cast<size_t>(f)].Codigo;
    const bool leido = ConRegistro(p_, kRegistroComb, [&] {
      t::LeeFilas(p_, kArticulosCombinacion,
                  {platform::Variant(familia), platform::Variant(codigo_)},
                  [&](platform::Recordset& rs) {
                    std::string nombre = t::Texto(rs["DescripcionTactil"]);
                    if (nombre.empty()) nombre = t::Texto(rs["Descripcion"]);
                    articulos.push_back({t::Texto(rs["Codigo"]), nombre});
                  });
    });
    LblAviso.SetCaption(leido ? "" : "No se pueden leer los artículos");
    LblAviso.SetVisible(!leido);
    // The liquor first on its own family's page.
    if (f == 0 && !licor_.Codigo.empty()) articulos.insert(articulos.begin(), licor_);
    articulos_ = std::move(articulos);
  }
  familia_ = f;
  pagina_ = pagina;
  const size_t desde = static_cast<size_t>(pagina) * kPorPagina;
  // With 40 articles, page 2 starts at index 30 and fills ten keys; the other five stay hidden
  // from the reset above.
  for (int16_t k = 0; k < kPorPagina && desde + static_cast<size_t>(k) < articulos_.size(); ++k) {
    platform::CommandButton& tecla = BtArticulo[k];
    tecla.SetCaption(articulos_[desde + static_cast<size_t>(k)].Descripcion);
    tecla.SetVisible(true);
  }
  CmdAnterior.SetVisible(pagina > 0);
  // Strictly less, so an exact fit offers no empty page: with 30 articles, page 1 gives 15 + 15 <
  // 30, which is false.
  CmdSiguiente.SetVisible(desde + kPorPagina < articulos_.size());
}

// Key 3 on page 1 is article 1 * 15 + 3 = 18. The same article may be taken for several units.
// Taking the last unit accepts and closes at once, so "Borrar" can undo a choice only while units
// remain.
void FrmCombinacion::Pulsa(int16_t k) {
  const size_t e = static_cast<size_t>(pagina_) * kPorPagina + static_cast<size_t>(k);
  if (e >= articulos_.size() || elegidos_.size() >= unidades_) return;
  elegidos_.push_back(articulos_[e]);
  MuestraElegidos();
  if (elegidos_.size() == unidades_) Acepta();
}

// Shows the count and then the names in the order taken, such as "2/4 Ginebra Tónica".
void FrmCombinacion::MuestraElegidos() {
  std::string texto = std::to_string(elegidos_.size()) + "/" + std::to_string(unidades_);
  for (const Elemento& e : elegidos_) texto += " " + e.Descripcion;
  LblElegidos.SetCaption(texto);
}

void FrmCombinacion::Borra() {
  if (!elegidos_.empty()) elegidos_.pop_back();
  MuestraElegidos();
}

// Also reached with units still to choose: with two of four taken, entries 1 and 2 hold codes and
// 3 and 4 stay empty. Index i + 1 stays within the vector because Pulsa stops at unidades_.
void FrmCombinacion::Acepta() {
  EstadoNucleo& n = p_.Nucleo();
  n.ComponentesCombinado.assign(unidades_ + 1, std::string());
  for (size_t i = 0; i < elegidos_.size(); ++i) n.ComponentesCombinado[i + 1] = elegidos_[i].Codigo;
  n.Cancelado = false;
  Unload();
}

void FrmCombinacion::Cancela() {
  EstadoNucleo& n = p_.Nucleo();
  n.ComponentesCombinado.assign(unidades_ + 1, std::string());
  n.Cancelado = true;
  Unload();
}
