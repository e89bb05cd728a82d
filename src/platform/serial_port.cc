/*
 * Converts between the Settings text and SerialSettings, and pairs error numbers with their
 * descriptions. Parsing splits the text at commas and checks the fields from left to right, giving
 * up at the first bad one, so a caller gets complete settings or none. Formatting writes the
 * fields in the same order, so parsed settings survive a round trip. Port implementations raise
 * their errors through RaiseSerial.
 */
#include "platform/serial_port.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace platform {

namespace {

constexpr std::array<int32_t, 16> kBaudRates = {110,   300,    600,    1200,  2400,  4800,
                                                9600,  14400,  19200,  28800, 38400, 56000,
                                                57600, 115200, 128000, 256000};

// Keeps empty fields: "9600,,8," gives four, two of them empty, and "" gives one. The views point
// into text, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

std::optional<int32_t> Whole(std::string_view field) {
  // Nine digits at most always fit an int32_t (999999999).
  if (field.empty() || field.size() > 9) return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number must fill the field: "8x" and "8 " stop early and are refused. Leading zeros pass,
  // so "08" reads 8. A minus sign passes here too, and the callers' range checks refuse the value.
  if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string SerialErrorDescription(int32_t number) {
  switch (number) {
    case kPortOpenNotValid:
      return "Operation not valid while the port is opened";
    case kInvalidPortNumber:
      return "Invalid port number";
    case kPortAlreadyOpen:
      return "Port already open";
    case kBaudRateUnsupported:
      return "The device's baud rate is unsupported";
    case kByteSizeInvalid:
      return "The specified byte size is invalid";
    case kCommStateNotSet:
      return "Could not set comm state";
    case kPortNotOpen:
      return "Operation valid only when the port is open";
    case kDeviceBusy:
      return "Device busy";
    case kCommReadError:
      return "Error reading comm device";
    default:
      return StandardDescription(number);
  }
}

void RaiseSerial(int32_t number) { throw Error(number, SerialErrorDescription(number)); }

std::optional<SerialSettings> ParseSerialSettings(std::string_view text) {
  std::vector<std::string_view> fields = SplitFields(text);
  if (fields.size() != 4) return std::nullopt;
  SerialSettings s;
  auto baud = Whole(fields[0]);
  // Only an exact match in the table counts; 9601 is refused, not rounded.
  if (!baud || std::find(kBaudRates.begin(), kBaudRates.end(), *baud) == kBaudRates.end()) {
    return std::nullopt;
  }
  s.baud = *baud;
  if (fields[1].size() != 1) return std::nullopt;
  char parity = fields[1][0];
  if (parity >= 'a' && parity <= 'z') parity = static_cast<char>(parity - 'a' + 'A');
  // "9600,8,N,1" ends here: its second field is one character long, but "8" is no parity letter.
  if (std::string_view("NEOMS").find(parity) == std::string_view::npos) return std::nullopt;
  s.parity = parity;
  auto data_bits = Whole(fields[2]);
  if (!data_bits || *data_bits < 4 || *data_bits > 8) return std::nullopt;
  s.data_bits = *data_bits;
  // Compared as text, so "1.0" or "01" is refused. Storing tenths keeps one and a half stop bits a
  // whole number.
  if (fields[3] == "1") {
    s.stop_bits_x10 = 10;
  } else if (fields[3] == "1.5") {
    s.stop_bits_x10 = 15;
  } else if (fields[3] == "2") {
    s.stop_bits_x10 = 20;
  } else {
    return std::nullopt;
  }
  return s;
}

std::string FormatSerialSettings(const SerialSettings& settings) {
  // Any value other than 15 or 20 is written as "1".
  std::string stop = settings.stop_bits_x10 == 15   ? "1.5"
                     : settings.stop_bits_x10 == 20 ? "2"
                                                    : "1";
  return std::to_string(settings.baud) + "," + std::string(1, settings.parity) + "," +
         std::to_string(settings.data_bits) + "," + stop;
}

}  // namespace platform
