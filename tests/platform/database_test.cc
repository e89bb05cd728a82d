/*
 * Puts two SQL engines through the same expectations about connections, record sets, fields,
 * parameters, transactions and error numbers. The fixture makes a fresh database with one table,
 * Nombres, and leaves it open in db_ before a test body runs, so the tests share no rows. Tests
 * that need a connection in another state, or a second one, open it on the saved connection string
 * and so reach the same table. A statement passes from Connection to a session that the driver
 * opened, and the test doubles step in at those two points by overriding one call and forwarding
 * the rest.
 */
#include "platform/database.h"

#include <gtest/gtest.h>

#include "database_test_support.h"

namespace platform {
namespace {

// The ADO behaviour both engines share, run on a Jet file and on a catalog
// of the embedded server.
class DatabaseTest : public ::testing::TestWithParam<SqlDialect> {
 protected:
  void SetUp() override {
    // The string is kept because several tests open further connections to this same database.
    connection_string_ = jet() ? fx_.NewJetDatabase() : fx_.NewCatalog();
    db_ = fx_.Open(connection_string_);
    // Both statements declare the same five columns in the same order, since tests read by
    // position (Field(1) is Nombre) and expect a FieldCount of 5.
    db_->Execute(jet() ? "CREATE TABLE Nombres (Id COUNTER, Nombre TEXT(50), Importe DOUBLE, "
                         "Fecha DATETIME, Impreso YESNO)"
                       : "CREATE TABLE Nombres (Id int IDENTITY(1,1) PRIMARY KEY, Nombre "
                         "nvarchar(50), Importe float, Fecha datetime, Impreso bit)");
  }

  bool jet() const { return GetParam() == SqlDialect::kJet; }

  void Insert(const Variant& nombre, const Variant& importe = Variant::Null(),
              const Variant& fecha = Variant::Null(), const Variant& impreso = false) {
    // Id is left to the engine, which numbers the rows from 1, so ORDER BY Id gives back the order
    // of insertion.
    db_->Execute("INSERT INTO Nombres (Nombre, Importe, Fecha, Impreso) VALUES (?, ?, ?, ?)",
                 {nombre, importe, fecha, impreso});
  }

  std::vector<std::string> Names(const std::string& sql) {
    Recordset rs = db_->Execute(sql);
    std::vector<std::string> names;
    // The loop uses up the record set, and AsText raises on Null, so this suits only queries whose
    // names are all present.
    for (; !rs.Eof(); rs.MoveNext()) names.push_back(rs["Nombre"].AsText());
    return names;
  }

  // Members are destroyed in reverse order, so db_ goes first, while the driver and the folder
  // inside fx_ still exist.
  DatabaseFixture fx_;
  std::string connection_string_;
  std::unique_ptr<Connection> db_;
};

TEST_P(DatabaseTest, ConnectionFollowsAdoStateRules) {
  // Built by hand because fx_.Open would return it already open, and the closed state is checked
  // first.
  Connection c(fx_.driver());
  EXPECT_EQ(c.State(), 0);
  EXPECT_ERROR(c.Execute("select * from Nombres"), kClosedObject);
  EXPECT_ERROR(c.Close(), kClosedObject);
  c.SetConnectionString(connection_string_);
  EXPECT_EQ(c.ConnectionString(), connection_string_);
  c.Open();
  EXPECT_EQ(c.State(), 1);
  EXPECT_ERROR(c.SetConnectionString("x"), kObjectOpen);
  EXPECT_ERROR(c.Open(), kObjectOpen);
  // The refused change to "x" must have left the earlier string in place.
  EXPECT_EQ(c.ConnectionString(), connection_string_);
  c.Close();
  EXPECT_EQ(c.State(), 0);
  EXPECT_ERROR(c.Close(), kClosedObject);
}

TEST_P(DatabaseTest, RecordsetKnowsItsCountAndRaisesPastTheEnd) {
  for (const char* n : {"uno", "dos", "tres"}) Insert(n);
  Recordset rs = db_->Execute("SELECT * FROM Nombres ORDER BY Id");
  EXPECT_EQ(rs.State(), 1);
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_FALSE(rs.Bof());
  // Positions count from 1, while field indexes count from 0.
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  EXPECT_EQ(rs["nombre"].AsText(), "uno");
  rs.MoveLast();
  EXPECT_EQ(rs.AbsolutePosition(), 3);
  EXPECT_EQ(rs["NOMBRE"].AsText(), "tres");
  // One step past the last row is allowed and lands on Eof; only the next MoveNext raises.
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.AbsolutePosition(), Recordset::kPositionEof);
  EXPECT_ERROR(rs.MoveNext(), kNoCurrentRecord);
  EXPECT_ERROR(rs["Nombre"], kNoCurrentRecord);
  // Reaching Eof is not final: MoveFirst makes the rows readable again.
  rs.MoveFirst();
  EXPECT_EQ(rs.Field(1).AsText(), "uno");

  Recordset empty = db_->Execute("SELECT * FROM Nombres WHERE Id < 0");
  EXPECT_EQ(empty.RecordCount(), 0);
  // An empty set is at both ends at once, whereas a set with rows starts with Bof false.
  EXPECT_TRUE(empty.Eof());
  EXPECT_TRUE(empty.Bof());
  EXPECT_ERROR(empty.MoveFirst(), kNoCurrentRecord);
  EXPECT_EQ(empty.FieldCount(), 5);  // the columns are known without rows
}

TEST_P(DatabaseTest, FieldsAreFoundByNameOrIndexAndUnknownOnesRaise) {
  Insert("uno", 2.5);
  Recordset rs = db_->Execute("SELECT Nombre, Importe AS Total FROM Nombres");
  EXPECT_EQ(rs.FieldCount(), 2);
  EXPECT_EQ(rs.FieldName(1), "Total");
  EXPECT_EQ(rs.Field("TOTAL"), Variant(2.5));
  EXPECT_EQ(rs.Field(0), Variant("uno"));
  // The alias replaces the column's own name, so Importe can no longer be found although the value
  // comes from it.
  EXPECT_ERROR(rs["Importe"], kItemNotFound);
  EXPECT_ERROR(rs.Field(2), kItemNotFound);
  // A negative index has to raise too, since -1 is what FieldIndex answers for a name it lacks.
  EXPECT_ERROR(rs.Field(-1), kItemNotFound);
  EXPECT_ERROR(rs.FieldName(-1), kItemNotFound);
}

// A road that reads many rows finds its fields once and reads each row by
// position; a field the set lacks reads as Null on every row.
TEST_P(DatabaseTest, FieldsLookedUpOnceAreReadByPositionOnEveryRow) {
  Insert("uno", 2.5);
  Insert("dos", 4);
  Recordset rs = db_->Execute("SELECT Nombre, Importe AS Total FROM Nombres ORDER BY Id");
  EXPECT_EQ(rs.FieldIndex("TOTAL"), 1);
  EXPECT_EQ(rs.FieldIndex("nombre"), 0);
  // FieldIndex reports an absent name as -1, where rs["Importe"] would raise.
  EXPECT_EQ(rs.FieldIndex("Importe"), -1);
  // Reader positions follow this list and not the columns: campos[0] is column 1 of the set,
  // campos[1] is absent and campos[2] is column 0.
  const FieldReader campos(rs, {"total", "Falta", "NOMBRE"});
  EXPECT_TRUE(campos.Has(0));
  EXPECT_FALSE(campos.Has(1));
  EXPECT_EQ(campos[0], Variant(2.5));
  EXPECT_TRUE(campos[1].IsNull());
  EXPECT_EQ(campos[2], Variant("uno"));
  // The reader follows the record set it was built on, so moving rs is enough and the names are
  // not looked up again.
  rs.MoveNext();
  EXPECT_EQ(campos[0].AsDouble(), 4);
  EXPECT_EQ(campos[2], Variant("dos"));
  rs.MoveNext();
  EXPECT_ERROR(campos[0], kNoCurrentRecord);
  // Even the absent field raises without a current row, so its Null can't hide a read past the
  // end.
  EXPECT_ERROR(campos[1], kNoCurrentRecord);
  rs.Close();
  EXPECT_ERROR(campos[2], kClosedObject);
  EXPECT_ERROR(rs.FieldIndex("Nombre"), kClosedObject);
}

TEST_P(DatabaseTest, NullStaysDistinctFromEmptyText) {
  Insert(Variant::Null());
  Insert("");
  Recordset rs = db_->Execute("SELECT Nombre FROM Nombres ORDER BY Id");
  EXPECT_TRUE(rs["Nombre"].IsNull());
  // Null has no text form: AsText raises instead of giving an empty string.
  EXPECT_ERROR(rs["Nombre"].AsText(), kInvalidUseOfNull);
  rs.MoveNext();
  EXPECT_EQ(rs["Nombre"], Variant(""));
  // The count would be 2 if the empty text had been stored as Null.
  EXPECT_EQ(db_->Execute("SELECT count(*) AS n FROM Nombres WHERE Nombre IS NULL")["n"],
            Variant(1));
}

TEST_P(DatabaseTest, StatementWithoutRowsGivesAClosedRecordsetWithItsCount) {
  for (const char* n : {"uno", "dos", "tres"}) Insert(n);
  // The values fill the marks from left to right, 7 for Importe and "dos" for Nombre, so the rows
  // uno and tres change.
  Recordset rs = db_->Execute("UPDATE Nombres SET Importe = ? WHERE Nombre <> ?", {7, "dos"});
  EXPECT_EQ(rs.State(), 0);
  EXPECT_EQ(rs.RecordsAffected(), 2);
  // RecordsAffected can be read on the closed set, but RecordCount needs an open one.
  EXPECT_ERROR(rs.RecordCount(), kClosedObject);
  EXPECT_EQ(db_->Execute("DELETE FROM Nombres").RecordsAffected(), 3);
}

TEST_P(DatabaseTest, ParametersAreBoundInOrderAndMustAllBeGiven) {
  // The apostrophe would end a quoted literal early; as a bound value it needs no doubling.
  Insert("d'Or", 1.5);
  Recordset rs =
      db_->Execute("SELECT Nombre FROM Nombres WHERE Nombre = ? AND Importe > ?", {"d'Or", 1});
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_ERROR(db_->Execute("SELECT * FROM Nombres WHERE Nombre = ?"), kParameterMissing);
  // One value too many raises the same error as one too few.
  EXPECT_ERROR(db_->Execute("SELECT * FROM Nombres", {1}), kParameterMissing);
}

TEST_P(DatabaseTest, ValuesComeBackAsTheirColumnsDeclareThem) {
  // The 250 milliseconds are there to show that the fraction of a second survives storage.
  DateTime when = DateTime::FromCivil(2026, 12, 15, 10, 30, 5, 250);
  Insert("uno", 2, when, true);
  Recordset rs = db_->Execute("SELECT * FROM Nombres");
  EXPECT_EQ(rs["Id"], Variant(1));
  EXPECT_EQ(rs["Importe"], Variant(2.0));  // a whole number in a double column
  EXPECT_EQ(rs["Fecha"], Variant(when));
  EXPECT_EQ(rs["Impreso"], Variant(true));
  EXPECT_EQ(db_->Execute(
                "SELECT count(*) AS n FROM Nombres WHERE Fecha = '2026-12-15 10:30:05.250'")["n"],
            Variant(1));
  // The stored flag is the engine's own true.
  EXPECT_EQ(db_->Execute("SELECT Impreso + 0 AS v FROM Nombres")["v"], Variant(jet() ? -1 : 1));
}

TEST_P(DatabaseTest, ANumberNoDateCanBeReadsAsTheNumberAndTheRestOfTheQueryStillReads) {
  // Another station can store any number in a date column of the
  // embedded server; one such row must not make the whole query fail.
  Insert("bueno", 1, DateTime::FromCivil(2026, 12, 15));
  // These rows are written as SQL literals because a DateTime can't carry such values: its day
  // numbers end at 2958465.
  db_->Execute("INSERT INTO Nombres (Nombre, Fecha) VALUES ('lejos', 1e300)");
  db_->Execute("INSERT INTO Nombres (Nombre, Fecha) VALUES ('entero', 9000000000)");
  Recordset rs = db_->Execute("SELECT Fecha FROM Nombres ORDER BY Id");
  ASSERT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(rs["Fecha"], Variant(DateTime::FromCivil(2026, 12, 15)));
  rs.MoveNext();
  EXPECT_EQ(rs["Fecha"].type(), VariantType::kDouble);
  EXPECT_EQ(rs["Fecha"].AsDouble(), 1e300);
  rs.MoveNext();
  // Reading through AsDouble checks the value without fixing which numeric type the whole number
  // comes back as.
  EXPECT_EQ(rs["Fecha"].AsDouble(), 9000000000.0);
}

TEST_P(DatabaseTest, TextComparesIgnoringCaseAndSortsAsSpanish) {
  // The words go in unsorted, so the order seen below comes from the engine's comparison and not
  // from insertion.
  for (const char* n : {"b", "ñu", "A", "c", "nube", "á", "o"}) Insert(n);
  EXPECT_EQ(Names("SELECT Nombre FROM Nombres WHERE Nombre = 'B'"), std::vector<std::string>{"b"});
  EXPECT_EQ(Names("SELECT Nombre FROM Nombres WHERE Nombre = 'Ñu'"),
            std::vector<std::string>{"ñu"});
  // Case is ignored but accents are not: 'a' finds "A" and leaves "á" out.
  EXPECT_EQ(Names("SELECT Nombre FROM Nombres WHERE Nombre = 'a'"), std::vector<std::string>{"A"});
  // The accented á follows A directly, and ñ is a letter of its own between n and o. Sorting by
  // UTF-8 bytes would put both after every ASCII letter.
  EXPECT_EQ(Names("SELECT Nombre FROM Nombres ORDER BY Nombre"),
            (std::vector<std::string>{"A", "á", "b", "c", "nube", "ñu", "o"}));
  // The pattern has to fold Ñ to ñ and yet not take the plain n of "nube".
  EXPECT_EQ(Names("SELECT Nombre FROM Nombres WHERE Nombre LIKE 'Ñ%'"),
            std::vector<std::string>{"ñu"});
}

TEST_P(DatabaseTest, ClosingTheConnectionClosesItsRecordsets) {
  Insert("uno");
  Recordset rs = db_->Execute("SELECT * FROM Nombres");
  db_->Close();
  EXPECT_EQ(rs.State(), 0);
  // On a closed set even the question whether it has ended raises, so a loop on Eof can't take it
  // for an empty one.
  EXPECT_ERROR(rs.Eof(), kClosedObject);
  // Still on its first row, yet no field reads.
  EXPECT_ERROR(rs.Field(0), kClosedObject);
  EXPECT_ERROR(rs["Nombre"], kClosedObject);
}

// The print station gives the main database up between its cycles; the
// next statement of whatever road comes first opens it again.
TEST_P(DatabaseTest, AReleasedConnectionOpensAgainAtItsNextStatement) {
  Insert("uno");
  Recordset rs = db_->Execute("SELECT * FROM Nombres");
  db_->Release();
  EXPECT_TRUE(db_->Released());
  // A released connection still reports itself open; Released is what tells the two states apart.
  EXPECT_EQ(db_->State(), 1);
  EXPECT_EQ(rs["Nombre"].AsText(), "uno");  // what was read stays readable
  Insert("dos");
  EXPECT_FALSE(db_->Released());
  EXPECT_EQ(Names("SELECT Nombre FROM Nombres ORDER BY Id"),
            (std::vector<std::string>{"uno", "dos"}));
  db_->Release();
  // BeginTrans reopens the connection as a statement does, and the release after it is refused
  // until the transaction ends.
  EXPECT_EQ(db_->BeginTrans(), 1);
  EXPECT_ERROR(db_->Release(), kInTransaction);
  db_->RollbackTrans();
  db_->Release();
  // Closing goes further than releasing: the record set that stayed readable through Release is
  // closed now, and Execute raises instead of reopening.
  db_->Close();
  EXPECT_EQ(db_->State(), 0);
  EXPECT_EQ(rs.State(), 0);
  EXPECT_ERROR(db_->Execute("SELECT * FROM Nombres"), kClosedObject);
  db_->Release();  // closed: nothing to give up
  EXPECT_EQ(db_->State(), 0);
}

// A database that went away while released is a lost connection, with the
// engine's own error, and the connection is closed for the recovery.
class RefusingDriver : public DatabaseDriverWrapper {
 public:
  using DatabaseDriverWrapper::DatabaseDriverWrapper;
  // Reopening after a release comes through here again, so setting refuse later breaks a
  // connection that first opened normally.
  std::unique_ptr<DatabaseSession> Open(const std::string& connection_string) override {
    if (refuse) throw Error(kEFail, "server gone");
    return DatabaseDriverWrapper::Open(connection_string);
  }
  bool refuse = false;
};

TEST_P(DatabaseTest, AReleasedConnectionWhoseDatabaseWentAwayIsLost) {
  // Declared before the connection, so that it outlives it.
  RefusingDriver driver(fx_.driver());
  Connection c(driver);
  c.SetConnectionString(connection_string_);
  c.Open();
  Recordset rs = c.Execute("SELECT * FROM Nombres");
  // Without the release, the next statement would run in the session already open and never ask
  // the driver for another.
  c.Release();
  driver.refuse = true;
  EXPECT_ERROR(c.Execute("SELECT * FROM Nombres"), kEFail);
  // The failed reopening closes the connection and its record sets, which lets Open be called
  // again below without kObjectOpen.
  EXPECT_EQ(c.State(), 0);
  EXPECT_EQ(rs.State(), 0);
  driver.refuse = false;
  // The connection string outlasts the loss and need not be set again.
  c.Open();
  EXPECT_EQ(c.Execute("SELECT * FROM Nombres").RecordCount(), 0);
}

TEST_P(DatabaseTest, TransactionsCommitRollBackAndNest) {
  EXPECT_ERROR(db_->CommitTrans(), kNoTransaction);
  // BeginTrans returns the nesting depth, 1 for the outermost transaction.
  EXPECT_EQ(db_->BeginTrans(), 1);
  Insert("kept");
  EXPECT_EQ(db_->BeginTrans(), 2);
  Insert("undone");
  // This undoes the inner level only; "kept" belongs to the outer one, which is still open and
  // makes Close raise.
  db_->RollbackTrans();
  EXPECT_ERROR(db_->Close(), kInTransaction);
  db_->CommitTrans();
  // The commit brought the depth back to zero, so this starts a new outermost transaction and its
  // rollback can't touch "kept".
  db_->BeginTrans();
  Insert("undone too");
  db_->RollbackTrans();
  EXPECT_EQ(Names("SELECT Nombre FROM Nombres"), std::vector<std::string>{"kept"});
}

TEST_P(DatabaseTest, AnotherStationSeesWhatOneWroteAndAWriteLockFailsAsALostDatabase) {
  // A second connection on the same string plays the other station.
  auto other = fx_.Open(connection_string_);
  Insert("uno");
  EXPECT_EQ(other->Execute("SELECT * FROM Nombres").RecordCount(), 1);
  db_->BeginTrans();
  Insert("dos");
  // The uncommitted insert of db_ holds the write lock, so this one fails and "tres" is never
  // stored; the final count is uno and dos.
  EXPECT_ERROR(other->Execute("INSERT INTO Nombres (Nombre) VALUES ('tres')"), kEFail);
  db_->CommitTrans();
  EXPECT_EQ(other->Execute("SELECT * FROM Nombres").RecordCount(), 2);
}

TEST_P(DatabaseTest, MissingTableRaisesNoSuchTable) {
  EXPECT_ERROR(db_->Execute("SELECT * FROM NoExiste"), kNoSuchTable);
  EXPECT_ERROR(db_->Execute("DELETE FROM NoExiste"), kNoSuchTable);
}

// A double that breaks the n-th statement, through the forwarding wrappers.
class FailingSession : public DatabaseSessionWrapper {
 public:
  // Takes over the real session. fail_at counts from 1, because the counter is raised before it is
  // compared.
  FailingSession(std::unique_ptr<DatabaseSession> target, int fail_at)
      : DatabaseSessionWrapper(std::move(target)), fail_at_(fail_at) {}
  Recordset Execute(const std::string& sql, const std::vector<Variant>& parameters) override {
    // Throwing before the forward keeps the statement from the database, and the test for equality
    // lets later ones through.
    if (++count_ == fail_at_) throw Error(kEFail, "connection lost");
    return DatabaseSessionWrapper::Execute(sql, parameters);
  }

 private:
  int fail_at_, count_ = 0;
};

class FailingDriver : public DatabaseDriverWrapper {
 public:
  using DatabaseDriverWrapper::DatabaseDriverWrapper;
  std::unique_ptr<DatabaseSession> Open(const std::string& connection_string) override {
    // The count lives in the session, so it starts again with each Open.
    return std::make_unique<FailingSession>(DatabaseDriverWrapper::Open(connection_string), 3);
  }
};

TEST_P(DatabaseTest, AWrappedDriverBreaksOnlyTheStatementItChooses) {
  FailingDriver driver(fx_.driver());
  Connection c(driver);
  c.SetConnectionString(connection_string_);
  c.Open();
  c.Execute("INSERT INTO Nombres (Nombre) VALUES ('uno')");
  c.Execute("INSERT INTO Nombres (Nombre) VALUES ('dos')");
  EXPECT_ERROR(c.Execute("INSERT INTO Nombres (Nombre) VALUES ('tres')"), kEFail);
  // The fourth statement works on the same connection, and the count of 2 shows that "tres" never
  // arrived.
  EXPECT_EQ(c.Execute("SELECT * FROM Nombres").RecordCount(), 2);
}

// The names given here end each test's name in place of an index; GoogleTest needs them to be
// unique.
INSTANTIATE_TEST_SUITE_P(BothEngines, DatabaseTest,
                         ::testing::Values(SqlDialect::kJet, SqlDialect::kTransactSql),
                         [](const ::testing::TestParamInfo<SqlDialect>& engine) {
                           return engine.param == SqlDialect::kJet ? "Jet" : "EmbeddedServer";
                         });

}  // namespace
}  // namespace platform
