/*
 * Implements Clock on the system's clocks: the wall clock gives local dates, and the monotonic one
 * gives the millisecond count that deadlines are measured on. Because waits use only that second
 * count, setting the system date does not move them.
 */
#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/clock.h"

namespace platform {
namespace {

class SystemClock final : public Clock {
 public:
  DateTime Now() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    // tm counts years from 1900 and months from 0, hence the offsets. Nanoseconds are cut, not
    // rounded: 1,999,999 give 1 ms.
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec,
                               static_cast<int>(ts.tv_nsec / 1'000'000));
  }

  int64_t MonotonicMs() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
  }

  void Sleep(int64_t ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  // A deadline already past gives a negative difference, which Sleep skips, so the call returns at
  // once.
  void WaitUntil(int64_t deadline_ms) override { Sleep(deadline_ms - MonotonicMs()); }

  void WaitUntilWoken(int64_t deadline_ms, WakeSignal& wake) override {
    if (deadline_ms == kNoDeadline) {
      wake.Wait(nullptr);
      return;
    }
    // The steady clock is CLOCK_MONOTONIC, the count MonotonicMs reads.
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(std::max<int64_t>(deadline_ms - MonotonicMs(), 0));
    wake.Wait(&until);
  }
};

}  // namespace

std::unique_ptr<Clock> NewSystemClock() { return std::make_unique<SystemClock>(); }

}  // namespace platform
