#include "editor/bonos_lista.h"

#include <string>
#include <vector>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "dialogos/eleccion_tactil.h"
#include "dialogos/letra.h"
#include "editor/bonos.h"
#include "editor/bonos_tarjeta.h"
#include "platform/regional_format.h"

namespace {

constexpr char kRegistroListaBonos[] = "FrmListaBonos ";

constexpr int16_t kPorFilaListaBonos = 2;
constexpr int32_t kFondoListaBonos = 0x404040;
constexpr int32_t kMargenListaBonos = 240;
constexpr int32_t kHuecoListaBonos = 120;
constexpr int32_t kAnchoClaveListaBonos = 3600;
constexpr int32_t kAltoClaveListaBonos = 1080;
constexpr int32_t kAltoMandoListaBonos = 840;
constexpr int32_t kAnchoListaBonos =
    2 * kMargenListaBonos + kPorFilaListaBonos * kAnchoClaveListaBonos + kHuecoListaBonos;
constexpr int32_t kTopMandosListaBonos =
    kMargenListaBonos +
    (FrmListaBonos::kPorPagina / kPorFilaListaBonos) * (kAltoClaveListaBonos + kHuecoListaBonos);
// The window's caption bar takes 360 twips of its height.
constexpr int32_t kAltoListaBonos =
    kTopMandosListaBonos + kAltoMandoListaBonos + kMargenListaBonos + 360;

}  // namespace

FrmListaBonos::FrmListaBonos(Programa& p) : platform::Form(p.Pantalla(), kListaBonos), p_(p) {
  Move(0, 0, kAnchoListaBonos, kAltoListaBonos);
  SetCaption("Bonos");
  SetBackColor(kFondoListaBonos);
  for (int16_t k = 0; k < kPorPagina; ++k) {
    platform::CommandButton& tecla = BtBono[k];
    tecla.Move(
        kMargenListaBonos + (k % kPorFilaListaBonos) * (kAnchoClaveListaBonos + kHuecoListaBonos),
        kMargenListaBonos + (k / kPorFilaListaBonos) * (kAltoClaveListaBonos + kHuecoListaBonos),
        kAnchoClaveListaBonos, kAltoClaveListaBonos);
    LetraNegrita(tecla, 10);
    tecla.Click = [this, k] { Elige(k); };
  }
  CmdAnterior.Move(kMargenListaBonos, kTopMandosListaBonos, 1080, kAltoMandoListaBonos);
  CmdAnterior.SetCaption("<");
  CmdSiguiente.Move(kMargenListaBonos + 1080 + kHuecoListaBonos, kTopMandosListaBonos, 1080,
                    kAltoMandoListaBonos);
  CmdSiguiente.SetCaption(">");
  CmdSalir.Move(kAnchoListaBonos - kMargenListaBonos - kAnchoClaveListaBonos / 2,
                kTopMandosListaBonos, kAnchoClaveListaBonos / 2, kAltoMandoListaBonos);
  CmdSalir.SetCaption("Salir");
  for (platform::CommandButton* tecla : {&CmdAnterior, &CmdSiguiente, &CmdSalir}) {
    LetraNegrita(*tecla, 14);
  }
  const int32_t izquierda_aviso = kMargenListaBonos + 2 * (1080 + kHuecoListaBonos);
  LblAviso.Move(izquierda_aviso, kTopMandosListaBonos + 180,
                kAnchoListaBonos - kMargenListaBonos - kAnchoClaveListaBonos / 2 -
                    kHuecoListaBonos - izquierda_aviso,
                480);
  LblAviso.SetBackColor(kFondoListaBonos);
  LblAviso.SetForeColor(0xFFFFFF);
  LetraNegrita(LblAviso, 11);
  CmdAnterior.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ - 1)); };
  CmdSiguiente.Click = [this] { MuestraPagina(static_cast<int16_t>(pagina_ + 1)); };
  CmdSalir.Click = [this] {
    p_.Nucleo().Cancelado = true;
    Unload();
  };
}

void FrmListaBonos::Form_Load() {
  RedondeaFormulario(*this, 25);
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
  CmdSiguiente.SetVisible(desde + kPorPagina < bonos_.size());
}

void FrmListaBonos::Elige(int16_t k) {
  const size_t e = static_cast<size_t>(pagina_) * kPorPagina + static_cast<size_t>(k);
  if (e >= bonos_.size()) return;
  p_.Nucleo().ValorIntroducido = bonos_[e].Codigo;
  p_.Nucleo().Cancelado = false;
  Unload();
}
