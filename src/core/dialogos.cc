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
  dialogo->ShowModal();
}
