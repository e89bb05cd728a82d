/*
 * Takes an exclusive flock on a file without waiting and wraps the open descriptor in an object
 * whose lifetime is the lock's. The descriptor passes to that object once the lock is granted;
 * when the lock is refused it is closed here.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace platform {

namespace {

class FlockInstanceLock final : public InstanceLock {
 public:
  FlockInstanceLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~FlockInstanceLock() override {
    // Closing the descriptor releases the lock.
    ::close(fd_);
  }
  FlockInstanceLock(const FlockInstanceLock&) = delete;
  FlockInstanceLock& operator=(const FlockInstanceLock&) = delete;

  const std::string& path() const override { return path_; }

 private:
  const std::string path_;
  const int fd_;
};

}  // namespace

std::unique_ptr<InstanceLock> TryAcquireInstanceLock(const std::string& host_path) {
  // O_CLOEXEC keeps an exec'd child from inheriting the descriptor, which would hold the lock
  // after this object is gone.
  const int fd = ::open(host_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw Error(kPathNotFound, "Path not found: " + host_path + ": " + std::strerror(errno));
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) return std::make_unique<FlockInstanceLock>(host_path, fd);
  // Kept before close, which may change errno.
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) return nullptr;
  throw Error(kPermissionDenied, "Permission denied: " + host_path + ": " + std::strerror(error));
}

}  // namespace platform
