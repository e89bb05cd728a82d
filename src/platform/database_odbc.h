#ifndef ZOV_PLATFORM_DATABASE_ODBC_H_
#define ZOV_PLATFORM_DATABASE_ODBC_H_

#include <memory>

#include "platform/database.h"

namespace platform {

// The back end of the data sources that are real SQL Servers, over the
// unixODBC driver manager (FreeTDS's driver in production). Open takes an
// ODBC connection text ("Driver=FreeTDS;Server=...;Port=1433;Database=...")
// and connects without prompting, giving up after 15 seconds as ADO's
// ConnectionTimeout does; any failure to connect raises kEFail with the
// driver's text.
//
// Sessions send the program's statements to the server as written: the
// server speaks the dialect. Several statements separated by ";" are run
// one after the other (the server's batch would go on after a failing
// statement); each statement with "?" markers is prepared and its markers
// bound to the values: Null and Empty as NULL, flags as bit, whole numbers
// as bigint, doubles as float, dates as datetime with milliseconds, texts
// as Unicode. A statement waits at most 30 seconds (ADO's CommandTimeout),
// then fails with kEFail.
//
// Rows come back materialised: Null stays Null; bit as flags; integer
// types as whole numbers; decimal and numeric as whole numbers when they
// have no scale, else doubles; float and real as doubles; date, datetime
// and timestamp as DateTime, a time of day on 1899-12-30 as the old
// runtime holds it; binary data as its bytes in a text; everything else as
// UTF-8 text. Failures are raised through OdbcError (database_odbc_errors.h).
//
// Transactions: the outer one turns autocommit off and ends with the
// driver's commit or rollback; inner levels are savepoints ("SAVE
// TRANSACTION" on SQL Server, "SAVEPOINT" elsewhere).
std::unique_ptr<DatabaseDriver> NewOdbcDatabaseDriver();

}  // namespace platform

#endif  // ZOV_PLATFORM_DATABASE_ODBC_H_
