/*
 * Writes a block of bytes to a port device or a plain file without hanging on a stuck device. The
 * descriptor is non-blocking: the loop writes what it can, waits with poll when nothing is taken,
 * and gives up at a fixed deadline. System errors become the program's own through RaiseFor.
 */
#include "platform/port_file.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace platform {

namespace {

// Counted from the opening, not from the last byte taken, and tested when a write moves nothing.
constexpr int kWriteTimeoutMs = 3000;

// The cases have no break because Raise does not return.
[[noreturn]] void RaiseFor(int error_number, bool device) {
  switch (error_number) {
    case EACCES:
    case EPERM:
    case EROFS:
      Raise(kPermissionDenied);
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
      if (device) Raise(kDeviceUnavailable);
      Raise(kPathNotFound);
    default:
      Raise(kDeviceIoError);
  }
}

// Closes the descriptor however the writing ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { ::close(fd_); }
  // A copy would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

void WritePortFile(const std::string& host_path, std::string_view bytes, bool device) {
  int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  if (!device) flags |= O_CREAT | O_TRUNC;
  int fd = ::open(host_path.c_str(), flags, 0666);
  if (fd < 0) RaiseFor(errno, device);
  Descriptor file(fd);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteTimeoutMs);
  while (!bytes.empty()) {
    ssize_t n = ::write(file.get(), bytes.data(), bytes.size());
    if (n > 0) {
      // A write may take part of the bytes: 4 taken of 10 leave 6 for the next turn.
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) RaiseFor(errno, device);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) Raise(kDeviceIoError);
    // The result of poll is not needed, since the next write shows whether the port is ready,
    // failed or still full.
    pollfd p{file.get(), POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(left));
  }
}

}  // namespace platform
