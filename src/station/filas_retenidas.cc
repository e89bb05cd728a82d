#include "station/filas_retenidas.h"

#include <string>

namespace {

// A total order of the stored values a column can give back: by kind,
// then by value within the kind.
std::weak_ordering Compara(const platform::Variant& a, const platform::Variant& b) {
  using platform::VariantType;
  if (a.type() != b.type()) return a.type() <=> b.type();
  switch (a.type()) {
    case VariantType::kBoolean:
      return a.AsBool() <=> b.AsBool();
    case VariantType::kInteger:
      return a.AsInt() <=> b.AsInt();
    case VariantType::kDouble: {
      // A stored value is never NaN (the engine keeps it as Null).
      const double x = a.AsDouble(), y = b.AsDouble();
      return x < y   ? std::weak_ordering::less
             : y < x ? std::weak_ordering::greater
                     : std::weak_ordering::equivalent;
    }
    case VariantType::kText:
      return a.AsText() <=> b.AsText();
    case VariantType::kDate:
      return a.AsDateTime().milliseconds() <=> b.AsDateTime().milliseconds();
    default:
      return std::weak_ordering::equivalent;
  }
}

}  // namespace

std::weak_ordering operator<=>(const FilaAviso& a, const FilaAviso& b) {
  if (a.Id != b.Id) return a.Id <=> b.Id;
  return Compara(a.Estado, b.Estado);
}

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

void FilasRetenidas::YaImpresa(size_t impresora, const FilaAviso& fila) {
  Retencion& r = filas_[fila];
  r.esperan.erase(impresora);
  r.imprimieron.insert(impresora);
}

void FilasRetenidas::Cierra(const FilaAviso& fila) {
  auto it = filas_.find(fila);
  if (it != filas_.end() && it->second.esperan.empty()) por_marcar_.insert(fila);
}

bool FilasRetenidas::Esperada(const FilaAviso& fila) const {
  auto it = filas_.find(fila);
  return it != filas_.end() && !it->second.esperan.empty();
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
