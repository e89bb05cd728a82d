#ifndef ZOV_STARTUP_INICIO_BARRA_H_
#define ZOV_STARTUP_INICIO_BARRA_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

// The start form's progress bar: a value between Min and Max, 0 to 100 at
// design. Setting a Value outside Min to Max, or a Max at or below Min or
// below Value, raises Error(380) (invalid property value) and changes
// nothing, as the bar control does. Change fires after every Value set.
class BarraProgreso final : public platform::Control {
 public:
  BarraProgreso(platform::Form* form, std::string name, int16_t index = -1)
      : platform::Control(form, std::move(name), index) {}

  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  void SetMax(int32_t valor);
  int32_t Value() const { return value_; }
  void SetValue(int32_t valor);

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;

 private:
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t value_ = 0;
  int32_t design_max_ = 100;
  int32_t design_value_ = 0;
};

#endif  // ZOV_STARTUP_INICIO_BARRA_H_
