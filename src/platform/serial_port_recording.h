#ifndef ZOV_PLATFORM_SERIAL_PORT_RECORDING_H_
#define ZOV_PLATFORM_SERIAL_PORT_RECORDING_H_

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace platform {

// One operation that a recording port carried out.
struct SerialOperation {
  enum class Kind { kOpen, kConfigure, kWrite, kClose };
  Kind kind = Kind::kOpen;
  std::string device;
  // Those of an open or a configure.
  SerialSettings settings;
  Handshaking handshaking = Handshaking::kNone;
  // Those of a write.
  std::string bytes;

  // One line for a test to compare: "open /dev/ttyS2 9600,N,8,1 1",
  // "configure /dev/ttyS2 9600,N,8,1 0" (the last field is the handshaking
  // value), "write /dev/ttyS2 " followed by the bytes, "close /dev/ttyS2".
  std::string Describe() const;
};

// The witness shared by the recording ports made over it: every operation
// that succeeded, in order, and the line of each device. Devices exist
// unless marked missing; one port at a time may have a device open.
class SerialRecording {
 public:
  const std::vector<SerialOperation>& operations() const { return operations_; }
  // Describe() of every operation, in order.
  std::vector<std::string> Described() const;
  // Every byte written to the device, in order.
  std::string Sent(const std::string& device) const;
  bool IsOpen(const std::string& device) const { return open_.count(device) != 0; }

  // Bytes arriving on the device's line: the next Read of the port that has
  // it open gets them. Opening the device drops what waits, as a real port
  // starts with an empty receive buffer.
  void Receive(const std::string& device, const std::string& bytes) { waiting_[device] += bytes; }
  // From now on opening the device raises kInvalidPortNumber (or, with
  // missing false, works again).
  void SetMissing(const std::string& device, bool missing = true);

 private:
  friend class RecordingSerialPort;

  std::vector<SerialOperation> operations_;
  std::set<std::string> missing_;
  std::set<std::string> open_;
  std::map<std::string, std::string> waiting_;
};

// A port that carries out its operations on the recording, never on a
// device. Errors are those of the interface: opening twice or a device
// another port has open raises kPortAlreadyOpen, a missing device
// kInvalidPortNumber, and using a closed port kPortNotOpen. Only tests make
// one: the program's ports are the devices'.
std::unique_ptr<SerialPort> NewRecordingSerialPort(std::shared_ptr<SerialRecording> recording);

}  // namespace platform

#endif  // ZOV_PLATFORM_SERIAL_PORT_RECORDING_H_
