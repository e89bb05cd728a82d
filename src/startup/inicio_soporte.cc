/*
 * Builds the support window centred on the screen and creates it lazily: the factory is consulted
 * only at the first Frm call, whose window is kept.
 */
#include "startup/inicio_soporte.h"

#include "core/programa.h"

Form1::Form1(Programa& p) : platform::Form(p.Pantalla(), "Form1"), p_(p) {
  constexpr int32_t kAncho = 7200;
  constexpr int32_t kAlto = 3600;
  SetCaption("Asistencia remota");
  Move((p.Pantalla().Width() - kAncho) / 2, (p.Pantalla().Height() - kAlto) / 2, kAncho, kAlto);
}

Form1& VentanaSoporte::Frm() {
  if (!frm_) frm_ = fabrica ? fabrica(p_) : std::make_unique<Form1>(p_);
  return *frm_;
}
