#ifndef ZOV_PLATFORM_NETWORK_FILE_SYSTEM_H_
#define ZOV_PLATFORM_NETWORK_FILE_SYSTEM_H_

#include <sys/vfs.h>

#include <functional>
#include <optional>
#include <string>

namespace platform {

// statfs(2), or a stand-in that reports another file system.
using StatFsCall = std::function<int(const char* path, struct statfs* out)>;

// The name of the file system holding `path` ("nfs", "cifs", "smb2",
// "fuse", ...) when, by the type statfs gives, it is served by another
// computer, shared by several (cluster file systems) or answered by a
// program in user space: file systems whose locks and shared memory do not
// hold between the processes of different computers. nullopt for any other
// file system, and when statfs fails (a path that does not exist is its
// caller's to report). An empty `statfs_call` is the system's statfs.
std::optional<std::string> NetworkFileSystem(const std::string& path,
                                             const StatFsCall& statfs_call = nullptr);

}  // namespace platform

#endif  // ZOV_PLATFORM_NETWORK_FILE_SYSTEM_H_
