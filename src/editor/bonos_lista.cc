/*
 * Shows voucher cards as pages of touch keys and hands the chosen code back through the shared
 * Nucleo state. The constructor lays out one fixed grid; Form_Load fills bonos_ through Lee and
 * shows page 0, and later pages only recaption and hide the same keys. A key knows just its place
 * in the grid, so MuestraPagina and Elige must derive the card's index from pagina_ in the same
 * way.
 */
#include "editor/bonos_lista.h"

#include <string>
#include <vector>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "dialogos/eleccion_tactil.h"
#include "editor/bonos.h"
#include "editor/bonos_tarjeta.h"
#include "platform/regional_format.h"

namespace t = teclas_tactiles;

namespace {

constexpr char kRegistroListaBonos[] = "FrmListaBonos ";

constexpr int16_t kPorFilaListaBonos = 2;
constexpr int32_t kMargenListaBonos = 240;
constexpr int32_t kAnchoClaveListaBonos = 3600;
constexpr int32_t kAltoClaveListaBonos = 1080;
// Two keys in a row have a single gap between them: 2 * 240 + 2 * 3600 + kHueco = 7680 + kHueco. A
// further column would need a further gap here.
constexpr int32_t kAnchoListaBonos =
    2 * kMargenListaBonos + kPorFilaListaBonos * kAnchoClaveListaBonos + t::kHueco;
// Eight keys at two a row make four rows. The division drops any remainder, so kPorPagina must
// stay a multiple of kPorFilaListaBonos or the last row would lie over the controls.
constexpr int32_t kTopMandosListaBonos =
    kMargenListaBonos +
    (FrmListaBonos::kPorPagina / kPorFilaListaBonos) * (kAltoClaveListaBonos + t::kHueco);
constexpr int32_t kAltoListaBonos =
    kTopMandosListaBonos + t::kAltoInferior + kMargenListaBonos + t::kBarraTitulo;

}  // namespace

FrmListaBonos::FrmListaBonos(Programa& p) : platform::Form(p.Pantalla(), kListaBonos), p_(p) {
  t::Formulario(*this, kAnchoListaBonos, kAltoListaBonos, "Bonos");
  for (int16_t k = 0; k < kPorPagina; ++k) {
    platform::CommandButton& tecla = BtBono[k];
    // The remainder gives the column and the quotient the row, from 0: key 5 goes to column 1, row
    // 2.
    tecla.Move(kMargenListaBonos + (k % kPorFilaListaBonos) * (kAnchoClaveListaBonos + t::kHueco),
               kMargenListaBonos + (k / kPorFilaListaBonos) * (kAltoClaveListaBonos + t::kHueco),
               kAnchoClaveListaBonos, kAltoClaveListaBonos);
    t::Letra(tecla, 10);
    // k is captured by value, since the handler runs after the loop variable is gone.
    tecla.Click = [this, k] { Elige(k); };
  }
  CmdAnterior.Move(kMargenListaBonos, kTopMandosListaBonos, 1080, t::kAltoInferior);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(kMargenListaBonos + 1080 + t::kHueco, kTopMandosListaBonos, 1080,
                    t::kAltoInferior);
  CmdSiguiente.SetCaption(">");
  CmdSalir.Move(kAnchoListaBonos - kMargenListaBonos - kAnchoClaveListaBonos / 2,
                kTopMandosListaBonos, kAnchoClaveListaBonos / 2, t::kAltoInferior);
  CmdSalir.SetCaption("Salir");
  const int32_t izquierda_aviso = kMargenListaBonos + 2 * (1080 + t::kHueco);
  LblAviso.Move(izquierda_aviso, kTopMandosListaBonos + 180,
                kAnchoListaBonos - kMargenListaBonos - kAnchoClaveListaBonos / 2 - t::kHueco -
                    izquierda_aviso,
                480);
  t::MandosListaPaginada(p_, *this, CmdAnterior, CmdSiguiente, CmdSalir, LblAviso, pagina_,
                         [this](int16_t pagina) { MuestraPagina(pagina); });
}

void FrmListaBonos::Form_Load() {
  RedondeaFormulario(*this, 25);
  // Set before the read, so that closing without a choice, even after a failure, counts as
  // cancelled.
  p_.Nucleo().Cancelado = true;
  bonos_.clear();
  LblAviso.SetCaption("");
  if (!ConRegistro(p_, kRegistroListaBonos, [this] { Lee(); })) {
    bonos_.clear();
    LblAviso.SetCaption("No se pueden leer los bonos");
  }
  MuestraPagina(0);
}

void FrmListaBonos::Lee() {
  using teclas_tactiles::Texto;
  // Rows gather in a local list that replaces bonos_ only at the end, so a read failing midway
  // leaves no partial list.
  std::vector<Bono> leidos;
  teclas_tactiles::LeeFilas(p_, kTodosBonos, {}, [&](const platform::Recordset& rs) {
    const double maximo = rs["MaxBono"].IsNull() ? 0 : rs["MaxBono"].AsDouble();
    const double usados = rs["Numero"].IsNull() ? 0 : rs["Numero"].AsDouble();
    leidos.push_back({Texto(rs["CodigoTarjeta"]), Texto(rs["CodigoTarjeta"]) + "\n" +
                                                      Texto(rs["Nombre"]) + " - " +
                                                      Texto(rs["ArticuloBono"]) + " (" +
                                                      platform::CStr(maximo - usados) + ")"});
  });
  bonos_ = std::move(leidos);
}

void FrmListaBonos::MuestraPagina(int16_t pagina) {
  pagina_ = pagina < 0 ? 0 : pagina;
  const size_t desde = static_cast<size_t>(pagina_) * kPorPagina;
  for (int16_t k = 0; k < kPorPagina; ++k) {
    const size_t e = desde + static_cast<size_t>(k);
    BtBono[k].SetVisible(e < bonos_.size());
    if (e < bonos_.size()) BtBono[k].SetCaption(bonos_[e].Texto);
  }
  CmdAnterior.SetVisible(pagina_ > 0);
  // With 16 cards, page 1 tests 8 + 8 < 16, which is false, so a full last page leads to no empty
  // one.
  CmdSiguiente.SetVisible(desde + kPorPagina < bonos_.size());
}

void FrmListaBonos::Elige(int16_t k) {
  const size_t e = static_cast<size_t>(pagina_) * kPorPagina + static_cast<size_t>(k);
  if (e >= bonos_.size()) return;
  p_.Nucleo().ValorIntroducido = bonos_[e].Codigo;
  p_.Nucleo().Cancelado = false;
  Unload();
}
