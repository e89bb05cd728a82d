#ifndef ZOV_PLATFORM_VARIANT_H_
#define ZOV_PLATFORM_VARIANT_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>

#include "platform/datetime.h"

namespace platform {

enum class VariantType { kEmpty, kNull, kBoolean, kInteger, kDouble, kText, kDate };

// A value as the old runtime's Variant holds one, as fields and parameters
// carry it: Empty (never assigned), Null (no value; distinct from the empty
// text), a flag, a whole number, a double, a UTF-8 text or a date.
//
// The conversions are the ones database code needs and are kept minimal:
// numbers are read and written with a dot as decimal separator; regional
// forms (decimal comma, day names) belong to the regional-settings module.
// Every conversion of Null raises Error(kInvalidUseOfNull) (94); a value
// that cannot be read as the asked type raises Error(kTypeMismatch) (13).
class Variant {
 public:
  Variant() = default;
  Variant(bool value) : value_(value) {}                       // NOLINT: implicit, as a Variant is
  Variant(int value) : value_(static_cast<int64_t>(value)) {}  // NOLINT
  Variant(int64_t value) : value_(value) {}                    // NOLINT
  Variant(double value) : value_(value) {}                     // NOLINT
  Variant(std::string value) : value_(std::move(value)) {}     // NOLINT
  Variant(const char* value) : value_(std::string(value)) {}   // NOLINT
  Variant(DateTime value) : value_(value) {}                   // NOLINT

  static Variant Null() {
    Variant v;
    v.value_ = NullTag{};
    return v;
  }

  VariantType type() const { return static_cast<VariantType>(value_.index()); }
  bool IsNull() const { return type() == VariantType::kNull; }
  bool IsEmpty() const { return type() == VariantType::kEmpty; }

  // Empty gives ""; a flag "True" or "False"; a whole number its digits; a
  // double up to 15 significant digits ("1.5", "1E+20"); a date its stored
  // form "YYYY-MM-DD HH:MM:SS" (".mmm" added when not zero).
  std::string AsText() const;
  // The text a text holds, read in place; only for type() == kText.
  const std::string& StoredText() const { return std::get<std::string>(value_); }
  // Empty gives 0, a flag -1 or 0, a date its old-runtime day number; a text
  // must hold a number ("  -1.5e3 ").
  double AsDouble() const;
  // As AsDouble, rounded half to even (CLng); out of range raises kOverflow.
  int64_t AsInt() const;
  // Numbers are true when not zero; texts "True"/"False" in any case or a
  // number.
  bool AsBool() const;
  // A date; a number as the old runtime's day number; a text in the stored
  // form or written day first ("15/12/2026 10:30").
  DateTime AsDateTime() const;

  // Same type and same value (1 and 1.0 differ); for tests and caches.
  bool operator==(const Variant& other) const { return value_ == other.value_; }

 private:
  struct NullTag {
    bool operator==(const NullTag&) const { return true; }
  };
  std::variant<std::monostate, NullTag, bool, int64_t, double, std::string, DateTime> value_;
};

// A readable form for test failures: "Null", "Empty", "42", "'text'", ...
// Only tests call these (the test framework finds PrintTo by its name).
std::string DebugString(const Variant& value);
void PrintTo(const Variant& value, std::ostream* os);

}  // namespace platform

#endif  // ZOV_PLATFORM_VARIANT_H_
