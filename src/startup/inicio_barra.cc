/*
 * Keeps a progress bar's value within its range, checking before any change, and restores the
 * design values without checks or a Change event.
 */
#include "startup/inicio_barra.h"

#include "platform/error.h"

namespace {

[[noreturn]] void ValorNoValido() { platform::Raise(platform::kInvalidPropertyValue); }

}  // namespace

void BarraProgreso::SetMax(int32_t valor) {
  // With Value 60, a Max of 50 is refused and 60 is accepted.
  if (valor <= min_ || valor < value_) ValorNoValido();
  max_ = valor;
}

void BarraProgreso::SetValue(int32_t valor) {
  if (valor < min_ || valor > max_) ValorNoValido();
  value_ = valor;
  Change.Raise();
}

void BarraProgreso::SaveDesign() {
  design_max_ = max_;
  design_value_ = value_;
}

void BarraProgreso::RestoreDesign() {
  max_ = design_max_;
  value_ = design_value_;
}
