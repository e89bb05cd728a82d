/*
 * Puts files on disk in a fixed order: bytes written and synced, then the rename, then a sync of
 * the folder that holds the name. The free functions do this for files named by the caller, while
 * PendingFile does it through a locked temporary file, which ReplaceDurably also uses. The lock
 * links writers and cleaners: RemoveIfStale deletes a temporary file only if it can take the flock
 * its writer would hold. Failures go through RaiseDurableError, and finished steps are told to one
 * process-wide watcher.
 */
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

// A function-local static, built on first use and shared by every caller; no lock guards replacing
// it.
FileStepWatcher& DurableWatcher() {
  static FileStepWatcher watcher;
  return watcher;
}

void TellStep(FileStep step, const std::string& path) {
  if (DurableWatcher()) DurableWatcher()(step, path);
}

// Takes the error as a value because a close or unlink on the way here may overwrite errno.
[[noreturn]] void RaiseDurableError(const std::string& what, const std::string& path, int error) {
  RaisePrinterError("cannot " + what + " " + path + ": " + ::strerror(error));
}

// Inode numbers are unique only within one file system, so the device must match too.
bool DurableSameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Renames without replacing a file of that name: 0, or the error.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  // Only these two mean the flag is unsupported; any other error, EEXIST included, is the real
  // answer and goes back to the caller.
  if (error != EINVAL && error != ENOSYS) return error;
  // A file system without the flag: a hard link is just as exclusive.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

// Writes all the bytes on `fd`, syncs and closes it; raises naming `path`.
void WriteAndSync(int fd, const std::string& path, std::string_view bytes) {
  // A write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at offset 4
  // with 6 left.
  size_t written = 0;
  int error = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in; treating it as a failure also
      // keeps the loop from spinning.
      error = n < 0 ? errno : EIO;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // Skipped after a failed write, so the first error is the one reported.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  ::close(fd);
  if (error != 0) RaiseDurableError("write", path, error);
  TellStep(FileStep::kSyncFile, path);
}

// A bare name such as "a.txt" has an empty parent path, which open would refuse; "." names the
// current folder instead.
std::string FolderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

}  // namespace

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) RaiseDurableError("sync", folder, errno);
  const int synced = ::fsync(fd);
  // Saved before close, which may change errno.
  const int error = errno;
  ::close(fd);
  if (synced != 0) RaiseDurableError("sync", folder, error);
  TellStep(FileStep::kSyncFolder, folder);
}

bool RenameDurably(const std::string& from, const std::string& to) {
  const int error = RenameNoReplace(from, to);
  if (error == EEXIST) return false;
  if (error != 0) RaiseDurableError("rename", from, error);
  TellStep(FileStep::kRename, to);
  // Only the folder of `to` is synced, which covers both names because they share it.
  SyncFolder(FolderOf(to));
  return true;
}

void PublishDurably(const std::string& from, const std::string& to) {
  // A read-only descriptor is enough for fsync, and O_NOFOLLOW makes a symbolic link at `from`
  // fail instead of syncing its target.
  const int fd = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) RaiseDurableError("write", from, errno);
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (synced != 0) RaiseDurableError("write", from, error);
  TellStep(FileStep::kSyncFile, from);
  if (::rename(from.c_str(), to.c_str()) != 0) RaiseDurableError("write", to, errno);
  TellStep(FileStep::kRename, to);
  SyncFolder(FolderOf(to));
}

void WriteSynced(const std::string& path, std::string_view bytes) {
  // O_TRUNC empties the file in place, so a reader can see it short until the write ends; writing
  // under a passing name and then calling RenameDurably avoids that.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) RaiseDurableError("write", path, errno);
  WriteAndSync(fd, path, bytes);
}

void AppendDurably(const std::string& path, std::string_view bytes) {
  // Tried without O_CREAT first, so that `made` tells whether this call created the name and the
  // folder needs a sync.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  bool made = false;
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    made = fd >= 0;
    // Made by another writer meanwhile: appended to as it is.
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  }
  if (fd < 0) RaiseDurableError("write", path, errno);
  WriteAndSync(fd, path, bytes);
  if (made) SyncFolder(FolderOf(path));
}

void ReplaceDurably(const std::string& path, std::string_view bytes) {
  // The temporary file is made in the target's own folder, since rename cannot cross file systems.
  PendingFile pending(FolderOf(path), bytes);
  pending.ReplaceAs(path);
}

FileStepWatcher WatchFileSteps(FileStepWatcher watcher) {
  return std::exchange(DurableWatcher(), std::move(watcher));
}

PendingFile::PendingFile(const std::string& folder, std::string_view bytes) : folder_(folder) {
  for (;;) {
    temporary_ =
        (fs::path(folder) / (std::string(kTemporaryPrefix) + "XXXXXX" + kTemporarySuffix)).string();
    // mkstemps overwrites the six X's in temporary_ with the name it chose; the suffix length it
    // needs is sizeof less the terminating null, 5 - 1 = 4.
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
  // A constructor that raises never gets its destructor run, so the name and the descriptor are
  // released here.
  if (error != 0) {
    ::unlink(temporary_.c_str());
    ::close(fd_);
    RaiseDurableError("write", temporary_, error);
  }
  TellStep(FileStep::kSyncFile, temporary_);
}

// Once published, the temporary name is no longer this object's and another writer may hold it, so
// it is not unlinked. Closing the descriptor is what drops the lock.
PendingFile::~PendingFile() {
  if (!published_) ::unlink(temporary_.c_str());
  ::close(fd_);
}

bool PendingFile::PublishAs(const std::string& path) {
  const int error = RenameNoReplace(temporary_, path);
  if (error == EEXIST) return false;
  // The destructor removes the temporary file.
  if (error != 0) RaiseDurableError("write", path, error);
  // Set before the folder sync: if that raises, the document already has its final name and the
  // destructor must leave the names alone.
  published_ = true;
  TellStep(FileStep::kRename, path);
  SyncFolder(folder_);
  return true;
}

void PendingFile::ReplaceAs(const std::string& path) {
  if (::rename(temporary_.c_str(), path.c_str()) != 0) RaiseDurableError("write", path, errno);
  published_ = true;
  TellStep(FileStep::kRename, path);
  SyncFolder(folder_);
}

bool IsTemporaryName(const std::string& name) {
  const std::string prefix = kTemporaryPrefix;
  const std::string suffix = kTemporarySuffix;
  // The prefix has 11 characters and the suffix 4, so a name needs at least 16: ".documento-.tmp",
  // with 15, is refused, while one from mkstemps has 21.
  return name.size() > prefix.size() + suffix.size() &&
         name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void RemoveIfStale(const std::string& path) {
  // A writer keeps its temporary file locked from creation to rename, and
  // the lock goes with the writer when it is killed.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  // Already gone, a symbolic link or not readable: there is nothing to remove.
  if (fd < 0) return;
  struct stat opened {};
  // The unlink happens with the lock held, so a writer waiting in the PendingFile constructor then
  // finds its name gone and makes another file.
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
    // The name test comes first, so finished documents in the folder are never opened or locked.
    if (IsTemporaryName(entry.path().filename().string())) RemoveIfStale(entry.path().string());
  }
}

}  // namespace platform
