/*
 * Turns a failed SQLite call into the error the rest of the program handles. The message text is
 * tried first, since SQLite reports unknown tables, unknown columns and errors raised by SQL
 * functions under one general code. The result code decides only when no known opening matches.
 */
#include "platform/database_sqlite_errors.h"

#include <sqlite3.h>

#include "platform/ascii_text.h"
#include "platform/database_errors.h"

namespace platform {
namespace {

// "no such table: main.x" -> "x"
std::string Subject(const std::string& message, const std::string& prefix) {
  // Callers have already matched the prefix; on a message shorter than it, substr would throw.
  std::string name = message.substr(prefix.size());
  if (StartsWith(name, "main.")) name = name.substr(5);
  return name;
}

}  // namespace

Error SqliteError(int result_code, const std::string& message, SqlDialect dialect) {
  bool jet = dialect == SqlDialect::kJet;
  if (StartsWith(message, "no such table: ")) {
    std::string table = Subject(message, "no such table: ");
    return Error(kNoSuchTable, jet ? "The Microsoft Jet database engine cannot find the input "
                                     "table or query '" +
                                         table +
                                         "'.  Make sure it exists and that its name is spelled "
                                         "correctly."
                                   : "Invalid object name '" + table + "'.");
  }
  if (StartsWith(message, "no such column: ")) {
    if (jet) return Error(kParameterMissing, "No value given for one or more required parameters.");
    return Error(kCommandError,
                 "Invalid column name '" + Subject(message, "no such column: ") + "'.");
  }
  // Must come before the switch: zov_add and cdate raise these texts through sqlite3_result_error,
  // which sets SQLITE_ERROR, and that would end as kCommandError.
  if (StartsWith(message, "Conversion failed") || StartsWith(message, "Data type mismatch")) {
    return Error(kConversionFailed, message);
  }
  // The low byte of an extended code is its primary code: a unique violation, 2067, gives 19,
  // SQLITE_CONSTRAINT.
  switch (result_code & 0xFF) {
    case SQLITE_CONSTRAINT:
      return Error(kIntegrityViolation, "The statement conflicted with a constraint: " + message);
    case SQLITE_MISMATCH:
      return Error(kConversionFailed, message);
    case SQLITE_RANGE:
      return Error(kParameterMissing, "No value given for one or more required parameters.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Error(kEFail, "The database is locked by another process: " + message);
    case SQLITE_ERROR:  // the statement itself: syntax, unknown names, objects that exist
      return Error(kCommandError, message);
    default:
      return Error(kEFail, message);
  }
}

}  // namespace platform
