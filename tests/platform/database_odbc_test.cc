/*
 * Tests database access over ODBC, from the mapping of error states up to the choice between ODBC
 * and the embedded engines. Values, counts, transactions and a lost database are tried on a SQLite
 * file through its ODBC driver, and failing servers through FreeTDS on loopback ports. The SQLite
 * driver has to be registered before the driver manager first reads its configuration, so a global
 * test environment does that ahead of the tests. The last tests start from OLE DB strings and a
 * map of data sources, which decides the engine that opens each one.
 */
#include "platform/database_odbc.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "database_test_support.h"
#include "platform/database_odbc_errors.h"
#include "platform/database_router.h"
#include "temp_folder.h"

namespace platform {
namespace {

// The plumbing is tried through Debian's SQLite ODBC driver, registered as
// "SQLite3" by its package. Where the system has not registered it, this
// test program registers it in an odbcinst.ini of its own, before the
// driver manager first reads its configuration (it keeps that path).
class SqliteOdbcDriverRegistration : public ::testing::Environment {
 public:
  void SetUp() override {
    // A system-wide registration is enough, and then ODBCSYSINI is left alone.
    if (Registered("/etc/odbcinst.ini")) return;
    std::string library;
    for (const char* candidate : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
                                  "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so"}) {
      if (std::filesystem::exists(candidate)) library = candidate;
    }
    // A fatal failure in an environment's SetUp keeps googletest from running the tests, so a
    // missing driver gives this one message and not a failure in each test.
    ASSERT_FALSE(library.empty()) << "libsqliteodbc is not installed (scripts/bootstrap)";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before ODBCSYSINI points to its folder.
    std::ofstream(folder_.At("odbcinst.ini"))
        << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" << library << "\n";
    ::setenv("ODBCSYSINI", folder_.path().c_str(), 1);
  }

 private:
  // A file that cannot be opened gives no lines and so counts as not registered. The section name
  // has to stand at the very start of a line.
  static bool Registered(const std::string& ini) {
    std::ifstream in(ini);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("[SQLite3]", 0) == 0) return true;
    }
    return false;
  }
  // A member, so that the ini file stays on disk as long as this object, which googletest keeps
  // until the tests are over.
  TempFolder folder_;
};

// The initialiser runs before main, so the environment is known by the time googletest starts the
// tests. Googletest owns the object from then on; it must not be deleted here.
const ::testing::Environment* const kRegistration =
    ::testing::AddGlobalTestEnvironment(new SqliteOdbcDriverRegistration);

TEST(OdbcErrorTest, MapsEachSqlStateToTheNumberTheHandlersTest) {
  // Lost connections, failed logins, deadlocks and timeouts share kEFail. S0002 and 37000 are the
  // ODBC 2 spellings of 42S02 and 42000 and must give the same numbers. For the SQLite driver the
  // native code and message decide, and the "[SQLite]" prefix and the trailing code in brackets
  // are removed from the description; other drivers' texts stay as they are.
  struct {
    const char* state;
    int32_t native;
    const char* message;
    int32_t number;
    const char* description;
  } cases[] = {
      {"08001", 0, "[FreeTDS][SQL Server]Unable to connect to data source", kEFail,
       "[FreeTDS][SQL Server]Unable to connect to data source"},
      {"08S01", 20004, "[FreeTDS][SQL Server]Read from the server failed", kEFail,
       "[FreeTDS][SQL Server]Read from the server failed"},
      {"08003", 0, "Connection not open", kEFail, "Connection not open"},
      {"28000", 18456, "Login failed for user 'sa'.", kEFail, "Login failed for user 'sa'."},
      {"40001", 1205, "deadlock victim", kEFail, "deadlock victim"},
      {"HYT00", 0, "Timeout expired", kEFail, "Timeout expired"},
      {"HY008", 0, "Operation canceled", kEFail, "Operation canceled"},
      {"IM002", 0, "Data source name not found", kEFail, "Data source name not found"},
      {"42S02", 208, "Invalid object name 'Mesas'.", kNoSuchTable, "Invalid object name 'Mesas'."},
      {"S0002", 208, "Invalid object name 'Mesas'.", kNoSuchTable, "Invalid object name 'Mesas'."},
      {"42000", 102, "Incorrect syntax near 'frm'.", kCommandError, "Incorrect syntax near 'frm'."},
      {"37000", 102, "Incorrect syntax near 'frm'.", kCommandError, "Incorrect syntax near 'frm'."},
      {"42S22", 207, "Invalid column name 'x'.", kCommandError, "Invalid column name 'x'."},
      {"21S01", 213, "Column name or number of supplied values does not match", kCommandError,
       "Column name or number of supplied values does not match"},
      {"07002", 0, "COUNT field incorrect", kParameterMissing, "COUNT field incorrect"},
      {"23000", 2627, "Violation of PRIMARY KEY constraint", kIntegrityViolation,
       "Violation of PRIMARY KEY constraint"},
      {"22007", 241, "Conversion failed when converting date", kConversionFailed,
       "Conversion failed when converting date"},
      {"22003", 8115, "Arithmetic overflow", kConversionFailed, "Arithmetic overflow"},
      {"07006", 0, "Restricted data type attribute violation", kConversionFailed,
       "Restricted data type attribute violation"},
      {"25000", 3902, "The COMMIT TRANSACTION request has no corresponding BEGIN", kNoTransaction,
       "The COMMIT TRANSACTION request has no corresponding BEGIN"},
      {"HY000", 0, "[FreeTDS]General error", kEFail, "[FreeTDS]General error"},
      // The SQLite driver says HY000 for everything: its own code decides.
      {"HY000", 1, "[SQLite]no such table: nada (1)", kNoSuchTable, "Invalid object name 'nada'."},
      {"HY000", 1, "[SQLite]near \"selec\": syntax error (1)", kCommandError,
       "near \"selec\": syntax error"},
      {"HY000", 19, "[SQLite]UNIQUE constraint failed: t.a (19)", kIntegrityViolation,
       "The statement conflicted with a constraint: UNIQUE constraint failed: t.a"},
      {"HY000", 26, "[SQLite]file is not a database (26)", kEFail, "file is not a database"},
      {"HYC00", 0, "Optional feature not implemented", kEFail, "Optional feature not implemented"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.message);
    Error e = OdbcError(c.state, c.native, c.message);
    EXPECT_EQ(e.number(), c.number);
    EXPECT_EQ(e.description(), c.description);
  }
}

// A database file reached through the SQLite ODBC driver.
class OdbcSqliteTest : public ::testing::Test {
 protected:
  OdbcSqliteTest() : driver_(NewOdbcDatabaseDriver()) {}

  // The path is the same throughout a test, so a second Open reaches the same database.
  std::string Text() const { return "Driver=SQLite3;Database=" + File(); }
  std::string File() const { return folder_.At("zup.db"); }

  std::unique_ptr<Connection> Open(const std::string& text) {
    auto c = std::make_unique<Connection>(*driver_);
    c->SetConnectionString(text);
    c->Open();
    return c;
  }
  std::unique_ptr<Connection> Open() { return Open(Text()); }

  // Declared before the driver, so the folder is removed after the driver is gone. The connections
  // are locals of the tests and end before both.
  TempFolder folder_;
  std::unique_ptr<DatabaseDriver> driver_;
};

TEST_F(OdbcSqliteTest, BoundValuesComeBackAsTheyWentInWithNullDistinctFromEmpty) {
  auto db = Open();
  // SQLite has no bit or datetime storage of its own, yet the test expects a boolean and a date
  // back, so the declared column types matter.
  db->Execute(
      "CREATE TABLE t (n integer, g bigint, d real, b bit, f datetime, s varchar(50), o "
      "varchar(50))");
  // The 250 milliseconds check that fractions of a second survive the trip.
  const DateTime cuando = DateTime::FromCivil(2026, 12, 15, 10, 30, 5, 250);
  // Five thousand million does not fit in 32 bits, and the emoji lies outside the 16-bit range of
  // Unicode, so a conversion that is too narrow shows up in either.
  Recordset insert =
      db->Execute("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {Variant(42), Variant(int64_t{5'000'000'000}), Variant(2.5), Variant(true),
                   Variant(cuando), Variant("Año 😀 'x'"), Variant::Null()});
  // A statement without rows returns a closed recordset that still carries its count of changes.
  EXPECT_EQ(insert.State(), 0);
  EXPECT_EQ(insert.RecordsAffected(), 1);
  // A default Variant is bound to o here, where the first row used an explicit null; both must
  // read back as null. The columns left out are null as well.
  db->Execute("INSERT INTO t (n, b, s, o) VALUES (?, ?, ?, ?)",
              {Variant(7), Variant(false), Variant(""), Variant()});

  // The second condition matches only a stored empty text, as a null never equals anything.
  // Descending order puts the row with 42 first.
  Recordset rs = db->Execute("SELECT * FROM t WHERE n = ? OR s = ? ORDER BY n DESC",
                             {Variant(42), Variant("")});
  ASSERT_EQ(rs.RecordCount(), 2);
  // Field names are found without regard to case, and an integer comes back as 64 bits even though
  // it was bound from an int.
  EXPECT_EQ(rs["N"], Variant(int64_t{42}));
  EXPECT_EQ(rs["g"], Variant(int64_t{5'000'000'000}));
  EXPECT_EQ(rs["d"], Variant(2.5));
  EXPECT_EQ(rs["b"], Variant(true));
  EXPECT_EQ(rs["f"], Variant(cuando));
  EXPECT_EQ(rs["s"], Variant("Año 😀 'x'"));
  EXPECT_TRUE(rs["o"].IsNull());
  rs.MoveNext();
  EXPECT_EQ(rs["n"], Variant(int64_t{7}));
  EXPECT_EQ(rs["b"], Variant(false));
  EXPECT_EQ(rs["s"], Variant(""));
  EXPECT_TRUE(rs["o"].IsNull());
  EXPECT_TRUE(rs["f"].IsNull());
  EXPECT_TRUE(rs["d"].IsNull());
}

TEST_F(OdbcSqliteTest, TimesBlobsAndLongTextsAreRead) {
  auto db = Open();
  db->Execute("CREATE TABLE t (h time, x blob, l text)");
  // Long enough that a reader that fetched only one small buffer would return it cut.
  const std::string largo(20000, 'z');
  db->Execute("INSERT INTO t VALUES ('10:30:15', X'00FF41', ?)", {Variant(largo)});
  Recordset rs = db->Execute("SELECT h, x, l, 'ñ' AS Señal FROM t");
  EXPECT_EQ(rs["h"], Variant(DateTime::FromCivil(1899, 12, 30, 10, 30, 15)));
  // The length is given because the value starts with a zero byte, at which a plain literal would
  // end. The literal is split so that the A is not read as another hexadecimal digit after FF.
  EXPECT_EQ(rs["x"], Variant(std::string("\0\xFF"
                                         "A",
                                         3)));
  EXPECT_EQ(rs["l"], Variant(largo));
  EXPECT_EQ(rs.FieldName(3), "Señal");
  // The lookup ignores case in a name with an accented letter too.
  EXPECT_EQ(rs["señal"], Variant("ñ"));
}

TEST_F(OdbcSqliteTest, RowCountsOfQueriesAndChanges) {
  auto db = Open();
  db->Execute("CREATE TABLE t (a int, b varchar(10))");
  for (int i = 1; i <= 5; ++i) db->Execute("INSERT INTO t VALUES (?, ?)", {Variant(i), "x"});
  // Of the values 1 to 5 only 4 and 5 are above 3, so two rows change. The query below finds the
  // same two through their new text.
  EXPECT_EQ(db->Execute("UPDATE t SET b = ? WHERE a > ?", {"y", Variant(3)}).RecordsAffected(), 2);
  EXPECT_EQ(db->Execute("DELETE FROM t WHERE a = 99").RecordsAffected(), 0);
  Recordset rs = db->Execute("SELECT a FROM t WHERE b = ?", {"y"});
  EXPECT_EQ(rs.RecordCount(), 2);
  // A query changes nothing and reports -1, which keeps it apart from a change that met no rows
  // and reports 0.
  EXPECT_EQ(rs.RecordsAffected(), -1);
  EXPECT_EQ(db->Execute("SELECT a FROM t WHERE a > 100").RecordCount(), 0);
}

// One text may hold several statements. Markers are counted across the whole text, so the first
// statement takes the first values and the next goes on from there.
TEST_F(OdbcSqliteTest, SeveralStatementsShareTheMarkersInOrder) {
  auto db = Open();
  db->Execute("CREATE TABLE t (a int, b varchar(10)); CREATE TABLE u (c int)");
  // The semicolon inside quotes is data and must not split the text, and the one at the end must
  // not add an empty statement.
  Recordset changed = db->Execute("INSERT INTO t VALUES (?, ';'); INSERT INTO u VALUES (?);",
                                  {Variant(1), Variant(2)});
  // The counts of the statements are added up: one row from each insert makes 2.
  EXPECT_EQ(changed.RecordsAffected(), 2);
  // The delete comes first and gives no rows; the recordset returned is that of the SELECT.
  Recordset rs = db->Execute("DELETE FROM u WHERE c = ?; SELECT a, b FROM t WHERE a = ?",
                             {Variant(2), Variant(1)});
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["b"], Variant(";"));
  EXPECT_EQ(db->Execute("SELECT * FROM u").RecordCount(), 0);
  EXPECT_ERROR(db->Execute("SELECT * FROM t WHERE a = ?", {}), kParameterMissing);
  // A value too many is refused with the same number as a value too few.
  EXPECT_ERROR(db->Execute("SELECT * FROM t", {Variant(1)}), kParameterMissing);
}

TEST_F(OdbcSqliteTest, FailuresOfTheRealDriverCarryTheMappedNumbers) {
  auto db = Open();
  db->Execute("CREATE TABLE t (a int PRIMARY KEY)");
  db->Execute("INSERT INTO t VALUES (1)");
  EXPECT_ERROR(db->Execute("SELECT * FROM nada"), kNoSuchTable);
  EXPECT_ERROR(db->Execute("selec 1"), kCommandError);
  EXPECT_ERROR(db->Execute("INSERT INTO t VALUES (?)", {Variant(1)}), kIntegrityViolation);
  // A failing statement ends the text; those before it stay done.
  EXPECT_ERROR(
      db->Execute("INSERT INTO t VALUES (2); SELECT * FROM nada; INSERT INTO t VALUES (3)"),
      kNoSuchTable);
  // The rows are 1 and 2: the insert before the failing statement stays, and the one after it
  // never ran.
  EXPECT_EQ(db->Execute("SELECT * FROM t").RecordCount(), 2);
}

// Transactions nest by level. An inner rollback undoes only what its own level did, and the
// changes become final when the outermost level commits.
TEST_F(OdbcSqliteTest, TransactionsCommitRollBackAndNest) {
  auto db = Open();
  db->Execute("CREATE TABLE t (a int)");
  // Counts on the same connection, so it sees changes that are not committed yet.
  auto count = [&] { return db->Execute("SELECT * FROM t").RecordCount(); };
  db->BeginTrans();
  db->Execute("INSERT INTO t VALUES (1)");
  db->RollbackTrans();
  EXPECT_EQ(count(), 0);

  db->BeginTrans();
  db->Execute("INSERT INTO t VALUES (1)");
  // BeginTrans returns the new depth, here 2 inside the outer transaction.
  EXPECT_EQ(db->BeginTrans(), 2);
  db->Execute("INSERT INTO t VALUES (2)");
  // Undoes row 2 alone; row 1 belongs to the outer level and stays.
  db->RollbackTrans();
  EXPECT_EQ(count(), 1);
  db->BeginTrans();
  db->Execute("INSERT INTO t VALUES (3)");
  db->CommitTrans();
  // The first commit closed the inner level and this one closes the outer, so a third has nothing
  // left to close.
  db->CommitTrans();
  EXPECT_ERROR(db->CommitTrans(), kNoTransaction);

  // Committed for everybody: another connection sees both rows.
  auto other = Open();
  EXPECT_EQ(other->Execute("SELECT * FROM t").RecordCount(), 2);
}

TEST_F(OdbcSqliteTest, ADatabaseThatCannotBeOpenedFailsWithEFail) {
  // The cases include a driver name that is not registered and a file in a folder that does not
  // exist; opening must fail in each with the same number.
  const std::string casos[] = {
      "Driver=NoSuchDriver;Database=" + File(),
      "Driver=SQLite3;Database=" + folder_.At("no/such/folder/zup.db"),
      "",
  };
  for (const std::string& texto : casos) {
    SCOPED_TRACE(texto);
    // Built here and not with the fixture's Open, because the connection has to be still at hand
    // after the failure for its state to be checked.
    Connection c(*driver_);
    c.SetConnectionString(texto);
    EXPECT_ERROR(c.Open(), kEFail);
    EXPECT_EQ(c.State(), 0);
  }
}

// The database vanishing under an open session (the file replaced by
// something that is no database) fails the next statement with E_FAIL, the
// number the program's handlers take for a lost connection; once the file
// is back, closing and opening again reconnects.
TEST_F(OdbcSqliteTest, LostDatabaseFailsWithEFailAndReconnectsOnceBack) {
  auto db = Open();
  db->Execute("CREATE TABLE equiposred (nombre varchar(50))");
  db->Execute("INSERT INTO equiposred VALUES ('CAJA1')");
  const std::string copia = folder_.At("copia.db");
  // The insert was made outside a transaction, so the copy already holds its row.
  std::filesystem::copy_file(File(), copia);
  {
    // Truncating writes over the same file and does not put a new one in its place, so the open
    // session reads the junk. The block ends the stream, and with it the write, before the next
    // query.
    std::ofstream f(File(), std::ios::binary | std::ios::trunc);
    f << std::string(8192, 'x');
  }
  EXPECT_ERROR(db->Execute("select * from equiposred"), kEFail);
  // The failure does not close the connection by itself, so the caller closes it before opening it
  // again.
  EXPECT_EQ(db->State(), 1);

  // The junk file still has the name, and without this option copy_file would fail on it.
  std::filesystem::copy_file(copia, File(), std::filesystem::copy_options::overwrite_existing);
  db->Close();
  db->Open();
  EXPECT_EQ(db->Execute("select * from equiposred").RecordCount(), 1);
}

// The production driver, FreeTDS, against a server that is not there: a
// loopback port nobody listens on, and one whose listener hangs up at once.
int ListenOnLoopback(uint16_t* port) {
  // Opens a listening socket on the loopback interface and stores its port through the pointer.
  // The caller owns the returned socket; on failure the result is -1 and the port is not written.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port zero lets the system pick a free one, which getsockname reads back after the bind.
  a.sin_port = 0;
  socklen_t length = sizeof a;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 1) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
    ::close(s);
    return -1;
  }
  *port = ntohs(a.sin_port);
  return s;
}

// The driver named by its library, so these tests do not depend on how
// the system registered it.
std::string FreeTdsText(uint16_t port) {
  // If neither path exists, the bare name leaves the search to the system's library loader.
  std::string library = "libtdsodbc.so";
  for (const char* candidate : {"/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so",
                                "/usr/lib/aarch64-linux-gnu/odbc/libtdsodbc.so"}) {
    if (std::filesystem::exists(candidate)) library = candidate;
  }
  return "Driver=" + library + ";Server=127.0.0.1;Port=" + std::to_string(port) +
         ";TDS_Version=7.4;UID=sa;PWD=x;Database=ZUPBASE";
}

// Opens on the text and expects FreeTDS itself to report the failure.
void ExpectFreeTdsCannotConnect(const std::string& text) {
  auto driver = NewOdbcDatabaseDriver();
  Connection c(*driver);
  c.SetConnectionString(text);
  try {
    c.Open();
    ADD_FAILURE() << "Open raised nothing";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kEFail);
    // A library that could not be loaded would also give kEFail, but without this tag, so the tag
    // shows that FreeTDS itself ran and tried to connect.
    EXPECT_NE(e.description().find("[FreeTDS]"), std::string::npos) << e.description();
  }
  EXPECT_EQ(c.State(), 0);
}

TEST(OdbcFreeTdsTest, ServerThatIsDownFailsToOpenWithEFail) {
  uint16_t port = 0;
  // Opening and closing a listener yields a port number that was free a moment ago, so a
  // connection to it should be refused.
  int s = ListenOnLoopback(&port);
  ASSERT_GE(s, 0);
  ::close(s);  // nothing listens there any more
  ExpectFreeTdsCannotConnect(FreeTdsText(port));
}

TEST(OdbcFreeTdsTest, ServerThatHangsUpFailsToOpenWithEFail) {
  uint16_t port = 0;
  int s = ListenOnLoopback(&port);
  ASSERT_GE(s, 0);
  // Takes at most a few connections, each closed at once, for at most five
  // seconds.
  std::thread servidor([s] {
    for (int i = 0; i < 4; ++i) {
      pollfd p{s, POLLIN, 0};
      // Each round waits up to five seconds for a client, and the first round in which none comes
      // ends the loop.
      if (::poll(&p, 1, 5000) <= 0) break;
      // Once the socket is shut down accept fails and returns -1, which must not be passed to
      // close.
      int c = ::accept(s, nullptr, nullptr);
      if (c >= 0) ::close(c);
    }
  });
  ExpectFreeTdsCannotConnect(FreeTdsText(port));
  ::shutdown(s, SHUT_RDWR);
  // The shutdown wakes a poll that is still waiting, so the join need not sit out its timeout. The
  // socket is closed only after the thread that uses it has ended.
  servidor.join();
  ::close(s);
}

// The installation's driver sends mapped SQL Server data sources to ODBC.
TEST(InstallationDriverTest, OdbcTextCarriesTheCatalogAndLoginUnlessTheMappedTextHasThem) {
  // Nothing is opened in this test, which only compares the texts built, so the folders need not
  // exist.
  PathMap paths("/nada");
  VirtualClock clock(DateTime::FromCivil(2026, 12, 15));
  DatabaseEnvironment env{paths,
                          clock,
                          "/nada/servidor",
                          {{"CAJA1\\SQLEXPRESS", "Driver=FreeTDS;Server=SERVIDORSQL;Port=1433"},
                           {"FIJO", "Driver=FreeTDS;Server=h;database={OTRA};Uid=zov;PWD={a;b}"}},
                          0};
  const std::string login =
      "Provider=SQLOLEDB.1;Password=kavup;Persist Security Info=True;User ID=sa;";
  // The data source is matched without regard to case or outer spaces. An unquoted catalog ends at
  // the semicolon, so "zup;base" gives zup. Values with special characters are put in braces and a
  // closing brace is doubled: p}w becomes {p}}w}. A login that the string lacks is not added, and
  // for FIJO the mapped text wins, since it already names database, user and password. No text at
  // all means that the source does not go through ODBC.
  struct {
    std::string string;
    std::optional<std::string> text;
  } cases[] = {
      {login + "Initial Catalog='ZUPBASE';Data Source=CAJA1\\SQLEXPRESS",
       "Driver=FreeTDS;Server=SERVIDORSQL;Port=1433;DATABASE=ZUPBASE;UID=sa;PWD=kavup"},
      {"Provider=SQLOLEDB;Initial Catalog= zup;base ;Data Source= caja1\\sqlexpress ",
       "Driver=FreeTDS;Server=SERVIDORSQL;Port=1433;DATABASE=zup"},
      {"Provider=SQLOLEDB;Initial Catalog='a;b';Password='p}w';Data Source=CAJA1\\SQLEXPRESS",
       "Driver=FreeTDS;Server=SERVIDORSQL;Port=1433;DATABASE={a;b};PWD={p}}w}"},
      {login + "Initial Catalog='ZUPBASE';Data Source=FIJO",
       "Driver=FreeTDS;Server=h;database={OTRA};Uid=zov;PWD={a;b}"},
      // Not mapped, or not SQL Server: the SQLite engines.
      {login + "Initial Catalog='ZUPBASE';Data Source=CAJA2", std::nullopt},
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=CAJA1\\SQLEXPRESS", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.string);
    EXPECT_EQ(OdbcConnectionText(env, c.string), c.text);
  }
}

// One driver serves the four kinds of source in turn, and the data written through the first shows
// where the others lead.
TEST(InstallationDriverTest, MappedSourceOpensThroughOdbcAndTheRestThroughSqlite) {
  TempFolder folder;
  const std::string real = folder.At("real.db");
  PathMap paths(folder.At("unidades"));
  VirtualClock clock(DateTime::FromCivil(2026, 12, 15));
  std::filesystem::create_directories(folder.At("servidor"));
  // REMOTO\SQL names no database, so the catalog of the connection string fills it in; FIJO has
  // its own, which the catalog must not replace.
  DatabaseEnvironment env{
      paths,
      clock,
      folder.At("servidor"),
      {{"REMOTO\\SQL", "Driver=SQLite3"}, {"FIJO", "Driver=SQLite3;Database=" + real}},
      0};
  auto driver = NewInstallationDatabaseDriver(env);
  auto open = [&](const std::string& s) {
    auto c = std::make_unique<Connection>(*driver);
    c->SetConnectionString(s);
    c->Open();
    return c;
  };
  // The catalog becomes the ODBC DATABASE: for this driver, the file.
  auto remoto = open(DatabaseFixture::ServerString(real, "remoto\\sql"));
  remoto->Execute("CREATE TABLE t (a int)");
  remoto->Execute("INSERT INTO t VALUES (?)", {Variant(5)});
  auto fijo = open(DatabaseFixture::ServerString("ignorado", "FIJO"));
  // Reading the 5 written through the other source shows that both reached the same file and that
  // the catalog "ignorado" was not used.
  EXPECT_EQ(fijo->Execute("SELECT a FROM t")["a"], Variant(int64_t{5}));

  // Any other server is the embedded one, which has no such catalog.
  Connection embebido(*driver);
  // CAJA2 is not in the map, so the embedded server looks for the catalog in its own folder, where
  // nothing has been created yet.
  embebido.SetConnectionString(DatabaseFixture::ServerString("ZUPBASE", "CAJA2"));
  EXPECT_ERROR(embebido.Open(), kEFail);
  // The master catalog opens on an empty server folder, which makes it the place to create the
  // first database.
  auto master = open(DatabaseFixture::ServerString("master", "CAJA2"));
  master->Execute("CREATE DATABASE ZUPBASE");
  // Each catalog of the embedded server is a file in its folder, named after the catalog.
  EXPECT_TRUE(std::filesystem::exists(folder.At("servidor/ZUPBASE.sqlite")));
  // And a Jet string opens the file in the Jet dialect.
  std::filesystem::copy_file(real, folder.At("base.mdb"));
  // The file written through ODBC is an ordinary SQLite database, so a copy of it opens under a
  // Jet name with its row in place.
  auto jet = open(DatabaseFixture::JetString(folder.At("base.mdb")));
  EXPECT_EQ(jet->Execute("SELECT a FROM t WHERE a = 5 AND true")["a"], Variant(int64_t{5}));
}

}  // namespace
}  // namespace platform
