/*
 * Shows the active operators as a paged grid of touch keys and hands the chosen code back through
 * the core state. The constructor lays out one fixed set of key and strip pairs; the load copies
 * the active operators out of the cache into operadores_, and MuestraPagina refills the same pairs
 * for each page. A press carries only a position on the page, so PulsaOperador needs pagina_ and
 * operadores_ to be the ones last drawn.
 */
#include "dialogos/operador_fotos.h"

#include <string>
#include <vector>

#include "core/disposicion_tactil.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventanas.h"
#include "salesrules/mesas_camareros.h"

namespace t = teclas_tactiles;

namespace {

constexpr int16_t kPorFilaFotos = 5;

// A pair: the key over its strip; without a photo the key alone takes the
// height of both.
constexpr int32_t kAnchoTeclaFotos = 2055;
constexpr int32_t kAltoTeclaFotos = 1815;
constexpr int32_t kAltoTiraFotos = 375;
constexpr int32_t kAltoTeclaSinFotoFotos = 2175;
constexpr int32_t kAltoTeclaInferiorFotos = 1095;
constexpr int32_t kAnchoTeclaPaginaFotos = 1455;

constexpr int32_t kAnchoFormularioFotos =
    2 * t::kMargen + kPorFilaFotos * kAnchoTeclaFotos + (kPorFilaFotos - 1) * t::kHueco;
// The factor 3 is the number of rows, kPorPagina / kPorFilaFotos (15 / 5). If either constant
// changes, this must follow, or the bottom keys no longer sit just under the grid.
constexpr int32_t kTopTeclasInferioresFotos = t::kMargen + 3 * (kAltoTeclaSinFotoFotos + t::kHueco);
constexpr int32_t kAltoFormularioFotos =
    kTopTeclasInferioresFotos + kAltoTeclaInferiorFotos + t::kMargen + t::kBarraTitulo;

}  // namespace

FrmCamareroGrafico::FrmCamareroGrafico(Programa& p)
    : platform::Form(p.Pantalla(), "FrmCamareroGrafico"), p_(p) {
  t::Formulario(*this, kAnchoFormularioFotos, kAltoFormularioFotos, "Operadores");
  for (int16_t k = 0; k < kPorPagina; ++k) {
    // The remainder gives the column and the quotient the row: k = 7 lands in column 2 of row 1,
    // both counted from 0.
    const int32_t left = t::kMargen + (k % kPorFilaFotos) * (kAnchoTeclaFotos + t::kHueco);
    const int32_t top = t::kMargen + (k / kPorFilaFotos) * (kAltoTeclaSinFotoFotos + t::kHueco);
    platform::CommandButton& tecla = Nombres[k];
    tecla.Move(left, top, kAnchoTeclaFotos, kAltoTeclaFotos);
    tecla.SetForeColor(t::kBlanco);
    t::Letra(tecla, 14);
    tecla.Click = [this, k] { PulsaOperador(k); };
    platform::CommandButton& tira = fOTO[k];
    tira.Move(left, top + kAltoTeclaFotos, kAnchoTeclaFotos, kAltoTiraFotos);
    tira.SetForeColor(t::kBlanco);
    t::Letra(tira, 10);
    tira.Click = [this, k] { PulsaOperador(k); };
  }
  LblAviso.Move(t::kMargen, t::kMargen, kAnchoFormularioFotos - 2 * t::kMargen,
                kAltoTeclaSinFotoFotos);
  t::Rotulo(LblAviso, 14);
  // The installation has no pictures for the page keys; their captions
  // stand in.
  CmdAnterior.Move(t::kMargen, kTopTeclasInferioresFotos, kAnchoTeclaPaginaFotos,
                   kAltoTeclaInferiorFotos);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(t::kMargen + kAnchoTeclaPaginaFotos + t::kHueco, kTopTeclasInferioresFotos,
                    kAnchoTeclaPaginaFotos, kAltoTeclaInferiorFotos);
  CmdSiguiente.SetCaption(">");
  CmdCancelar.Move(kAnchoFormularioFotos - t::kMargen - kAnchoTeclaFotos, kTopTeclasInferioresFotos,
                   kAnchoTeclaFotos, kAltoTeclaInferiorFotos);
  CmdCancelar.SetCaption("Cancelar");
  for (platform::CommandButton* tecla : {&CmdAnterior, &CmdSiguiente, &CmdCancelar}) {
    t::Letra(*tecla, 14);
  }
  // Neither page key checks its range: MuestraPagina hides this one on page 0 and the next one on
  // the last page, and that keeps pagina_ within the list.
  CmdAnterior.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ - 1)); };
  CmdSiguiente.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ + 1)); };
  CmdCancelar.Click = [this] { Cancela(); };
}

void FrmCamareroGrafico::Form_Load() {
  RedondeaFormulario(*this, 25);
  EstadoNucleo& n = p_.Nucleo();
  actual_ = n.ValorIntroducido;
  n.Cancelado = true;
  operadores_.clear();
  int16_t inicial = 0;
  const std::vector<RegistroCamarero>& lista = p_.Parte<CamarerosMemoria>().ListaCamareros;
  // Entry 0 of the cache list is skipped; operators are taken from index 1 on.
  for (size_t i = 1; i < lista.size(); ++i) {
    const RegistroCamarero& c = lista[i];
    if (!c.Activo || c.Codigo.empty()) continue;
    // Worked out before the push, so size() is still this operator's own index: with 17 active
    // operators ahead of it, 17 / 15 opens page 1, the second. A current operator that is inactive
    // or not in the list leaves page 0.
    if (c.Codigo == actual_) inicial = static_cast<int16_t>(operadores_.size() / kPorPagina);
    operadores_.push_back({c.Nombre, c.Codigo, c.Foto});
  }
  LblAviso.SetCaption(operadores_.empty() ? "No hay operadores activos" : "");
  LblAviso.SetVisible(operadores_.empty());
  MuestraPagina(inicial);
}

void FrmCamareroGrafico::MuestraPagina(int16_t pagina) {
  pagina_ = pagina;
  const size_t desde = static_cast<size_t>(pagina) * kPorPagina;
  for (int16_t k = 0; k < kPorPagina; ++k) {
    platform::CommandButton& tecla = Nombres[k];
    platform::CommandButton& tira = fOTO[k];
    // Both are hidden first, so the positions past the end of the list stay blank on a short last
    // page.
    tecla.SetVisible(false);
    tira.SetVisible(false);
    const size_t e = desde + static_cast<size_t>(k);
    if (e >= operadores_.size()) continue;
    const OperadorFoto& o = operadores_[e];
    const bool marcado = o.Codigo == actual_;
    if (ExisteFichero(p_, o.Foto).empty()) {
      // The same keys serve every page, so the picture and height left by another operator must be
      // undone here; the photo branch likewise clears the caption.
      tecla.SetPicture("");
      tecla.SetHeight(kAltoTeclaSinFotoFotos);
      tecla.SetCaption(o.Nombre);
      tecla.SetBackColor(marcado ? kColorActual : kColorTecla);
    } else {
      tecla.SetCaption("");
      tecla.SetPicture(o.Foto);
      tecla.SetHeight(kAltoTeclaFotos);
      tecla.SetBackColor(kColorTecla);
      tira.SetCaption(o.Nombre);
      tira.SetBackColor(marcado ? kColorActual : kColorTira);
      tira.SetVisible(true);
    }
    tecla.SetVisible(true);
  }
  CmdAnterior.SetVisible(pagina > 0);
  // With 15 operators, 0 + 15 < 15 is false and the key stays hidden; a sixteenth brings it up.
  CmdSiguiente.SetVisible(desde + kPorPagina < operadores_.size());
}

void FrmCamareroGrafico::PulsaOperador(int16_t k) {
  // Key 2 on page 1 is entry 1 * 15 + 2 = 17 of operadores_.
  const size_t e = static_cast<size_t>(pagina_) * kPorPagina + static_cast<size_t>(k);
  if (e >= operadores_.size()) return;
  EstadoNucleo& n = p_.Nucleo();
  n.ValorIntroducido = operadores_[e].Codigo;
  n.Cancelado = false;
  Unload();
}

void FrmCamareroGrafico::Cancela() {
  p_.Nucleo().Cancelado = true;
  Unload();
}
