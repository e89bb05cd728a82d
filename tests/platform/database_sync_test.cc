/*
 * Counts the disk syncs of the embedded server's write-ahead log to check which commits wait for
 * the disk. Each test reads the count, commits through Mark or a bare statement, and compares:
 * plain commits must raise it, unsynced ones must not, and SyncCommitted must settle the pending
 * ones with a single sync.
 */
#include <gtest/gtest.h>

#include <memory>

#include "comun/sincronias_prueba.h"
#include "database_test_support.h"

namespace platform {
namespace {

// A catalog of the embedded server (write-ahead log) with a table to write.
class UnsyncedCommitTest : public ::testing::Test {
 protected:
  UnsyncedCommitTest() {
    db_ = fx_.Open(fx_.NewCatalog());
    db_->Execute("CREATE TABLE Marcas (Id int IDENTITY(1,1) PRIMARY KEY, Impreso bit)");
    db_->Execute("INSERT INTO Marcas (Impreso) VALUES (0)");
  }

  int LogSyncs() const { return counter_.Syncs("-wal"); }
  // Flipping the bit, rather than setting it, makes every call change the row, so each commit has
  // something to write to the log.
  void Mark(bool synced) {
    if (synced) {
      db_->BeginTrans();
    } else {
      db_->BeginTransUnsynced();
    }
    db_->Execute("UPDATE Marcas SET Impreso = 1 - Impreso");
    db_->CommitTrans();
  }

  // Declared first, so it is built before the fixture and connection open any file and outlives
  // them both.
  ContadorSincronias counter_;
  DatabaseFixture fx_;
  std::unique_ptr<Connection> db_;
};

TEST_F(UnsyncedCommitTest, OnlyTheSyncPutsUnsyncedCommitsOnTheDiskAndOtherCommitsStillWait) {
  int before = LogSyncs();
  Mark(true);
  EXPECT_GT(LogSyncs(), before) << "a plain commit waits for the disk";
  before = LogSyncs();
  for (int i = 0; i < 2; ++i) Mark(false);
  EXPECT_EQ(LogSyncs(), before) << "unsynced commits reach no disk sync";
  // Seen by another connection at once, as any commit.
  auto other = fx_.Open(fx_.ServerString("Zov"));
  // The row starts at 0 and has been flipped three times, 1, 0, 1, so the last unsynced commit
  // shows as true.
  EXPECT_TRUE(other->Execute("SELECT Impreso FROM Marcas").Field(0).AsBool());
  db_->SyncCommitted();
  EXPECT_EQ(LogSyncs(), before + 1) << "one sync for all of them";
  db_->SyncCommitted();
  EXPECT_EQ(LogSyncs(), before + 1) << "nothing left to sync";
  // The connection's level is back for the next plain commit.
  Mark(true);
  EXPECT_GT(LogSyncs(), before + 1);
}

TEST_F(UnsyncedCommitTest, AStatementOutsideATransactionAfterUnsyncedCommitsWaitsForTheDisk) {
  for (int i = 0; i < 2; ++i) Mark(false);
  const int before = LogSyncs();
  // No BeginTrans here: the statement commits by itself and must not inherit the unsynced level of
  // the runs before it.
  db_->Execute("UPDATE Marcas SET Impreso = 1 - Impreso");
  EXPECT_GT(LogSyncs(), before) << "a statement that commits on its own is synced";
  // And the next unsynced run is unsynced again.
  const int after = LogSyncs();
  for (int i = 0; i < 2; ++i) Mark(false);
  EXPECT_EQ(LogSyncs(), after);
}

TEST_F(UnsyncedCommitTest, ARolledBackUnsyncedTransactionLeavesNothingAndTheLevelBack) {
  db_->BeginTransUnsynced();
  db_->Execute("UPDATE Marcas SET Impreso = 1");
  db_->RollbackTrans();
  // Still the 0 the constructor inserted.
  EXPECT_FALSE(db_->Execute("SELECT Impreso FROM Marcas").Field(0).AsBool());
  const int before = LogSyncs();
  // The rollback left no commit pending, so there is nothing to sync.
  db_->SyncCommitted();
  EXPECT_EQ(LogSyncs(), before);
  Mark(true);
  EXPECT_GT(LogSyncs(), before);
}

}  // namespace
}  // namespace platform
