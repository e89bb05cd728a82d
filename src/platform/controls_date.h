#ifndef ZOV_PLATFORM_CONTROLS_DATE_H_
#define ZOV_PLATFORM_CONTROLS_DATE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/datetime.h"

namespace platform {

// The date picker's Format of a value under the Spanish settings. Tokens,
// case-sensitive as the picker reads them, longest first:
//   d dd       day, without / with leading zero;  ddd dddd  weekday name,
//              short / full ("mar", "martes")
//   M MM       month, without / with leading zero; MMM MMMM month name,
//              short / full ("dic", "diciembre")
//   y          last digit of the year; yy two digits; yyy the year;
//              yyyy the year in four digits
//   h hh       hour 1-12;  H HH  hour 0-23;  m mm  minutes;  s ss  seconds
//   t tt       "a" / "p", "a. m." / "p. m."
//   '...'      copied without the quotes ('' is one quote)
// Every other character is copied.
std::string FormatPickerDate(const DateTime& value, std::string_view format);

// The day an ISO text "YYYY-MM-DD" names, at midnight; nullopt for any
// other text, a day the month has not, or a year outside 100 to 9999.
std::optional<DateTime> ParseIsoDate(std::string_view text);

// The date picker: a date and time the person changes a day at a time,
// shown in one of its formats. Its value at design is the moment the
// control was built, as a new picker shows today.
class DTPicker final : public Control {
 public:
  // Format values.
  static constexpr int16_t kLongDate = 0;   // "martes, 15 de diciembre de 2026"
  static constexpr int16_t kShortDate = 1;  // "15/12/2026", the design's
  static constexpr int16_t kTime = 2;       // "9:05:00"
  static constexpr int16_t kCustom = 3;     // CustomFormat

  DTPicker(Form* form, std::string name, int16_t index = -1);

  const DateTime& Value() const { return value_; }
  // Setting a different value fires Change.
  void SetValue(DateTime value);
  // A person picks a day: the value becomes that day at the time of day it
  // had (Change when it changed).
  void ChooseDay(const DateTime& day);

  int16_t Format() const { return format_; }
  // Outside 0 to 3 raises Error(kInvalidPropertyValue).
  void SetFormat(int16_t format);
  const std::string& CustomFormat() const { return custom_format_; }
  void SetCustomFormat(std::string format) { custom_format_ = std::move(format); }

  // The value as the picker shows it in its Format.
  std::string ShownText() const;

  // value ("YYYY-MM-DD"), text (ShownText), format.
  void DescribeKind(ControlDescription& out) const override;

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;

 private:
  struct State {
    DateTime value;
    int16_t format = kShortDate;
    std::string custom_format;
  };

  DateTime value_;
  int16_t format_ = kShortDate;
  std::string custom_format_;
  State design_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_CONTROLS_DATE_H_
