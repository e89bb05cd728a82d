#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/screen.h"
#include "platform/web_crudo.h"
#include "platform/web_door.h"

namespace platform {
namespace {

using StopClock = std::chrono::steady_clock;

// A door serving one small file and one large one; nothing here needs the
// loop to run, since files are answered on the door's own threads.
class WebDoorStopTest : public ::testing::Test {
 protected:
  WebDoorStopTest() {
    WebDoorOptions options;
    options.port = 0;
    options.files = {{"app.js", "1;"}, {"grande.js", large_}};
    door_ = OpenWebDoor(screen_, options);
  }

  // A kept-alive request for that path.
  std::string Get(const std::string& path) const {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(door_->Port()) +
           "\r\n\r\n";
  }

  // How long closing the door takes.
  StopClock::duration Stop() {
    const auto start = StopClock::now();
    door_.reset();
    return StopClock::now() - start;
  }

  const std::string large_ = std::string(32 * 1024 * 1024, 'x');
  std::unique_ptr<Clock> clock_ = NewSystemClock();
  EventLoop loop_{*clock_};
  Screen screen_{loop_};
  std::unique_ptr<WebDoor> door_;
};

TEST_F(WebDoorStopTest, ClientsTheDoorIsNotAnsweringDoNotDelayTheStop) {
  // Kept alive after its answer, waiting for a next request that never
  // comes; and in the middle of sending a body it never finishes.
  ClienteCrudo idle(door_->Port());
  ASSERT_TRUE(idle.Envia(Get("/app.js")));
  std::string answer;
  while (answer.find("\r\n\r\n1;") == std::string::npos) {
    const std::string more = idle.Lee();
    ASSERT_FALSE(more.empty()) << answer;
    answer += more;
  }
  ASSERT_EQ(ClienteCrudo::Estado(answer), 200);
  ClienteCrudo slow(door_->Port(), "127.0.0.2");
  ASSERT_TRUE(
      slow.Envia("POST /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(door_->Port()) +
                 "\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n[{"));
  // The door has the slow client's headers once it times its request.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_LT(Stop(), std::chrono::milliseconds(500));
  for (ClienteCrudo* client : {&idle, &slow}) {
    client->LeeHastaCierre();
    EXPECT_TRUE(client->CerroElServidor());
  }
}

TEST_F(WebDoorStopTest, AnAnswerBeingSentIsFinishedBeforeTheStop) {
  ClienteCrudo client(door_->Port());
  ASSERT_TRUE(client.Conectado());
  ASSERT_TRUE(client.Envia(Get("/grande.js")));
  // The client has read only the start of the answer when the door stops.
  std::string answer = client.Lee();
  ASSERT_FALSE(answer.empty());
  auto rest = std::async(std::launch::async, [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return client.LeeHastaCierre();
  });
  Stop();
  answer += rest.get();
  ASSERT_EQ(ClienteCrudo::Estado(answer), 200);
  const size_t body = answer.find("\r\n\r\n");
  ASSERT_NE(body, std::string::npos);
  EXPECT_EQ(answer.size() - body - 4, large_.size()) << "the answer was cut";
}

}  // namespace
}  // namespace platform
