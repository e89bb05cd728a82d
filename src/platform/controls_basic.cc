#include "platform/controls_basic.h"

#include "platform/error.h"

namespace platform {

void CheckBox::SetValue(int16_t value) {
  if (value < 0 || value > 2) Raise(kInvalidPropertyValue);
  if (value == value_) return;
  value_ = value;
  Click.Raise();
}

}  // namespace platform
