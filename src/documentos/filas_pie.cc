#include "documentos/filas_pie.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

// Rows of a page are sums of tenths of a centimetre: two rows that differ
// by less are the same row.
constexpr double kMismaFila = 1e-6;

}  // namespace

std::vector<double> ColocaFilasPie(const std::vector<FilaElementoPie>& elementos, double paso) {
  std::vector<size_t> orden(elementos.size());
  for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
  std::stable_sort(orden.begin(), orden.end(),
                   [&](size_t a, size_t b) { return elementos[a].Fila < elementos[b].Fila; });
  std::vector<double> filas(elementos.size());
  double desplazamiento = 0;
  double minimo = -std::numeric_limits<double>::infinity();
  size_t i = 0;
  while (i < orden.size()) {
    const double fila = elementos[orden[i]].Fila;
    size_t fin = i;
    while (fin < orden.size() && elementos[orden[fin]].Fila - fila < kMismaFila) ++fin;
    if (fila + desplazamiento < minimo - kMismaFila) desplazamiento = minimo - fila;
    const double colocada = fila + desplazamiento;
    // What the layout left between this row and the next one below it.
    const double hueco =
        fin < orden.size() ? std::min(paso, elementos[orden[fin]].Fila - fila) : paso;
    for (size_t k = i; k < fin; ++k) {
      const FilaElementoPie& e = elementos[orden[k]];
      filas[orden[k]] = colocada;
      if (e.Filas > 1) minimo = std::max(minimo, colocada + (e.Filas - 1) * paso + hueco);
    }
    i = fin;
  }
  return filas;
}

double UltimaFilaPie(const std::vector<FilaElementoPie>& elementos,
                     const std::vector<double>& filas, double paso, double hasta) {
  double ultima = -1;
  for (size_t i = 0; i < elementos.size() && i < filas.size(); ++i) {
    const FilaElementoPie& e = elementos[i];
    if (e.Fila > hasta + kMismaFila || e.Filas < 1) continue;
    ultima = std::max(ultima, filas[i] + (e.Filas - 1) * paso);
  }
  return ultima;
}
