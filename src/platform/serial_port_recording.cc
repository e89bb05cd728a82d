/*
 * Imitates serial devices in memory and logs what is done to them. Ports that share one
 * SerialRecording see the same taken devices, missing devices and waiting input, so they exclude
 * each other as ports on real devices would. A successful open, configure, write or close appends
 * one operation to the log; reads and refused calls leave no entry. Each port holds the recording
 * by shared_ptr, so it is still there when the port's destructor logs the close.
 */
#include "platform/serial_port_recording.h"

#include <utility>

namespace platform {

std::string SerialOperation::Describe() const {
  switch (kind) {
    case Kind::kOpen:
    case Kind::kConfigure:
      // Gives lines such as "open ttyS0 9600,N,8,1 0", the last number being the handshaking
      // value.
      return std::string(kind == Kind::kOpen ? "open " : "configure ") + device + " " +
             FormatSerialSettings(settings) + " " +
             std::to_string(static_cast<int16_t>(handshaking));
    case Kind::kWrite:
      return "write " + device + " " + bytes;
    case Kind::kClose:
      return "close " + device;
  }
  return "";
}

std::vector<std::string> SerialRecording::Described() const {
  std::vector<std::string> lines;
  lines.reserve(operations_.size());
  for (const auto& op : operations_) lines.push_back(op.Describe());
  return lines;
}

// Joins the writes in order, across reopenings of the device: "AB" then "C" gives "ABC", and the
// boundaries between writes are lost.
std::string SerialRecording::Sent(const std::string& device) const {
  std::string sent;
  for (const auto& op : operations_) {
    if (op.kind == SerialOperation::Kind::kWrite && op.device == device) sent += op.bytes;
  }
  return sent;
}

// Looked at only by Open; a port already open on the device goes on working.
void SerialRecording::SetMissing(const std::string& device, bool missing) {
  if (missing) {
    missing_.insert(device);
  } else {
    missing_.erase(device);
  }
}

class RecordingSerialPort final : public SerialPort {
 public:
  explicit RecordingSerialPort(std::shared_ptr<SerialRecording> recording)
      : recording_(std::move(recording)) {}
  // Logs a close only if the port is still open, so an explicit Close before destruction is not
  // logged twice.
  ~RecordingSerialPort() override { Close(); }
  RecordingSerialPort(const RecordingSerialPort&) = delete;
  RecordingSerialPort& operator=(const RecordingSerialPort&) = delete;

  void Open(const std::string& device, const SerialSettings& settings,
            Handshaking handshaking) override {
    // All three checks come before any change, so a refused Open leaves the port and the recording
    // as they were.
    if (open_) RaiseSerial(kPortAlreadyOpen);
    if (recording_->missing_.count(device) != 0) RaiseSerial(kInvalidPortNumber);
    if (recording_->open_.count(device) != 0) RaiseSerial(kPortAlreadyOpen);
    recording_->open_.insert(device);
    // Input queued before the opening is dropped, so a reader gets only what arrives afterwards.
    recording_->waiting_.erase(device);
    // Must be set before Record, which takes the device name from it.
    device_ = device;
    open_ = true;
    Record(SerialOperation::Kind::kOpen, settings, handshaking, "");
  }

  void Configure(const SerialSettings& settings, Handshaking handshaking) override {
    if (!open_) RaiseSerial(kPortNotOpen);
    // The new settings go to the log only; the port keeps no copy of them.
    Record(SerialOperation::Kind::kConfigure, settings, handshaking, "");
  }

  void Close() override {
    if (!open_) return;
    open_ = false;
    // Frees the device for other ports. device_ keeps its value, as Record still needs it for the
    // close entry.
    recording_->open_.erase(device_);
    recording_->waiting_.erase(device_);
    Record(SerialOperation::Kind::kClose, {}, Handshaking::kNone, "");
  }

  bool IsOpen() const override { return open_; }

  void Write(std::string_view bytes) override {
    if (!open_) RaiseSerial(kPortNotOpen);
    Record(SerialOperation::Kind::kWrite, {}, Handshaking::kNone, std::string(bytes));
  }

  std::string Read(size_t max_bytes) override {
    if (!open_) RaiseSerial(kPortNotOpen);
    auto it = recording_->waiting_.find(device_);
    if (it == recording_->waiting_.end()) return "";
    // Takes what there is when max_bytes is larger. With "HELLO" waiting, Read(2) returns "HE" and
    // leaves "LLO" for the next call.
    std::string bytes = it->second.substr(0, max_bytes);
    it->second.erase(0, bytes.size());
    return bytes;
  }

 private:
  // The one place that appends to the log, so entries of all ports sharing the recording stand in
  // the order of the calls.
  void Record(SerialOperation::Kind kind, const SerialSettings& settings, Handshaking handshaking,
              std::string bytes) {
    SerialOperation op;
    op.kind = kind;
    op.device = device_;
    op.settings = settings;
    op.handshaking = handshaking;
    op.bytes = std::move(bytes);
    recording_->operations_.push_back(std::move(op));
  }

  std::shared_ptr<SerialRecording> recording_;
  std::string device_;
  bool open_ = false;
};

std::unique_ptr<SerialPort> NewRecordingSerialPort(std::shared_ptr<SerialRecording> recording) {
  return std::make_unique<RecordingSerialPort>(std::move(recording));
}

}  // namespace platform
