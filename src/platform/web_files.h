#ifndef ZOV_PLATFORM_WEB_FILES_H_
#define ZOV_PLATFORM_WEB_FILES_H_

#include <map>
#include <string>

namespace platform {

// The page's files (every file of the project's web/ folder, by name),
// built into the program so it serves them without a path on disk. The
// build generates its definition from the folder.
const std::map<std::string, std::string>& EmbeddedWebFiles();

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_FILES_H_
