#ifndef ZOV_PLATFORM_DATABASE_SQLITE_ERRORS_H_
#define ZOV_PLATFORM_DATABASE_SQLITE_ERRORS_H_

#include <string>

#include "platform/error.h"
#include "platform/sql_dialect_tokens.h"

namespace platform {

// The one place where SQLite failures become the errors the program's
// handlers expect of the original engine of the dialect:
//   no such table              kNoSuchTable ("Invalid object name 'x'.", or Jet's text)
//   no such column             kCommandError; Jet: kParameterMissing, as Jet
//                              takes an unknown name for a parameter
//   any other fault of the
//   statement (syntax, no such
//   function, already exists)  kCommandError
//   constraint (key, unique,
//   not null, check)           kIntegrityViolation
//   conversion failed, type
//   mismatch                   kConversionFailed
//   bind out of range          kParameterMissing
//   busy, locked, cannot open,
//   I/O, corrupt, not a
//   database, read-only, full  kEFail (the database is gone for the caller)
//   anything else              kEFail
// result_code is SQLite's (extended) result code, message its text.
Error SqliteError(int result_code, const std::string& message, SqlDialect dialect);

}  // namespace platform

#endif  // ZOV_PLATFORM_DATABASE_SQLITE_ERRORS_H_
