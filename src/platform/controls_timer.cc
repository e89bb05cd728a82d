/*
 * Keeps at most one event-loop timer per control, with Update setting or killing it to match the
 * form's window, the enabled state and the interval.
 */
#include "platform/controls_timer.h"

#include <utility>

#include "platform/error.h"
#include "platform/form.h"

namespace platform {

TimerControl::TimerControl(Form* form, std::string name, int16_t index)
    : Control(form, std::move(name), index), loop_(form->loop()) {}

TimerControl::~TimerControl() {
  // The loop's callback captures this, so the timer must not outlive the control.
  if (id_ != 0) loop_.KillTimer(id_);
}

void TimerControl::SetInterval(int32_t interval_ms) {
  if (interval_ms < 0 || interval_ms > 65535) {
    Raise(kInvalidPropertyValue);
  }
  interval_ = interval_ms;
  Update(true);
}

void TimerControl::Update(bool restart) {
  const bool wanted = Parent().HasWindow() && Enabled() && interval_ > 0;
  if (id_ != 0 && (!wanted || restart)) {
    loop_.KillTimer(id_);
    id_ = 0;
  }
  if (wanted && id_ == 0) id_ = loop_.SetTimer(interval_, [this] { Timer.Raise(); });
}

}  // namespace platform
