#ifndef ZOV_TESTS_PLATFORM_DATABASE_TEST_SUPPORT_H_
#define ZOV_TESTS_PLATFORM_DATABASE_TEST_SUPPORT_H_

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "comun/carpeta_temporal.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/path_map.h"
#include "platform/sql_dialect_tokens.h"

// Expects the statement to raise platform::Error with that number.
#define EXPECT_ERROR(statement, expected)                   \
  do {                                                      \
    try {                                                   \
      static_cast<void>(statement);                         \
      ADD_FAILURE() << #statement << " raised nothing";     \
    } catch (const ::platform::Error& e) {                  \
      EXPECT_EQ(e.number(), (expected)) << e.description(); \
    }                                                       \
  } while (0)

namespace platform {

// A temporary installation for database tests: a folder with the embedded
// server's folder in it, a virtual clock, and the real SQLite driver.
class DatabaseFixture {
 public:
  DatabaseFixture() : paths_(folder() + "/unidades") {
    std::filesystem::create_directories(folder() + "/unidades");
    std::filesystem::create_directories(ServerFolder());
    environment_ = std::make_unique<DatabaseEnvironment>(
        DatabaseEnvironment{paths_, clock_, ServerFolder(), {{"REMOTO\\SQL", "DSN=remoto"}}, 0});
    driver_ = NewSqliteDatabaseDriver(*environment_);
  }
  const std::string& folder() const { return folder_.ruta(); }
  std::string ServerFolder() const { return folder() + "/servidor"; }
  VirtualClock& clock() { return clock_; }
  DatabaseDriver& driver() { return *driver_; }

  // Makes an empty SQLite file, as an installation's .mdb is, and returns
  // the Jet connection string of it.
  std::string NewJetDatabase(const std::string& name = "prueba.mdb") {
    std::string path = folder() + "/" + name;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return JetString(path);
  }
  static std::string JetString(const std::string& path) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path +
           "; Jet OLEDB:DataBase Password=secreto";
  }

  // Makes a catalog of the embedded server and returns its connection string.
  std::string NewCatalog(const std::string& name = "Zov") {
    Connection master(*driver_);
    master.SetConnectionString(ServerString("master"));
    master.Open();
    master.Execute("CREATE DATABASE " + name);
    return ServerString(name);
  }
  static std::string ServerString(const std::string& catalog,
                                  const std::string& server = "CAJA1\\SQLEXPRESS") {
    return "Provider=SQLOLEDB.1;Password=kavup;Persist Security Info=True;User ID=sa;Initial "
           "Catalog='" +
           catalog + "';Data Source=" + server;
  }

  std::unique_ptr<Connection> Open(const std::string& connection_string) {
    auto c = std::make_unique<Connection>(*driver_);
    c->SetConnectionString(connection_string);
    c->Open();
    return c;
  }

 private:
  // Declared first: removed after the driver has closed its files.
  CarpetaTemporal folder_{"zov_bd_"};
  PathMap paths_;
  VirtualClock clock_{DateTime::FromCivil(2026, 12, 15, 10, 30, 0)};
  std::unique_ptr<DatabaseEnvironment> environment_;
  std::unique_ptr<DatabaseDriver> driver_;
};

// Every row of a record set as texts ("Null" for Null), for comparing
// results in one expectation.
inline std::vector<std::vector<std::string>> AllRows(Recordset& rs) {
  std::vector<std::vector<std::string>> rows;
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<std::string> row;
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const Variant& v = rs.Field(i);
      row.push_back(v.IsNull() ? "Null" : v.AsText());
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace platform

#endif  // ZOV_TESTS_PLATFORM_DATABASE_TEST_SUPPORT_H_
