/*
 * Drives a serial line through a file descriptor and the kernel's termios settings. Opening locks
 * the device, lays the wanted settings over those the line already has, and keeps the descriptor
 * once all of that worked; configuring, writing and reading raise kPortNotOpen without it. The
 * descriptor does not block: a write polls for room up to a deadline, a read takes what has
 * arrived. Failures of the system calls and settings termios cannot express are raised as the
 * interface's error numbers.
 */
#include "platform/serial_port_termios.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// How long a write waits for a device that takes no more bytes.
constexpr int kSerialWriteTimeoutMs = 3000;

// B0 marks a rate without a constant; SerialTermios must catch it, because B0 as a speed means
// hanging up the line.
speed_t SpeedOf(int32_t baud) {
  switch (baud) {
    case 110:
      return B110;
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B0;
  }
}

class TermiosSerialPort final : public SerialPort {
 public:
  TermiosSerialPort() = default;
  ~TermiosSerialPort() override { Close(); }
  TermiosSerialPort(const TermiosSerialPort&) = delete;
  TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

  void Open(const std::string& device, const SerialSettings& settings,
            Handshaking handshaking) override {
    if (fd_ >= 0) RaiseSerial(kPortAlreadyOpen);
    // O_NONBLOCK keeps the open from waiting for a carrier and later makes read and write return
    // at once; O_NOCTTY keeps the device from becoming the controlling terminal.
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) RaiseSerial(SerialOpenError(errno));
    int32_t failure = 0;
    termios t{};
    // The lock goes with this descriptor and is released when it closes. Another holder makes
    // flock fail with EWOULDBLOCK, which SerialOpenError turns into kPortAlreadyOpen.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      failure = SerialOpenError(errno);
    } else if (!::isatty(fd) || ::tcgetattr(fd, &t) != 0) {
      failure = kInvalidPortNumber;
    } else {
      failure = SerialTermios(settings, handshaking, &t);
      if (failure == 0 && ::tcsetattr(fd, TCSANOW, &t) != 0) failure = kCommStateNotSet;
    }
    // fd_ is not set yet, so Close would not release this descriptor; it must be closed before
    // raising.
    if (failure != 0) {
      ::close(fd);
      RaiseSerial(failure);
    }
    // The receive buffer starts empty, whatever the line brought while the
    // port was closed.
    ::tcflush(fd, TCIFLUSH);
    fd_ = fd;
  }

  void Configure(const SerialSettings& settings, Handshaking handshaking) override {
    if (fd_ < 0) RaiseSerial(kPortNotOpen);
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) RaiseSerial(kCommStateNotSet);
    // A refused setting raises before tcsetattr, so the line keeps its present settings.
    int32_t failure = SerialTermios(settings, handshaking, &t);
    if (failure != 0) RaiseSerial(failure);
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) RaiseSerial(kCommStateNotSet);
  }

  void Close() override {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
  }

  bool IsOpen() const override { return fd_ >= 0; }

  void Write(std::string_view bytes) override {
    if (fd_ < 0) RaiseSerial(kPortNotOpen);
    // Set once for the whole call: bytes accepted along the way do not extend it.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kSerialWriteTimeoutMs);
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) RaiseSerial(kDeviceBusy);
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      deadline - std::chrono::steady_clock::now())
                      .count();
      // Raising here also keeps a negative time-out, which poll takes as no limit, from reaching
      // it.
      if (left <= 0) RaiseSerial(kDeviceBusy);
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR) RaiseSerial(kDeviceBusy);
    }
  }

  std::string Read(size_t max_bytes) override {
    if (fd_ < 0) RaiseSerial(kPortNotOpen);
    std::string received;
    char buffer[4096];
    while (received.size() < max_bytes) {
      // With max_bytes 5000 the first read asks for 4096 bytes and, if all come, the next for 904.
      // Bytes beyond the limit stay in the kernel's buffer.
      ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, max_bytes - received.size()));
      if (n > 0) {
        received.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) return received;
      if (errno == EINTR) continue;
      RaiseSerial(kCommReadError);
    }
    return received;
  }

 private:
  int fd_ = -1;
};

}  // namespace

int32_t SerialTermios(const SerialSettings& settings, Handshaking handshaking, termios* t) {
  speed_t speed = SpeedOf(settings.baud);
  if (speed == B0) return kBaudRateUnsupported;
  tcflag_t size = 0;
  switch (settings.data_bits) {
    case 5:
      size = CS5;
      break;
    case 6:
      size = CS6;
      break;
    case 7:
      size = CS7;
      break;
    case 8:
      size = CS8;
      break;
    default:
      return kByteSizeInvalid;
  }
  ::cfmakeraw(t);
  // t may carry these flags from the line's earlier use, so they are cleared before the wanted
  // ones are set.
  t->c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
  t->c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t->c_cflag |= size | CLOCAL | CREAD;
  switch (settings.parity) {
    case 'E':
      t->c_cflag |= PARENB;
      break;
    case 'O':
      t->c_cflag |= PARENB | PARODD;
      break;
    // With CMSPAR the parity bit is fixed: 1 (mark) with PARODD, 0 (space) without it.
    case 'M':
      t->c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case 'S':
      t->c_cflag |= PARENB | CMSPAR;
      break;
    default:
      break;
  }
  // Counted in tenths: 10 is one stop bit, while 15 and 20 both set CSTOPB.
  if (settings.stop_bits_x10 > 10) t->c_cflag |= CSTOPB;
  if (handshaking == Handshaking::kXonXoff || handshaking == Handshaking::kRtsXonXoff) {
    t->c_iflag |= IXON | IXOFF;
  }
  if (handshaking == Handshaking::kRts || handshaking == Handshaking::kRtsXonXoff) {
    t->c_cflag |= CRTSCTS;
  }
  t->c_cc[VMIN] = 0;
  t->c_cc[VTIME] = 0;
  ::cfsetispeed(t, speed);
  ::cfsetospeed(t, speed);
  return 0;
}

int32_t SerialOpenError(int error_number) {
  switch (error_number) {
    case EBUSY:
    case EWOULDBLOCK:
    case EACCES:
    case EPERM:
      return kPortAlreadyOpen;
    default:
      return kInvalidPortNumber;
  }
}

std::unique_ptr<SerialPort> NewTermiosSerialPort() { return std::make_unique<TermiosSerialPort>(); }

}  // namespace platform
