#ifndef ZOV_PLATFORM_CONTROLS_TIMER_H_
#define ZOV_PLATFORM_CONTROLS_TIMER_H_

#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/event_loop.h"

namespace platform {

// A form's timer control (the old runtime's Timer): raises Timer every
// Interval milliseconds on the event loop of its form's screen, while its
// form is loaded, it is Enabled and Interval is above 0. Setting Interval
// while it runs starts the count again; setting Enabled to the value it has
// changes nothing. Unloading the form stops it; loading it again starts it
// as designed.
class TimerControl final : public Control {
 public:
  TimerControl(Form* form, std::string name, int16_t index = -1);
  ~TimerControl() override;

  int32_t Interval() const { return interval_; }
  // Raises Error(kInvalidPropertyValue) outside 0 to 65535.
  void SetInterval(int32_t interval_ms);
  // Whether its ticks are being counted now.
  bool Running() const { return id_ != 0; }

  std::string KindName() const override { return "Timer"; }
  void DescribeKind(ControlDescription& out) const override {
    out.Number("interval", interval_);
    out.Flag("running", Running());
  }

  Event<> Timer;

 protected:
  bool Windowed() const override { return false; }
  void EnabledChanged() override { Update(false); }
  void FormLoaded() override { Update(false); }
  void FormUnloaded() override { Update(false); }
  void SaveDesign() override { design_interval_ = interval_; }
  void RestoreDesign() override { interval_ = design_interval_; }

 private:
  // Starts or stops the loop's timer to match the properties; restart
  // begins the count again when it already runs.
  void Update(bool restart);

  EventLoop& loop_;
  int32_t interval_ = 0;
  int32_t design_interval_ = 0;
  EventLoop::TimerId id_ = 0;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_CONTROLS_TIMER_H_
