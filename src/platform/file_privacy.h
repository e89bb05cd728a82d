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

}  // namespace platform

#endif  // ZOV_PLATFORM_FILE_PRIVACY_H_
