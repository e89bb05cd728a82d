/*
 * Runs the event loop on a virtual clock, so timers, posted tasks, input and tasks from other
 * threads happen at exact times without real waiting. The loop and the test share that clock:
 * running the loop moves it, and a handler calls Advance to stand for slow work. Handlers append
 * to a list or counter, and the test compares the result with the expected order.
 */
#include "platform/event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"

namespace platform {
namespace {

class EventLoopTest : public ::testing::Test {
 protected:
  VirtualClock clock_{DateTime::FromCivil(2026, 12, 15, 12, 0, 0)};
  EventLoop loop_{clock_};
};

TEST_F(EventLoopTest, TimersFireInDueOrderAtTheirIntervals) {
  std::vector<std::string> seen;
  loop_.SetTimer(300, [&] { seen.push_back("a@" + std::to_string(clock_.MonotonicMs())); });
  loop_.SetTimer(200, [&] { seen.push_back("b@" + std::to_string(clock_.MonotonicMs())); });
  loop_.RunFor(700);
  // At 600 both timers are due. The 300 ms one was set first and last fired earlier, at 300
  // against 400, and it must come first.
  EXPECT_EQ(seen, (std::vector<std::string>{"b@200", "a@300", "b@400", "a@600", "b@600"}));
}

TEST_F(EventLoopTest, RunTasksForRunsOnlyWhatOtherThreadsSendUntilItsTimeOrItsStop) {
  std::vector<std::string> seen;
  bool stop = false;
  const int64_t inicio = clock_.MonotonicMs();
  loop_.SetTimer(100, [&] { seen.push_back("tick"); });
  loop_.PostInput([&] { seen.push_back("input"); });
  loop_.Post([&] { seen.push_back("task"); });
  loop_.PostFromAnyThread([&] {
    seen.push_back("inbox");
    loop_.Post([&] { seen.push_back("posted from the inbox"); });
  });
  loop_.PostFromAnyThread([&] { seen.push_back("inbox 2"); });
  // False means the 500 ms ran out before the condition held. The tick due at 100, the input and
  // the plain tasks all stay queued meanwhile.
  EXPECT_FALSE(loop_.RunTasksFor(500, [&] { return stop; }));
  EXPECT_EQ(clock_.MonotonicMs() - inicio, 500);
  EXPECT_EQ(seen, (std::vector<std::string>{"inbox", "inbox 2"}));
  // A stop asked from outside ends the wait at once.
  loop_.PostFromAnyThread([&] { stop = true; });
  // The condition holds after the inbox task, so the call returns true and the clock does not
  // move.
  EXPECT_TRUE(loop_.RunTasksFor(500, [&] { return stop; }));
  EXPECT_EQ(clock_.MonotonicMs() - inicio, 500);
  // What waited runs with the loop, the tasks first.
  loop_.DoEvents();
  // Two inbox entries, two tasks, the input and one tick make six; the order of the last two is
  // left open.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[2], "task");
  EXPECT_EQ(seen[3], "posted from the inbox");
}

TEST_F(EventLoopTest, KilledTimerStopsAndChangedTimerCountsFromNow) {
  int ticks = 0;
  auto id = loop_.SetTimer(100, [&] { ++ticks; });
  loop_.RunFor(250);
  EXPECT_EQ(ticks, 2);
  // Changed at 250, the timer is next due at 1250: 999 ms more reach only 1249, and the last one
  // fires it.
  EXPECT_TRUE(loop_.ChangeTimer(id, 1000));
  loop_.RunFor(999);
  EXPECT_EQ(ticks, 2);
  loop_.RunFor(1);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(loop_.KillTimer(id));
  EXPECT_FALSE(loop_.KillTimer(id));
  loop_.RunFor(5000);
  EXPECT_EQ(ticks, 3);
}

TEST_F(EventLoopTest, TimerIsNotReenteredFromItsOwnHandler) {
  int depth = 0, max_depth = 0, ticks = 0;
  loop_.SetTimer(10, [&] {
    ++ticks;
    max_depth = std::max(max_depth, ++depth);
    // Advancing 50 makes the 10 ms timer due again while its handler still runs, so DoEvents has a
    // reason to call it a second time.
    clock_.Advance(50);
    loop_.DoEvents();  // "let pending events run" inside the tick
    --depth;
  });
  loop_.RunFor(200);
  EXPECT_GT(ticks, 1);
  EXPECT_EQ(max_depth, 1);
}

TEST_F(EventLoopTest, NestedRunUntilServesTimersAndPostedTasks) {
  bool closed = false;
  std::vector<int> order;
  loop_.Post([&] {
    order.push_back(1);
    // A modal dialog that a timer closes after 3 seconds.
    loop_.SetTimer(3000, [&] { closed = true; });
    // The nested loop runs the second task, then moves the clock on to the timer at 3000, which
    // gives 1, 2, 3.
    loop_.RunUntil([&] { return closed; });
    order.push_back(3);
  });
  loop_.Post([&] { order.push_back(2); });
  loop_.RunUntil([&] { return order.size() == 3; });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(clock_.MonotonicMs(), 3000);
}

TEST_F(EventLoopTest, InputTakesTurnsWithDueTimersAndKeepsItsOrder) {
  std::vector<std::string> seen;
  // Each input takes longer than the timer's interval, so the timer is due
  // after every one of them, and its own tick as long.
  const auto timer = loop_.SetTimer(10, [&] {
    seen.push_back("tick");
    clock_.Advance(20);
  });
  for (int i = 1; i <= 3; ++i) {
    loop_.PostInput([&, i] {
      seen.push_back("input" + std::to_string(i));
      clock_.Advance(20);
      // The posted task goes ahead of both the due tick and input2.
      if (i == 1) loop_.Post([&] { seen.push_back("posted"); });
    });
  }
  clock_.Advance(10);
  loop_.DoEvents();
  loop_.DoEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"tick", "input1", "posted", "tick", "input2", "tick",
                                            "input3"}));
  // Without a due timer, input runs at once.
  seen.clear();
  loop_.KillTimer(timer);
  loop_.PostInput([&] { seen.push_back("input4"); });
  loop_.PostInput([&] { seen.push_back("input5"); });
  loop_.RunUntil([&] { return seen.size() == 2; });
  EXPECT_EQ(seen, (std::vector<std::string>{"input4", "input5"}));
}

TEST_F(EventLoopTest, WaitThatNothingCanEndRaises) {
  // With nothing queued and no timer set, the condition can never change, so the loop raises an
  // error instead of waiting forever.
  EXPECT_THROW(loop_.RunUntil([] { return false; }), Error);
}

}  // namespace
}  // namespace platform
