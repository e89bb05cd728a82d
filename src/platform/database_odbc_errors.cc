/*
 * Turns a driver's SQLSTATE into the program's error number and keeps its text, except that
 * general errors raised by the SQLite driver go through the embedded engine's mapping by native
 * code instead.
 */
#include "platform/database_odbc_errors.h"

#include "platform/ascii_text.h"
#include "platform/database_errors.h"
#include "platform/database_sqlite_errors.h"

namespace platform {
namespace {

constexpr char kSqlitePrefix[] = "[SQLite]";

// "[SQLite]no such table: t (1)" -> "no such table: t"
std::string SqliteText(std::string message) {
  // Erases the prefix unchecked, so the caller must have matched it first. Only the last " (" is
  // cut at, so parentheses earlier in the text stay.
  message.erase(0, sizeof(kSqlitePrefix) - 1);
  size_t open = message.rfind(" (");
  if (open != std::string::npos && message.back() == ')') message.erase(open);
  return message;
}

int32_t NumberOfState(const std::string& s) {
  // Whole states are tested before their two-character class: 42S02 would otherwise fall to class
  // 42 and become kCommandError.
  if (s == "42S02" || s == "S0002") return kNoSuchTable;
  if (s == "07001" || s == "07002") return kParameterMissing;
  if (s == "07006") return kConversionFailed;
  if (s == "HYT00" || s == "HYT01" || s == "HY008" || s == "S1T00") return kEFail;
  if (s == "3F000" || s == "34000" || s == "37000") return kCommandError;
  const std::string cls = s.substr(0, 2);
  if (cls == "08" || cls == "28" || cls == "40" || cls == "IM") return kEFail;
  if (cls == "42" || cls == "21") return kCommandError;
  if (cls == "22") return kConversionFailed;
  if (cls == "23") return kIntegrityViolation;
  if (cls == "25") return kNoTransaction;
  if (cls == "S0") return kCommandError;
  return kEFail;
}

}  // namespace

Error OdbcError(const std::string& sqlstate, int32_t native_error, const std::string& message) {
  if ((sqlstate == "HY000" || sqlstate == "S1000") && StartsWith(message, kSqlitePrefix)) {
    return SqliteError(native_error, SqliteText(message), SqlDialect::kTransactSql);
  }
  return Error(NumberOfState(sqlstate), message);
}

}  // namespace platform
