#ifndef ZOV_PLATFORM_FORM_EVENT_H_
#define ZOV_PLATFORM_FORM_EVENT_H_

#include <functional>
#include <utility>

namespace platform {

// One event of a form or control, with at most one handler, as the old
// runtime's events have: `Command1.Click = [this] { ... };` connects the
// handler, `Command1.Click()` is the user causing the event, and Raise() is
// the control itself raising it.
//
// An event may have a guard (the control being enabled and visible, for a
// click): the user's call then does nothing while the guard says no, and
// Raise ignores the guard. Handlers run synchronously; the handler is copied
// before it runs, so it may replace itself or destroy its control.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  explicit Event(std::function<bool()> guard) : guard_(std::move(guard)) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Connects the handler (an empty one disconnects).
  Event& operator=(Handler handler) {
    handler_ = std::move(handler);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }

  // The user causes the event: runs the handler unless the guard refuses.
  void operator()(Args... args) const {
    if (guard_ && !guard_()) return;
    Raise(std::forward<Args>(args)...);
  }
  // Runs the handler, guard or not.
  void Raise(Args... args) const {
    if (!handler_) return;
    Handler copy = handler_;
    copy(std::forward<Args>(args)...);
  }

 private:
  std::function<bool()> guard_;
  Handler handler_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_FORM_EVENT_H_
