#ifndef ZOV_PLATFORM_DATABASE_SQLITE_FUNCTIONS_H_
#define ZOV_PLATFORM_DATABASE_SQLITE_FUNCTIONS_H_

// The collation and the SQL functions each dialect's statements call, for
// the SQLite back end (database_sqlite*.cc) only.

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/sql_dialect_tokens.h"

namespace platform::sqlite_internal {

struct FunctionContext {
  Clock& clock;
  SqlDialect dialect;
};

// Registers on db, for both dialects: the collation Modern_Spanish_CI_AS;
// upper, lower and LIKE with the letter case of database_text.h;
// zov_add(a, b) (numbers add, two texts join, a text and a number add when
// the text holds a number, else "Conversion failed ..."); zov_concat(a, b)
// (Jet's &: Null counts as empty, both Null give Null); convert(type, x
// [, style]) and zov_alter_value(type, x).
// SQL Server: getdate, sysdatetime, datename, datepart, dateadd, datediff,
// len, charindex, substring, replace (letter case ignored, as the
// collation does). Jet: val, mid, cdate, format, ucase, nz (iif is
// SQLite's own). The context must outlive the handle.
void RegisterSqlFunctions(sqlite3* db, FunctionContext* context);

// Shared by the function files.
void RegisterTransactSqlFunctions(sqlite3* db, FunctionContext* context);
void RegisterConversionFunctions(sqlite3* db, FunctionContext* context);

// The context a function was registered with.
inline FunctionContext& Context(sqlite3_context* ctx) {
  return *static_cast<FunctionContext*>(sqlite3_user_data(ctx));
}

inline bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// Registers f as the SQL function name taking args arguments; a function
// whose result depends on the moment is registered as not deterministic.
inline void Define(sqlite3* db, const char* name, int args, FunctionContext* context,
                   void (*f)(sqlite3_context*, int, sqlite3_value**), bool deterministic = true) {
  sqlite3_create_function_v2(db, name, args,
                             SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0), context, f,
                             nullptr, nullptr, nullptr);
}

// The part of UTF-8 text starting at the 0-based character start, count
// characters long (all when negative).
std::string Utf8Substr(std::string_view s, int64_t start, int64_t count);

std::string ValueText(sqlite3_value* v);
// A date argument: a date text (stored form or day first) or a day number.
std::optional<DateTime> DateArgument(sqlite3_value* v, SqlDialect dialect);
void ResultText(sqlite3_context* ctx, const std::string& text);
void ResultDate(sqlite3_context* ctx, DateTime value);

// 1 = Monday ... 7 = Sunday, as SQL Server counts for a Spanish login.
int MondayFirstWeekday(DateTime value);

}  // namespace platform::sqlite_internal

#endif  // ZOV_PLATFORM_DATABASE_SQLITE_FUNCTIONS_H_
