#ifndef ZOV_PLATFORM_CONTROLS_ARRAY_H_
#define ZOV_PLATFORM_CONTROLS_ARRAY_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"

namespace platform {

class Form;

// A control array: controls of one kind sharing a name, told apart by
// Index (0 to Count - 1), e.g. `ControlArray<CommandButton> Numeros{this,
// "Numeros", 10};`. Each element is registered with the form under the
// name and its index.
template <class T>
class ControlArray {
 public:
  ControlArray(Form* form, const std::string& name, int16_t count) {
    for (int16_t i = 0; i < count; ++i) items_.push_back(std::make_unique<T>(form, name, i));
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // Raises Error(340) for an index that is not in the array.
  T& operator[](int16_t index) const {
    if (index < 0 || index >= Count()) {
      throw Error(kNoSuchControlElement,
                  "Control array element '" + std::to_string(index) + "' doesn't exist");
    }
    return *items_[index];
  }
  int16_t Count() const { return static_cast<int16_t>(items_.size()); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_CONTROLS_ARRAY_H_
