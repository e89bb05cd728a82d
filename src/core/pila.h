#ifndef ZOV_CORE_PILA_H_
#define ZOV_CORE_PILA_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A value the stack holds, as the old runtime's Variant holds it here: Null,
// a text or a number.
using ValorPila = std::variant<std::monostate, std::string, double>;

// A stack of values with a fixed capacity. The bottom value is the first one
// pushed; Item(1) reads it and Item(Count()) the top one.
class LIFOStack {
 public:
  LIFOStack() = default;

  // The capacity: 100 when created.
  int32_t Size() const { return size_; }
  // Sets the capacity and empties the stack. Raises Error(5) below 1, and
  // then leaves the stack as it was.
  void SetSize(int32_t size);

  // Puts a value on top. Raises Error(6) when the stack is full, leaving it
  // as it was.
  void Push(ValorPila valor);
  // Takes the top value off and returns it; on an empty stack returns Null
  // and changes nothing.
  ValorPila Pop();

  int32_t Count() const { return static_cast<int32_t>(valores_.size()); }
  // 0 when empty, 2 when full, 1 in between.
  int16_t State() const;
  // The value at position indice (1 is the bottom, Count() the top) without
  // taking it off. Raises Error(9) outside 1 to Count().
  ValorPila Item(int32_t indice) const;

 private:
  int32_t size_ = 100;
  std::vector<ValorPila> valores_;
};

#endif  // ZOV_CORE_PILA_H_
