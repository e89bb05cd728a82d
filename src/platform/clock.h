#ifndef ZOV_PLATFORM_CLOCK_H_
#define ZOV_PLATFORM_CLOCK_H_

#include <cstdint>
#include <memory>

#include "platform/datetime.h"

namespace platform {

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
