#ifndef ZOV_TESTS_PLATFORM_PSEUDO_TERMINAL_H_
#define ZOV_TESTS_PLATFORM_PSEUDO_TERMINAL_H_

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A pseudo-terminal standing in for a serial line in a test: the program
// opens device() as its port, and the test is the far end on the master.
// Real waits are bounded: the far end's reads and writes wait at most two
// seconds for the kernel to pass the bytes on.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      throw std::runtime_error("posix_openpt failed");
    }
    device_ = ::ptsname(master_);
  }
  ~PseudoTerminal() { ::close(master_); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The device the program opens ("/dev/pts/N").
  const std::string& device() const { return device_; }

  // The bytes the program sent, read until count of them came or nothing
  // more came for two seconds.
  std::string ReadSent(size_t count) {
    std::string got;
    char buffer[256];
    while (got.size() < count) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, kWaitMs) <= 0 || (p.revents & POLLIN) == 0) break;
      ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, count - got.size()));
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

  // Sends bytes to the program's port and waits until its side can read
  // them (the port must be open).
  void SendToPort(std::string_view bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("write to master failed");
    }
    int slave = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) throw std::runtime_error("open slave failed");
    pollfd p{slave, POLLIN, 0};
    ::poll(&p, 1, kWaitMs);
    ::close(slave);
  }

  // Whether the program's side has the device open: the master sees no
  // hang-up.
  bool PortSideOpen() const {
    pollfd p{master_, POLLIN, 0};
    ::poll(&p, 1, 0);
    return (p.revents & POLLHUP) == 0;
  }

  // The line settings of the device, as the program's port left them.
  termios LineSettings() const {
    termios t{};
    int slave = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) throw std::runtime_error("open slave failed");
    ::tcgetattr(slave, &t);
    ::close(slave);
    return t;
  }

 private:
  static constexpr int kWaitMs = 2000;

  int master_ = -1;
  std::string device_;
};

}  // namespace platform

#endif  // ZOV_TESTS_PLATFORM_PSEUDO_TERMINAL_H_
