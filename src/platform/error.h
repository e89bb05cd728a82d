#ifndef ZOV_PLATFORM_ERROR_H_
#define ZOV_PLATFORM_ERROR_H_

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// The old runtime's error numbers that the program raises or its handlers
// test, in one place; StandardDescription gives each its text. The COM ones
// are kept as the old runtime shows them in Err.Number: a negative 32-bit
// value.
inline constexpr int32_t kEFail = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t kNoSuchTable = static_cast<int32_t>(0x80040E37u);
inline constexpr int32_t kErr80040200 = static_cast<int32_t>(0x80040200u);
inline constexpr int32_t kErr80040E07 = static_cast<int32_t>(0x80040E07u);
inline constexpr int32_t kInvalidProcedureCall = 5;
inline constexpr int32_t kOverflow = 6;
inline constexpr int32_t kSubscriptOutOfRange = 9;
inline constexpr int32_t kDivisionByZero = 11;
inline constexpr int32_t kTypeMismatch = 13;
inline constexpr int32_t kBadFileNameOrNumber = 52;
inline constexpr int32_t kFileNotFound = 53;
inline constexpr int32_t kFileAlreadyOpen = 55;
inline constexpr int32_t kDeviceIoError = 57;
inline constexpr int32_t kDeviceUnavailable = 68;
inline constexpr int32_t kPermissionDenied = 70;
inline constexpr int32_t kPathFileAccessError = 75;
inline constexpr int32_t kPathNotFound = 76;
inline constexpr int32_t kInvalidUseOfNull = 94;
inline constexpr int32_t kNoSuchControlElement = 340;
// A property given a value the object does not take (forms, printer).
inline constexpr int32_t kInvalidPropertyValue = 380;
inline constexpr int32_t kFormAlreadyShown = 400;
inline constexpr int32_t kObjectRequired = 424;
inline constexpr int32_t kNotSupported = 438;
inline constexpr int32_t kKeyAlreadyInCollection = 457;
inline constexpr int32_t kPrinterError = 482;
// The number the old runtime gives an error it has no number of its own for.
inline constexpr int32_t kApplicationDefined = 1004;
inline constexpr int32_t kNoCurrentRecord = 3021;
inline constexpr int32_t kClosedObject = 3704;

// The one error type of the program: a number the handlers dispatch on and
// the description they log ("name: description").
class Error : public std::runtime_error {
 public:
  Error(int32_t number, const std::string& description)
      : std::runtime_error(description), number_(number) {}

  int32_t number() const { return number_; }
  std::string description() const { return what(); }

 private:
  int32_t number_;
};

// The old runtime's standard descriptions of its own numbers, so a raised
// runtime error logs the text a user of the original would know.
std::string StandardDescription(int32_t number);

// Raises Error(number) with its standard description.
[[noreturn]] void Raise(int32_t number);

}  // namespace platform

#endif  // ZOV_PLATFORM_ERROR_H_
