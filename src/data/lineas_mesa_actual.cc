/*
 * Keeps entry 0 of the line array as a filler, so that lines start at index 1 and the count is the
 * size less one.
 */
#include "data/lineas_mesa_actual.h"

#include <stdexcept>
#include <string>

int32_t LineasMesaActual::Cuantas() const {
  // The empty test comes first because size() is unsigned and 0 - 1 would wrap.
  return lineas_.empty() ? 0 : static_cast<int32_t>(lineas_.size() - 1);
}

void LineasMesaActual::Carga(std::vector<LineaPedido> lineas) {
  if (lineas.empty()) lineas.emplace_back();
  lineas_ = std::move(lineas);
}

void LineasMesaActual::Vacia() { lineas_.assign(1, LineaPedido{}); }

void LineasMesaActual::Pon(size_t indice, LineaPedido linea) {
  if (indice < 1) throw std::out_of_range("LineasMesa: no line at index 0");
  // With 2 entries, index 4 grows the array to 5, leaving 2 and 3 blank.
  if (lineas_.size() <= indice) lineas_.resize(indice + 1);
  lineas_[indice] = std::move(linea);
}

std::vector<LineaPedido>& LineasMesaActual::GuardaAntesDeOfertas() {
  antes_ofertas_ = lineas_;
  return lineas_;
}

LineaPedido& LineasMesaActual::Linea(size_t indice) {
  if (indice < 1 || indice >= lineas_.size()) {
    throw std::out_of_range("LineasMesa: no line " + std::to_string(indice));
  }
  return lineas_[indice];
}
