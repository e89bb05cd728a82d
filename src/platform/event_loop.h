#ifndef ZOV_PLATFORM_EVENT_LOOP_H_
#define ZOV_PLATFORM_EVENT_LOOP_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

#include "platform/clock.h"

namespace platform {

// The program's one event loop: posted tasks and repeating timers, on the
// program's clock. It is re-entrant: a handler may run DoEvents ("let pending
// events run") or a nested RunUntil (a modal dialog) from inside a task or a
// tick. A timer is never re-entered: while its handler runs, its own ticks
// wait, as the window system's timer messages do.
class EventLoop {
 public:
  using TimerId = int;

  explicit EventLoop(Clock& clock) : clock_(clock) {}
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Starts a repeating timer whose first tick comes interval_ms from now.
  // Returns its id (never 0). An interval below 1 counts as 1.
  TimerId SetTimer(int64_t interval_ms, std::function<void()> tick);
  // Stops a timer. False when no such timer runs.
  bool KillTimer(TimerId id);
  // Gives a running timer a new interval, counted from now. False when no
  // such timer runs.
  bool ChangeTimer(TimerId id, int64_t interval_ms);
  bool IsRunning(TimerId id) const { return timers_.count(id) != 0; }
  size_t timer_count() const { return timers_.size(); }

  // Queues a task to run on the loop after the current handler.
  void Post(std::function<void()> task);

  // Runs every queued task and every timer that is due now, without waiting.
  void DoEvents();

  // Runs tasks and timers, waiting on the clock for the next due timer,
  // until done() is true (checked before each wait). Throws Error when done()
  // is false and nothing is queued and no timer runs: nothing could ever
  // make it true (a modal dialog that no user and no timer will close).
  void RunUntil(const std::function<bool()>& done);

  // Waits on the clock until ms milliseconds have passed, running tasks and
  // timers meanwhile.
  void RunFor(int64_t ms);

  Clock& clock() { return clock_; }

 private:
  struct Timer {
    int64_t interval_ms;
    int64_t due_ms;
    std::function<void()> tick;
    bool firing = false;
  };

  // Runs one queued task or one due timer; false when neither was there.
  bool RunOne();
  // The earliest due time of a timer that may fire, or -1.
  int64_t NextDue() const;

  Clock& clock_;
  std::deque<std::function<void()>> tasks_;
  std::map<TimerId, Timer> timers_;
  TimerId next_id_ = 1;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_EVENT_LOOP_H_
