#ifndef ZOV_PLATFORM_INSTANCE_LOCK_H_
#define ZOV_PLATFORM_INSTANCE_LOCK_H_

#include <memory>
#include <string>

#include "platform/error.h"

namespace platform {

// The old runtime's previous-instance test, per program folder: one copy of
// the program holds the lock of its folder for as long as it runs, and a
// second copy started on the same folder finds it taken. The lock is an
// advisory flock(2) on a lock file, so the system releases it when its
// holder ends in any way (a crash included); the file itself may stay and
// means nothing.
class InstanceLock {
 public:
  virtual ~InstanceLock() = default;

  // The host path of the lock file.
  virtual const std::string& path() const = 0;
};

// Creates the lock file at host_path when missing and takes its lock without
// waiting. Returns the holder, which keeps the lock until destroyed; nullptr
// when another holder (another process, or another holder in this one) has
// it. Raises Error(kPathNotFound) (76) when the file cannot be created or
// opened, and Error(kPermissionDenied) (70) when the lock cannot be asked
// for; nothing is held then.
std::unique_ptr<InstanceLock> TryAcquireInstanceLock(const std::string& host_path);

}  // namespace platform

#endif  // ZOV_PLATFORM_INSTANCE_LOCK_H_
