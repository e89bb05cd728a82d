/*
 * Tracks, for each notice row, the printers that still have to print it and those that have.
 * Retiene adds a waiting printer, and Imprime or YaImpresa moves it to the printed ones. A row
 * nobody waits for enters por_marcar_ through Imprime or Cierra, is listed by PorMarcar and stays
 * until Olvida.
 */
#include "station/filas_retenidas.h"

#include <string>

namespace {

// A total order of the stored values a column can give back: by kind,
// then by value within the kind.
std::weak_ordering Compara(const platform::Variant& a, const platform::Variant& b) {
  using platform::VariantType;
  // Kinds are not converted, so an integer 1 and a double 1.0 are different keys.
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

void FilasRetenidas::Impresoras::Anade(size_t i) {
  // Indexes 0 to 63 are bits of one word: printer 3 sets the value 8. Shifting by 64 or more is
  // undefined, so higher indexes go to the set.
  if (i < 64) {
    bits_ |= uint64_t{1} << i;
  } else {
    resto_.insert(i);
  }
}

bool FilasRetenidas::Impresoras::Quita(size_t i) {
  if (i >= 64) return resto_.erase(i) != 0;
  const bool estaba = Tiene(i);
  bits_ &= ~(uint64_t{1} << i);
  return estaba;
}

bool FilasRetenidas::Retiene(size_t impresora, const FilaAviso& fila) {
  // Creates the entry when the row is new.
  Retencion& r = filas_[fila];
  if (r.esperan.Tiene(impresora) || r.imprimieron.Tiene(impresora)) return false;
  r.esperan.Anade(impresora);
  // The row has a printer waiting again, so it is no longer ready to be marked.
  por_marcar_.erase(fila);
  return true;
}

bool FilasRetenidas::LaRetiene(size_t impresora, const FilaAviso& fila) const {
  auto it = filas_.find(fila);
  if (it == filas_.end()) return false;
  return it->second.esperan.Tiene(impresora) || it->second.imprimieron.Tiene(impresora);
}

bool FilasRetenidas::AlgunaLaRetiene(const FilaAviso& fila) const {
  return filas_.count(fila) != 0;
}

void FilasRetenidas::YaImpresa(size_t impresora, const FilaAviso& fila) {
  // Leaves por_marcar_ alone even when nobody waits any more; Cierra does that step.
  Retencion& r = filas_[fila];
  r.esperan.Quita(impresora);
  r.imprimieron.Anade(impresora);
}

void FilasRetenidas::Cierra(const FilaAviso& fila) {
  auto it = filas_.find(fila);
  if (it != filas_.end() && it->second.esperan.Vacia()) por_marcar_.insert(fila);
}

bool FilasRetenidas::Esperada(const FilaAviso& fila) const {
  auto it = filas_.find(fila);
  return it != filas_.end() && !it->second.esperan.Vacia();
}

bool FilasRetenidas::Imprime(size_t impresora, const FilaAviso& fila) {
  auto it = filas_.find(fila);
  // Quita tests and removes in one go, so a printer that was not waiting changes nothing.
  if (it == filas_.end() || !it->second.esperan.Quita(impresora)) return false;
  it->second.imprimieron.Anade(impresora);
  // With printers 0 and 1 waiting, the first to print gets false and the second true.
  if (!it->second.esperan.Vacia()) return false;
  por_marcar_.insert(fila);
  return true;
}

std::vector<FilaAviso> FilasRetenidas::PorMarcar() const {
  // A copy, so the caller can call Olvida while walking it.
  return std::vector<FilaAviso>(por_marcar_.begin(), por_marcar_.end());
}

void FilasRetenidas::Olvida(const FilaAviso& fila) {
  filas_.erase(fila);
  por_marcar_.erase(fila);
}
