// The ending signals of the process as tasks of the event loop.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/error.h"
#include "platform/event_loop.h"

namespace platform {

namespace {

// The write end of the one SignalEvents' pipe; -1 while there is none.
std::atomic<int> signal_pipe{-1};

// Only async-signal-safe calls: the number goes down the pipe. A full pipe
// drops it; the signals already there end the program all the same.
void WriteSignal(int number) {
  const int saved_errno = errno;
  const int fd = signal_pipe.load();
  if (fd >= 0) {
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

// Never a signal number, so it tells the reader to stop.
constexpr unsigned char kStop = 0;

}  // namespace

struct SignalEvents::Previous {
  std::vector<std::pair<int, struct sigaction>> actions;
};

SignalEvents::SignalEvents(EventLoop& loop, std::vector<int> signals,
                           std::function<void(int)> on_signal)
    : loop_(loop), on_signal_(std::move(on_signal)), previous_(std::make_unique<Previous>()) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    throw Error(kEFail, std::string("signal pipe: ") + std::strerror(errno));
  }
  int none = -1;
  if (!signal_pipe.compare_exchange_strong(none, fds[1])) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw std::logic_error("SignalEvents: another one already catches the signals");
  }
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  // Non-blocking, so a handler never waits on a full pipe.
  ::fcntl(write_fd_, F_SETFL, ::fcntl(write_fd_, F_GETFL) | O_NONBLOCK);
  try {
    reader_ = std::thread([this] { Read(); });
  } catch (const std::system_error& e) {
    signal_pipe = -1;
    ::close(read_fd_);
    ::close(write_fd_);
    throw Error(kEFail, std::string("signal thread: ") + e.what());
  }
  for (int number : signals) {
    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts go on, so nothing else sees EINTR.
    action.sa_flags = SA_RESTART;
    struct sigaction before {};
    if (::sigaction(number, &action, &before) == 0) {
      previous_->actions.emplace_back(number, before);
    }
  }
}

SignalEvents::~SignalEvents() {
  for (const auto& [number, before] : previous_->actions) ::sigaction(number, &before, nullptr);
  signal_pipe = -1;
  // Blocking again, so the stop byte is not lost behind a full pipe.
  ::fcntl(write_fd_, F_SETFL, ::fcntl(write_fd_, F_GETFL) & ~O_NONBLOCK);
  while (::write(write_fd_, &kStop, 1) < 0 && errno == EINTR) {
  }
  reader_.join();
  ::close(read_fd_);
  ::close(write_fd_);
}

void SignalEvents::Read() {
  while (true) {
    unsigned char byte = kStop;
    const ssize_t n = ::read(read_fd_, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == kStop) return;
    // A copy: the task may run after this object is gone.
    loop_.PostFromAnyThread([on_signal = on_signal_, number = int{byte}] { on_signal(number); });
  }
}

}  // namespace platform
