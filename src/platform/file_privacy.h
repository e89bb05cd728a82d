#ifndef ZOV_PLATFORM_FILE_PRIVACY_H_
#define ZOV_PLATFORM_FILE_PRIVACY_H_

#include <string>

namespace platform {

// Makes a file or folder (and, for a folder, every file directly in it)
// readable and writable by its owner only, or also by the members of
// `group` when one is named: the group then owns it, and nobody else may
// read, write or enter it. A folder keeps its search bit for those who may
// read it. Returns "" when done, or what failed (the group unknown, a
// change refused), leaving what could be changed changed; a path that is
// not there is no failure.
std::string KeepPrivate(const std::string& path, const std::string& group);

// Makes a new file at `path`, readable and writable by its owner only
// whatever the umask, before a byte of a copy of the database goes in:
// its descriptor, open for writing. -1, with errno, when a file or link of
// that name is there or it cannot be made.
int CreatePrivateFile(const std::string& path);

// The same rule for a copy of such a file (a backup, an emergency copy):
// the members of `group` may read it and not write it, so the file at
// `path` becomes 0600, or 0640 owned by the group. Meant for a copy that
// is not yet under its final name and was made 0600. What failed, or "":
// the file then keeps the mode it had, never wider.
std::string KeepCopyPrivate(const std::string& path, const std::string& group);

}  // namespace platform

#endif  // ZOV_PLATFORM_FILE_PRIVACY_H_
