// The embedded server: its catalogs, master, and how connection strings
// reach them; and the Jet files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "database_test_support.h"

namespace platform {
namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes it, so
// the bytes are in the file before the caller opens a connection on it. An existing file is
// truncated.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path) << bytes; }

class ServerTest : public ::testing::Test {
 protected:
  std::vector<std::vector<std::string>> Rows(Connection& db, const std::string& sql) {
    Recordset rs = db.Execute(sql);
    return AllRows(rs);
  }

  // Both the number and the whole text must match. ADD_FAILURE does not leave the function, so the
  // state is checked whether or not Open threw: after a failed open it must read 0. Only an Error
  // is caught here.
  void ExpectOpenFails(const std::string& connection_string, int32_t number,
                       const std::string& text) {
    Connection c(fx_.driver());
    c.SetConnectionString(connection_string);
    try {
      c.Open();
      ADD_FAILURE() << connection_string << " opened";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), number);
      EXPECT_EQ(e.description(), text);
    }
    EXPECT_EQ(c.State(), 0);
  }

  DatabaseFixture fx_;
};

TEST_F(ServerTest, MasterListsTheCatalogsAndCreatesThem) {
  auto master = fx_.Open(DatabaseFixture::ServerString("master"));
  // No catalog has been made yet, so master stands alone with id 1.
  EXPECT_EQ(Rows(*master, "select name, database_id from sys.databases"),
            (std::vector<std::vector<std::string>>{{"master", "1"}}));
  master->Execute("CREATE DATABASE ZOV");
  master->Execute("create database Emergencias");
  // Ids follow the order of the names, not of creation: ZOV was created first, yet Emergencias
  // takes 5 and ZOV 6.
  EXPECT_EQ(
      Rows(*master, "select * from sys.databases"),
      (std::vector<std::vector<std::string>>{{"master", "1"}, {"Emergencias", "5"}, {"ZOV", "6"}}));
  EXPECT_EQ(Rows(*master, "select name from sys.databases where name = 'zov'"),
            (std::vector<std::vector<std::string>>{{"ZOV"}}));
  // Differs from ZOV only in case, so it counts as a name already taken.
  EXPECT_ERROR(master->Execute("CREATE DATABASE zov"), kCommandError);
  // The brackets let any characters into the name; this one would lead out of the server's folder
  // and must be refused.
  EXPECT_ERROR(master->Execute("CREATE DATABASE [../fuera]"), kCommandError);

  // Another machine's name before SQLEXPRESS and another case of the catalog still reach the ZOV
  // created above.
  auto main = fx_.Open(DatabaseFixture::ServerString("zov", "OTRO\\SQLEXPRESS"));
  main->Execute("CREATE TABLE equiposred (Nombre nvarchar(20))");
  // The list is also answered outside master: master, Emergencias and ZOV make 3.
  EXPECT_EQ(main->Execute("select * from sys.databases").RecordCount(), 3);
}

TEST_F(ServerTest, ConnectionStringsThatCannotOpenFailAsTheOriginalDoes) {
  ExpectOpenFails(DatabaseFixture::ServerString("NoHay"), kEFail,
                  "Cannot open database \"NoHay\" requested by the login. The login failed.");
  ExpectOpenFails(DatabaseFixture::ServerString("master", "remoto\\sql"), kEFail,
                  "There is no ODBC back end for the data source 'remoto\\sql'.");
  ExpectOpenFails(DatabaseFixture::JetString(fx_.folder() + "/no.mdb"), kEFail,
                  "Could not find file '" + fx_.folder() + "/no.mdb'.");
  ExpectOpenFails("Provider=MSDASQL;DSN=x", kProviderNotFound,
                  "Provider cannot be found. It may not be properly installed.");
  // The file exists, so the failure comes from its contents, unlike no.mdb above.
  std::string not_a_database = fx_.folder() + "/texto.mdb";
  WriteFile(not_a_database, "esto no es una base de datos, aunque lo parezca por el nombre");
  ExpectOpenFails(DatabaseFixture::JetString(not_a_database), kEFail,
                  "Unrecognized database format '" + not_a_database + "'.");
  // The folder has to go first, since a file cannot be written over a directory. With a plain file
  // in its place the server does not exist; once that is removed too, nothing is at the path, and
  // the error becomes the lost network drive with its own number.
  std::filesystem::remove_all(fx_.ServerFolder());
  WriteFile(fx_.ServerFolder(), "no es una carpeta");
  ExpectOpenFails(
      DatabaseFixture::ServerString("master"), kEFail,
      "[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied.");
  std::filesystem::remove(fx_.ServerFolder());
  ExpectOpenFails(DatabaseFixture::ServerString("master"), kErr80040200,
                  "The network drive of the data source 'CAJA1\\SQLEXPRESS' is lost: '" +
                      fx_.ServerFolder() + "' cannot be reached.");
}

TEST_F(ServerTest, CatalogsAreSharedInWalModeAndFoundWhateverTheirCase) {
  std::string cs = fx_.NewCatalog("Zov");
  auto one = fx_.Open(DatabaseFixture::ServerString("ZOV"));
  auto two = fx_.Open(DatabaseFixture::ServerString("zov"));
  one->Execute("CREATE TABLE Avisos (Id int IDENTITY(1,1), Texto nvarchar(50))");
  one->Execute("INSERT INTO Avisos (Texto) VALUES (?)", {"de la caja 1"});
  // The second connection was opened before the table existed and must see both the table and its
  // row without reopening.
  EXPECT_EQ(Rows(*two, "SELECT Texto FROM Avisos"),
            (std::vector<std::vector<std::string>>{{"de la caja 1"}}));
  EXPECT_EQ(Rows(*one, "PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
}

TEST_F(ServerTest, RestoreCopiesABackupIntoACatalogAndUseSwitchesToIt) {
  std::string backup_connection = fx_.NewJetDatabase("Emergencias.Bak");
  {
    // The block closes the backup's connection before RESTORE copies the file.
    auto backup = fx_.Open(backup_connection);
    backup->Execute("CREATE TABLE Mesas (NMESA TEXT(50))");
    backup->Execute("INSERT INTO Mesas VALUES ('12')");
  }
  auto master = fx_.Open(DatabaseFixture::ServerString("master"));
  std::string file = fx_.folder() + "/Emergencias.Bak";
  // A backup that is not there fails even with REPLACE.
  EXPECT_ERROR(master->Execute("RESTORE DATABASE Emer FROM DISK =  '" + fx_.folder() +
                               "/no.Bak' WITH REPLACE ;"),
               kEFail);
  master->Execute("RESTORE DATABASE Emer FROM DISK =  '" + file + "' WITH REPLACE ;");
  // Emer exists after the restore above, so without REPLACE the same command is refused.
  EXPECT_ERROR(master->Execute("RESTORE DATABASE Emer FROM DISK = '" + file + "'"), kEFail);
  // Two commands in one text. USE moves this connection from master to Emer, which is why the
  // unqualified query below finds the restored table.
  master->Execute("USE  Emer;DBCC SHRINKDATABASE(N'Emer');");
  EXPECT_EQ(Rows(*master, "select nmesa from mesas"),
            (std::vector<std::vector<std::string>>{{"12"}}));
  EXPECT_ERROR(master->Execute("USE NoHay"), kEFail);
}

TEST_F(ServerTest, JetPasswordIsAcceptedAndServerCommandsAreNot) {
  auto db = fx_.Open(fx_.NewJetDatabase());
  EXPECT_ERROR(db->Execute("USE Zov"), kCommandError);
  // On a Jet file this name is looked up like any other table, hence a missing table and not a
  // refused command.
  EXPECT_ERROR(db->Execute("select * from sys.databases"), kNoSuchTable);
}

}  // namespace
}  // namespace platform
