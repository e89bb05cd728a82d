/*
 * Lets up to five modifiers be chosen from paged touch keys and passes their codes to the sales
 * session. The load stores the opening codes, reads the modifiers and turns those codes into
 * choices; after that Pulsa edits elegidos_, a list of positions in calificadores_, and redraws.
 * Those positions hold because the list keeps its order until the next load. Acepta turns them
 * back into codes, and the virtual methods let a derived form supply the title and opening codes
 * and refuse the result.
 */
#include "dialogos/calificadores.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/ventanas.h"
#include "data/sesion_venta.h"
#include "dialogos/eleccion_tactil.h"
#include "platform/variant.h"

namespace t = teclas_tactiles;

namespace {

constexpr int16_t kPorFilaCalif = 5;
constexpr int32_t kAnchoFormularioCalif = t::AnchoFilas(kPorFilaCalif);
constexpr int32_t kTopTeclasCalif = t::kMargen + t::kAltoTitulo + t::kHueco;
// 20 keys at 5 a row make 4 rows. kPorPagina must stay a multiple of kPorFilaCalif, or the
// division drops the last, partly filled row and the chosen list lies over it.
constexpr int32_t kTopElegidosCalif =
    kTopTeclasCalif + (FrmCalificadores::kPorPagina / kPorFilaCalif) * (t::kAlto + t::kHueco);
constexpr int32_t kTopInferiorCalif = kTopElegidosCalif + t::kAltoTitulo + t::kHueco;
constexpr int32_t kAltoFormularioCalif =
    kTopInferiorCalif + t::kAltoInferior + t::kMargen + t::kBarraTitulo;
constexpr int32_t kAnchoPaginaCalif = 1080;

constexpr char kRegistroCalif[] = "FrmCalificadores ";

}  // namespace

FrmCalificadores::FrmCalificadores(Programa& p) : FrmCalificadores(p, "FrmCalificadores") {}

// Calls none of the virtual methods: during a base constructor they would not reach a derived
// form's versions. The load asks for the title and the opening codes instead.
FrmCalificadores::FrmCalificadores(Programa& p, const char* nombre)
    : platform::Form(p.Pantalla(), nombre), p_(p) {
  Move(0, 0, kAnchoFormularioCalif, kAltoFormularioCalif);
  SetCaption("Calificadores");
  SetBackColor(t::kFondo);
  const int32_t ancho = kAnchoFormularioCalif - 2 * t::kMargen;
  for (platform::Label* l : {&LblTitulo, &LblElegidos}) {
    l->SetBackColor(t::kFondo);
    l->SetForeColor(t::kBlanco);
    t::Letra(*l, 12);
  }
  LblTitulo.Move(t::kMargen, t::kMargen, ancho, t::kAltoTitulo);
  LblElegidos.Move(t::kMargen, kTopElegidosCalif, ancho, t::kAltoTitulo);
  t::Rejilla(BtCalificador, kPorPagina, kPorFilaCalif, t::kMargen, kTopTeclasCalif,
             [this](int16_t k) { Pulsa(k); });
  // Takes the place of the first row of keys, so the load hides it unless the read fails.
  LblAviso.Move(t::kMargen, kTopTeclasCalif, ancho, t::kAlto);
  LblAviso.SetBackColor(t::kFondo);
  LblAviso.SetForeColor(t::kBlanco);
  t::Letra(LblAviso, 14);
  CmdAnterior.Move(t::kMargen, kTopInferiorCalif, kAnchoPaginaCalif, t::kAltoInferior);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(t::kMargen + kAnchoPaginaCalif + t::kHueco, kTopInferiorCalif,
                    kAnchoPaginaCalif, t::kAltoInferior);
  CmdSiguiente.SetCaption(">");
  CmdCancelar.Move(kAnchoFormularioCalif - t::kMargen - t::kAncho, kTopInferiorCalif, t::kAncho,
                   t::kAltoInferior);
  CmdCancelar.SetCaption("Cancelar");
  // Placed from CmdCancelar's left edge, so CmdCancelar has to be moved first.
  CmdAceptar.Move(CmdCancelar.Left() - t::kHueco - t::kAncho, kTopInferiorCalif, t::kAncho,
                  t::kAltoInferior);
  CmdAceptar.SetCaption("Aceptar");
  for (platform::CommandButton* tecla : {&CmdAnterior, &CmdSiguiente, &CmdAceptar, &CmdCancelar}) {
    t::Letra(*tecla, 14);
  }
  CmdAnterior.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ - 1)); };
  CmdSiguiente.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ + 1)); };
  CmdAceptar.Click = [this] { Acepta(); };
  CmdCancelar.Click = [this] { Cancela(); };
}

void FrmCalificadores::Form_Load() {
  RedondeaFormulario(*this, 25);
  // No earlier choice or cancel stands for this one.
  p_.Nucleo().Cancelado = true;
  calificadores_.clear();
  elegidos_.clear();
  LblAviso.SetVisible(false);
  // Asked once per load and kept, so that the codes marked as chosen here are the same ones
  // Cancela hands back.
  iniciales_ = Iniciales();
  LblTitulo.SetCaption(Titulo());
  SesionVenta& s = p_.Parte<SesionVenta>();
  s.EligeCalificadores(iniciales_);
  if (!ConRegistro(p_, kRegistroCalif, [this] { Lee(); })) {
    calificadores_.clear();
    LblAviso.SetCaption("No se pueden leer los calificadores");
    LblAviso.SetVisible(true);
  }
  for (int16_t codigo : iniciales_) {
    // 0 is an empty slot, not a modifier.
    if (codigo == 0) continue;
    auto es = [codigo](const Calificador& c) { return c.Codigo == codigo; };
    auto hay = std::find_if(calificadores_.begin(), calificadores_.end(), es);
    if (hay == calificadores_.end()) {
      // An unknown code gets an entry of its own at the end, so accepting without a touch does not
      // lose it: with 99 absent from the table, a "Calificador 99" key appears already chosen.
      // Growing the vector can invalidate its iterators, so hay is taken again.
      calificadores_.push_back({codigo, "Calificador " + std::to_string(codigo)});
      hay = calificadores_.end() - 1;
    }
    const auto e = static_cast<size_t>(hay - calificadores_.begin());
    // A repeated code is chosen once: opening codes 7, 7, 0, 0, 0 come back from an accept as 7,
    // 0, 0, 0, 0.
    if (std::find(elegidos_.begin(), elegidos_.end(), e) == elegidos_.end()) {
      elegidos_.push_back(e);
    }
  }
  MuestraPagina(0);
  MuestraElegidos();
}

std::string FrmCalificadores::Titulo() {
  return "Calificadores de " + Ventana(p_).TxtDescripcion.Caption();
}

// Gathers the rows in a local list and hands it over at the end, so a read that breaks off leaves
// no half-filled list.
void FrmCalificadores::Lee() {
  std::vector<Calificador> leidos;
  t::LeeFilas(p_, kCalificadoresDialogo, {}, [&](platform::Recordset& rs) {
    leidos.push_back({static_cast<int16_t>(rs["codigo"].AsInt()), t::Texto(rs["Descripcion"])});
  });
  calificadores_ = std::move(leidos);
}

void FrmCalificadores::MuestraPagina(int16_t pagina) {
  pagina_ = pagina;
  const size_t desde = static_cast<size_t>(pagina) * kPorPagina;
  for (int16_t k = 0; k < kPorPagina; ++k) {
    platform::CommandButton& tecla = BtCalificador[k];
    const size_t e = desde + static_cast<size_t>(k);
    tecla.SetVisible(e < calificadores_.size());
    if (e >= calificadores_.size()) continue;
    // The colour is worked out from elegidos_ at each drawing, so choices survive a change of
    // page.
    const bool elegido = std::find(elegidos_.begin(), elegidos_.end(), e) != elegidos_.end();
    tecla.SetCaption(calificadores_[e].Descripcion);
    tecla.SetBackColor(elegido ? t::kElegida : t::kTecla);
  }
  CmdAnterior.SetVisible(pagina > 0);
  CmdSiguiente.SetVisible(desde + kPorPagina < calificadores_.size());
}

void FrmCalificadores::Pulsa(int16_t k) {
  const size_t e = static_cast<size_t>(pagina_) * kPorPagina + static_cast<size_t>(k);
  if (e >= calificadores_.size()) return;
  auto elegido = std::find(elegidos_.begin(), elegidos_.end(), e);
  if (elegido != elegidos_.end()) {
    // The later choices move up: after A, B and C, letting A go leaves B in the first slot and C
    // in the second. With five chosen, touching another changes nothing.
    elegidos_.erase(elegido);
  } else if (elegidos_.size() < kMaximo) {
    elegidos_.push_back(e);
  }
  MuestraPagina(pagina_);
  MuestraElegidos();
}

void FrmCalificadores::MuestraElegidos() {
  std::string texto;
  for (size_t e : elegidos_) {
    if (!texto.empty()) texto += ", ";
    texto += calificadores_[e].Descripcion;
  }
  LblElegidos.SetCaption(texto);
}

void FrmCalificadores::Acepta() {
  // Starts as all zeros, so the slots past the last choice stay 0.
  Codigos codigos{};
  for (size_t i = 0; i < kMaximo && i < elegidos_.size(); ++i) {
    codigos[i] = calificadores_[elegidos_[i]].Codigo;
  }
  // Asked before the session is written, so a refusal has nothing to undo there.
  if (!Elegidos(codigos)) return;
  SesionVenta& s = p_.Parte<SesionVenta>();
  s.EligeCalificadores(codigos);
  p_.Nucleo().Cancelado = false;
  Unload();
}

// Sets the same codes and flag as the load, so this key and a close by other means leave the
// caller the same result.
void FrmCalificadores::Cancela() {
  SesionVenta& s = p_.Parte<SesionVenta>();
  s.EligeCalificadores(iniciales_);
  p_.Nucleo().Cancelado = true;
  Unload();
}
