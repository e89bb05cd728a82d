/*
 * Checks how SQLite failures become the error numbers and descriptions that callers of the
 * database classes test for. One test feeds codes and messages straight to the mapping; the other
 * provokes failures in a real engine, in both dialects, to show that the messages it produces are
 * the ones the mapping recognises.
 */
#include "platform/database_sqlite_errors.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "database_test_support.h"

namespace platform {
namespace {

TEST(SqliteErrorTest, MapsEachFailureToTheNumberTheHandlersTest) {
  // SQLITE_ERROR covers many failures, so the message has to tell them apart. The schema prefix is
  // dropped from a table name: main.Mesas is reported as Mesas. An unknown column depends on the
  // dialect, since Jet takes a name it does not know for a parameter without a value.
  struct {
    int code;
    const char* message;
    SqlDialect dialect;
    int32_t number;
    const char* description;
  } cases[] = {
      {SQLITE_ERROR, "no such table: main.Mesas", SqlDialect::kTransactSql, kNoSuchTable,
       "Invalid object name 'Mesas'."},
      {SQLITE_ERROR, "no such table: 12", SqlDialect::kJet, kNoSuchTable,
       "The Microsoft Jet database engine cannot find the input table or query '12'.  Make sure "
       "it exists and that its name is spelled correctly."},
      {SQLITE_ERROR, "no such column: nmesa", SqlDialect::kTransactSql, kCommandError,
       "Invalid column name 'nmesa'."},
      {SQLITE_ERROR, "no such column: nmesa", SqlDialect::kJet, kParameterMissing,
       "No value given for one or more required parameters."},
      {SQLITE_ERROR, "near \"frm\": syntax error", SqlDialect::kJet, kCommandError,
       "near \"frm\": syntax error"},
      {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: t.a", SqlDialect::kTransactSql,
       kIntegrityViolation,
       "The statement conflicted with a constraint: UNIQUE constraint failed: t.a"},
      {SQLITE_ERROR, "Conversion failed when converting date and/or time from character string.",
       SqlDialect::kTransactSql, kConversionFailed,
       "Conversion failed when converting date and/or time from character string."},
      {SQLITE_RANGE, "column index out of range", SqlDialect::kJet, kParameterMissing,
       "No value given for one or more required parameters."},
      {SQLITE_BUSY, "database is locked", SqlDialect::kTransactSql, kEFail,
       "The database is locked by another process: database is locked"},
      {SQLITE_IOERR_READ, "disk I/O error", SqlDialect::kJet, kEFail, "disk I/O error"},
      {SQLITE_NOTADB, "file is not a database", SqlDialect::kJet, kEFail, "file is not a database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Error e = SqliteError(c.code, c.message, c.dialect);
    EXPECT_EQ(e.number(), c.number);
    EXPECT_EQ(e.description(), c.description);
  }
}

TEST(SqliteErrorTest, TheRealEngineFailsWithTheMappedNumbers) {
  DatabaseFixture fx;
  // Both dialects run the same statements, and only the unknown column gives a different number.
  for (SqlDialect dialect : {SqlDialect::kJet, SqlDialect::kTransactSql}) {
    bool jet = dialect == SqlDialect::kJet;
    SCOPED_TRACE(jet ? "Jet" : "server");
    auto db = fx.Open(jet ? fx.NewJetDatabase() : fx.NewCatalog());
    db->Execute("CREATE TABLE t (a int PRIMARY KEY, f datetime)");
    db->Execute("INSERT INTO t (a) VALUES (1)");
    EXPECT_ERROR(db->Execute("SELECT * FROM nada"), kNoSuchTable);
    EXPECT_ERROR(db->Execute("SELECT nada FROM t"), jet ? kParameterMissing : kCommandError);
    EXPECT_ERROR(db->Execute("SELEC * FROM t"), kCommandError);
    // The key 1 is already there from the insert above.
    EXPECT_ERROR(db->Execute("INSERT INTO t (a) VALUES (1)"), kIntegrityViolation);
    // A number on one side makes the plus an addition, and 'a' cannot be converted to a number.
    EXPECT_ERROR(db->Execute("SELECT 'a' + 1"), kConversionFailed);
    EXPECT_ERROR(db->Execute("SELECT 'unclosed"), kCommandError);
  }
}

}  // namespace
}  // namespace platform
