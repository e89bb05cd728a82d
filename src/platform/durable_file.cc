#include "platform/durable_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/page_printer.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

FileStepWatcher& DurableWatcher() {
  static FileStepWatcher watcher;
  return watcher;
}

void TellStep(FileStep step, const std::string& path) {
  if (DurableWatcher()) DurableWatcher()(step, path);
}

[[noreturn]] void RaiseDurableError(const std::string& what, const std::string& path, int error) {
  RaisePrinterError("cannot " + what + " " + path + ": " + ::strerror(error));
}

bool DurableSameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Syncs the folder's entries: the names made, renamed or removed in it.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) RaiseDurableError("sync", folder, errno);
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (synced != 0) RaiseDurableError("sync", folder, error);
  TellStep(FileStep::kSyncFolder, folder);
}

}  // namespace

FileStepWatcher WatchFileSteps(FileStepWatcher watcher) {
  return std::exchange(DurableWatcher(), std::move(watcher));
}

PendingFile::PendingFile(const std::string& folder, std::string_view bytes) : folder_(folder) {
  for (;;) {
    temporary_ =
        (fs::path(folder) / (std::string(kTemporaryPrefix) + "XXXXXX" + kTemporarySuffix)).string();
    fd_ = ::mkstemps(temporary_.data(), static_cast<int>(sizeof kTemporarySuffix - 1));
    if (fd_ < 0) RaiseDurableError("write in", folder, errno);
    // A cleaner may have taken the file for stale between its creation and
    // the lock: then its name is gone or another file's, and a new one is made.
    struct stat opened {};
    struct stat named {};
    if (::flock(fd_, LOCK_EX) == 0 && ::fstat(fd_, &opened) == 0 &&
        ::lstat(temporary_.c_str(), &named) == 0 && DurableSameFile(opened, named)) {
      break;
    }
    ::close(fd_);
  }
  size_t written = 0;
  int error = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (error == 0 && ::fsync(fd_) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary_.c_str());
    ::close(fd_);
    RaiseDurableError("write", temporary_, error);
  }
  TellStep(FileStep::kSyncFile, temporary_);
}

PendingFile::~PendingFile() {
  if (!published_) ::unlink(temporary_.c_str());
  ::close(fd_);
}

bool PendingFile::PublishAs(const std::string& path) {
  int error = 0;
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    error = errno;
    if (error == EINVAL || error == ENOSYS) {
      // A file system without the flag: a hard link is just as exclusive.
      if (::link(temporary_.c_str(), path.c_str()) == 0) {
        ::unlink(temporary_.c_str());
        error = 0;
      } else {
        error = errno;
      }
    }
  }
  if (error == EEXIST) return false;
  // The destructor removes the temporary file.
  if (error != 0) RaiseDurableError("write", path, error);
  published_ = true;
  TellStep(FileStep::kRename, path);
  SyncFolder(folder_);
  return true;
}

bool IsTemporaryName(const std::string& name) {
  const std::string prefix = kTemporaryPrefix;
  const std::string suffix = kTemporarySuffix;
  return name.size() > prefix.size() + suffix.size() &&
         name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void RemoveIfStale(const std::string& path) {
  // A writer keeps its temporary file locked from creation to rename, and
  // the lock goes with the writer when it is killed.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  // The name is checked again once locked: the file may have been renamed
  // into a document meanwhile, and its name given to another writer.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && DurableSameFile(opened, named)) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

void RemoveStaleTemporaries(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (IsTemporaryName(entry.path().filename().string())) RemoveIfStale(entry.path().string());
  }
}

}  // namespace platform
