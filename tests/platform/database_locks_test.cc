#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "database_test_support.h"

namespace platform {
namespace {

// Another process on the same file, through SQLite itself: it holds what
// it takes until Release.
class OtroProceso {
 public:
  explicit OtroProceso(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~OtroProceso() { sqlite3_close(db_); }
  OtroProceso(const OtroProceso&) = delete;
  OtroProceso& operator=(const OtroProceso&) = delete;

  // A read left open: its lock keeps a writer from committing.
  void Lee() { Exec("BEGIN; SELECT count(*) FROM t"); }
  // The write lock.
  void Escribe() { Exec("BEGIN IMMEDIATE"); }
  void Release() { Exec("COMMIT"); }

 private:
  void Exec(const char* sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  sqlite3* db_ = nullptr;
};

int64_t Filas(Connection& c) {
  Recordset rs = c.Execute("SELECT count(*) AS n FROM t");
  return static_cast<int64_t>(rs["n"].AsDouble());
}

// A lock met inside a transaction fails the transaction as a whole: it is
// rolled back at once, and no statement of it runs on outside it, so a
// road that retries what a lost connection failed can never apply one of
// its statements without the others, or twice. (A file that is not in
// write-ahead-log mode, where a commit waits for the readers.)
TEST(DatabaseLocksTest, ALockMetInsideATransactionFailsItWhole) {
  DatabaseFixture fx;
  const std::string path = fx.folder() + "/prueba.mdb";
  auto c = fx.Open(fx.NewJetDatabase());
  c->Execute("CREATE TABLE t (a int PRIMARY KEY)");
  c->BeginTrans();
  c->Execute("INSERT INTO t (a) VALUES (1)");
  OtroProceso otro(path);
  otro.Lee();
  EXPECT_ERROR(c->CommitTrans(), kTransactionAborted);
  // What the transaction's road runs before it rolls back is refused, not
  // committed on its own.
  EXPECT_ERROR(c->Execute("INSERT INTO t (a) VALUES (2)"), kTransactionAborted);
  EXPECT_ERROR(c->BeginTrans(), kTransactionAborted);
  EXPECT_ERROR(c->CommitTrans(), kTransactionAborted);
  // The road's rollbacks close its levels (the inner begin never opened one).
  c->RollbackTrans();
  EXPECT_ERROR(c->RollbackTrans(), kNoTransaction);
  otro.Release();
  EXPECT_EQ(Filas(*c), 0) << "nothing of the failed transaction stays";
  // The connection goes on as usual.
  c->BeginTrans();
  c->Execute("INSERT INTO t (a) VALUES (1)");
  c->CommitTrans();
  EXPECT_EQ(Filas(*c), 1);
}

// Outside a transaction a lock fails the statement alone, done nothing, as
// a lost connection: the road that runs it again does it once. A
// transaction meets another's write lock at its begin, before any of its
// statements.
TEST(DatabaseLocksTest, OutsideATransactionALockFailsTheStatementDoneNothing) {
  for (bool jet : {true, false}) {
    SCOPED_TRACE(jet ? "Jet" : "server");
    DatabaseFixture fx;
    auto c = fx.Open(jet ? fx.NewJetDatabase() : fx.NewCatalog());
    c->Execute("CREATE TABLE t (a int PRIMARY KEY)");
    OtroProceso otro(jet ? fx.folder() + "/prueba.mdb" : fx.ServerFolder() + "/Zov.sqlite");
    otro.Escribe();
    EXPECT_ERROR(c->Execute("INSERT INTO t (a) VALUES (1)"), kEFail);
    EXPECT_ERROR(c->BeginTrans(), kEFail);
    // No transaction was opened.
    EXPECT_ERROR(c->RollbackTrans(), kNoTransaction);
    otro.Release();
    c->Execute("INSERT INTO t (a) VALUES (1)");
    EXPECT_EQ(Filas(*c), 1);
  }
}

}  // namespace
}  // namespace platform
