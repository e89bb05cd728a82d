#ifndef ZOV_PLATFORM_CLOCK_H_
#define ZOV_PLATFORM_CLOCK_H_

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/datetime.h"

namespace platform {

// Wakes a thread waiting on a clock (Clock::WaitUntilWoken) from any other
// thread. A notification given while nobody waits is kept for the next wait,
// so a wake that comes between "nothing to do" and the wait is not lost.
class WakeSignal {
 public:
  // Any thread.
  void Notify();
  // Takes a kept notification; false when there was none.
  bool Take();
  // Blocks until notified or until the steady clock reaches until (none:
  // no limit); takes the notification. True when it was notified.
  bool Wait(const std::chrono::steady_clock::time_point* until);

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool notified_ = false;
};

// Time as the program sees it: the civil time of day (Now), a monotonic
// millisecond count for intervals (timers, GetTickCount), and blocking waits.
// Tests use the virtual clock, on which a wait returns at once after moving
// time forward, so a loop that retries every 5 seconds runs in microseconds.
class Clock {
 public:
  virtual ~Clock() = default;

  // The local civil date and time.
  virtual DateTime Now() = 0;
  // Milliseconds since an arbitrary start; never goes back.
  virtual int64_t MonotonicMs() = 0;
  // Blocks the calling thread for ms milliseconds (Sleep). No events run.
  virtual void Sleep(int64_t ms) = 0;
  // Blocks until MonotonicMs() reaches deadline_ms; returns at once when it
  // already has.
  virtual void WaitUntil(int64_t deadline_ms) = 0;
  // The same, but it returns early when wake is notified (a notification
  // given before the call counts). A deadline of kNoDeadline waits for the
  // notification alone.
  virtual void WaitUntilWoken(int64_t deadline_ms, WakeSignal& wake) = 0;

  static constexpr int64_t kNoDeadline = -1;
};

// The computer's clock: Now in the local time zone.
std::unique_ptr<Clock> NewSystemClock();

// A clock that only moves when told to or when somebody waits on it.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(DateTime start) : base_civil_(start) {}

  DateTime Now() override { return base_civil_.AddMilliseconds(mono_ - base_mono_); }
  int64_t MonotonicMs() override { return mono_; }
  void Sleep(int64_t ms) override { Advance(ms); }
  void WaitUntil(int64_t deadline_ms) override {
    if (deadline_ms > mono_) mono_ = deadline_ms;
  }
  // Time still jumps to the deadline at once; only a wait with no deadline
  // blocks for real, as another thread is the only one that can end it.
  void WaitUntilWoken(int64_t deadline_ms, WakeSignal& wake) override {
    if (wake.Take()) return;
    if (deadline_ms == kNoDeadline) {
      wake.Wait(nullptr);
      return;
    }
    WaitUntil(deadline_ms);
  }

  void Advance(int64_t ms) {
    if (ms > 0) mono_ += ms;
  }
  // Sets the civil time (as a clock change would); monotonic time stays.
  void SetNow(DateTime now) {
    base_civil_ = now;
    base_mono_ = mono_;
  }

 private:
  DateTime base_civil_;
  int64_t base_mono_ = 0;
  int64_t mono_ = 0;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_CLOCK_H_
