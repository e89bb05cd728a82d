#include "platform/event_loop.h"

#include <algorithm>
#include <utility>

#include "platform/error.h"

namespace platform {

EventLoop::TimerId EventLoop::SetTimer(int64_t interval_ms, std::function<void()> tick) {
  interval_ms = std::max<int64_t>(interval_ms, 1);
  TimerId id = next_id_++;
  timers_[id] = Timer{interval_ms, clock_.MonotonicMs() + interval_ms, std::move(tick)};
  return id;
}

bool EventLoop::KillTimer(TimerId id) { return timers_.erase(id) != 0; }

bool EventLoop::ChangeTimer(TimerId id, int64_t interval_ms) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  it->second.interval_ms = std::max<int64_t>(interval_ms, 1);
  it->second.due_ms = clock_.MonotonicMs() + it->second.interval_ms;
  return true;
}

void EventLoop::Post(std::function<void()> task) { tasks_.push_back(std::move(task)); }

void EventLoop::PostInput(std::function<void()> task) { input_.push_back(std::move(task)); }

void EventLoop::PostFromAnyThread(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(inbox_mutex_);
    inbox_.push_back(std::move(task));
    inbox_full_ = true;
  }
  wake_.Notify();
}

void EventLoop::DrainInbox() {
  if (!inbox_full_) return;
  std::lock_guard<std::mutex> lock(inbox_mutex_);
  for (auto& task : inbox_) tasks_.push_back(std::move(task));
  inbox_.clear();
  inbox_full_ = false;
}

void EventLoop::Wait(int64_t deadline_ms) {
  BetweenHandlers();
  // A task that came while the observer ran is not waited for.
  if (inbox_full_) return;
  clock_.WaitUntilWoken(deadline_ms, wake_);
}

int64_t EventLoop::NextDue() const {
  int64_t next = -1;
  for (const auto& [id, t] : timers_) {
    if (t.firing) continue;
    if (next < 0 || t.due_ms < next) next = t.due_ms;
  }
  return next;
}

namespace {

// Counts a running handler for as long as it runs, also when it raises.
class Nesting {
 public:
  explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};

}  // namespace

bool EventLoop::RunQueued(std::deque<std::function<void()>>& queue) {
  auto task = std::move(queue.front());
  queue.pop_front();
  ticked_last_ = false;
  {
    Nesting running(depth_);
    task();
  }
  BetweenHandlers();
  return true;
}

bool EventLoop::RunOne() {
  DrainInbox();
  if (!tasks_.empty()) return RunQueued(tasks_);
  if (!input_.empty() && ticked_last_) return RunQueued(input_);
  int64_t now = clock_.MonotonicMs();
  // The earliest due timer first; ties go to the older timer.
  TimerId due_id = 0;
  int64_t due_at = 0;
  for (const auto& [id, t] : timers_) {
    if (t.firing || t.due_ms > now) continue;
    if (due_id == 0 || t.due_ms < due_at) {
      due_id = id;
      due_at = t.due_ms;
    }
  }
  if (due_id == 0) return input_.empty() ? false : RunQueued(input_);
  ticked_last_ = true;
  Timer& t = timers_[due_id];
  t.firing = true;
  // Copy: the handler may kill its own timer, or change its interval.
  auto tick = t.tick;
  try {
    Nesting running(depth_);
    tick();
  } catch (...) {
    auto it = timers_.find(due_id);
    if (it != timers_.end()) {
      it->second.firing = false;
      it->second.due_ms = clock_.MonotonicMs() + it->second.interval_ms;
    }
    throw;
  }
  auto it = timers_.find(due_id);
  if (it != timers_.end() && it->second.firing) {
    it->second.firing = false;
    // A ChangeTimer from inside the handler already set a new due time.
    if (it->second.due_ms <= now) it->second.due_ms = now + it->second.interval_ms;
  }
  BetweenHandlers();
  return true;
}

void EventLoop::DoEvents() {
  // Only what is pending now: tasks posted by these handlers wait their turn
  // in the next round, so a handler that posts itself cannot spin forever.
  DrainInbox();
  size_t rounds = tasks_.size() + input_.size() + timers_.size();
  for (size_t i = 0; i < rounds && RunOne(); ++i) {
  }
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (RunOne()) continue;
    int64_t next = NextDue();
    if (next < 0 && !inbox_open_) {
      throw Error(kInvalidProcedureCall,
                  "event loop: nothing pending and no timer running, the wait can never end");
    }
    Wait(next < 0 ? Clock::kNoDeadline : next);
  }
}

void EventLoop::RunFor(int64_t ms) {
  int64_t end = clock_.MonotonicMs() + ms;
  while (true) {
    while (clock_.MonotonicMs() < end && RunOne()) {
    }
    int64_t now = clock_.MonotonicMs();
    if (now >= end) {
      // What fell due exactly at the end still runs.
      DoEvents();
      return;
    }
    int64_t next = NextDue();
    Wait(next < 0 ? end : std::min(next, end));
  }
}

bool EventLoop::RunTasksFor(int64_t ms, const std::function<bool()>& stop) {
  const int64_t end = clock_.MonotonicMs() + ms;
  // Only what other threads sent: the loop's own tasks belong to the roads
  // that wait.
  std::deque<std::function<void()>> from_outside;
  bool stopped = false;
  while (!(stopped = stop())) {
    if (inbox_full_) {
      std::lock_guard<std::mutex> lock(inbox_mutex_);
      for (auto& task : inbox_) from_outside.push_back(std::move(task));
      inbox_.clear();
      inbox_full_ = false;
    }
    if (clock_.MonotonicMs() >= end) break;
    if (!from_outside.empty()) {
      RunQueued(from_outside);
      continue;
    }
    Wait(end);
  }
  // What came and did not run yet waits in the queue, in its order.
  for (auto& task : from_outside) tasks_.push_back(std::move(task));
  return stopped;
}

}  // namespace platform
