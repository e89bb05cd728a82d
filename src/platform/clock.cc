/*
 * A wake is one flag under a mutex, so several notifications before a take count as one.
 */
#include "platform/clock.h"

namespace platform {

void WakeSignal::Notify() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    notified_ = true;
  }
  // Every waiter wakes, but the first to retake the lock clears the flag; the others wait on.
  woken_.notify_all();
}

bool WakeSignal::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool was = notified_;
  notified_ = false;
  return was;
}

bool WakeSignal::Wait(const std::chrono::steady_clock::time_point* until) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (until == nullptr) {
    woken_.wait(lock, [this] { return notified_; });
  } else {
    woken_.wait_until(lock, *until, [this] { return notified_; });
  }
  const bool was = notified_;
  notified_ = false;
  return was;
}

}  // namespace platform
