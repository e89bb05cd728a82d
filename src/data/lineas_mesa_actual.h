#ifndef ZOV_DATA_LINEAS_MESA_ACTUAL_H_
#define ZOV_DATA_LINEAS_MESA_ACTUAL_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/linea_pedido.h"

// The lines of the current table in memory, SesionVenta::LineasMesa: line i
// at [i] for i from 1 to Cuantas(); entry 0 is the unused entry of the old
// runtime's array. The array is empty until a table was first loaded and
// holds only entry 0 for a table without lines.
//
// Anyone reads the lines; only the operations below write them, each
// keeping the layout above (entry 0 unused, lines from 1), so a road cannot
// leave the array half built or shifted. Out-of-range indices are
// std::out_of_range, raised before anything changes.
class LineasMesaActual {
 public:
  using const_iterator = std::vector<LineaPedido>::const_iterator;

  // --- Reading -----------------------------------------------------------
  size_t size() const { return lineas_.size(); }
  bool empty() const { return lineas_.empty(); }
  const LineaPedido& operator[](size_t i) const { return lineas_[i]; }
  const LineaPedido& at(size_t i) const { return lineas_.at(i); }
  const_iterator begin() const { return lineas_.begin(); }
  const_iterator end() const { return lineas_.end(); }
  // The whole array, entry 0 included, for the readers that walk the
  // array's form (the offers engine, the VAT breakdown, the print copies).
  const std::vector<LineaPedido>& Todas() const { return lineas_; }
  operator const std::vector<LineaPedido>&() const { return lineas_; }  // NOLINT
  // The number of lines (0 before any load) and the index the next line
  // takes.
  int32_t Cuantas() const;
  int32_t Siguiente() const { return Cuantas() + 1; }

  // --- Writing -----------------------------------------------------------
  // Replaces the whole array by `lineas`, which is in the array's form: its
  // entry 0 is the unused entry (made when `lineas` is empty), lines from 1.
  void Carga(std::vector<LineaPedido> lineas);
  // The table has no line: only entry 0 remains.
  void Vacia();
  // Writes `linea` at index `indice` (1 or more), first growing the array
  // with blank lines up to it when it is past the end. A line written at an
  // index already in use replaces that line whole.
  void Pon(size_t indice, LineaPedido linea);
  // Lets `cambia` change line `indice` (1 to Cuantas()) in place; the other
  // lines and their order stay.
  template <typename F>
  void Cambia(size_t indice, F&& cambia) {
    cambia(Linea(indice));
  }
  // Removes every line (from 1) that `quita` accepts, the others kept in
  // order; true when one left.
  template <typename F>
  bool QuitaSi(F&& quita) {
    return QuitaLineas([&](const LineaPedido& l) { return quita(l); });
  }

  // --- The offers pass of the bill -------------------------------------------
  // Keeps the lines as they are now and hands the array to the pass, which
  // may split, re-price or rewrite its lines; the kept copy is what
  // RestauraAntesDeOfertas brings back. Only an offers pass writes through
  // this reference, and only until its restore or its end.
  std::vector<LineaPedido>& GuardaAntesDeOfertas();
  // The lines again as they were when GuardaAntesDeOfertas last kept them.
  void RestauraAntesDeOfertas() { lineas_ = antes_ofertas_; }
  // The lines kept by the last GuardaAntesDeOfertas (empty before any).
  const std::vector<LineaPedido>& AntesDeOfertas() const { return antes_ofertas_; }
  // Forgets the kept lines, as before the first pass.
  void OlvidaAntesDeOfertas() { antes_ofertas_.clear(); }

 private:
  LineaPedido& Linea(size_t indice);
  template <typename F>
  bool QuitaLineas(F&& quita);

  std::vector<LineaPedido> lineas_;
  std::vector<LineaPedido> antes_ofertas_;
};

template <typename F>
bool LineasMesaActual::QuitaLineas(F&& quita) {
  const size_t antes = lineas_.size();
  if (antes < 2) return false;
  size_t destino = 1;
  for (size_t i = 1; i < antes; ++i) {
    if (quita(lineas_[i])) continue;
    if (destino != i) lineas_[destino] = std::move(lineas_[i]);
    ++destino;
  }
  lineas_.resize(destino);
  return destino != antes;
}

#endif  // ZOV_DATA_LINEAS_MESA_ACTUAL_H_
