// The ending signals as tasks of the loop, and the depth of the handlers
// that run one inside the other.

#include <gtest/gtest.h>
#include <signal.h>

#include <stdexcept>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/event_loop.h"

namespace platform {
namespace {

class SignalEventsTest : public ::testing::Test {
 protected:
  SignalEventsTest() { loop_.SetInboxOpen(true); }

  VirtualClock clock_{DateTime::FromCivil(2026, 12, 16, 6, 0, 0)};
  EventLoop loop_{clock_};
};

TEST_F(SignalEventsTest, EachSignalBecomesATaskOnTheLoopThread) {
  std::vector<int> seen;
  std::vector<int> depths;
  {
    SignalEvents signals(loop_, {SIGTERM, SIGINT}, [&](int number) {
      seen.push_back(number);
      depths.push_back(loop_.HandlerDepth());
    });
    for (int number : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(number);
      const size_t before = seen.size();
      ASSERT_EQ(::raise(number), 0);
      // Nothing ran inside the signal handler: the task waits for the loop.
      EXPECT_EQ(seen.size(), before);
      loop_.RunUntil([&] { return seen.size() > before; });
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{SIGINT, SIGTERM}));
  EXPECT_EQ(depths, (std::vector<int>{1, 1}));
}

TEST_F(SignalEventsTest, TheHandlersBeforeComeBackAndOnlyOneCatchesAtATime) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction saved {};
  ASSERT_EQ(::sigaction(SIGTERM, &ignore, &saved), 0);
  {
    SignalEvents signals(loop_, {SIGTERM}, [](int) {});
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_NE(now.sa_handler, SIG_IGN);
    EXPECT_THROW(SignalEvents(loop_, {SIGINT}, [](int) {}), std::logic_error);
  }
  struct sigaction after {};
  ::sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  // Another may catch them once the first is gone.
  {
    SignalEvents again(loop_, {SIGTERM}, [](int) {});
  }
  ::sigaction(SIGTERM, &saved, nullptr);
}

TEST(HandlerDepthTest, CountsTheHandlersRunningOneInsideTheOther) {
  VirtualClock clock(DateTime::FromCivil(2026, 12, 16, 6, 0, 0));
  EventLoop loop(clock);
  std::vector<int> depths;
  loop.Post([&] {
    depths.push_back(loop.HandlerDepth());
    loop.Post([&] { depths.push_back(loop.HandlerDepth()); });
    const EventLoop::TimerId id = loop.SetTimer(10, [&] { depths.push_back(loop.HandlerDepth()); });
    loop.RunFor(10);
    loop.KillTimer(id);
  });
  EXPECT_EQ(loop.HandlerDepth(), 0);
  loop.DoEvents();
  loop.Post([] { throw Error(kEFail, "falla"); });
  EXPECT_THROW(loop.DoEvents(), Error);
  // A handler that raised is no longer counted.
  EXPECT_EQ(loop.HandlerDepth(), 0);
  EXPECT_EQ(depths, (std::vector<int>{1, 2, 2}));
}

}  // namespace
}  // namespace platform
