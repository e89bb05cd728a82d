// The collation, the functions both dialects share and Jet's functions.

#include "platform/database_sqlite_functions.h"

#include <cctype>
#include <cmath>

#include "platform/database_text.h"
#include "platform/sql_dialect.h"
#include "platform/sql_dialect_dates.h"
#include "platform/variant.h"

namespace platform::sqlite_internal {
namespace {

FunctionContext& Context(sqlite3_context* ctx) {
  return *static_cast<FunctionContext*>(sqlite3_user_data(ctx));
}

bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
bool IsNumber(sqlite3_value* v) {
  int t = sqlite3_value_type(v);
  return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

int Collate(void*, int a_length, const void* a, int b_length, const void* b) {
  return CompareSpanish(std::string_view(static_cast<const char*>(a), a_length),
                        std::string_view(static_cast<const char*>(b), b_length));
}

void Upper(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  ResultText(ctx, UpperText(ValueText(argv[0])));
}

void Lower(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  ResultText(ctx, LowerText(ValueText(argv[0])));
}

// LIKE with % and _, letter case ignored for every letter database_text.h knows.
bool Matches(std::string_view p, std::string_view s, int escape) {
  size_t i = 0, j = 0, star_p = std::string_view::npos, star_s = 0;
  auto char_length = [](std::string_view x, size_t k) {
    unsigned char c = static_cast<unsigned char>(x[k]);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, x.size() - k);
  };
  while (j < s.size()) {
    if (i < p.size() && p[i] == '%') {
      star_p = ++i;
      star_s = j;
      continue;
    }
    if (i < p.size()) {
      bool escaped = escape >= 0 && p[i] == escape && i + 1 < p.size();
      size_t pi = escaped ? i + 1 : i;
      size_t pl = char_length(p, pi), sl = char_length(s, j);
      if ((!escaped && p[i] == '_') || p.substr(pi, pl) == s.substr(j, sl)) {
        i = pi + pl;
        j += sl;
        continue;
      }
    }
    if (star_p == std::string_view::npos) return false;
    i = star_p;
    star_s += char_length(s, star_s);
    j = star_s;
  }
  while (i < p.size() && p[i] == '%') ++i;
  return i == p.size();
}

void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
  int escape = -1;
  if (argc == 3 && !IsNull(argv[2])) escape = static_cast<unsigned char>(ValueText(argv[2])[0]);
  sqlite3_result_int(ctx, Matches(LowerText(ValueText(argv[0])), LowerText(ValueText(argv[1])), escape));
}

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
      whole = whole && t.find_first_of(".eE") == std::string::npos;
    } else {
      std::string message = Context(ctx).dialect == SqlDialect::kJet
                                ? "Data type mismatch in criteria expression."
                                : "Conversion failed when converting the varchar value '" + t +
                                      "' to data type int.";
      return sqlite3_result_error(ctx, message.c_str(), -1);
    }
  }
  double r = x + y;
  if (whole && std::fabs(r) < 9e15) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
  sqlite3_result_double(ctx, r);
}

// Jet's a & b.
void Concat(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0]) && IsNull(argv[1])) return sqlite3_result_null(ctx);
  ResultText(ctx, ValueText(argv[0]) + ValueText(argv[1]));
}

// Val: the number at the start of the text, blanks anywhere skipped; 0
// when there is none.
void Val(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  if (IsNumber(argv[0])) return sqlite3_result_value(ctx, argv[0]);
  std::string digits;
  bool dot = false, exponent = false;
  for (char c : ValueText(argv[0])) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    bool sign = (c == '+' || c == '-') &&
                (digits.empty() || digits.back() == 'E');
    if (std::isdigit(static_cast<unsigned char>(c)) || sign) {
      digits.push_back(c);
    } else if (c == '.' && !dot && !exponent) {
      dot = true;
      digits.push_back(c);
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && !exponent && !digits.empty()) {
      exponent = true;
      digits.push_back('E');
    } else {
      break;
    }
  }
  sqlite3_result_double(ctx, std::strtod(digits.c_str(), nullptr));
}

void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  int64_t start = sqlite3_value_int64(argv[1]);
  int64_t count = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
  if (start < 1 || (argc > 2 && count < 0)) {
    return sqlite3_result_error(ctx, "Invalid procedure call or argument", -1);
  }
  ResultText(ctx, Utf8Substr(ValueText(argv[0]), start - 1, count));
}

void CDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  auto date = DateArgument(argv[0], SqlDialect::kJet);
  if (!date) return sqlite3_result_error(ctx, "Data type mismatch in criteria expression.", -1);
  ResultDate(ctx, *date);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Format with the date masks of the old runtime: d dd ddd dddd, m mm mmm
// mmmm (minutes after h or hh), yy yyyy, h hh, n nn, s ss; other
// characters are copied. A value that is no date comes back as text.
void Format(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0])) return sqlite3_result_null(ctx);
  std::string mask = ValueText(argv[1]);
  auto date = DateArgument(argv[0], SqlDialect::kJet);
  if (!date) return ResultText(ctx, ValueText(argv[0]));
  std::string out;
  bool after_hour = false;
  for (size_t i = 0; i < mask.size();) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(mask[i])));
    size_t run = 1;
    while (i + run < mask.size() && std::tolower(static_cast<unsigned char>(mask[i + run])) == c) ++run;
    i += run;
    if (c == 'd') {
      if (run == 1) out += std::to_string(date->Day());
      if (run == 2) out += TwoDigits(date->Day());
      int wd = MondayFirstWeekday(*date);
      if (run == 3) out += Utf8Substr(SpanishWeekday(wd), 0, 3);
      if (run >= 4) out += SpanishWeekday(wd);
    } else if (c == 'm' && after_hour && run <= 2) {
      out += run == 1 ? std::to_string(date->Minute()) : TwoDigits(date->Minute());
      after_hour = false;
    } else if (c == 'm') {
      if (run == 1) out += std::to_string(date->Month());
      if (run == 2) out += TwoDigits(date->Month());
      if (run == 3) out += Utf8Substr(SpanishMonth(date->Month()), 0, 3);
      if (run >= 4) out += SpanishMonth(date->Month());
    } else if (c == 'y') {
      out += run <= 2 ? TwoDigits(date->Year() % 100) : std::to_string(date->Year());
    } else if (c == 'h') {
      out += run == 1 ? std::to_string(date->Hour()) : TwoDigits(date->Hour());
      after_hour = true;
      continue;
    } else if (c == 'n') {
      out += run == 1 ? std::to_string(date->Minute()) : TwoDigits(date->Minute());
    } else if (c == 's') {
      out += run == 1 ? std::to_string(date->Second()) : TwoDigits(date->Second());
    } else {
      out += mask.substr(i - run, run);
      continue;  // a separator keeps "mm" after "hh" a minute
    }
    after_hour = false;
  }
  ResultText(ctx, out);
}

void Nz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (!IsNull(argv[0])) return sqlite3_result_value(ctx, argv[0]);
  if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
  sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void Define(sqlite3* db, const char* name, int args, FunctionContext* context,
            void (*f)(sqlite3_context*, int, sqlite3_value**)) {
  sqlite3_create_function_v2(db, name, args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, context, f,
                             nullptr, nullptr, nullptr);
}

}  // namespace

int64_t Utf8Length(std::string_view s) {
  int64_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string Utf8Substr(std::string_view s, int64_t start, int64_t count) {
  size_t i = 0;
  auto advance = [&](int64_t chars) {
    while (chars > 0 && i < s.size()) {
      ++i;
      while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
      --chars;
    }
  };
  advance(start);
  size_t begin = i;
  if (count < 0) return std::string(s.substr(begin));
  advance(count);
  return std::string(s.substr(begin, i - begin));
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
      return std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                         static_cast<size_t>(sqlite3_value_bytes(v)));
  }
}

std::optional<DateTime> DateArgument(sqlite3_value* v, SqlDialect dialect) {
  if (IsNull(v)) return std::nullopt;
  if (IsNumber(v)) return DateTime::FromOleDate(sqlite3_value_double(v));
  DateTextRules rules;
  rules.two_digit_pivot = dialect == SqlDialect::kJet ? 30 : 50;
  return ParseDateText(ValueText(v), rules);
}

void ResultText(sqlite3_context* ctx, const std::string& text) {
  sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void ResultDate(sqlite3_context* ctx, DateTime value) { ResultText(ctx, CanonicalDateText(value)); }

std::string SpanishWeekday(int monday_first) {
  static const char* kNames[] = {"lunes",   "martes", "miércoles", "jueves",
                                 "viernes", "sábado", "domingo"};
  return kNames[(monday_first - 1) % 7];
}

std::string SpanishMonth(int month) {
  static const char* kNames[] = {"enero",      "febrero", "marzo",     "abril",
                                 "mayo",       "junio",   "julio",     "agosto",
                                 "septiembre", "octubre", "noviembre", "diciembre"};
  return kNames[(month - 1) % 12];
}

int MondayFirstWeekday(DateTime value) { return (value.Weekday() + 5) % 7 + 1; }

void RegisterSqlFunctions(sqlite3* db, FunctionContext* context) {
  sqlite3_create_collation_v2(db, std::string(kTextCollation).c_str(), SQLITE_UTF8, nullptr,
                              Collate, nullptr);
  Define(db, "upper", 1, context, Upper);
  Define(db, "lower", 1, context, Lower);
  Define(db, "like", 2, context, Like);
  Define(db, "like", 3, context, Like);
  Define(db, "zov_add", 2, context, Add);
  Define(db, "zov_concat", 2, context, Concat);
  RegisterConversionFunctions(db, context);
  if (context->dialect == SqlDialect::kTransactSql) {
    RegisterTransactSqlFunctions(db, context);
    return;
  }
  Define(db, "val", 1, context, Val);
  Define(db, "mid", 2, context, Mid);
  Define(db, "mid", 3, context, Mid);
  Define(db, "cdate", 1, context, CDate);
  Define(db, "format", 2, context, Format);
  Define(db, "ucase", 1, context, Upper);
  Define(db, "nz", 1, context, Nz);
  Define(db, "nz", 2, context, Nz);
}

}  // namespace platform::sqlite_internal
