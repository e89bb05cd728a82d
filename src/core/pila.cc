/*
 * Keeps the values in a vector with the top at its back, so position n is index n - 1 and only
 * Push checks the capacity.
 */
#include "core/pila.h"

#include <utility>

#include "platform/error.h"

void LIFOStack::SetSize(int32_t size) {
  if (size < 1) platform::Raise(platform::kInvalidProcedureCall);
  size_ = size;
  valores_.clear();
}

void LIFOStack::Push(ValorPila valor) {
  if (Count() >= size_) platform::Raise(platform::kOverflow);
  valores_.push_back(std::move(valor));
}

ValorPila LIFOStack::Pop() {
  if (valores_.empty()) return {};
  ValorPila arriba = std::move(valores_.back());
  valores_.pop_back();
  return arriba;
}

int16_t LIFOStack::State() const {
  if (valores_.empty()) return 0;
  // With capacity 1 a single value already gives 2, so such a stack never reports 1.
  return Count() >= size_ ? 2 : 1;
}

ValorPila LIFOStack::Item(int32_t indice) const {
  if (indice < 1 || indice > Count()) platform::Raise(platform::kSubscriptOutOfRange);
  return valores_[static_cast<size_t>(indice - 1)];
}
