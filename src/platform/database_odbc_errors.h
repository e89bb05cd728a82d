#ifndef ZOV_PLATFORM_DATABASE_ODBC_ERRORS_H_
#define ZOV_PLATFORM_DATABASE_ODBC_ERRORS_H_

#include <cstdint>
#include <string>

#include "platform/error.h"

namespace platform {

// The one place where an ODBC diagnostic becomes the error the program's
// handlers expect of SQL Server through ADO, by its SQLSTATE:
//   08xxx connection failures, link lost    kEFail (the database is gone)
//   28xxx login refused, 40xxx deadlock
//   victim, HYT00/HYT01 timeouts, HY008
//   cancelled, IMxxx driver manager         kEFail
//   42S02 (and ODBC 2's S0002) no table     kNoSuchTable
//   42xxx, 37000 syntax or access, 21xxx
//   wrong value count, 3F000, 34000, S00xx  kCommandError
//   07001/07002 wrong parameter count       kParameterMissing
//   07006, 22xxx data exceptions            kConversionFailed
//   23xxx constraint violations             kIntegrityViolation
//   25xxx invalid transaction state         kNoTransaction
//   HY000/S1000 general error: from the SQLite ODBC driver (its text
//   starts with "[SQLite]") the SQLite result code in native_error and the
//   text are mapped as the embedded engine maps them (SqliteError);
//   otherwise kEFail
//   anything else                           kEFail
// The description is the driver's text as given (SQLite's without its
// "[SQLite]" and " (code)" decorations).
Error OdbcError(const std::string& sqlstate, int32_t native_error, const std::string& message);

}  // namespace platform

#endif  // ZOV_PLATFORM_DATABASE_ODBC_ERRORS_H_
