// The collation, the functions both dialects share and Jet's functions.

#include "platform/database_sqlite_functions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/database_text.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "platform/sql_dialect.h"
#include "platform/sql_dialect_dates.h"
#include "platform/utf8.h"
#include "platform/variant.h"

namespace platform::sqlite_internal {
namespace {

bool IsNumber(sqlite3_value* v) {
  int t = sqlite3_value_type(v);
  return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// SQLite passes lengths in bytes and promises no terminating zero, so the views must carry the
// lengths.
int Collate(void*, int a_length, const void* a, int b_length, const void* b) {
  return CompareSpanish(std::string_view(static_cast<const char*>(a), a_length),
                        std::string_view(static_cast<const char*>(b), b_length));
}

void Upper(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  ResultText(ctx, UCase(ValueText(argv[0])));
}

void Lower(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  ResultText(ctx, LCase(ValueText(argv[0])));
}

// LIKE with % and _ over texts already in lower case, so that letter case
// is ignored for every letter LCase knows, not only ASCII.
bool Matches(std::string_view p, std::string_view s, int escape) {
  // i and j are byte positions in pattern and text. star_p is the position after the last % met,
  // npos before the first, and star_s is where the text after that % is currently assumed to
  // begin. With pattern %ab and text aab, the b fails against the second a, so star_s moves to 1
  // and ab then matches to the end.
  size_t i = 0, j = 0, star_p = std::string_view::npos, star_s = 0;
  auto char_length = [](std::string_view x, size_t k) { return DecodeUtf8(x, k).length; };
  while (j < s.size()) {
    // An escaped % does not get here as a wildcard: the step below consumes it together with its
    // escape character.
    if (i < p.size() && p[i] == '%') {
      star_p = ++i;
      star_s = j;
      continue;
    }
    if (i < p.size()) {
      // An escape character that ends the pattern has nothing to escape and stands for itself.
      bool escaped = escape >= 0 && p[i] == escape && i + 1 < p.size();
      size_t pi = escaped ? i + 1 : i;
      size_t pl = char_length(p, pi), sl = char_length(s, j);
      if ((!escaped && p[i] == '_') || p.substr(pi, pl) == s.substr(j, sl)) {
        i = pi + pl;
        j += sl;
        continue;
      }
    }
    // Without a % earlier in the pattern nothing can absorb the mismatch. Otherwise the last %
    // takes one more whole character, not one byte, and the pattern resumes right after it.
    if (star_p == std::string_view::npos) return false;
    i = star_p;
    star_s += char_length(s, star_s);
    j = star_s;
  }
  while (i < p.size() && p[i] == '%') ++i;
  // The text is used up; only trailing % signs, which match nothing as well, may have been left in
  // the pattern.
  return i == p.size();
}

// SQLite evaluates x LIKE y as like(y, x), so the pattern is the first argument and the text the
// second. A null in either gives null, not false.
void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
  // -1 equals no byte and means that no escape character is in force.
  int escape = -1;
  if (argc == 3 && !IsNull(argv[2])) escape = static_cast<unsigned char>(ValueText(argv[2])[0]);
  sqlite3_result_int(ctx, Matches(LCase(ValueText(argv[0])), LCase(ValueText(argv[1])), escape));
}

// Turns the exception for a text that is no number into false, leaving out untouched.
bool ReadNumber(const std::string& text, double* out) {
  try {
    *out = Variant(text).AsDouble();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// a + b as both engines evaluate it.
void Add(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_value *a = argv[0], *b = argv[1];
  if (IsNull(a) || IsNull(b)) return sqlite3_result_null(ctx);
  // Two texts are joined even when both look like numbers: '2' + '3' is '23', while 2 + '3' goes
  // on to the sum and gives 5.
  if (!IsNumber(a) && !IsNumber(b)) return ResultText(ctx, ValueText(a) + ValueText(b));
  double x = 0, y = 0;
  bool whole = true;  // both operands whole numbers: the sum is one too
  for (auto [v, out] : {std::pair{a, &x}, std::pair{b, &y}}) {
    std::string t = ValueText(v);
    if (IsNumber(v)) {
      *out = sqlite3_value_double(v);
      whole = whole && sqlite3_value_type(v) == SQLITE_INTEGER;
    } else if (t.find_first_not_of(' ') == std::string::npos) {
      *out = 0;  // SQL Server reads an empty text as 0
    } else if (ReadNumber(t, out)) {
      // A text with a point or an exponent makes the sum a real number: 1 + '2' is the integer 3,
      // 1 + '2.5' the real 3.5.
      whole = whole && t.find_first_of(".eE") == std::string::npos;
    } else {
      // SqliteError recognises both messages by their opening words and makes them
      // kConversionFailed; a change of wording here must be made there too.
      std::string message =
          Context(ctx).dialect == SqlDialect::kJet
              ? "Data type mismatch in criteria expression."
              : "Conversion failed when converting the varchar value '" + t + "' to data type int.";
      return sqlite3_result_error(ctx, message.c_str(), -1);
    }
  }
  double r = x + y;
  // Below 9e15, just under 2^53, a double holds each whole number exactly, so the cast loses
  // nothing; larger sums stay real.
  if (whole && std::fabs(r) < 9e15) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
  sqlite3_result_double(ctx, r);
}

// Jet's a & b.
void Concat(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // Unlike zov_add, a single null counts as an empty text: Null & 'a' is 'a'. Only two nulls give
  // null.
  if (IsNull(argv[0]) && IsNull(argv[1])) return sqlite3_result_null(ctx);
  ResultText(ctx, ValueText(argv[0]) + ValueText(argv[1]));
}

// The old runtime's Val, whatever the regional settings.
void ValFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  // Handing the value back unchanged keeps an integer an integer.
  if (IsNumber(argv[0])) return sqlite3_result_value(ctx, argv[0]);
  // An exception must not unwind through SQLite's C code, so it becomes an error of the statement.
  try {
    sqlite3_result_double(ctx, Val(ValueText(argv[0])));
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  int64_t start = sqlite3_value_int64(argv[1]);
  int64_t count = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
  // A null start reads as 0 and fails here; a null count also reads as 0 but passes, giving an
  // empty text.
  if (start < 1 || (argc > 2 && count < 0)) {
    return sqlite3_result_error(ctx, "Invalid procedure call or argument", -1);
  }
  // Positions count from 1 in SQL and from 0 in Utf8Substr: mid('abcd', 2, 2) is 'bc'. Without a
  // third argument the count of -1 takes the rest.
  ResultText(ctx, Utf8Substr(ValueText(argv[0]), start - 1, count));
}

void CDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  auto date = DateArgument(argv[0], SqlDialect::kJet);
  // Null has been dealt with above, so a missing date here means a text that could not be read as
  // one.
  if (!date) return sqlite3_result_error(ctx, "Data type mismatch in criteria expression.", -1);
  ResultDate(ctx, *date);
}

// The old runtime's Format: a date with its date masks, a number with its
// number masks; any other text comes back as it is.
void Format(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  std::string mask = ValueText(argv[1]);
  try {
    // Numbers are tested first, so a date held as a plain number is formatted by the number mask.
    if (IsNumber(argv[0]))
      return ResultText(ctx, FormatNumber(sqlite3_value_double(argv[0]), mask));
    auto date = DateArgument(argv[0], SqlDialect::kJet);
    ResultText(ctx, date ? FormatDate(*date, mask) : ValueText(argv[0]));
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

void Nz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (!IsNull(argv[0])) return sqlite3_result_value(ctx, argv[0]);
  // The replacement is returned as it is, even when it is null itself.
  if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
  sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

}  // namespace

// start and count are in characters, start from 0, and are converted to byte offsets so that no
// character is split. From "ñandú", start 1 and count 2 skip the two bytes of ñ and give "an". A
// negative start counts as 0, a negative count means up to the end.
std::string Utf8Substr(std::string_view s, int64_t start, int64_t count) {
  size_t begin = Utf8Offset(s, static_cast<size_t>(std::max<int64_t>(start, 0)));
  if (count < 0) return std::string(s.substr(begin));
  std::string_view rest = s.substr(begin);
  return std::string(rest.substr(0, Utf8Offset(rest, static_cast<size_t>(count))));
}

std::string ValueText(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return "";
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return Variant(sqlite3_value_double(v)).AsText();
    default:
      // The length comes from the byte count, so a zero byte inside does not cut the text short.
      // Blobs take this way too.
      return std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                         static_cast<size_t>(sqlite3_value_bytes(v)));
  }
}

// nullopt stands for null as well as for unreadable text; a caller that must tell them apart tests
// for null first, as CDate does.
std::optional<DateTime> DateArgument(sqlite3_value* v, SqlDialect dialect) {
  if (IsNull(v)) return std::nullopt;
  // A number is an OLE date, days from 30 December 1899 with the time as the fraction: 2.5 is noon
  // on 1 January 1900.
  if (IsNumber(v)) return DateTime::FromOleDate(sqlite3_value_double(v));
  DateTextRules rules;
  // A two-digit year such as 40 lies above one pivot and below the other, so the dialects can
  // place the same text in different centuries.
  rules.two_digit_pivot = dialect == SqlDialect::kJet ? 30 : 50;
  return ParseDateText(ValueText(v), rules);
}

void ResultText(sqlite3_context* ctx, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because callers pass
  // temporaries.
  sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void ResultDate(sqlite3_context* ctx, DateTime value) { ResultText(ctx, CanonicalDateText(value)); }

// Turns a weekday counted 1 to 7 from Sunday into one counted from Monday: Sunday 1 becomes 7,
// Monday 2 becomes 1, Saturday 7 becomes 6.
int MondayFirstWeekday(DateTime value) { return (value.Weekday() + 5) % 7 + 1; }

// The functions read the context when they run, not now, so it must outlive their use on this
// connection.
void RegisterSqlFunctions(sqlite3* db, FunctionContext* context) {
  sqlite3_create_collation_v2(db, std::string(kTextCollation).c_str(), SQLITE_UTF8, nullptr,
                              Collate, nullptr);
  // upper, lower and like replace SQLite's built-in functions of the same name and argument count;
  // the LIKE operator calls like too, with three arguments when ESCAPE is given.
  Define(db, "upper", 1, context, Upper);
  Define(db, "lower", 1, context, Lower);
  Define(db, "like", 2, context, Like);
  Define(db, "like", 3, context, Like);
  Define(db, "zov_add", 2, context, Add);
  Define(db, "zov_concat", 2, context, Concat);
  RegisterConversionFunctions(db, context);
  // Transact-SQL connections leave here, so the Jet definitions below are not made on them.
  if (context->dialect == SqlDialect::kTransactSql) {
    RegisterTransactSqlFunctions(db, context);
    return;
  }
  Define(db, "val", 1, context, ValFunction);
  Define(db, "mid", 2, context, Mid);
  Define(db, "mid", 3, context, Mid);
  Define(db, "cdate", 1, context, CDate);
  Define(db, "format", 2, context, Format);
  Define(db, "ucase", 1, context, Upper);
  Define(db, "nz", 1, context, Nz);
  Define(db, "nz", 2, context, Nz);
}

}  // namespace platform::sqlite_internal
