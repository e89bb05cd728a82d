#ifndef ZOV_PLATFORM_WEB_DEADLINES_H_
#define ZOV_PLATFORM_WEB_DEADLINES_H_

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace platform {

// The web door's bound on the time a connection takes to bring a whole
// request, counted from its opening or from its last answer, whatever it
// sends meanwhile: a thread of its own closes (shuts down) the socket of a
// connection past its time, and the connection's own thread then ends it.
// No bound while its answer is made or sent. Safe from any thread.
class RequestDeadlines {
 public:
  struct Connection;

  explicit RequestDeadlines(std::chrono::milliseconds time);
  ~RequestDeadlines();
  RequestDeadlines(const RequestDeadlines&) = delete;
  RequestDeadlines& operator=(const RequestDeadlines&) = delete;

  // A connection on that socket opened: its time starts.
  Connection* Opened(int socket);
  // Its request is in (false), or its answer went and the next request's
  // time starts (true).
  void Receiving(Connection* connection, bool receiving);
  void Closed(Connection* connection);

 private:
  void Watch();

  using Clock = std::chrono::steady_clock;
  const std::chrono::milliseconds time_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<Connection*> connections_;
  bool watching_ = true;
  std::thread watcher_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_DEADLINES_H_
