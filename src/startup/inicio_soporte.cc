#include "startup/inicio_soporte.h"

#include "core/programa.h"

Form1::Form1(Programa& p) : platform::Form(p.Pantalla(), "Form1"), p_(p) {}

Form1& VentanaSoporte::Frm() {
  if (!frm_) frm_ = fabrica ? fabrica(p_) : std::make_unique<Form1>(p_);
  return *frm_;
}
