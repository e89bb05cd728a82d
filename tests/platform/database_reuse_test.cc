// A text run again on a connection reuses its rewrite and its prepared
// statement: the runs must still answer as fresh ones would, whatever
// happened in between.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "database_test_support.h"

namespace platform {
namespace {

class ReuseTest : public ::testing::TestWithParam<SqlDialect> {
 protected:
  void SetUp() override {
    connection_string_ = jet() ? fx_.NewJetDatabase() : fx_.NewCatalog();
    db_ = fx_.Open(connection_string_);
    db_->Execute(jet() ? "CREATE TABLE Platos (Id INTEGER PRIMARY KEY, Nombre TEXT(50))"
                       : "CREATE TABLE Platos (Id int PRIMARY KEY, Nombre nvarchar(50))");
  }

  bool jet() const { return GetParam() == SqlDialect::kJet; }

  std::vector<std::vector<std::string>> Rows(Connection& c, const std::string& sql,
                                             const std::vector<Variant>& parameters = {}) {
    Recordset rs = c.Execute(sql, parameters);
    return AllRows(rs);
  }

  DatabaseFixture fx_;
  std::string connection_string_;
  std::unique_ptr<Connection> db_;
};

TEST_P(ReuseTest, TheSameTextRunManyTimesTakesEachTimeItsNewValues) {
  std::vector<std::string> names(51);
  for (int id = 1; id <= 50; ++id) {
    names[id] = "plato " + std::to_string(id);
    EXPECT_EQ(db_->Execute("INSERT INTO Platos (Id, Nombre) VALUES (?, ?)", {id, names[id]})
                  .RecordsAffected(),
              1);
  }
  // More texts than a connection keeps, between runs of the hot ones.
  for (int run = 1; run <= 600; ++run) {
    int id = run % 50 + 1;
    SCOPED_TRACE(run);
    ASSERT_EQ(Rows(*db_, "SELECT Id, Nombre FROM Platos WHERE Id = ?", {id}),
              (std::vector<std::vector<std::string>>{{std::to_string(id), names[id]}}));
    ASSERT_EQ(Rows(*db_, "SELECT Nombre FROM Platos WHERE Id = " + std::to_string(id)),
              (std::vector<std::vector<std::string>>{{names[id]}}));
    names[id] = "vuelta " + std::to_string(run);
    ASSERT_EQ(db_->Execute("UPDATE Platos SET Nombre = ? WHERE Id = ?", {names[id], id})
                  .RecordsAffected(),
              1);
  }
  EXPECT_EQ(Rows(*db_, "SELECT count(*) FROM Platos WHERE Nombre LIKE ?", {"vuelta %"}),
            (std::vector<std::vector<std::string>>{{"50"}}));
}

// A statement kept between runs reads its columns' names once: another
// station making the table anew with a column renamed, the count and types
// the same, must still give the new name, and a record set read before
// keeps the names it was read with.
TEST_P(ReuseTest, AColumnRenamedElsewhereIsReadByItsNewName) {
  const auto table = [this](const std::string& column) {
    return jet() ? "CREATE TABLE Mesas (Id INTEGER, " + column + " TEXT(30))"
                 : "CREATE TABLE Mesas (Id int, " + column + " nvarchar(30))";
  };
  db_->Execute(table("Zona"));
  db_->Execute("INSERT INTO Mesas (Id, Zona) VALUES (1, 'terraza')");
  auto other = fx_.Open(connection_string_);
  for (bool in_transaction : {false, true}) {
    SCOPED_TRACE(in_transaction);
    const std::string query = "SELECT * FROM Mesas WHERE Id = ?";
    Recordset before = db_->Execute(query, {1});
    Recordset again = db_->Execute(query, {1});
    EXPECT_EQ(again.FieldName(1), in_transaction ? "Sala" : "Zona");
    other->Execute("DROP TABLE Mesas");
    other->Execute(table(in_transaction ? "Zona" : "Sala"));
    other->Execute("INSERT INTO Mesas VALUES (1, 'comedor')");
    if (in_transaction) db_->BeginTrans();
    for (int run = 0; run < 2; ++run) {
      Recordset rs = db_->Execute(query, {1});
      ASSERT_EQ(rs.FieldCount(), 2);
      EXPECT_EQ(rs.FieldName(1), in_transaction ? "Zona" : "Sala");
      EXPECT_EQ(rs.FieldIndex("Zona"), in_transaction ? 1 : -1);
      EXPECT_EQ(rs.Field(1), Variant("comedor"));
    }
    if (in_transaction) db_->CommitTrans();
    EXPECT_EQ(before.FieldName(1), in_transaction ? "Sala" : "Zona");
    EXPECT_EQ(before.Field(1), Variant(in_transaction ? "comedor" : "terraza"));
  }
}

// Between two runs of the same texts the table is made anew with a date
// column where there was text, and a column more: the second run must read
// the new columns by their new types, and bind its date text as a date, as
// a text never run before would.
TEST_P(ReuseTest, ASchemaChangeBetweenTwoRunsIsSeen) {
  const std::string text_table = jet() ? "CREATE TABLE Turnos (Id INTEGER, Fecha TEXT(30))"
                                       : "CREATE TABLE Turnos (Id int, Fecha nvarchar(30))";
  const std::string date_table =
      jet() ? "CREATE TABLE Turnos (Id INTEGER, Fecha DATETIME, Cerrado YESNO)"
            : "CREATE TABLE Turnos (Id int, Fecha datetime, Cerrado bit)";
  const DateTime day = DateTime::FromCivil(2026, 12, 15);
  struct Case {
    const char* name;
    bool same_connection;  // else another station changes the table
    bool in_transaction;
  } cases[] = {{"another connection", false, false},
               {"another connection, run in a transaction", false, true},
               {"the same connection in a transaction", true, true},
               {"the same connection", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db_->Execute(text_table);
    db_->Execute("INSERT INTO Turnos (Id, Fecha) VALUES (1, '15/12/2026')");
    auto other = fx_.Open(connection_string_);
    Connection& changer = c.same_connection ? *db_ : *other;
    const std::string query = "SELECT * FROM Turnos WHERE Fecha = ?";
    if (c.in_transaction) db_->BeginTrans();
    for (int run = 0; run < 2; ++run) {
      Recordset rs = db_->Execute(query, {"15/12/2026"});
      ASSERT_EQ(rs.RecordCount(), 1);
      EXPECT_EQ(rs.FieldCount(), 2);
      EXPECT_EQ(rs["Fecha"], Variant("15/12/2026"));
    }
    if (c.in_transaction && !c.same_connection) db_->CommitTrans();
    changer.Execute("DROP TABLE Turnos");
    changer.Execute(date_table);
    changer.Execute("INSERT INTO Turnos (Id, Fecha, Cerrado) VALUES (2, ?, ?)", {day, true});
    if (c.in_transaction && !c.same_connection) db_->BeginTrans();
    for (int run = 0; run < 2; ++run) {
      Recordset rs = db_->Execute(query, {"15/12/2026"});
      ASSERT_EQ(rs.RecordCount(), 1);
      EXPECT_EQ(rs.FieldCount(), 3);
      EXPECT_EQ(rs["Id"], Variant(2));
      EXPECT_EQ(rs["Fecha"], Variant(day));
      EXPECT_EQ(rs["Cerrado"], Variant(true));
    }
    if (c.in_transaction) db_->CommitTrans();
    other.reset();
    db_->Execute("DROP TABLE Turnos");
  }
}

// A run that fails leaves its statement ready: the same text then runs with
// other values, and the transaction it failed in still commits.
TEST_P(ReuseTest, AFailingStatementCanRunAgain) {
  db_->Execute("INSERT INTO Platos (Id, Nombre) VALUES (1, 'uno')");
  db_->Execute("INSERT INTO Platos (Id, Nombre) VALUES (2, '3')");
  struct Case {
    const char* sql;
    std::vector<Variant> failing, working;
    int32_t error;
    std::vector<std::vector<std::string>> rows;  // what the working run read
  } cases[] = {
      {"INSERT INTO Platos (Id, Nombre) VALUES (?, ?)",
       {1, "otro uno"},
       {3, "tres"},
       kIntegrityViolation,
       {}},
      {"SELECT Nombre + 1 FROM Platos WHERE Id = ?", {1}, {2}, kConversionFailed, {{"4"}}},
  };
  for (bool in_transaction : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.sql) + (in_transaction ? " in a transaction" : ""));
      if (in_transaction) db_->BeginTrans();
      for (int run = 0; run < 2; ++run) EXPECT_ERROR(db_->Execute(c.sql, c.failing), c.error);
      if (c.rows.empty()) {
        EXPECT_EQ(db_->Execute(c.sql, c.working).RecordsAffected(), 1);
      } else {
        EXPECT_EQ(Rows(*db_, c.sql, c.working), c.rows);
      }
      if (in_transaction) db_->CommitTrans();
    }
    db_->Execute("DELETE FROM Platos WHERE Id = 3");
  }
  EXPECT_EQ(Rows(*db_, "SELECT Id FROM Platos ORDER BY Id"),
            (std::vector<std::vector<std::string>>{{"1"}, {"2"}}));
}

// A connection's statements are finalized when it closes: the database is
// then closed for good, so the embedded server's last connection folds its
// write-ahead log back into the catalog and removes it.
TEST_P(ReuseTest, ClosingTheConnectionFinalizesItsStatements) {
  if (jet()) GTEST_SKIP() << "a Jet file keeps no write-ahead log";
  db_->Close();
  Connection c(fx_.driver());
  c.SetConnectionString(connection_string_);
  c.Open();
  for (int id = 1; id <= 300; ++id) {
    c.Execute("INSERT INTO Platos (Id, Nombre) VALUES (?, 'x')", {id});
    c.Execute("SELECT * FROM Platos WHERE Id = " + std::to_string(id));
  }
  const std::string log = fx_.ServerFolder() + "/Zov.sqlite-wal";
  EXPECT_TRUE(std::filesystem::exists(log));
  c.Close();
  EXPECT_FALSE(std::filesystem::exists(log));
}

// The print station gives its connection up at the end of every cycle and
// opens it again at the start of the next, which takes the rewrites of its
// texts from the handle before: a column that another connection to the
// same file (another till's) adds in between is seen all the same, by the
// texts run before and by new ones.
TEST_P(ReuseTest, AColumnAddedElsewhereWhileReleasedIsSeen) {
  db_->Execute("INSERT INTO Platos (Id, Nombre) VALUES (1, 'uno')");
  const std::string query = "SELECT * FROM Platos WHERE Id = ?";
  ASSERT_EQ(db_->Execute(query, {1}).FieldCount(), 2);
  const std::string file =
      jet() ? fx_.folder() + "/prueba.mdb" : fx_.ServerFolder() + "/Zov.sqlite";
  for (const char* column : {"Precio", "Coste"}) {
    SCOPED_TRACE(column);
    db_->Release();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const std::string sql = std::string("ALTER TABLE Platos ADD COLUMN ") + column +
                            " REAL; UPDATE Platos SET " + column + " = 2.5 WHERE Id = 1";
    EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
    Recordset rs = db_->Execute(query, {1});
    ASSERT_EQ(rs.FieldCount(), std::string(column) == "Precio" ? 3 : 4);
    EXPECT_EQ(rs[column], Variant(2.5));
  }
  EXPECT_EQ(db_->Execute("INSERT INTO Platos (Id, Nombre, Precio, Coste) VALUES (2, 'dos', 4, 1)")
                .RecordsAffected(),
            1);
  EXPECT_EQ(Rows(*db_, "SELECT Nombre, Precio, Coste FROM Platos WHERE Id = 2"),
            (std::vector<std::vector<std::string>>{{"dos", "4", "1"}}));
}

// The rewrite a text had on the handle before is not taken once another
// connection has remade its table: a text column made a date one binds the
// text it is given as a date, as a text never run before would.
TEST_P(ReuseTest, ATableRemadeElsewhereWhileReleasedIsReadByItsNewTypes) {
  const std::string query = "SELECT Id FROM Platos WHERE Nombre = ?";
  db_->Execute("INSERT INTO Platos (Id, Nombre) VALUES (1, '15/12/2026')");
  ASSERT_EQ(Rows(*db_, query, {"15/12/2026"}), (std::vector<std::vector<std::string>>{{"1"}}));
  db_->Release();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(
                (jet() ? fx_.folder() + "/prueba.mdb" : fx_.ServerFolder() + "/Zov.sqlite").c_str(),
                &other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  EXPECT_EQ(
      sqlite3_exec(other, "DROP TABLE Platos; CREATE TABLE Platos (Id INTEGER, Nombre DATETIME)",
                   nullptr, nullptr, nullptr),
      SQLITE_OK)
      << sqlite3_errmsg(other);
  sqlite3_close(other);
  db_->Execute("INSERT INTO Platos (Id, Nombre) VALUES (2, ?)",
               {DateTime::FromCivil(2026, 12, 15)});
  EXPECT_EQ(Rows(*db_, query, {"15/12/2026"}), (std::vector<std::vector<std::string>>{{"2"}}));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, ReuseTest,
                         ::testing::Values(SqlDialect::kJet, SqlDialect::kTransactSql),
                         [](const ::testing::TestParamInfo<SqlDialect>& engine) {
                           return engine.param == SqlDialect::kJet ? "Jet" : "EmbeddedServer";
                         });

}  // namespace
}  // namespace platform
