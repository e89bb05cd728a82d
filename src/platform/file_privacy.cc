#include "platform/file_privacy.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

// What the group may do with a file.
enum class GroupAccess { kReadWrite, kRead };

// One path: its group (when given) and its mode. What failed, or "".
std::string Restrict(const fs::path& path, bool folder, gid_t gid, bool with_group,
                     GroupAccess access) {
  if (with_group && ::lchown(path.c_str(), static_cast<uid_t>(-1), gid) != 0) {
    return path.string() + ": " + std::strerror(errno);
  }
  mode_t mode = folder ? S_IRWXU : (S_IRUSR | S_IWUSR);
  if (with_group) {
    mode |= folder ? S_IRWXG : (access == GroupAccess::kRead ? S_IRGRP : (S_IRGRP | S_IWGRP));
  }
  if (::chmod(path.c_str(), mode) != 0) return path.string() + ": " + std::strerror(errno);
  return "";
}

// The group's id into `gid` (left as it is when none is named); what
// failed, or "".
std::string GroupId(const std::string& group, gid_t& gid) {
  if (group.empty()) return "";
  std::vector<char> buffer(16384);
  struct group entry {};
  struct group* found = nullptr;
  if (::getgrnam_r(group.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr) {
    return "no group named " + group;
  }
  gid = found->gr_gid;
  return "";
}

}  // namespace

int CreatePrivateFile(const std::string& path) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // The mode given at creation is narrowed by the umask only; fchmod
  // makes it exactly the owner's.
  if (fd >= 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    errno = error;
    return -1;
  }
  return fd;
}

std::string KeepCopyPrivate(const std::string& path, const std::string& group) {
  gid_t gid = 0;
  const bool with_group = !group.empty();
  if (std::string failure = GroupId(group, gid); !failure.empty()) return failure;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error || !fs::is_regular_file(status)) return path + ": no file";
  return Restrict(path, false, gid, with_group, GroupAccess::kRead);
}

std::string KeepPrivate(const std::string& path, const std::string& group) {
  gid_t gid = 0;
  const bool with_group = !group.empty();
  if (std::string failure = GroupId(group, gid); !failure.empty()) return failure;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error || !fs::exists(status)) return "";
  // A link is not followed: what it points at is not the installation's.
  if (fs::is_symlink(status)) return "";
  std::string failure;
  const bool folder = fs::is_directory(status);
  if (folder) {
    for (const fs::directory_entry& e : fs::directory_iterator(path, error)) {
      std::error_code own;
      const fs::file_status s = e.symlink_status(own);
      if (own || !fs::is_regular_file(s)) continue;
      const std::string f = Restrict(e.path(), false, gid, with_group, GroupAccess::kReadWrite);
      if (failure.empty()) failure = f;
    }
  }
  const std::string f = Restrict(path, folder, gid, with_group, GroupAccess::kReadWrite);
  if (failure.empty()) failure = f;
  return failure;
}

}  // namespace platform
