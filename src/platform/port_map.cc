/*
 * Finds the host device behind a port name such as "COM3". ParsePortName splits the name into kind
 * and number, Key builds the settings key from them, and Device takes the configured path or
 * derives one from the number.
 */
#include "platform/port_map.h"

namespace platform {

namespace {

constexpr char kApplication[] = "ZupRestaurantes";
constexpr char kSection[] = "Puertos";

bool Blank(char c) { return c == ' ' || c == '\t'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string PortName::Key() const {
  return (kind == Kind::kCom ? "COM" : "LPT") + std::to_string(number);
}

std::optional<PortName> ParsePortName(std::string_view name) {
  // Three letters and at least one more character, so rest below is not empty when its last
  // character is read.
  if (name.size() < 4) return std::nullopt;
  std::string prefix;
  for (char c : name.substr(0, 3)) prefix += Upper(c);
  PortName port;
  if (prefix == "COM") {
    port.kind = PortName::Kind::kCom;
  } else if (prefix == "LPT") {
    port.kind = PortName::Kind::kLpt;
  } else {
    return std::nullopt;
  }
  std::string_view rest = name.substr(3);
  // Takes off one colon: "COM3::" keeps the other and fails the digit test, and "COM:" is left
  // empty.
  if (rest.back() == ':') rest.remove_suffix(1);
  // Four digits at most keep the number within 9999, far from overflow.
  if (rest.empty() || rest.size() > 4 || rest.front() == '0') return std::nullopt;
  int32_t number = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  port.number = number;
  return port;
}

std::string PortMap::Device(const PortName& port) const {
  std::string value = settings_.GetSetting(kApplication, kSection, port.Key());
  size_t start = 0;
  size_t end = value.size();
  while (start < end && Blank(value[start])) ++start;
  while (end > start && Blank(value[end - 1])) --end;
  // A value of blanks alone counts as no entry; blanks inside a path are kept.
  if (end > start) return value.substr(start, end - start);
  // The host counts from 0: COM3 is /dev/ttyS2 and LPT1 is /dev/lp0.
  return (port.kind == PortName::Kind::kCom ? "/dev/ttyS" : "/dev/lp") +
         std::to_string(port.number - 1);
}

std::optional<std::string> PortMap::DeviceOf(std::string_view name) const {
  auto port = ParsePortName(name);
  if (!port) return std::nullopt;
  return Device(*port);
}

}  // namespace platform
