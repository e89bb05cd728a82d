#ifndef ZOV_PLATFORM_PORT_FILE_H_
#define ZOV_PLATFORM_PORT_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace platform {

// Writes bytes to a port opened as a file, as the old runtime's Open for
// Output, Print and Close do with "COM3" or "LPT1": host_path is the port's
// device (from the port map), opened for writing without waiting for a
// carrier and without becoming the program's terminal, its line settings
// left as they are; the bytes are written and it is closed. A device is
// never created: a missing one raises Error(kDeviceUnavailable). With
// device false host_path is a plain file, created or emptied first; a
// missing folder raises Error(kPathNotFound). Both raise
// Error(kPermissionDenied) when refused, and Error(kDeviceIoError) when the
// writing fails or the device takes no byte for a few seconds (part of the
// bytes may have gone).
void WritePortFile(const std::string& host_path, std::string_view bytes, bool device);

}  // namespace platform

#endif  // ZOV_PLATFORM_PORT_FILE_H_
