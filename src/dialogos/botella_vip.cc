/*
 * Asks a yes-or-no question and hands the answer back through the program-wide Cancelado flag. The
 * constructor sets the layout and ties both keys to one handler, the load puts the current bottle
 * count into the question, and the handler stores the answer and closes the form.
 */
#include "dialogos/botella_vip.h"

#include <string>

#include "config/ajustes_globales.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "dialogos/eleccion_tactil.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kAnchoFormularioVip = t::AnchoFilas(3);
constexpr int32_t kAltoPreguntaVip = 1200;
constexpr int32_t kTopTeclasVip = t::kMargen + kAltoPreguntaVip + t::kHueco;
constexpr int32_t kAltoFormularioVip = kTopTeclasVip + t::kAlto + t::kMargen + t::kBarraTitulo;

}  // namespace

FrmBotellaVip::FrmBotellaVip(Programa& p) : platform::Form(p.Pantalla(), "FrmBotellaVip"), p_(p) {
  Move(0, 0, kAnchoFormularioVip, kAltoFormularioVip);
  SetCaption("Botella VIP");
  SetBackColor(t::kFondo);
  LblPregunta.Move(t::kMargen, t::kMargen, kAnchoFormularioVip - 2 * t::kMargen, kAltoPreguntaVip);
  LblPregunta.SetBackColor(t::kFondo);
  LblPregunta.SetForeColor(t::kBlanco);
  t::Letra(LblPregunta, 14);
  CmdCancelar.Move(kAnchoFormularioVip - t::kMargen - t::kAncho, kTopTeclasVip, t::kAncho,
                   t::kAlto);
  CmdCancelar.SetCaption("Cancelar");
  CmdAceptar.Move(t::kMargen, kTopTeclasVip, t::kAncho, t::kAlto);
  CmdAceptar.SetCaption("Aceptar");
  for (platform::CommandButton* tecla : {&CmdAceptar, &CmdCancelar}) t::Letra(*tecla, 14);
  CmdAceptar.Click = [this] { Responde(false); };
  CmdCancelar.Click = [this] { Responde(true); };
}

void FrmBotellaVip::Form_Load() {
  RedondeaFormulario(*this, 25);
  p_.Nucleo().Cancelado = true;
  // Read at each load, so a changed setting shows the next time. One gives the singular, any other
  // number the plural, 0 included.
  const int botellas = p_.Parte<AjustesTarifasArticulos>().BotellasVip;
  LblPregunta.SetCaption("¿Servir con la oferta de botella VIP? (" + std::to_string(botellas) +
                         (botellas == 1 ? " botella)" : " botellas)"));
}

// The flag is written before Unload, so code that goes on once the form closes finds the answer
// there.
void FrmBotellaVip::Responde(bool cancelado) {
  p_.Nucleo().Cancelado = cancelado;
  Unload();
}
