#include "station/filas_retenidas.h"

bool FilasRetenidas::Retiene(size_t impresora, const FilaAviso& fila) {
  Retencion& r = filas_[fila];
  if (r.esperan.count(impresora) || r.imprimieron.count(impresora)) return false;
  r.esperan.insert(impresora);
  por_marcar_.erase(fila);
  return true;
}

bool FilasRetenidas::LaRetiene(size_t impresora, const FilaAviso& fila) const {
  auto it = filas_.find(fila);
  if (it == filas_.end()) return false;
  return it->second.esperan.count(impresora) || it->second.imprimieron.count(impresora);
}

bool FilasRetenidas::AlgunaLaRetiene(const FilaAviso& fila) const {
  return filas_.count(fila) != 0;
}

bool FilasRetenidas::Imprime(size_t impresora, const FilaAviso& fila) {
  auto it = filas_.find(fila);
  if (it == filas_.end() || it->second.esperan.erase(impresora) == 0) return false;
  it->second.imprimieron.insert(impresora);
  if (!it->second.esperan.empty()) return false;
  por_marcar_.insert(fila);
  return true;
}

std::vector<FilaAviso> FilasRetenidas::PorMarcar() const {
  return std::vector<FilaAviso>(por_marcar_.begin(), por_marcar_.end());
}

void FilasRetenidas::Olvida(const FilaAviso& fila) {
  filas_.erase(fila);
  por_marcar_.erase(fila);
}
