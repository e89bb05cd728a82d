#ifndef ZOV_PLATFORM_SERIAL_PORT_H_
#define ZOV_PLATFORM_SERIAL_PORT_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace platform {

// The error numbers of the serial communications control, as its users
// test them.
inline constexpr int32_t kPortOpenNotValid = 8000;
inline constexpr int32_t kInvalidPortNumber = 8002;
inline constexpr int32_t kPortAlreadyOpen = 8005;
inline constexpr int32_t kBaudRateUnsupported = 8007;
inline constexpr int32_t kByteSizeInvalid = 8008;
inline constexpr int32_t kCommStateNotSet = 8015;
inline constexpr int32_t kPortNotOpen = 8018;
inline constexpr int32_t kDeviceBusy = 8019;
inline constexpr int32_t kCommReadError = 8020;

// The control's own description of one of the numbers above; the runtime's
// standard description for any other.
std::string SerialErrorDescription(int32_t number);
// Raises Error(number) with SerialErrorDescription(number).
[[noreturn]] void RaiseSerial(int32_t number);

// The line parameters of a port, as the control's Settings text writes
// them: "baud,parity,data bits,stop bits".
struct SerialSettings {
  int32_t baud = 9600;
  // 'N' none, 'E' even, 'O' odd, 'M' mark, 'S' space.
  char parity = 'N';
  int32_t data_bits = 8;
  // 10 for one stop bit, 15 for one and a half, 20 for two.
  int32_t stop_bits_x10 = 10;

  bool operator==(const SerialSettings&) const = default;
};

// Reads a Settings text such as "9600,N,8,1" or "9600,n,8,1": four fields
// without blanks, a baud rate the control offers (110, 300, 600, 1200,
// 2400, 4800, 9600, 14400, 19200, 28800, 38400, 56000, 57600, 115200,
// 128000, 256000), a parity letter of N, E, O, M or S in either case, 4 to 8
// data bits and 1, 1.5 or 2 stop bits. nullopt for anything else, such as
// "9600,8,N,1".
std::optional<SerialSettings> ParseSerialSettings(std::string_view text);
// The canonical text of settings: "9600,N,8,1", the parity upper-cased.
std::string FormatSerialSettings(const SerialSettings& settings);

// The control's Handshaking values.
enum class Handshaking : int16_t { kNone = 0, kXonXoff = 1, kRts = 2, kRtsXonXoff = 3 };

// One serial port device, in place of the serial communications control's
// device handle. Failures raise Error with the numbers above. A port is
// closed when created and when destroyed.
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Opens the device for reading and writing, exclusively among the
  // program's ports and those of other processes that lock it, and applies
  // the settings and handshaking. Raises kPortAlreadyOpen when this port is
  // open or the device is taken, kInvalidPortNumber when there is no such
  // device or it is no serial device, and kBaudRateUnsupported,
  // kByteSizeInvalid or kCommStateNotSet when the device refuses the
  // settings; the port is then closed. Does not wait for a carrier.
  virtual void Open(const std::string& device, const SerialSettings& settings,
                    Handshaking handshaking) = 0;
  // Applies new settings and handshaking to the open port, at once. Raises
  // kPortNotOpen when closed, and the settings errors of Open; the port stays
  // open with its former settings then.
  virtual void Configure(const SerialSettings& settings, Handshaking handshaking) = 0;
  // Closes the port, dropping what was not yet read; nothing happens when it
  // is closed. Never raises.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // Sends the bytes. Blocks until the device has taken them all, for at most
  // a few seconds (a device stopped by its flow control). Raises kPortNotOpen
  // when closed and kDeviceBusy when the device does not take them in time
  // or fails; part of the bytes may have gone.
  virtual void Write(std::string_view bytes) = 0;
  // The bytes received and not yet read, at most max_bytes of them, without
  // waiting; "" when none. The rest waits for the next Read. Raises
  // kPortNotOpen when closed and kCommReadError when the device fails.
  virtual std::string Read(size_t max_bytes) = 0;
};

// The Linux serial port: termios on the device path, locked with flock, in
// raw mode (no echo, no line editing, no translation of line ends).
std::unique_ptr<SerialPort> NewTermiosSerialPort();

}  // namespace platform

#endif  // ZOV_PLATFORM_SERIAL_PORT_H_
