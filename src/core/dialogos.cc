#include "core/dialogos.h"

#include <utility>

#include "platform/error.h"
#include "platform/regional_text.h"

void AnfitrionDialogos::Registra(const std::string& nombre, Fabrica fabrica) {
  fabricas_[platform::UCase(nombre)] = std::move(fabrica);
}

void AnfitrionDialogos::Sustituye(const std::string& nombre, Fabrica fabrica) {
  Registra(nombre, std::move(fabrica));
}

bool AnfitrionDialogos::Existe(const std::string& nombre) const {
  return fabricas_.contains(platform::UCase(nombre));
}

void AnfitrionDialogos::MuestraModal(const std::string& nombre) {
  const auto it = fabricas_.find(platform::UCase(nombre));
  if (it == fabricas_.end()) {
    throw platform::Error(platform::kObjectRequired, nombre + " no forma parte de este programa");
  }
  // The factory is copied: a dialog may register or replace others while
  // it is open.
  const Fabrica fabrica = it->second;
  std::unique_ptr<platform::Form> dialogo = fabrica(p_);
  // A dialog whose design leaves it at the screen's corner was never placed:
  // it opens in the middle of the sales screen, under the finger. One its
  // design places keeps its place.
  if (dialogo->Left() == 0 && dialogo->Top() == 0) {
    dialogo->SetStartUpPosition(platform::Form::kStartUpCenterScreen);
  }
  dialogo->ShowModal();
}
