#ifndef ZOV_PLATFORM_PORT_MAP_H_
#define ZOV_PLATFORM_PORT_MAP_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace platform {

// A port's device name as the system writes it: "COM3", "com3", "COM12:",
// "LPT1".
struct PortName {
  enum class Kind { kCom, kLpt };
  Kind kind = Kind::kCom;
  // 1 or more.
  int32_t number = 1;

  // "COM3", "LPT1": the key of the port in the map.
  std::string Key() const;
};

// The port a name stands for: "COM" or "LPT" in any case, then the number
// without leading zeros (1 to 9999, every digit counts: "COM12" is port 12),
// then at most one ":". nullopt for any other name ("COM", "COM0", "COM03",
// "COM3.txt", "EPSON"), which Windows opens as a file or printer.
std::optional<PortName> ParsePortName(std::string_view name);

// The installation's map from port names to host devices. Each entry is a
// setting of application "ZupRestaurantes", section "Puertos", whose key is
// the port's name upper-cased ("COM3") and whose value is a device path
// ("/dev/ttyUSB0"). A port without an entry, or with an empty one, is the
// first serial or parallel device of its number: COMn is /dev/ttyS<n-1>
// and LPTn is /dev/lp<n-1>. The store is read at every lookup, so an
// installer's change is seen at the next opening. Lookups never fail.
class PortMap {
 public:
  explicit PortMap(SettingsStore& settings) : settings_(settings) {}

  // The device of COM number (1 or more).
  std::string ComDevice(int32_t number) const {
    return Device(PortName{PortName::Kind::kCom, number});
  }
  std::string Device(const PortName& port) const;
  // The device of a port name; nullopt when the name is no port's.
  std::optional<std::string> DeviceOf(std::string_view name) const;

 private:
  SettingsStore& settings_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_PORT_MAP_H_
