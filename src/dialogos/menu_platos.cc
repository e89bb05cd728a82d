/*
 * Shows the dishes of a menu course by course on touch keys and turns the touches into order-line
 * slots. Form_Load sets the mode and the number of menus, Lee fills cursos_ from the database, and
 * in a menu change TomaPendientes lays the staged slots over it, so it has to run after Lee. From
 * then on cursos_ holds the choice: Pulsa and Borra change its Veces counters and MuestraCurso
 * repaints from them. Acepta passes each chosen dish through Huecos to fill the shared slot
 * arrays, while Cancela closes without a choice.
 */
#include "dialogos/menu_platos.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "dialogos/eleccion_tactil.h"
#include "entry/menus.h"
#include "keyboard/platos_menu.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/variant.h"

namespace t = teclas_tactiles;

namespace {

constexpr int16_t kPorFilaMenu = 5;
constexpr int32_t kAnchoFormularioMenu = t::AnchoFilas(kPorFilaMenu);
constexpr int32_t kTopCursosMenu = t::kMargen + t::kAltoTitulo + t::kHueco;
constexpr int32_t kAltoCursoMenu = 720;
constexpr int32_t kTopPlatosMenu = kTopCursosMenu + kAltoCursoMenu + t::kHueco;
// 15 keys in rows of 5 make 3 rows. The division is whole, so a page size that is no multiple of
// the row length would leave its last row out of this height, and the label below would overlap
// it.
constexpr int32_t kTopElegidosMenu =
    kTopPlatosMenu + (FrmMenus::kPorPagina / kPorFilaMenu) * (t::kAlto + t::kHueco);
constexpr int32_t kTopInferiorMenu = kTopElegidosMenu + t::kAltoTitulo + t::kHueco;
constexpr int32_t kAltoFormularioMenu =
    kTopInferiorMenu + t::kAltoInferior + t::kMargen + t::kBarraTitulo;

constexpr char kRegistroMenu[] = "FrmMenus ";

// The menu's own VAT rate and points, which its new dishes take.
const ComandoAlmacenado kArticuloMenuPlatos{
    "ArticuloMenuPlatos", "SELECT IVAarticulo, Puntos FROM MaestroArticulos WHERE Codigo = ?", 1};

// Whole menus a slot's quantity stands for.
int32_t UnidadesMenu(double cantidad) {
  // Rounds to the nearest whole menu, halves up: 1.4 counts as 1, 1.5 as 2 and 0.4 as 0. Zero and
  // negative quantities count as 0, so a slot never takes units away from its dish.
  return cantidad > 0 ? static_cast<int32_t>(std::lround(cantidad)) : 0;
}

// A number column; Null is 0.
double NumeroMenu(const platform::Variant& v) { return v.IsNull() ? 0.0 : v.AsDouble(); }

// The course group of a course type code: its number, 1 for any code that
// is not a number from 1 to 20.
int32_t GrupoDe(const std::string& orden) {
  if (!platform::IsNumeric(orden)) return 1;
  const double g = platform::CDbl(orden);
  // The range is tested on the double, before the cast, because converting a value too large for
  // int32_t is undefined. "3" gives 3, while "0", "2.5" and a number past kGrupos give 1, so the
  // result can serve as a group of the slot arrays.
  if (g < 1 || g > HuecosMenu::kGrupos || g != std::floor(g)) return 1;
  return static_cast<int32_t>(g);
}

}  // namespace

// Counts units, not distinct dishes: one dish taken twice and another once make 3. Pulsa compares
// this sum with menus_ to tell whether the course is full.
int32_t FrmMenus::Curso::Elegidos() const {
  int32_t n = 0;
  for (const Plato& p : Platos) n += p.Veces;
  return n;
}

// Binds each key to its position, not to a course or dish: c and k are captured by value, and what
// they stand for is looked up in cursos_ at the touch. The same keys therefore serve whatever menu
// a load brings.
FrmMenus::FrmMenus(Programa& p, const char* nombre) : platform::Form(p.Pantalla(), nombre), p_(p) {
  Move(0, 0, kAnchoFormularioMenu, kAltoFormularioMenu);
  SetCaption("Menú");
  SetBackColor(t::kFondo);
  const int32_t ancho = kAnchoFormularioMenu - 2 * t::kMargen;
  for (platform::Label* l : {&LblTitulo, &LblElegidos}) {
    l->SetBackColor(t::kFondo);
    l->SetForeColor(t::kBlanco);
    t::Letra(*l, 12);
  }
  LblTitulo.Move(t::kMargen, t::kMargen, ancho, t::kAltoTitulo);
  LblElegidos.Move(t::kMargen, kTopElegidosMenu, ancho, t::kAltoTitulo);
  // The gaps between the keys, one fewer than the keys, come off the width before it is shared
  // out.
  const int32_t ancho_curso = (ancho - (kCursos - 1) * t::kHueco) / kCursos;
  for (int16_t c = 0; c < kCursos; ++c) {
    platform::CommandButton& curso = BtCurso[c];
    curso.Move(t::kMargen + c * (ancho_curso + t::kHueco), kTopCursosMenu, ancho_curso,
               kAltoCursoMenu);
    t::Letra(curso, 10);
    curso.Click = [this, c] { MuestraCurso(c); };
  }
  t::Rejilla(BtPlato, kPorPagina, kPorFilaMenu, t::kMargen, kTopPlatosMenu,
             [this](int16_t k) { Pulsa(k); });
  // Starts at the top of the dish grid, so it is made visible only when the dishes could not be
  // read.
  LblAviso.Move(t::kMargen, kTopPlatosMenu, ancho, t::kAlto);
  LblAviso.SetBackColor(t::kFondo);
  LblAviso.SetForeColor(t::kBlanco);
  t::Letra(LblAviso, 14);
  CmdBorrar.Move(t::kMargen, kTopInferiorMenu, t::kAncho, t::kAltoInferior);
  CmdBorrar.SetCaption("Borrar");
  CmdCancelar.Move(kAnchoFormularioMenu - t::kMargen - t::kAncho, kTopInferiorMenu, t::kAncho,
                   t::kAltoInferior);
  CmdCancelar.SetCaption("Cancelar");
  // Placed from CmdCancelar.Left(), so CmdCancelar must have been moved before.
  CmdAceptar.Move(CmdCancelar.Left() - t::kHueco - t::kAncho, kTopInferiorMenu, t::kAncho,
                  t::kAltoInferior);
  CmdAceptar.SetCaption("Aceptar");
  for (platform::CommandButton* tecla : {&CmdBorrar, &CmdAceptar, &CmdCancelar}) {
    t::Letra(*tecla, 14);
  }
  CmdBorrar.Click = [this] { Borra(); };
  CmdAceptar.Click = [this] { Acepta(); };
  CmdCancelar.Click = [this] { Cancela(); };
}

void FrmMenus::Form_Load() {
  RedondeaFormulario(*this, 25);
  EstadoNucleo& n = p_.Nucleo();
  n.Cancelado = true;
  DialogoMenu& dialogo = p_.Parte<DialogoMenu>();
  pendientes_ = dialogo.PlatosPendientes;
  // Turned off as soon as it is read, so that the next opening is an ordinary one unless it is
  // turned on again.
  dialogo.PlatosPendientes = false;
  PlatosMenu& platos = p_.Parte<PlatosMenu>();
  platos.MenuComponentes.Vacia();
  // The menu change keeps the menu's dishes until it is accepted.
  if (!pendientes_) platos.PlatosPendientesMenu.Vacia();
  menus_ = 1;
  if (platform::IsNumeric(n.TextoMensaje)) {
    // "2.2" makes 3 menus, while "0", "-1" or a text that is no number leaves 1.
    menus_ = std::max(1, static_cast<int32_t>(std::ceil(platform::CDbl(n.TextoMensaje))));
  }
  LblTitulo.SetCaption(n.ParametroDialogo + " (" + std::to_string(menus_) +
                       (menus_ == 1 ? " menú)" : " menús)"));
  cursos_.clear();
  LblAviso.SetVisible(false);
  const std::string menu = n.ValorIntroducido;
  if (!ConRegistro(p_, kRegistroMenu, [&] { Lee(menu); })) {
    cursos_.clear();
    LblAviso.SetCaption("No se pueden leer los platos del menú");
    LblAviso.SetVisible(true);
  }
  // Runs even when Lee failed: the staged dishes then make up courses of their own, so "Aceptar"
  // can still write them back.
  if (pendientes_) TomaPendientes(menu);
  MuestraCurso(0);
}

// Collects into a local vector and hands it to cursos_ at the end, so a read that breaks off
// leaves no half menu there. The first row of a group gives the course its code and heading, and
// other codes that GrupoDe sends to that group join it: "1" and "X" share course 1 under the
// heading of whichever is read first.
void FrmMenus::Lee(const std::string& menu) {
  std::vector<Curso> cursos;
  t::LeeFilas(p_, kMenus, {platform::Variant(menu)}, [&](platform::Recordset& rs) {
    const std::string orden = t::Texto(rs["Orden"]);
    const int32_t grupo = GrupoDe(orden);
    auto curso = std::find_if(cursos.begin(), cursos.end(),
                              [grupo](const Curso& c) { return c.Grupo == grupo; });
    if (curso == cursos.end()) {
      std::string descripcion = t::Texto(rs["DescripcionTipo"]);
      if (descripcion.empty()) descripcion = "Plato " + std::to_string(grupo);
      cursos.push_back({grupo, orden, descripcion, {}});
      // push_back may move the storage of the vector, so the iterator is taken again.
      curso = cursos.end() - 1;
    }
    const platform::Variant& pvp10 = rs["PVP10"];
    const std::string descripcion = t::Texto(rs["Descripcion"]);
    std::string tecla = t::Texto(rs["DescripcionTactil"]);
    if (tecla.empty()) tecla = descripcion;
    Plato plato{t::Texto(rs["CodigoArticulo"]),
                descripcion,
                tecla,
                pvp10.IsNull() ? 0.0 : pvp10.AsDouble(),
                t::Texto(rs["CodigoFamilia"]),
                t::Texto(rs["LugarPreparacion"]),
                0,
                {}};
    curso->Platos.push_back(std::move(plato));
  });
  // Courses stand in order of first appearance until here. Their dishes are not sorted and keep
  // the order of the query.
  std::stable_sort(cursos.begin(), cursos.end(),
                   [](const Curso& a, const Curso& b) { return a.Grupo < b.Grupo; });
  cursos_ = std::move(cursos);
}

void FrmMenus::TomaPendientes(const std::string& menu) {
  // Reset first, so that a failed read or an article not found leaves 0 and not the values of an
  // earlier menu.
  iva_menu_ = 0;
  puntos_menu_ = 0;
  ConRegistro(p_, kRegistroMenu, [&] {
    t::LeeFilas(p_, kArticuloMenuPlatos, {platform::Variant(menu)}, [&](platform::Recordset& rs) {
      iva_menu_ = NumeroMenu(rs["IVAarticulo"]);
      puntos_menu_ = platform::CLng(NumeroMenu(rs["Puntos"]));
    });
  });
  const HuecosMenu& huecos = p_.Parte<PlatosMenu>().PlatosPendientesMenu;
  for (int32_t grupo = 1; grupo <= HuecosMenu::kGrupos; ++grupo) {
    for (int32_t h = 1; h <= HuecosMenu::kHuecos; ++h) {
      const LineaPedido& l = huecos(grupo, h);
      // The first empty Codigo ends the group, so slots must be filled from 1 without gaps, as
      // Acepta fills them.
      if (l.Codigo.empty()) break;
      auto curso = std::find_if(cursos_.begin(), cursos_.end(),
                                [grupo](const Curso& c) { return c.Grupo == grupo; });
      if (curso == cursos_.end()) {
        cursos_.push_back({grupo, l.Grupo, "Plato " + std::to_string(grupo), {}});
        curso = cursos_.end() - 1;
      }
      auto plato = std::find_if(curso->Platos.begin(), curso->Platos.end(),
                                [&l](const Plato& p) { return p.Codigo == l.Codigo; });
      if (plato == curso->Platos.end()) {
        // The slot does not tell the dish's present PVP10, so units added later carry no
        // increment; the slots it already had keep theirs.
        curso->Platos.push_back({l.Codigo,
                                 l.Descripcion,
                                 l.Descripcion,
                                 0,
                                 l.CodigoFamilia,
                                 l.LugarPreparacion,
                                 0,
                                 {}});
        plato = curso->Platos.end() - 1;
      }
      // One dish can fill several slots, say 2 units plain and 1 with modifiers: the slots stay
      // apart in Anteriores while Veces adds up to 3.
      plato->Anteriores.push_back(l);
      plato->Veces += UnidadesMenu(l.Cantidad);
    }
  }
  // Courses added above went to the end, so the order has to be made again.
  std::stable_sort(cursos_.begin(), cursos_.end(),
                   [](const Curso& a, const Curso& b) { return a.Grupo < b.Grupo; });
}

// Spends Veces on the former slots in their order and puts what is left into one new slot. With
// former slots of 2 and 1, Veces 1 keeps the first cut down to 1, Veces 2 keeps the first whole
// and drops the second, and Veces 5 keeps both and adds a new slot of 2.
std::vector<LineaPedido> FrmMenus::Huecos(const Curso& curso, const Plato& plato) const {
  std::vector<LineaPedido> huecos;
  int32_t resto = plato.Veces;
  for (const LineaPedido& anterior : plato.Anteriores) {
    const int32_t tenia = UnidadesMenu(anterior.Cantidad);
    if (resto == 0) break;
    if (tenia == 0) continue;
    LineaPedido l = anterior;
    l.Nlinea.clear();
    // Only a cut slot is priced again: 2 units at 1.50 cut to 1 come to 1.50. A slot kept whole
    // keeps its own figures, even a fraction: 1.4 counts as 1 unit but stays 1.4.
    if (resto < tenia) {
      l.Cantidad = resto;
      l.Precio = RedondeaImporte(l.Cantidad * l.Punitario);
    }
    resto -= std::min(resto, tenia);
    huecos.push_back(std::move(l));
  }
  if (resto == 0) return huecos;
  LineaPedido l;
  l.Codigo = plato.Codigo;
  l.Cantidad = resto;
  l.Grupo = curso.Orden;
  l.Descripcion = plato.Descripcion;
  l.TipoArticulo = "P";
  l.Precio = 0;
  l.PrecioIncrementoMenu = plato.PrecioIncremento;
  // Outside a menu change the slot carries only the fields set above, and the others stay as a new
  // LineaPedido has them.
  if (pendientes_) {
    // Written again as it is, the dish reads as the entry writes it.
    const std::string prefijo = p_.Parte<AjustesSistema>().EsTienda
                                    ? std::string(" --- ")
                                    : p_.Parte<AjustesDocumentos>().TextoMenu;
    l.Descripcion = prefijo + plato.Descripcion;
    l.DescripcionTactil = plato.Tecla;
    if (p_.Parte<AjustesGlobalesAnadidos>().MenuLineaPvp10 != "S") l.PrecioIncrementoMenu = 0;
    l.CodigoFamilia = plato.CodigoFamilia;
    l.LugarPreparacion = plato.LugarPreparacion.empty() ? "0" : plato.LugarPreparacion;
    l.IvaArticulo = iva_menu_;
    l.Puntos = puntos_menu_;
  }
  huecos.push_back(std::move(l));
  return huecos;
}

// Repaints all the keys from cursos_, so a change to the choice shows only after a call. A course
// key reads like "Postre 1/3": one unit chosen for three menus.
void FrmMenus::MuestraCurso(int16_t c) {
  for (int16_t i = 0; i < kCursos; ++i) {
    platform::CommandButton& tecla = BtCurso[i];
    const bool hay = static_cast<size_t>(i) < cursos_.size();
    tecla.SetVisible(hay);
    if (!hay) continue;
    const Curso& curso = cursos_[static_cast<size_t>(i)];
    tecla.SetCaption(curso.Descripcion + " " + std::to_string(curso.Elegidos()) + "/" +
                     std::to_string(menus_));
    tecla.SetBackColor(i == c ? t::kBlanco : 0xC0C0C0);
  }
  for (int16_t k = 0; k < kPorPagina; ++k) BtPlato[k].SetVisible(false);
  LblElegidos.SetCaption("");
  // Without a course at c, curso_ keeps its earlier value, so Pulsa and Borra have to test it
  // against cursos_.size().
  if (static_cast<size_t>(c) >= cursos_.size()) return;
  curso_ = c;
  const Curso& curso = cursos_[static_cast<size_t>(c)];
  std::string elegidos;
  for (size_t k = 0; k < curso.Platos.size() && k < static_cast<size_t>(kPorPagina); ++k) {
    const Plato& plato = curso.Platos[k];
    platform::CommandButton& tecla = BtPlato[static_cast<int16_t>(k)];
    tecla.SetCaption(plato.Veces == 0 ? plato.Tecla
                                      : plato.Tecla + " x" + std::to_string(plato.Veces));
    tecla.SetBackColor(plato.Veces == 0 ? t::kTecla : t::kElegida);
    tecla.SetVisible(true);
    if (plato.Veces == 0) continue;
    if (!elegidos.empty()) elegidos += ", ";
    elegidos += std::to_string(plato.Veces) + " " + plato.Tecla;
  }
  LblElegidos.SetCaption(elegidos);
}

void FrmMenus::Pulsa(int16_t k) {
  if (static_cast<size_t>(curso_) >= cursos_.size()) return;
  Curso& curso = cursos_[static_cast<size_t>(curso_)];
  // A touch on a full course does nothing, so changing a choice there takes "Borrar" first. The
  // test is >= because staged quantities may already add up to more than menus_.
  if (static_cast<size_t>(k) >= curso.Platos.size() || curso.Elegidos() >= menus_) return;
  ++curso.Platos[static_cast<size_t>(k)].Veces;
  // A course complete moves on to the next one still to choose.
  if (curso.Elegidos() == menus_) {
    // Searches from the first course, not from the one shown, so a course passed over earlier
    // comes up again.
    for (size_t c = 0; c < cursos_.size() && c < static_cast<size_t>(kCursos); ++c) {
      if (cursos_[c].Elegidos() < menus_) {
        MuestraCurso(static_cast<int16_t>(c));
        return;
      }
    }
  }
  MuestraCurso(curso_);
}

void FrmMenus::Borra() {
  if (static_cast<size_t>(curso_) >= cursos_.size()) return;
  // Anteriores is left alone: touching the dish again takes back its former slots, modifiers
  // included, through Huecos.
  for (Plato& plato : cursos_[static_cast<size_t>(curso_)].Platos) plato.Veces = 0;
  MuestraCurso(curso_);
}

void FrmMenus::Acepta() {
  PlatosMenu& platos = p_.Parte<PlatosMenu>();
  // Emptying the staged slots here loses nothing, since TomaPendientes copied them into
  // Anteriores.
  platos.PlatosPendientesMenu.Vacia();
  for (const Curso& curso : cursos_) {
    int32_t hueco = 0;
    for (const Plato& plato : curso.Platos) {
      if (plato.Veces == 0) continue;
      for (const LineaPedido& l : Huecos(curso, plato)) {
        // The count runs on across the dishes of a course: two dishes leaving 2 and 1 slots take
        // 1, 2 and 3. Each group has a single course in cursos_, so no two courses write the same
        // slot.
        ++hueco;
        platos.MenuComponentes(curso.Grupo, hueco) = l;
        platos.PlatosPendientesMenu(curso.Grupo, hueco) = l;
      }
    }
  }
  p_.Nucleo().Cancelado = false;
  Unload();
}

void FrmMenus::Cancela() {
  PlatosMenu& platos = p_.Parte<PlatosMenu>();
  platos.MenuComponentes.Vacia();
  // Touches changed only cursos_, so in a menu change the staged slots are still as they came.
  if (!pendientes_) platos.PlatosPendientesMenu.Vacia();
  p_.Nucleo().Cancelado = true;
  Unload();
}
