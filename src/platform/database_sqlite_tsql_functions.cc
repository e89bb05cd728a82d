// SQL Server's functions as its statements call them, and convert().

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/ascii_text.h"
#include "platform/database_sqlite_functions.h"
#include "platform/database_text.h"
#include "platform/regional_dates.h"
#include "platform/regional_text.h"
#include "platform/sql_dialect_dates.h"
#include "platform/utf8.h"
#include "platform/variant.h"

namespace platform::sqlite_internal {
namespace {

// Takes off blanks at both ends but no tabs or line ends. The early return matters: on an
// all-blank text both searches give npos, and substr would throw.
std::string TrimSpaces(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Throws instead of returning, so a caller must run inside Guarded. The noreturn mark lets PartOf
// end in a call to Fail without a return value.
[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// A function body that raises its SQL error as an exception.
template <class F>
void Guarded(sqlite3_context* ctx, F body) {
  try {
    // A return inside body ends only the lambda; the result it set on ctx stands.
    body();
  } catch (const std::exception& e) {
    // An exception must not travel on through SQLite's C frames, so it stops here and becomes the
    // statement's error. SQLite copies the message, so e need not outlive the call.
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// ---- convert ----

struct TargetType {
  std::string base;
  int64_t length = -1;  // -1: not given
};

// Splits a written type into its lower-case name and first argument: "Decimal(10,2)" gives base
// "decimal" and length 10, the scale being dropped.
TargetType ParseType(const std::string& text) {
  TargetType type;
  size_t open = text.find('(');
  // Without a bracket open is npos, and substr then takes the whole text as the name.
  type.base = AsciiLower(TrimSpaces(text.substr(0, open)));
  if (open != std::string::npos) {
    std::string argument =
        AsciiLower(TrimSpaces(text.substr(open + 1, text.find_first_of(",)", open) - open - 1)));
    type.length = argument == "max" ? -1 : std::atoll(argument.c_str());
  }
  return type;
}

bool IsOneOf(const std::string& word, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (word == n) return true;
  }
  return false;
}

// True only for a text that comes back unchanged after parsing and writing in the stored form. A
// text that merely can be read as a date but is written otherwise stays plain text, and Convert
// leaves its wording alone.
bool IsStoredDateText(const std::string& text) {
  auto date = ParseDateText(text);
  return date && CanonicalDateText(*date) == text;
}

std::string Pad2(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Writes a stored date in the form a CONVERT style number asks for. The text must parse, as the
// result is dereferenced unchecked; Convert makes sure of it with IsStoredDateText.
std::string DateWithStyle(const std::string& stored, int style) {
  DateTime d = *ParseDateText(stored);
  // A stored text without a '-' has no day part. The flag counts only for styles not listed in the
  // switch, which then give the bare time instead of a made-up day.
  bool time_only = stored.find('-') == std::string::npos;
  std::string day = Pad2(d.Day()), month = Pad2(d.Month()), year = std::to_string(d.Year());
  std::string time = Pad2(d.Hour()) + ":" + Pad2(d.Minute()) + ":" + Pad2(d.Second());
  char ms[8];
  std::snprintf(ms, sizeof ms, "%03d", d.Millisecond());
  switch (style) {
    case 101:
      return month + "/" + day + "/" + year;
    case 103:
      return day + "/" + month + "/" + year;
    case 104:
      return day + "." + month + "." + year;
    case 105:
      return day + "-" + month + "-" + year;
    case 108:
      return time;
    case 112:
      return year + month + day;
    case 114:
      return time + ":" + ms;
    case 23:
      return year + "-" + month + "-" + day;
    case 120:
      return year + "-" + month + "-" + day + " " + time;
    case 121:
      return year + "-" + month + "-" + day + " " + time + "." + ms;
    default:
      break;
  }
  if (time_only) return time;
  // Style 0, "mon dd yyyy hh:miAM", with the month names of a Spanish login.
  static const char* kShort[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                 "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
  char buffer[40];
  // Hours 0 and 12 both show as 12, and 13 shows as 1; AM or PM comes from the 24-hour value.
  int hour12 = d.Hour() % 12 == 0 ? 12 : d.Hour() % 12;
  // Day and hour are padded with a blank, not a zero: 5 December 2026 at 09:05 gives "Dic  5 2026
  // 9:05AM".
  std::snprintf(buffer, sizeof buffer, "%s %2d %04d %2d:%02d%s", kShort[d.Month() - 1], d.Day(),
                d.Year(), hour12, d.Minute(), d.Hour() < 12 ? "AM" : "PM");
  return buffer;
}

std::optional<DateTime> DateFromText(const std::string& text, int style) {
  // Eight characters in style 112 have no separators, so they are cut by position: "20261215" is
  // parsed as "2026-12-15". Other lengths go through the general rules below.
  if (style == 112 && text.size() == 8) {
    return ParseDateText(text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2));
  }
  DateTextRules rules;
  // Style 101 alone turns day-first reading off; with any other style "03/04/2026" is 3 April.
  rules.day_first = style != 101;
  return ParseDateText(text, rules);
}

// One value converted as CONVERT does; alter is the conversion of ALTER
// COLUMN, which never shortens a text and takes an empty text for no date.
void Convert(sqlite3_context* ctx, const TargetType& type, sqlite3_value* v, int style,
             bool alter) {
  // Null stays Null for every type, even an unknown one, since this comes before the type name is
  // looked at.
  if (IsNull(v)) return sqlite3_result_null(ctx);
  int kind = sqlite3_value_type(v);
  bool number = kind == SQLITE_INTEGER || kind == SQLITE_FLOAT;
  std::string text = ValueText(v);
  const std::string& base = type.base;
  // Never returns, because Fail throws; the branches below rely on that and do not fall through
  // into the next type. It quotes text as it stands at the moment of the call.
  auto failed = [&](const char* target) {
    Fail("Conversion failed when converting the varchar value '" + text + "' to data type " +
         target + ".");
  };
  if (IsOneOf(base, {"char", "nchar", "varchar", "nvarchar", "text", "ntext", "sysname"})) {
    // The date is rewritten before the length is applied, so varchar(10) with style 103 cuts
    // "15/12/2026", not the stored form. Numbers skip this, and style has no effect on them.
    if (!number && IsStoredDateText(text)) text = DateWithStyle(text, style);
    int64_t length = type.length < 0 && IsOneOf(base, {"char", "nchar", "varchar", "nvarchar"})
                         ? (alter ? -1 : 30)
                         : type.length;
    // Counts characters, not bytes, so an accented letter is never cut in half.
    if (length >= 0 && !alter) text = Utf8Substr(text, 0, length);
    // Fixed-length types are filled with blanks up to the length: "ab" as char(5) gets three. With
    // alter the text may be longer than the length; the max with 0 then adds nothing.
    if (length >= 0 && IsOneOf(base, {"char", "nchar"})) {
      text += std::string(static_cast<size_t>(std::max<int64_t>(
                              0, length - static_cast<int64_t>(Utf8Length(text)))),
                          ' ');
    }
    return ResultText(ctx, text);
  }
  if (IsOneOf(base, {"int", "bigint", "smallint", "tinyint"})) {
    // Handed on as it is, since a detour through double would lose digits of integers beyond 2^53.
    if (kind == SQLITE_INTEGER) return sqlite3_result_value(ctx, v);
    // Cuts towards zero: 12.7 gives 12 and -12.7 gives -12.
    if (kind == SQLITE_FLOAT)
      return sqlite3_result_int64(ctx, static_cast<int64_t>(std::trunc(sqlite3_value_double(v))));
    std::string t = TrimSpaces(text);
    if (t.empty()) return sqlite3_result_int64(ctx, 0);  // as SQL Server reads ''
    // Skips one sign. The next test then refuses a sign on its own and anything but digits after
    // it, so "-12" passes while "12.5" and "1e3" fail.
    size_t digits = t[0] == '+' || t[0] == '-' ? 1 : 0;
    if (digits == t.size() || t.find_first_not_of("0123456789", digits) != std::string::npos) {
      failed("int");
    }
    return sqlite3_result_int64(ctx, std::atoll(t.c_str()));
  }
  if (IsOneOf(base, {"float", "real", "money", "smallmoney", "decimal", "numeric"})) {
    if (number) return sqlite3_result_double(ctx, sqlite3_value_double(v));
    if (TrimSpaces(text).empty()) return sqlite3_result_double(ctx, 0);
    // Whatever Variant throws is replaced by SQL Server's wording, with the type name as the
    // statement gave it, in lower case.
    try {
      return sqlite3_result_double(ctx, Variant(text).AsDouble());
    } catch (const std::exception&) {
      failed(base.c_str());
    }
  }
  if (base == "bit") {
    // Compared as a double, so 0.5 gives 1; reading it as an integer first would give 0.
    if (number) return sqlite3_result_int(ctx, sqlite3_value_double(v) != 0);
    try {
      return sqlite3_result_int(ctx, Variant(text).AsBool());
    } catch (const std::exception&) {
      failed("bit");
    }
  }
  if (IsOneOf(base, {"datetime", "smalldatetime", "datetime2", "date", "time"})) {
    std::optional<DateTime> date;
    if (number) {
      // OLE dates count from 1899-12-30, two days earlier, hence the 2. The fraction is the time
      // of day: 1.5 becomes 3.5, noon on 1900-01-02.
      date = DateTime::FromOleDate(sqlite3_value_double(v) + 2);  // day 0 is 1900-01-01
    } else if (TrimSpaces(text).empty()) {
      // Tested before the 1900-01-01 default, which belongs to CONVERT alone.
      if (alter) return sqlite3_result_null(ctx);
      date = DateTime::FromCivil(1900, 1, 1);
    } else {
      date = DateFromText(text, style);
    }
    if (!date) Fail("Conversion failed when converting date and/or time from character string.");
    if (base == "date") date = date->DateOnly();
    if (base == "time") {
      // Puts the time on 1899-12-30, day zero of OLE dates, so that equal times from different
      // days become equal values. Only an explicit time(0) drops the milliseconds.
      date = DateTime::FromCivil(1899, 12, 30, date->Hour(), date->Minute(), date->Second(),
                                 type.length == 0 ? 0 : date->Millisecond());
    }
    return ResultDate(ctx, *date);
  }
  Fail("Type " + base + " is not a defined system type.");
}

void ConvertFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Guarded(ctx, [&] {
    // A missing or Null style counts as 0.
    int style = argc > 2 && !IsNull(argv[2]) ? sqlite3_value_int(argv[2]) : 0;
    Convert(ctx, ParseType(ValueText(argv[0])), argv[1], style, false);
  });
}

// Shares Convert with ConvertFunction but sets alter and fixes the style at 0, so a stored date
// turned into text takes the "mon dd yyyy" form.
void AlterValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Guarded(ctx, [&] { Convert(ctx, ParseType(ValueText(argv[0])), argv[1], 0, true); });
}

// ---- dates ----

void GetDate(sqlite3_context* ctx, int, sqlite3_value**) {
  ResultDate(ctx, Context(ctx).clock.Now());
}

// sysdatetime() is a datetime2: its text form is ISO with seven decimals of
// the second ("2026-12-15 10:30:00.0000000"), which convert(varchar, ...)
// keeps, unlike a datetime's "Dic 15 2026 10:30AM".
void SysDateTime(sqlite3_context* ctx, int, sqlite3_value**) {
  DateTime now = Context(ctx).clock.Now();
  char text[40];
  // The clock gives milliseconds; times 10000 they fill the seven decimals, so 123 is written as
  // 1230000.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%07d", now.Year(), now.Month(),
                now.Day(), now.Hour(), now.Minute(), now.Second(), now.Millisecond() * 10000);
  sqlite3_result_text(ctx, text, -1, SQLITE_TRANSIENT);
}

// Brings a date part to its full lower-case name, the only form the callers compare with. Unlisted
// words pass through, so "year" works and an unknown word is refused later by the caller, in its
// own message. Note that "y" is dayofyear, and "m" is month while "n" is minute.
std::string DatePart(const std::string& written) {
  std::string p = AsciiLower(written);
  static const std::pair<const char*, const char*> kAliases[] = {
      {"yy", "year"},    {"yyyy", "year"}, {"qq", "quarter"},   {"q", "quarter"},
      {"mm", "month"},   {"m", "month"},   {"dy", "dayofyear"}, {"y", "dayofyear"},
      {"dd", "day"},     {"d", "day"},     {"wk", "week"},      {"ww", "week"},
      {"dw", "weekday"}, {"w", "weekday"}, {"hh", "hour"},      {"mi", "minute"},
      {"n", "minute"},   {"ss", "second"}, {"s", "second"},     {"ms", "millisecond"}};
  for (auto [alias, name] : kAliases) {
    if (p == alias) return name;
  }
  return p;
}

// For use inside Guarded only, as it throws on a text that is no date. Callers test for Null
// first, so that Null gives Null and not an error.
DateTime RequireDate(sqlite3_value* v) {
  auto date = DateArgument(v, SqlDialect::kTransactSql);
  if (!date) Fail("Conversion failed when converting date and/or time from character string.");
  return *date;
}

// The time is dropped before dividing, so two moments of one day get the same number whatever
// their hour.
int64_t DayNumber(DateTime d) { return d.DateOnly().milliseconds() / 86'400'000; }

// Expects a name already passed through DatePart; it knows no abbreviations.
int64_t PartOf(const std::string& part, DateTime d) {
  int64_t day_of_year = DayNumber(d) - DayNumber(DateTime::FromCivil(d.Year(), 1, 1)) + 1;
  if (part == "year") return d.Year();
  if (part == "quarter") return (d.Month() - 1) / 3 + 1;
  if (part == "month") return d.Month();
  if (part == "dayofyear") return day_of_year;
  if (part == "day") return d.Day();
  if (part == "weekday") return MondayFirstWeekday(d);  // DATEFIRST 1 of a Spanish login
  if (part == "week") {
    int first = MondayFirstWeekday(DateTime::FromCivil(d.Year(), 1, 1));
    // Week 1 is the one holding 1 January, and each Monday starts another. In 2025 the year begins
    // on a Wednesday (first = 3): 5 January gives (5+3-2)/7+1 = 1, and Monday the 6th gives 7/7+1
    // = 2.
    return (day_of_year + first - 2) / 7 + 1;
  }
  if (part == "hour") return d.Hour();
  if (part == "minute") return d.Minute();
  if (part == "second") return d.Second();
  if (part == "millisecond") return d.Millisecond();
  Fail("'" + part + "' is not a recognized datepart option.");
}

void DatePartFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Guarded(ctx, [&] {
    // Only the date is tested: a Null there gives Null before the part name is even read.
    if (IsNull(argv[1])) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, PartOf(DatePart(ValueText(argv[0])), RequireDate(argv[1])));
  });
}

void DateName(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Guarded(ctx, [&] {
    if (IsNull(argv[1])) return sqlite3_result_null(ctx);
    std::string part = DatePart(ValueText(argv[0]));
    DateTime d = RequireDate(argv[1]);
    // The names of a Spanish login: weekdays in lower case, months capitalised.
    if (part == "weekday") return ResultText(ctx, FormatDate(d, "dddd"));
    if (part == "month") {
      std::string name = FormatDate(d, "mmmm");
      // Only the first byte is raised, which is enough because no Spanish month name starts with
      // an accented letter.
      name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
      return ResultText(ctx, name);
    }
    // Parts without a name come back as the digits of their number, still as text.
    ResultText(ctx, std::to_string(PartOf(part, d)));
  });
}

// Counts months from year 0 so that year changes need no special case, and holds the day to the
// last one of the target month. 31 January 2024 plus 1: total 24289 gives year 2024, month 2, last
// day 29, hence 29 February. The time of day is kept.
DateTime AddMonths(DateTime d, int64_t months) {
  int64_t total = d.Year() * 12LL + (d.Month() - 1) + months;
  int year = static_cast<int>(total / 12), month = static_cast<int>(total % 12) + 1;
  int last = DateTime::FromCivil(year, month + 1, 1).AddDays(-1).Day();
  return DateTime::FromCivil(year, month, std::min(d.Day(), last), d.Hour(), d.Minute(), d.Second(),
                             d.Millisecond());
}

void DateAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Guarded(ctx, [&] {
    if (IsNull(argv[1]) || IsNull(argv[2])) return sqlite3_result_null(ctx);
    std::string part = DatePart(ValueText(argv[0]));
    // A fractional count is cut towards zero: 1.9 adds 1 and -1.9 takes away 1.
    int64_t n = static_cast<int64_t>(std::trunc(sqlite3_value_double(argv[1])));
    DateTime d = RequireDate(argv[2]);
    // Years and quarters go through AddMonths too, so 29 February plus one year becomes 28
    // February.
    if (part == "year") return ResultDate(ctx, AddMonths(d, 12 * n));
    if (part == "quarter") return ResultDate(ctx, AddMonths(d, 3 * n));
    if (part == "month") return ResultDate(ctx, AddMonths(d, n));
    if (part == "day" || part == "dayofyear" || part == "weekday")
      return ResultDate(ctx, d.AddDays(n));
    if (part == "week") return ResultDate(ctx, d.AddDays(7 * n));
    if (part == "hour") return ResultDate(ctx, d.AddSeconds(3600 * n));
    if (part == "minute") return ResultDate(ctx, d.AddSeconds(60 * n));
    if (part == "second") return ResultDate(ctx, d.AddSeconds(n));
    if (part == "millisecond") return ResultDate(ctx, d.AddMilliseconds(n));
    Fail("'" + part + "' is not a recognized dateadd option.");
  });
}

// The number of boundaries of the part crossed from a to b.
void DateDiff(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Guarded(ctx, [&] {
    if (IsNull(argv[1]) || IsNull(argv[2])) return sqlite3_result_null(ctx);
    std::string part = DatePart(ValueText(argv[0]));
    DateTime a = RequireDate(argv[1]), b = RequireDate(argv[2]);
    // Rounds down where C++ division rounds towards zero. Otherwise the units just before and just
    // after zero would share the quotient 0, and a boundary between them would go uncounted.
    auto floor_div = [](int64_t x, int64_t y) {
      return x / y - ((x % y != 0) && ((x < 0) != (y < 0)));
    };
    int64_t r = 0;
    if (part == "year") {
      // Only the year numbers count: from 31 December to 1 January next day is 1, though a single
      // day has passed.
      r = b.Year() - a.Year();
    } else if (part == "quarter") {
      r = (b.Year() * 4 + (b.Month() - 1) / 3) - (a.Year() * 4 + (a.Month() - 1) / 3);
    } else if (part == "month") {
      r = (b.Year() * 12 + b.Month()) - (a.Year() * 12 + a.Month());
    } else if (part == "day" || part == "dayofyear" || part == "weekday") {
      r = DayNumber(b) - DayNumber(a);
    } else if (part == "week") {  // weeks begin on Sunday here, whatever DATEFIRST says
      // Adding 4 puts the multiples of 7 on day numbers 3, 10, 17 and so on, which are Sundays
      // when day 0 is a Thursday, as 1970-01-01 was. A Saturday and the Sunday after it therefore
      // differ by 1.
      r = floor_div(DayNumber(b) + 4, 7) - floor_div(DayNumber(a) + 4, 7);
    } else {
      int64_t unit = part == "hour"          ? 3'600'000
                     : part == "minute"      ? 60'000
                     : part == "second"      ? 1000
                     : part == "millisecond" ? 1
                                             : 0;
      if (unit == 0) Fail("'" + part + "' is not a recognized datediff option.");
      // Each moment is rounded down before subtracting, not the difference after it: 10:00:59 to
      // 10:01:00 is 1 minute, 10:00:00 to 10:00:59 is 0.
      r = floor_div(b.milliseconds(), unit) - floor_div(a.milliseconds(), unit);
    }
    sqlite3_result_int64(ctx, r);
  });
}

// ---- texts ----

void Len(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  std::string t = ValueText(argv[0]);
  // Trailing blanks do not count, leading ones do. For an all-blank text npos + 1 wraps to 0, so
  // everything is erased and the length is 0.
  t.erase(t.find_last_not_of(' ') + 1);
  sqlite3_result_int64(ctx, static_cast<int64_t>(Utf8Length(t)));
}

// Byte offset of needle in haystack from byte start, letter case ignored
// (folding keeps every byte offset).
size_t FindFolded(const std::string& haystack, const std::string& needle, size_t start) {
  return LCase(haystack).find(LCase(needle), start);
}

void CharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (IsNull(argv[0]) || IsNull(argv[1]) || (argc > 2 && IsNull(argv[2]))) {
    return sqlite3_result_null(ctx);
  }
  std::string needle = ValueText(argv[0]), haystack = ValueText(argv[1]);
  // A start below 1 is taken as 1.
  int64_t start = argc > 2 ? std::max<int64_t>(1, sqlite3_value_int64(argv[2])) : 1;
  // SQL counts characters but find counts bytes, so the start is turned into the byte size of the
  // characters before it.
  size_t from = Utf8Substr(haystack, 0, start - 1).size();
  size_t at = needle.empty() ? std::string::npos : FindFolded(haystack, needle, from);
  // Turns the byte offset back into a 1-based character position: "o" in "año" is at byte 3, after
  // two characters, giving 3. No match gives 0.
  sqlite3_result_int64(ctx, at == std::string::npos
                                ? 0
                                : static_cast<int64_t>(Utf8Length(haystack.substr(0, at))) + 1);
}

void Substring(sqlite3_context* ctx, int, sqlite3_value** argv) {
  Guarded(ctx, [&] {
    if (IsNull(argv[0]) || IsNull(argv[1]) || IsNull(argv[2])) return sqlite3_result_null(ctx);
    int64_t start = sqlite3_value_int64(argv[1]), length = sqlite3_value_int64(argv[2]);
    if (length < 0) Fail("Invalid length parameter passed to the substring function.");
    // A start before 1 uses up part of the length: start 0 with length 3 has end 3 and first 1, so
    // two characters come back.
    int64_t first = std::max<int64_t>(start, 1), end = start + length;
    ResultText(ctx, end <= first ? "" : Utf8Substr(ValueText(argv[0]), first - 1, end - first));
  });
}

void Replace(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0]) || IsNull(argv[1]) || IsNull(argv[2])) return sqlite3_result_null(ctx);
  std::string text = ValueText(argv[0]), find = ValueText(argv[1]), with = ValueText(argv[2]);
  // An empty text is found at every position without moving on, so the loop below would never end.
  if (find.empty()) return ResultText(ctx, text);
  // The search runs on folded copies, while the pieces are cut from text itself, so what is not
  // replaced keeps its letter case. This works because folding keeps byte offsets.
  std::string folded = LCase(text), folded_find = LCase(find), out;
  size_t at = 0;
  for (size_t next; (next = folded.find(folded_find, at)) != std::string::npos;
       at = next + find.size()) {
    // The scan goes on after the match, so matches that the inserted text might form are not
    // replaced again.
    out += text.substr(at, next - at) + with;
  }
  ResultText(ctx, out + text.substr(at));
}

}  // namespace

// SQLite tells functions apart by name and argument count, so the optional style takes two
// registrations of one body, which looks at argc.
void RegisterConversionFunctions(sqlite3* db, FunctionContext* context) {
  Define(db, "convert", 2, context, ConvertFunction);
  Define(db, "convert", 3, context, ConvertFunction);
  Define(db, "zov_alter_value", 2, context, AlterValue);
}

void RegisterTransactSqlFunctions(sqlite3* db, FunctionContext* context) {
  // The two clock functions are marked not deterministic; otherwise SQLite could reuse one result
  // where a fresh reading is due.
  Define(db, "getdate", 0, context, GetDate, false);
  Define(db, "sysdatetime", 0, context, SysDateTime, false);
  Define(db, "datepart", 2, context, DatePartFunction);
  Define(db, "datename", 2, context, DateName);
  Define(db, "dateadd", 3, context, DateAdd);
  Define(db, "datediff", 3, context, DateDiff);
  Define(db, "len", 1, context, Len);
  Define(db, "charindex", 2, context, CharIndex);
  Define(db, "charindex", 3, context, CharIndex);
  Define(db, "substring", 3, context, Substring);
  // Takes the place of SQLite's built-in replace of three arguments, which does tell letter case
  // apart.
  Define(db, "replace", 3, context, Replace);
}

}  // namespace platform::sqlite_internal
