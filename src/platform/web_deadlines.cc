/*
 * Shuts down sockets whose request takes too long to arrive. Opened hands out a record with a
 * fresh deadline, Receiving renews it and switches the bound on or off, and Closed deletes it,
 * while one watcher thread scans the records under mutex_.
 */
#include "platform/web_deadlines.h"

#include <sys/socket.h>

#include <algorithm>

namespace platform {

struct RequestDeadlines::Connection {
  int socket = -1;
  bool receiving = true;
  Clock::time_point deadline;
};

RequestDeadlines::RequestDeadlines(std::chrono::milliseconds time) : time_(time) {
  watcher_ = std::thread([this] { Watch(); });
}

RequestDeadlines::~RequestDeadlines() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    watching_ = false;
  }
  changed_.notify_all();
  watcher_.join();
  for (Connection* c : connections_) delete c;
}

RequestDeadlines::Connection* RequestDeadlines::Opened(int socket) {
  auto* c = new Connection;
  c->socket = socket;
  std::lock_guard<std::mutex> lock(mutex_);
  c->deadline = Clock::now() + time_;
  connections_.insert(c);
  return c;
}

void RequestDeadlines::Receiving(Connection* c, bool receiving) {
  if (c == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  c->receiving = receiving;
  c->deadline = Clock::now() + time_;
}

void RequestDeadlines::Closed(Connection* c) {
  if (c == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  connections_.erase(c);
  delete c;
}

void RequestDeadlines::Watch() {
  // A quarter of the limit, within 10 ms and 1 s: for 20 s the quarter is 5 s, cut to 1 s.
  const auto pace =
      std::clamp(time_ / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
  std::unique_lock<std::mutex> lock(mutex_);
  while (watching_) {
    changed_.wait_for(lock, pace, [&] { return !watching_; });
    const auto now = Clock::now();
    for (Connection* c : connections_) {
      // shutdown wakes the connection's thread but leaves the descriptor open for its owner to
      // close. The lock keeps Closed from deleting c meanwhile.
      if (c->receiving && now > c->deadline && c->socket >= 0) shutdown(c->socket, SHUT_RDWR);
    }
  }
}

}  // namespace platform
