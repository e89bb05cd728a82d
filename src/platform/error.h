#ifndef ZOV_PLATFORM_ERROR_H_
#define ZOV_PLATFORM_ERROR_H_

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// The error numbers the program's handlers test. The COM ones are kept as
// the old runtime shows them in Err.Number: a negative 32-bit value.
inline constexpr int32_t kEFail = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t kNoSuchTable = static_cast<int32_t>(0x80040E37u);
inline constexpr int32_t kErr80040200 = static_cast<int32_t>(0x80040200u);
inline constexpr int32_t kErr80040E07 = static_cast<int32_t>(0x80040E07u);
inline constexpr int32_t kClosedObject = 3704;
inline constexpr int32_t kInvalidProcedureCall = 5;
inline constexpr int32_t kOverflow = 6;
inline constexpr int32_t kSubscriptOutOfRange = 9;
inline constexpr int32_t kDivisionByZero = 11;
inline constexpr int32_t kTypeMismatch = 13;
inline constexpr int32_t kFileNotFound = 53;
inline constexpr int32_t kPermissionDenied = 70;
inline constexpr int32_t kPathNotFound = 76;
inline constexpr int32_t kBadFileNameOrNumber = 52;
inline constexpr int32_t kInvalidUseOfNull = 94;
inline constexpr int32_t kNoCurrentRecord = 3021;
// A property given a value the object does not take (forms, printer).
inline constexpr int32_t kInvalidPropertyValue = 380;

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
