// The embedded server's BACKUP DATABASE, on which the shutdown's backups
// and the emergency copy rest: a backup is an SQLite file that RESTORE
// DATABASE takes back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/modos_fichero.h"
#include "comun/pasos_fichero.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/servicios_inicio.h"
#include "platform/database.h"
#include "platform/durable_file.h"
#include "platform/error.h"

namespace {

namespace fs = std::filesystem;

// Fixture whose program is connected to the embedded server on a catalog ZUPBASE with two rows in
// Mesas. Each backup is checked by opening the file it left as an ordinary database and counting
// those rows, so the tests rest on data read back and not on Execute merely returning.
class CopiasServidorTest : public ::testing::Test {
 protected:
  CopiasServidorTest() {
    // The catalog has to exist before ConectarBaseDatos names it below. The starting count of 2 is
    // what later figures are reckoned from: one INSERT makes 3, one DELETE makes 1.
    CreaCatalogo(prueba_, "ZUPBASE",
                 "CREATE TABLE Mesas (NMesa nvarchar(10), Comensales int);"
                 "INSERT INTO Mesas VALUES ('12', 4);"
                 "INSERT INTO Mesas VALUES ('13', 2)");
    p().Nucleo().EsSqlServer = true;
    ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
    // The statements name this folder as their target. A backup does not make a missing folder, as
    // the "folder missing" case shows.
    fs::create_directories(prueba_.Fichero("backup"));
  }

  Programa& p() { return prueba_.p(); }
  platform::Connection& c1() { return DE(p()).Connection1(); }
  // The program's text of a path in the program folder.
  std::string Texto(const std::string& relativa) { return prueba_.carpeta() + "\\" + relativa; }

  // The rows of Mesas in a database file opened as a Jet file would be.
  int64_t FilasEnFichero(const std::string& fichero) {
    // An environment of its own, with the server folder left empty, so the file is read by itself
    // and not as a catalog of the embedded server.
    auto entorno = platform::DatabaseEnvironment{p().Rutas(), p().Reloj(), "", {}, 5000};
    auto driver = platform::NewSqliteDatabaseDriver(entorno);
    // Declared after the driver it refers to, so it is destroyed first, closing the file before
    // the driver goes.
    platform::Connection c(*driver);
    c.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fichero);
    c.Open();
    return c.Execute("SELECT COUNT(*) AS n FROM Mesas")["n"].AsInt();
  }

  ProgramaPrueba prueba_;
};

TEST_F(CopiasServidorTest, ABackupIsOneSqliteFileThatRestoreTakesBack) {
  // The leading blank, the brackets round the name and the closing semicolon are part of the test:
  // the statement is recognised with them, and in the next test without them.
  c1().Execute(" BACKUP DATABASE [ZUPBASE] TO DISK = '" + Texto("backup\\lune_ZUPBASE.Bak") +
               "' WITH FORMAT;");
  const std::string bak = prueba_.Fichero("backup/lune_ZUPBASE.Bak");
  EXPECT_EQ(FilasEnFichero(bak), 2);
  // In rollback-journal mode, with nothing beside it: one file to carry.
  const std::string cabecera = LeerTodo(bak).substr(0, 20);
  // The first bytes of any SQLite file. Twenty bytes are read because the two checked next are at
  // offsets 18 and 19.
  EXPECT_EQ(cabecera.substr(0, 15), "SQLite format 3");
  // Offsets 18 and 19 are the write and read versions of the SQLite header: 1 stands for the
  // rollback journal, 2 for write-ahead logging, which would need a second file beside this one.
  EXPECT_EQ(cabecera[18], 1);
  EXPECT_EQ(cabecera[19], 1);
  for (const auto& e : fs::directory_iterator(prueba_.Fichero("backup"))) {
    EXPECT_EQ(e.path().filename(), "lune_ZUPBASE.Bak");
  }

  // A later change is not in the backup; a restore brings it back as it was.
  c1().Execute("DELETE FROM Mesas WHERE NMesa = '12'");
  // The restore is run from master, and into a new name, so that ZUPBASE can be compared with its
  // copy afterwards.
  ConectarBaseDatos(p(), CadenaServidorPrueba("master"));
  c1().Execute("RESTORE DATABASE Copia FROM DISK =  '" + Texto("backup\\lune_ZUPBASE.Bak") +
               "' WITH REPLACE ;");
  // The copy has the 2 rows of the moment of the backup, while ZUPBASE below keeps the 1 left by
  // the DELETE: restoring under another name does not touch the source.
  EXPECT_EQ(EjecutaEnCatalogo(prueba_, "Copia", "SELECT COUNT(*) AS n FROM Mesas")["n"].AsInt(), 2);
  EXPECT_EQ(EjecutaEnCatalogo(prueba_, "ZUPBASE", "SELECT COUNT(*) AS n FROM Mesas")["n"].AsInt(),
            1);
}

TEST_F(CopiasServidorTest, ANewBackupReplacesTheFileAndAFailedOneLeavesIt) {
  // The folder is written BACKUP here and was created as backup; the file is looked for under the
  // lower-case name, so the path must be matched without regard to case.
  const std::string sql = "BACKUP DATABASE ZUPBASE TO DISK = '" + Texto("BACKUP\\x.bak") + "'";
  c1().Execute(sql);
  c1().Execute("INSERT INTO Mesas VALUES ('14', 1)");
  c1().Execute(sql);
  // 2 rows from the fixture and 1 inserted between the two runs. A count of 2 would mean that the
  // first file had stayed.
  EXPECT_EQ(FilasEnFichero(prueba_.Fichero("backup/x.bak")), 3);

  struct Caso {
    const char* nombre;
    std::string sql;
    int32_t numero;
    const char* texto;
  };
  // Each case pairs a statement with the error number and a part of its description. Only "no such
  // database" names the good x.bak as its target, so it is the one that could spoil that file.
  const Caso casos[] = {
      {"folder missing",
       "BACKUP DATABASE ZUPBASE TO DISK = '" + Texto("nohay\\x.bak") + "' WITH FORMAT",
       platform::kEFail, "Operating system error 3(The system cannot find the path specified.)"},
      {"no such database", "BACKUP DATABASE NoHay TO DISK = '" + Texto("backup\\x.bak") + "'",
       platform::kEFail, "Database 'NoHay' does not exist."},
      {"device is a folder", "BACKUP DATABASE ZUPBASE TO DISK = '" + Texto("backup") + "'",
       platform::kEFail, "Operating system error 5(Access is denied.)"},
      {"no device", "BACKUP DATABASE ZUPBASE TO 'x.bak'", platform::kCommandError,
       "Incorrect syntax near 'BACKUP DATABASE'."},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    try {
      c1().Execute(caso.sql);
      // Reached only if Execute did not throw; without it a statement that wrongly succeeded would
      // pass unnoticed.
      ADD_FAILURE() << "the backup was made";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), caso.numero);
      EXPECT_NE(e.description().find(caso.texto), std::string::npos) << e.description();
    }
  }
  // Still the 3 rows of the second backup, after all the failures.
  EXPECT_EQ(FilasEnFichero(prueba_.Fichero("backup/x.bak")), 3);
  EXPECT_FALSE(fs::exists(prueba_.Fichero("nohay")));
}

TEST_F(CopiasServidorTest, ABatchFromMasterSetsTheRecoveryModelAndBacksUp) {
  // Three statements in one Execute. BASE is not a catalog this fixture creates, and the ALTER is
  // accepted all the same; the backup after it names its database, so it works although the batch
  // has moved to master.
  c1().Execute(
      "USE MASTER; ALTER DATABASE BASE SET RECOVERY SIMPLE; BACKUP DATABASE [ZUPBASE] "
      "TO DISK = '" +
      Texto("backup\\lote.Bak") + "' WITH FORMAT;");
  EXPECT_EQ(FilasEnFichero(prueba_.Fichero("backup/lote.Bak")), 2);
  try {
    c1().Execute("ALTER DATABASE ZUPBASE SET OFFLINE");
    ADD_FAILURE() << "another ALTER DATABASE ran";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kCommandError);
  }
  // BACKUP DATABASE is refused while a transaction is open, with a command error and not the
  // kEFail of a file that cannot be written.
  c1().BeginTrans();
  try {
    c1().Execute("BACKUP DATABASE ZUPBASE TO DISK = '" + Texto("backup\\t.Bak") + "'");
    ADD_FAILURE() << "a backup ran inside a transaction";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kCommandError);
  }
  c1().RollbackTrans();
}

TEST_F(CopiasServidorTest, TheEmergencyBackupIsMadeOnTheEmbeddedServer) {
  fs::create_directories(prueba_.Fichero("emergencias"));
  // The folder is passed without a closing separator; the name Emergencias.Bak does not come from
  // the caller.
  CopiaSeguridadEmergencias(p(), Texto("emergencias"), "ZUPBASE");
  EXPECT_EQ(FilasEnFichero(prueba_.Fichero("emergencias/Emergencias.Bak")), 2);
}

// A backup holds the whole database: its owner's whatever the umask (or
// readable by the installation's group), over an old backup of a wider
// mode, and on the disk under its name, the folder synced after the
// rename, before the statement returns. A restored catalog is as private
// as the installation's own.
TEST_F(CopiasServidorTest, ABackupIsItsOwnersWhateverTheUmaskAndOnTheDiskUnderItsName) {
  // With 022 a file created in the usual way ends as 0644 (0666 less 022), so the 0600 and 0640
  // expected below cannot come from the umask.
  const UmaskPrueba umask(022);
  PasosFichero pasos(prueba_.carpeta());
  const GrupoPrueba grupo = GrupoParaFicheros();
  const struct {
    const char* nombre;
    std::string grupo;
    // The two modes differ with a group: it may read a backup (0640) but also write a catalog
    // (0660).
    mode_t copia;
    mode_t catalogo;
    gid_t gid;
  } casos[] = {{"owner only", "", 0600, 0600, getegid()},
               {"with the group", grupo.nombre, 0640, 0660, grupo.gid}};
  const std::string bak = prueba_.Fichero("backup/lune_ZUPBASE.Bak");
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    p().Ajustes().Save("ZupRestaurantes", "Instalacion", "GrupoFicheros", caso.grupo);
    // The group is saved first and the data environment released before connecting again, so that
    // the new connection starts with this case's setting.
    p().Parte<EntornoDatos>().Libera();
    ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
    // An old backup that is not a database and is readable by everybody: both its content and its
    // mode have to be replaced.
    EscribirTodo(bak, "la de la semana pasada");
    fs::permissions(bak, fs::perms(0644));
    // Forgets the steps recorded so far, so that the list compared below holds only those of the
    // backup.
    pasos.Olvida();
    c1().Execute(" BACKUP DATABASE [ZUPBASE] TO DISK = '" + Texto("backup\\lune_ZUPBASE.Bak") +
                 "' WITH FORMAT;");
    EXPECT_EQ(FilasEnFichero(bak), 2);
    EXPECT_EQ(ModoFichero(bak), caso.copia);
    EXPECT_EQ(GrupoDeFichero(bak), caso.gid);
    // The order matters. The data is synced under a temporary name before the rename, so the final
    // name never points at a half-written file; the folder is synced last, since the rename itself
    // lives there.
    EXPECT_EQ(pasos.Pasos(),
              (std::vector<std::string>{"sync backup/lune_ZUPBASE.Bak.zov_backup",
                                        "rename backup/lune_ZUPBASE.Bak", "sync folder backup"}));
    for (const auto& e : fs::directory_iterator(prueba_.Fichero("backup"))) {
      EXPECT_EQ(e.path().filename(), "lune_ZUPBASE.Bak");
    }

    ConectarBaseDatos(p(), CadenaServidorPrueba("master"));
    c1().Execute("RESTORE DATABASE Copia FROM DISK =  '" + Texto("backup\\lune_ZUPBASE.Bak") +
                 "' WITH REPLACE ;");
    const std::string catalogo = prueba_.carpeta() + "/servidor/Copia.sqlite";
    EXPECT_EQ(ModoFichero(catalogo), caso.catalogo);
    EXPECT_EQ(GrupoDeFichero(catalogo), caso.gid);
    // Removed so that the next case restores into a new file, whose mode and group can only come
    // from that case's setting.
    fs::remove(catalogo);
  }
}

TEST_F(CopiasServidorTest, AJetFileTakesNoServerStatement) {
  const std::string mdb = prueba_.Fichero("Base.mdb");
  // The .mdb is a copy of the catalog's own SQLite file, so the refusals below come from the kind
  // of connection and not from the content.
  fs::copy_file(prueba_.carpeta() + "/servidor/ZUPBASE.sqlite", mdb);
  p().Nucleo().EsSqlServer = false;
  ConectarBaseDatos(p(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + mdb);
  for (const char* sql : {"BACKUP DATABASE ZUPBASE TO DISK = 'x.bak'",
                          "ALTER DATABASE ZUPBASE SET RECOVERY SIMPLE"}) {
    SCOPED_TRACE(sql);
    try {
      c1().Execute(sql);
      ADD_FAILURE() << "it ran";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kCommandError);
    }
  }
}

}  // namespace
