#ifndef ZOV_PLATFORM_CONTROLS_ARRAY_H_
#define ZOV_PLATFORM_CONTROLS_ARRAY_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"

namespace platform {

class Form;

// A control array: controls of one kind sharing a name, told apart by
// Index, e.g. `ControlArray<CommandButton> Numeros{this,
// "Numeros", 10};`. Each element is registered with the form under the
// name and its index. An array may leave indexes out, as a form designer
// lets one delete an element: `ControlArray<CommandButton> Numeros{this,
// "Numeros", {0, 2, 3}};`.
template <class T>
class ControlArray {
 public:
  ControlArray(Form* form, const std::string& name, int16_t count) {
    for (int16_t i = 0; i < count; ++i) items_.push_back(std::make_unique<T>(form, name, i));
  }
  // The elements of those indexes, each 0 or above and named once.
  ControlArray(Form* form, const std::string& name, std::initializer_list<int16_t> indexes) {
    for (int16_t i : indexes) {
      const size_t posicion = static_cast<size_t>(i);
      if (items_.size() <= posicion) items_.resize(posicion + 1);
      items_[posicion] = std::make_unique<T>(form, name, i);
    }
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // Raises Error(340) for an index that is not in the array.
  T& operator[](int16_t index) const {
    if (index < 0 || index >= static_cast<int16_t>(items_.size()) || items_[index] == nullptr) {
      throw Error(kNoSuchControlElement,
                  "Control array element '" + std::to_string(index) + "' doesn't exist");
    }
    return *items_[index];
  }
  // The number of elements; an array without gaps holds the indexes 0 to
  // Count() - 1.
  int16_t Count() const {
    int16_t n = 0;
    for (const auto& item : items_) n += item != nullptr ? 1 : 0;
    return n;
  }
  // The highest index held.
  int16_t UBound() const { return static_cast<int16_t>(items_.size()) - 1; }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_CONTROLS_ARRAY_H_
