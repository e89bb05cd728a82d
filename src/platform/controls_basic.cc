/*
 * Setters of the check box and the progress bar, which refuse a bad value before storing anything,
 * and the bar's design copies.
 */
#include "platform/controls_basic.h"

#include "platform/error.h"

namespace platform {

void CheckBox::SetValue(int16_t value) {
  if (value < 0 || value > 2) Raise(kInvalidPropertyValue);
  if (value == value_) return;
  value_ = value;
  Click.Raise();
}

void ProgressBar::SetMax(int32_t max) {
  // With Min 0 and Value 40, a Max of 30 is refused, so Value never ends up above Max.
  if (max <= min_ || max < value_) Raise(kInvalidPropertyValue);
  max_ = max;
}

void ProgressBar::SetValue(int32_t value) {
  if (value < min_ || value > max_) Raise(kInvalidPropertyValue);
  value_ = value;
  Change.Raise();
}

void ProgressBar::SaveDesign() {
  design_max_ = max_;
  design_value_ = value_;
}

void ProgressBar::RestoreDesign() {
  max_ = design_max_;
  value_ = design_value_;
}

}  // namespace platform
