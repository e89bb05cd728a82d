#ifndef ZOV_PLATFORM_EVENT_LOOP_H_
#define ZOV_PLATFORM_EVENT_LOOP_H_

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace platform {

// The program's one event loop: posted tasks and repeating timers, on the
// program's clock. It is re-entrant: a handler may run DoEvents ("let pending
// events run") or a nested RunUntil (a modal dialog) from inside a task or a
// tick. A timer is never re-entered: while its handler runs, its own ticks
// wait, as the window system's timer messages do.
//
// Other threads reach the loop only through its inbox (PostFromAnyThread):
// their tasks join the queue, in the order they came, the next time the
// loop looks for work, and a loop waiting on the clock wakes at once.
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

  // Queues a person's input (one event a client sent) to run on the loop
  // after the posted tasks. Input waits its turn behind the timers that are
  // due, yet never two ticks in a row: a client's long list of events
  // leaves the timers their time, and timers that are always due still
  // leave the input its own. Input runs in the order it was queued.
  void PostInput(std::function<void()> task);

  // The inbox: queues a task from any thread, after the tasks posted before
  // it, and wakes the loop. Never blocks for longer than a lock.
  void PostFromAnyThread(std::function<void()> task);
  // While the inbox is open (any thread may set it), a RunUntil with nothing
  // to run waits for the inbox instead of raising: somebody outside may
  // still end the wait.
  void SetInboxOpen(bool open) { inbox_open_ = open; }
  bool InboxOpen() const { return inbox_open_; }

  // Called on the loop thread after every task or tick that ran and
  // before every wait: the points between handlers, where the forms are
  // whole. It must not run the loop. Empty for none.
  void SetBetweenHandlers(std::function<void()> observer) {
    between_handlers_ = std::move(observer);
  }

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

  // A wait on something outside the program (a database that does not
  // answer): waits on the clock until ms milliseconds have passed or stop()
  // is true, running meanwhile only the tasks other threads send through the
  // inbox (an ending signal, a web door's request for the state). The
  // loop's own tasks, timers and input wait, as behind any busy handler:
  // the road beneath is in the middle of its work. stop() is checked before
  // every task and every wait; returns its last value.
  bool RunTasksFor(int64_t ms, const std::function<bool()>& stop);

  Clock& clock() { return clock_; }

  // How many handlers (tasks and ticks) are running now, one inside the
  // other through DoEvents or a nested RunUntil: 0 between handlers at the
  // top, 1 inside a handler the outermost loop runs.
  int HandlerDepth() const { return depth_; }

 private:
  struct Timer {
    int64_t interval_ms;
    int64_t due_ms;
    std::function<void()> tick;
    bool firing = false;
  };

  // Runs one queued task, one due timer or one input; false when none was
  // there.
  bool RunOne();
  // Runs the task at the head of the queue.
  bool RunQueued(std::deque<std::function<void()>>& queue);
  // The earliest due time of a timer that may fire, or -1.
  int64_t NextDue() const;
  // Moves what other threads posted to the end of the queue.
  void DrainInbox();
  // Waits on the clock until deadline_ms (Clock::kNoDeadline: none) or the
  // inbox receives a task.
  void Wait(int64_t deadline_ms);
  void BetweenHandlers() {
    if (between_handlers_) between_handlers_();
  }

  Clock& clock_;
  std::deque<std::function<void()>> tasks_;
  std::deque<std::function<void()>> input_;
  // The last handler run was a tick: input that waits goes first.
  bool ticked_last_ = false;
  std::map<TimerId, Timer> timers_;
  TimerId next_id_ = 1;
  std::function<void()> between_handlers_;
  int depth_ = 0;

  std::mutex inbox_mutex_;
  std::deque<std::function<void()>> inbox_;
  // Set while inbox_ may hold tasks, so the loop looks without the lock.
  std::atomic<bool> inbox_full_ = false;
  std::atomic<bool> inbox_open_ = false;
  WakeSignal wake_;
};

// The process's ending signals as events of a loop (event_loop_signals.cc):
// while it exists, each of the given signals is caught by a handler that
// only writes its number into a self-pipe; a thread of its own reads the
// pipe and posts on_signal(number) to the loop's inbox, so the reaction
// runs on the loop thread, at the next point the loop looks for work, as
// any task does. Only one may exist in a process at a time (a second raises
// std::logic_error); a pipe or thread that cannot be made raises Error.
// The destructor puts back the handlers that were there before and joins
// the thread; a task already posted still runs on the loop.
class SignalEvents {
 public:
  SignalEvents(EventLoop& loop, std::vector<int> signals, std::function<void(int)> on_signal);
  ~SignalEvents();
  SignalEvents(const SignalEvents&) = delete;
  SignalEvents& operator=(const SignalEvents&) = delete;

 private:
  // The reader thread: posts one task per signal until the stop byte.
  void Read();

  EventLoop& loop_;
  const std::function<void(int)> on_signal_;
  int read_fd_ = -1;
  int write_fd_ = -1;
  // The signals caught and the handlers they had before.
  struct Previous;
  std::unique_ptr<Previous> previous_;
  std::thread reader_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_EVENT_LOOP_H_
