/*
 * Posts tasks to an EventLoop from outside its handlers and checks when they run. The first test
 * uses the system clock, because it is about ending a real wait early; the others use a virtual
 * clock. Each second thread is joined before the locals its tasks hold by reference go away.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/event_loop.h"

namespace platform {
namespace {

using std::chrono::steady_clock;

TEST(WebInboxTest, ATaskFromAnotherThreadWakesALoopWaitingForItsNextTimer) {
  std::unique_ptr<Clock> clock = NewSystemClock();
  EventLoop loop(*clock);
  std::vector<int> order;
  // The next tick is a minute away; only the inbox can end the wait soon.
  loop.SetTimer(60000, [&] { order.push_back(0); });
  const auto start = steady_clock::now();
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    loop.PostFromAnyThread([&] { order.push_back(1); });
    loop.PostFromAnyThread([&] { order.push_back(2); });
  });
  // The tasks run here, inside RunUntil, and not on the posting thread, so `order` needs no lock.
  loop.RunUntil([&] { return order.size() == 2; });
  other.join();
  // Wide on both sides: far above the 50 ms of the sleep, far below the minute of the timer.
  EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(WebInboxTest, WhileTheInboxIsOpenAWaitWithNothingToRunWaitsForIt) {
  VirtualClock clock(DateTime::FromCivil(2026, 12, 15, 12, 0, 0));
  EventLoop loop(clock);
  bool done = false;
  // Closed, nothing could end the wait: the loop says so, as before.
  EXPECT_THROW(loop.RunUntil([&] { return done; }), Error);
  loop.SetInboxOpen(true);
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loop.PostFromAnyThread([&] { done = true; });
  });
  loop.RunUntil([&] { return done; });
  other.join();
  EXPECT_TRUE(done);
}

TEST(WebInboxTest, InboxTasksRunBetweenHandlersInOrderWithPostedOnes) {
  VirtualClock clock(DateTime::FromCivil(2026, 12, 15, 12, 0, 0));
  EventLoop loop(clock);
  std::vector<std::string> seen;
  int between = 0;
  loop.SetBetweenHandlers([&] { ++between; });
  loop.Post([&] {
    seen.push_back("posted");
    loop.PostFromAnyThread([&] { seen.push_back("inbox"); });
    loop.Post([&] { seen.push_back("posted after"); });
  });
  loop.DoEvents();
  loop.DoEvents();
  // The inbox task was queued before "posted after" and still runs behind it.
  EXPECT_EQ(seen, (std::vector<std::string>{"posted", "posted after", "inbox"}));
  // Once for each of the three handlers, the one from the inbox included.
  EXPECT_EQ(between, 3);
}

}  // namespace
}  // namespace platform
