#include "dialogos/zeta_ciega.h"

#include "core/disposicion_tactil.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "mainwindow/salida_ventana.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kFondoZeta = 0x000080;

}  // namespace

FrmZetaCiega::FrmZetaCiega(Programa& p) : platform::Form(p.Pantalla(), "FrmZetaCiega"), p_(p) {
  // Room below the frame for the title bar a viewer draws.
  Move(0, 0, 7200, 4200);
  SetCaption("Z ciega");
  SetBackColor(kFondoZeta);
  FrameCentrado.Move(240, 240, 6720, 3360);
  LblMensaje.SetContainer(&FrameCentrado);
  LblMensaje.Move(240, 240, 6240, 1095);
  LblMensaje.SetCaption(kTextoSinZeta);
  t::Letra(LblMensaje, 14);
  LblAviso.SetContainer(&FrameCentrado);
  LblAviso.Move(240, 1380, 6240, 735);
  LblAviso.SetCaption(kTextoNoApaga);
  t::Letra(LblAviso, 12);
  CmdAceptar.SetContainer(&FrameCentrado);
  CmdAceptar.Move(4080, 2280, 2400, 840);
  CmdAceptar.SetCaption("Aceptar");
  t::Letra(CmdAceptar, 14);
  CmdAceptar.Click = [this] { Unload(); };
}

void FrmZetaCiega::Form_Load() {
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  // Set before anything is shown: no way of closing the dialog can leave
  // the exit believing the day was closed.
  p_.Parte<EstadoSalida>().ZCiegaCancelada = true;
}
