/*
 * Tests the emergency copy of the main database: when it falls due, how it is made and emptied of
 * movements, and what remains after a failure. ServiciosInicioTest owns one test program and swaps
 * the program's database factory, so that a backup becomes a file copy or a chosen statement
 * fails; ActualizaEmergenciaTest runs the same refresh on both kinds of database. A new factory
 * has to be set before the data environment is released and connected again. Results are read back
 * from Fecha.txt, the copy, its tables and the mouse pointer, with expected dates that rest on a
 * program clock standing at 15/12/2026. Replacing a file durably and showing the start form are
 * tested on the same fixture.
 */
#include "data/servicios_inicio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/modos_fichero.h"
#include "comun/pasos_fichero.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/base_datos_valida.h"
#include "data/conexion.h"
#include "data/emergencia_access.h"
#include "data/entorno_datos.h"
#include "data/recupera_conexion.h"
#include "platform/durable_file.h"

namespace {

namespace fs = std::filesystem;

// A server that can make backups, which the embedded one cannot: BACKUP
// DATABASE [x] TO DISK = '...' copies the catalog file there; every other
// statement goes to the embedded server. Keeps the backups it made.
class SesionConCopias final : public platform::DatabaseSessionWrapper {
 public:
  SesionConCopias(std::unique_ptr<platform::DatabaseSession> real, ProgramaPrueba& prueba,
                  std::vector<std::string>& copias)
      : platform::DatabaseSessionWrapper(std::move(real)), prueba_(prueba), copias_(copias) {}

  platform::Recordset Execute(const std::string& sql,
                              const std::vector<platform::Variant>& valores) override {
    // A prefix test, case-sensitive: the statement has to begin with exactly these 17 characters,
    // which is also the offset where the catalog name starts below.
    if (sql.rfind("BACKUP DATABASE [", 0) != 0)
      return DatabaseSessionWrapper::Execute(sql, valores);
    // For "BACKUP DATABASE [ZUPBASE] TO DISK = 'x'" the name runs from offset 17 up to the
    // bracket, giving ZUPBASE and so the file servidor/ZUPBASE.sqlite. The destination is what
    // lies between the first and the last quote of the statement.
    const std::string base = sql.substr(17, sql.find(']') - 17);
    const size_t abre = sql.find('\''), cierra = sql.rfind('\'');
    const std::string destino = sql.substr(abre + 1, cierra - abre - 1);
    // The destination arrives as the program's own path text, so it goes through ToHost before the
    // file system sees it. Overwriting has to be allowed because a refresh writes over the backup
    // already in the folder.
    fs::copy_file(prueba_.carpeta() + "/servidor/" + base + ".sqlite",
                  prueba_.p().Rutas().ToHost(destino), fs::copy_options::overwrite_existing);
    // Recorded after the copy, which throws on failure, so the list holds completed backups. The
    // text is kept as the statement gave it, not as a host path.
    copias_.push_back(destino);
    return platform::Recordset();
  }

 private:
  ProgramaPrueba& prueba_;
  std::vector<std::string>& copias_;
};

// Hands out sessions that understand BACKUP. It owns the real driver, while the program and the
// list of backups belong to the fixture, so backups from several connections end up in one list.
class DriverConCopias final : public platform::DatabaseDriverWrapper {
 public:
  // The base class is initialised before the members, so *real is read while the pointer still
  // holds the driver. Moving the pointer into real_ afterwards does not move the driver object
  // itself.
  DriverConCopias(std::unique_ptr<platform::DatabaseDriver> real, ProgramaPrueba& prueba,
                  std::vector<std::string>& copias)
      : platform::DatabaseDriverWrapper(*real),
        real_(std::move(real)),
        prueba_(prueba),
        copias_(copias) {}
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override {
    return std::make_unique<SesionConCopias>(real_->Open(cadena), prueba_, copias_);
  }

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  ProgramaPrueba& prueba_;
  std::vector<std::string>& copias_;
};

// Shared ground of the tests: En gives the host path used to prepare and inspect files, and Texto
// gives the backslash path that the program's own functions take. Mixing them up would hand the
// program a path in the wrong form.
class ServiciosInicioTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  platform::Connection& c1() { return DE(p()).Connection1(); }
  int16_t Puntero() { return p().Pantalla().MousePointer(); }
  // Host path of a program folder's file or folder.
  std::string En(const std::string& relativa) { return prueba_.Fichero(relativa); }
  // The program's text of the same path.
  std::string Texto(const std::string& relativa) { return prueba_.carpeta() + "\\" + relativa; }

  // The SQL Server main database ZUPBASE, connected, on a server that makes
  // backups.
  void CreaServidor() {
    CreaCatalogo(prueba_, "ZUPBASE", "CREATE TABLE equiposred (Nombre nvarchar(50))");
    // The order matters: the factory is replaced first, then the data environment is released,
    // then the connection is made, so that Connection1 is opened by a driver from this factory and
    // its BACKUP statements are caught.
    p().FabricaBasesDatos() = [this](const platform::DatabaseEnvironment& e) {
      return std::unique_ptr<platform::DatabaseDriver>(std::make_unique<DriverConCopias>(
          platform::NewSqliteDatabaseDriver(e), prueba_, copias_));
    };
    p().Parte<EntornoDatos>().Libera();
    p().Nucleo().EsSqlServer = true;
    ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
    auto& estado = p().Parte<RutasYNombreBase>();
    estado.NombreBase = "ZUPBASE";
    // With LOCAL this computer counts as the server, which is why the tests built on this method
    // expect a connection to master and no restored catalog. ActualizaEmergenciaTest uses a
    // network path for the other case.
    estado.RutaServidor = "LOCAL";
  }

  ProgramaPrueba prueba_;
  std::vector<std::string> copias_;
};

// With today at 15/12/2026, 30/11 is 15 days back and still valid, while 29/11 is 16 days back and
// expired. A missing file, an empty one and one with unreadable text all count as expired, and the
// line end after the date makes no difference.
TEST_F(ServiciosInicioTest, HoraConsumidaAfterFifteenDaysOrWithoutADate) {
  struct Caso {
    const char* fecha;  // nullptr: no Fecha.txt
    bool vencida;
  };
  const Caso casos[] = {{nullptr, true},          {"15/12/2026\r\n", false}, {"30/11/2026", false},
                        {"29/11/2026\r\n", true}, {"no es fecha", true},     {"", true}};
  fs::create_directories(En("copia"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fecha ? c.fecha : "(none)");
    fs::remove(En("copia/Fecha.txt"));
    if (c.fecha) EscribirTodo(En("copia/Fecha.txt"), c.fecha);
    // Starting from 0 makes the 11 checked below something HoraConsumida set itself. It leaves the
    // pointer that way, so putting it back is up to the caller.
    p().Pantalla().SetMousePointer(0);
    EXPECT_EQ(HoraConsumida(p(), Texto("copia")), c.vencida);
    EXPECT_EQ(Puntero(), 11);
  }
}

TEST_F(ServiciosInicioTest, CopiaEmergenciaReplacesTheCopyAndItsDateInAnyLetterCase) {
  p().Nucleo().EsSqlServer = true;
  fs::create_directories(En("desde"));
  EscribirTodo(En("desde/Emergencias.Bak"), "nueva");
  EscribirTodo(En("desde/FECHA.TXT"), "15/12/2026\r\n");
  fs::create_directories(En("hasta"));
  EscribirTodo(En("hasta/EMERGENCIAS.BAK"), "vieja");

  // This call also puts the folder sub inside hasta, which the count at the end of the test
  // includes.
  CopiaEmergencia(p(), Texto("desde"), Texto("hasta/sub"));  // a folder it creates
  EXPECT_EQ(LeerTodo(En("hasta/sub/emergencias.Bak")), "nueva");
  EXPECT_EQ(LeerTodo(En("hasta/sub/Fecha.txt")), "15/12/2026\r\n");

  CopiaEmergencia(p(), Texto("desde"), Texto("hasta"));
  EXPECT_EQ(LeerTodo(En("hasta/EMERGENCIAS.BAK")), "nueva");
  // The old file was called EMERGENCIAS.BAK and keeps that spelling, now with the new content. On
  // a case-sensitive file system a second file differing only in case would show up here.
  EXPECT_FALSE(fs::exists(En("hasta/emergencias.Bak")));
  // The three entries are EMERGENCIAS.BAK, Fecha.txt and sub; a duplicate in another letter case
  // or a leftover temporary file would make it four.
  EXPECT_EQ(std::distance(fs::directory_iterator(En("hasta")), fs::directory_iterator()), 3);
}

// The database copy goes before its date: when there is no copy to take, Fecha.txt must not arrive
// either, or the target would look up to date without holding a database. The target folder is
// created all the same.
TEST_F(ServiciosInicioTest, CopiaEmergenciaStopsSilentlyAtAMissingCopy) {
  fs::create_directories(En("desde"));
  EscribirTodo(En("desde/Fecha.txt"), "15/12/2026\r\n");
  EscribirTodo(En("desde/emergencias.Bak"), "de SQL Server");  // not the Access copy
  EXPECT_NO_THROW(CopiaEmergencia(p(), Texto("desde"), Texto("hasta")));
  EXPECT_TRUE(fs::is_directory(En("hasta")));
  EXPECT_FALSE(fs::exists(En("hasta/Fecha.txt")));
  EXPECT_TRUE(fs::is_empty(En("hasta")));
}

TEST_F(ServiciosInicioTest, ActualizaEmergenciaOfAFolderWithoutDateBacksUpAndDatesIt) {
  CreaServidor();
  fs::create_directories(En("emergencias_servidor"));

  // The first argument names a file in the program folder, yet the recorded statement shows the
  // backup written straight into the target folder. True means the copy was due, here because the
  // folder had no Fecha.txt.
  EXPECT_TRUE(ActualizaEmergencia(p(), Texto("Emergencias.Bak"), Texto("emergencias_servidor")));

  ASSERT_EQ(copias_.size(), 1u);
  EXPECT_EQ(copias_[0], Texto("emergencias_servidor") + "\\Emergencias.Bak");
  EXPECT_TRUE(fs::exists(En("emergencias_servidor/Emergencias.Bak")));
  EXPECT_EQ(LeerTodo(En("emergencias_servidor/Fecha.txt")), "15/12/2026\r\n");
  // On the server computer the preparation only connects master.
  EXPECT_NE(c1().ConnectionString().find("Initial Catalog='master'"), std::string::npos);

  // Not due again for fifteen days.
  EXPECT_FALSE(ActualizaEmergencia(p(), Texto("Emergencias.Bak"), Texto("emergencias_servidor")));
  EXPECT_EQ(copias_.size(), 1u);
  EXPECT_EQ(Puntero(), 0);
}

// The result tells whether an existing folder was due, not whether a copy was made: for a folder
// that does not exist yet the backup is made and dated, and the answer is still false.
TEST_F(ServiciosInicioTest, ActualizaEmergenciaOfANewFolderCreatesItAndReportsNotDue) {
  CreaServidor();
  EXPECT_FALSE(ActualizaEmergencia(p(), Texto("Emergencias.Bak"), Texto("nueva")));
  EXPECT_EQ(copias_.size(), 1u);
  EXPECT_TRUE(fs::exists(En("nueva/Emergencias.Bak")));
  EXPECT_EQ(LeerTodo(En("nueva/Fecha.txt")), "15/12/2026\r\n");
  EXPECT_EQ(Puntero(), 0);
}

// HoraConsumida calls an unreadable date expired, but the refresh then ends with false and no
// backup. The second case has a readable date 44 days old, so the copy is due and it is the BACKUP
// statement that fails. In both, Fecha.txt stays as it was and the next start will try again.
TEST_F(ServiciosInicioTest, ActualizaEmergenciaFailsWithTheDateKeptWhenNoBackupCanBeMade) {
  struct Caso {
    const char* nombre;
    const char* fecha;
    bool con_copias;
  };
  const Caso casos[] = {{"a date file that holds no date", "ayer", true},
                        {"a server that cannot back up", "01/11/2026\r\n", false}};
  CreaServidor();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (!c.con_copias) {
      // This driver refuses statements that begin with BACKUP and replaces the copying one for the
      // rest of the test, so the case that needs working backups has to come first. As in
      // CreaServidor, the environment is released and connected again to make the new factory
      // count.
      p().FabricaBasesDatos() = [](const platform::DatabaseEnvironment& e) {
        return std::unique_ptr<platform::DatabaseDriver>(std::make_unique<DriverQueFalla>(
            platform::NewSqliteDatabaseDriver(e),
            [](const std::string& sql) { return sql.rfind("BACKUP", 0) == 0; }, platform::kEFail));
      };
      p().Parte<EntornoDatos>().Libera();
      ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
    }
    fs::create_directories(En("carpeta"));
    EscribirTodo(En("carpeta/Fecha.txt"), c.fecha);
    // Set to 11 beforehand so that the 0 checked below proves the failure path restores the
    // pointer.
    p().Pantalla().SetMousePointer(11);

    EXPECT_FALSE(ActualizaEmergencia(p(), Texto("Emergencias.Bak"), Texto("carpeta")));

    EXPECT_EQ(LeerTodo(En("carpeta/Fecha.txt")), c.fecha);
    EXPECT_FALSE(fs::exists(En("carpeta/Emergencias.Bak")));
    EXPECT_EQ(Puntero(), 0);
    copias_.clear();
  }
}

// Called directly, PreparaEmergencia lets the error out. ActualizaEmergencia is the one that turns
// a failure into a false result, so other callers must be ready to catch.
TEST_F(ServiciosInicioTest, PreparaEmergenciaWithoutABackupRaisesToTheCaller) {
  p().Nucleo().EsSqlServer = true;
  fs::create_directories(prueba_.carpeta() + "/servidor");
  EXPECT_THROW(PreparaEmergencia(p(), Texto("no_hay.Bak"), "\\\\SERVIDOR\\zup\\"), platform::Error);
}

// Both failures are reported by the return value, with no exception: a source that does not exist
// and a target folder that does not exist. Unlike the other functions tested here, this one is
// given host paths.
TEST_F(ServiciosInicioTest, ReemplazaFicheroLeavesTheTargetWholeWhenItCannotCopy) {
  EscribirTodo(En("destino"), "antiguo");
  EXPECT_FALSE(ReemplazaFichero(p(), En("no_hay"), En("destino")));
  EXPECT_EQ(LeerTodo(En("destino")), "antiguo");
  EscribirTodo(En("origen"), "nuevo");
  EXPECT_FALSE(ReemplazaFichero(p(), En("origen"), En("no_hay_carpeta/destino")));
  EXPECT_TRUE(ReemplazaFichero(p(), En("origen"), En("destino")));
  EXPECT_EQ(LeerTodo(En("destino")), "nuevo");
  // After two failures and one success no temporary file may remain beside the target. The
  // iterator looks at the program folder itself and does not go down into subfolders.
  for (const auto& e : fs::directory_iterator(prueba_.carpeta())) {
    EXPECT_EQ(e.path().string().find(".zov_copia"), std::string::npos) << e.path();
  }
}

// A copy of the database is its owner's whatever the umask, or readable by
// the installation's group; it never takes the mode of the file it
// replaces or of a temporary file a killed copy left; and it is on the
// disk under its name (bytes, rename, folder) before the call returns.
TEST_F(ServiciosInicioTest, ReemplazaFicheroMakesAPrivateCopyDurableUnderItsName) {
  // Under umask 022 a file created with the usual 0666 would end up as 0644, readable by all. The
  // expected 0600 and 0640 can therefore not come from the umask alone.
  const UmaskPrueba umask(022);
  PasosFichero pasos(prueba_.carpeta());
  fs::create_directories(En("copias"));
  EscribirTodo(En("ZUPBASE.sqlite"), "las claves");
  const GrupoPrueba grupo = GrupoParaFicheros();
  const struct {
    const char* nombre;
    std::string grupo;
    mode_t modo;
    gid_t gid;
  } casos[] = {{"owner only", "", 0600, getegid()},
               {"with the group", grupo.nombre, 0640, grupo.gid}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    p().Ajustes().Save("ZupRestaurantes", "Instalacion", "GrupoFicheros", caso.grupo);
    // The old copy is 0644 and the leftover temporary file 0666, both different from the expected
    // modes, so a mode inherited from either would be noticed.
    EscribirTodo(En("copias/copia.Bak"), "antigua");
    fs::permissions(En("copias/copia.Bak"), fs::perms(0644));
    EscribirTodo(En("copias/copia.Bak.zov_copia"), "");
    fs::permissions(En("copias/copia.Bak.zov_copia"), fs::perms(0666));
    // Forgets the steps recorded while the files above were being written, so that the exact
    // comparison below sees those of ReemplazaFichero alone.
    pasos.Olvida();
    ASSERT_TRUE(ReemplazaFichero(p(), En("ZUPBASE.sqlite"), En("copias/copia.Bak")));
    EXPECT_EQ(LeerTodo(En("copias/copia.Bak")), "las claves");
    EXPECT_EQ(ModoFichero(En("copias/copia.Bak")), caso.modo);
    EXPECT_EQ(GrupoDeFichero(En("copias/copia.Bak")), caso.gid);
    EXPECT_EQ(pasos.Pasos(),
              (std::vector<std::string>{"sync copias/copia.Bak.zov_copia",
                                        "rename copias/copia.Bak", "sync folder copias"}));
  }
  // A group the system does not know leaves the copy its owner's only.
  p().Ajustes().Save("ZupRestaurantes", "Instalacion", "GrupoFicheros", "no_hay_tal_grupo");
  // The copy being replaced has mode 0640 from the last case, so 0600 also shows that the earlier
  // group access is not carried over.
  ASSERT_TRUE(ReemplazaFichero(p(), En("ZUPBASE.sqlite"), En("copias/copia.Bak")));
  EXPECT_EQ(ModoFichero(En("copias/copia.Bak")), 0600u);
}

TEST_F(ServiciosInicioTest, TheStartFormIsMadeOnceWithItsAttachersRunInOrderBeforeItsLoad) {
  std::vector<std::string> hechos;
  // The attachers have to be registered before the first MuestraEstadoInicio, because the form is
  // built then and later calls reuse it.
  std::vector<std::function<void(Programa&, frmInicio&)>>& acopladores =
      p().Parte<FormularioInicio>().acopladores;
  for (const char* nombre : {"primero", "segundo"}) {
    acopladores.push_back([&hechos, nombre](Programa&, frmInicio& frm) {
      hechos.push_back(std::string(nombre) + (frm.HasWindow() ? " con ventana" : " sin ventana"));
      // The second attacher overwrites the handler of the first, which is why a single load is
      // expected. Capturing frm by reference binds to the form itself and not to the parameter, so
      // the handler still works after the attacher has returned.
      frm.OnLoad = [&hechos, &frm] { hechos.push_back("carga '" + frm.Label1.Caption() + "'"); };
    });
  }
  MuestraEstadoInicio(p(), "Creando la base de datos de emergencia...");
  MuestraEstadoInicio(p(), "Buscando la base de datos...");
  // The empty caption in "carga ''" shows that the form loads before the first text is put on its
  // label. The second call adds no entry: it changes the caption of the same form.
  EXPECT_EQ(hechos,
            (std::vector<std::string>{"primero sin ventana", "segundo sin ventana", "carga ''"}));
  frmInicio& frm = p().Parte<FormularioInicio>().Frm();
  EXPECT_EQ(frm.Label1.Caption(), "Buscando la base de datos...");
  EXPECT_TRUE(frm.HasWindow());
}

// The installation's main database with something of everything the
// clearing acts on: one movement of each kind, stock, a counter, two open tables (12 with its
// Access line table, 13 without one), a line table that no table owns, and
// three users, two of them EME.
std::string BaseConMovimientos() {
  // The statements are joined by semicolons into one script that CreaCatalogo runs, so each piece
  // but the last must end with one.
  std::string sql = EsquemaInstalacion() + ";";
  for (const char* t : {"Ventas", "VentasR", "Zetas", "ZetasR", "LineasVentas", "LineasVentasR",
                        "CuadresCaja", "aperturacajon"}) {
    sql += std::string("INSERT INTO ") + t + " (Z) VALUES (7);";
  }
  // The stocks, counters and table flags start with values other than zero, apart from Impreso of
  // table 13, so a zero found in the copy later is the work of the clearing and not a default.
  sql +=
      "INSERT INTO almacenproductos (Codigo, Stock) VALUES ('A', 3);"
      "INSERT INTO VentasSinZeta (Documento, Z) VALUES ('TA1', 0);"
      "INSERT INTO lineasVentasSinZeta (Documento) VALUES ('TA1');"
      "INSERT INTO MovCaja (Z) VALUES (0);"
      "INSERT INTO aparcados (Aparcado) VALUES (1);"
      "INSERT INTO aparcadospedidos (Aparcado) VALUES (1);"
      "INSERT INTO cobros (FormaCobro) VALUES ('EF');"
      "INSERT INTO bote (FormaPago) VALUES ('EF');"
      "INSERT INTO anulaciones (Camarero) VALUES ('1');"
      "INSERT INTO mesas (NMESA) VALUES ('12');"
      "INSERT INTO MaestroArticulos (Codigo, Stock) VALUES ('A', 5);"
      "INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '41'), ('FA', '7');"
      "INSERT INTO DefMesas (nMesa, MesaAbierta, Norden, Impreso, Modificado) VALUES "
      "(12, 1, 'T12', 1, 1), (13, 1, 'T13', 0, 1);"
      "CREATE TABLE [12] (NMESA nvarchar(50)); INSERT INTO [12] VALUES ('12');"
      "CREATE TABLE [14] (NMESA nvarchar(50)); INSERT INTO [14] VALUES ('14');"
      "INSERT INTO Usuarios VALUES ('EME', 'EMER'), ('EME', 'OTRO'), ('1234', 'ADMINISTRADORES')";
  return sql;
}

// These sixteen tables must be empty in the copy on both kinds of database. The table mesas is
// left out because the test checks it for SQL Server only; for Access it checks the line table
// [12] instead.
constexpr const char* kTablasVaciadas[] = {"Ventas",       "VentasR",       "Zetas",
                                           "ZetasR",       "VentasSinZeta", "lineasVentasSinZeta",
                                           "MovCaja",      "aparcados",     "aparcadospedidos",
                                           "LineasVentas", "LineasVentasR", "CuadresCaja",
                                           "cobros",       "bote",          "anulaciones",
                                           "aperturacajon"};

// The refresh of the emergency copy in both forms: a SQL Server main
// database ZUPBASE on a server that makes backups, with the copy restored
// into the local catalog "Emergencias" (this computer is not the server),
// or the same tables as the Access file ZupBase.mdb of the program folder,
// with the copy EMERGENCIAS.mdb in the emergency folder.
class ActualizaEmergenciaTest : public ServiciosInicioTest,
                                public ::testing::WithParamInterface<bool> {
 protected:
  bool Sql() const { return GetParam(); }

  // Statements for which falla is true fail, as a refusing database would.
  void CreaPrincipal(std::function<bool(const std::string&)> falla = nullptr) {
    // The catalog is built before the factory is changed, so a falla that refuses a clearing
    // statement plays no part in creating the data.
    CreaCatalogo(prueba_, "ZUPBASE", BaseConMovimientos());
    // falla is captured by value because the factory is kept by the program and used long after
    // this method has returned.
    p().FabricaBasesDatos() = [this, falla](const platform::DatabaseEnvironment& e) {
      std::unique_ptr<platform::DatabaseDriver> d =
          std::make_unique<DriverConCopias>(platform::NewSqliteDatabaseDriver(e), prueba_, copias_);
      // The failing driver wraps the copying one, so a refused statement is stopped before it
      // could make a backup.
      if (falla) d = std::make_unique<DriverQueFalla>(std::move(d), falla, platform::kEFail);
      return d;
    };
    p().Parte<EntornoDatos>().Libera();
    p().Nucleo().EsSqlServer = Sql();
    auto& estado = p().Parte<RutasYNombreBase>();
    if (Sql()) {
      ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
      estado.NombreBase = "ZUPBASE";
      estado.RutaServidor = "\\\\SERVIDOR\\zup\\";
    } else {
      // The Access file is the embedded server's catalog under another name, which gives both
      // variants identical data. copy_file without options throws if the target exists, so this
      // method can be called once per test.
      fs::copy_file(prueba_.carpeta() + "/servidor/ZUPBASE.sqlite", En("ZupBase.mdb"));
      ConectarBaseDatos(p(), CadenaJetLocal(p(), Origen()));
      estado.NombreBase = "ZupBase.mdb";
      // Texto("") gives the program folder with a closing backslash, the same form as the network
      // path in the other branch.
      estado.RutaServidor = Texto("");
    }
  }

  std::string Origen() { return Texto(Sql() ? "Emergencias.Bak" : "ZupBase.mdb"); }
  bool Actualiza(const std::string& carpeta) {
    return ActualizaEmergencia(p(), Origen(), Texto(carpeta));
  }
  // Host path of the copy file of a folder.
  std::string Copia(const std::string& carpeta) {
    return En(carpeta + (Sql() ? "/Emergencias.Bak" : "/EMERGENCIAS.mdb"));
  }

  // The first field of each row of the query, as text, run on the database
  // of the connection string through a connection of its own.
  std::vector<std::string> EnBase(const std::string& cadena, const std::string& consulta) {
    // Uses a fresh driver instead of the program's factory, so these checks are not affected by
    // statements made to fail, and they add nothing to copias_. The driver is declared before the
    // connection that refers to it and so outlives it.
    platform::DatabaseEnvironment entorno{
        p().Rutas(), p().Reloj(), prueba_.carpeta() + "/servidor", {}, 5000};
    auto driver = platform::NewSqliteDatabaseDriver(entorno);
    platform::Connection c(*driver);
    c.SetConnectionString(cadena);
    c.Open();
    std::vector<std::string> filas;
    for (platform::Recordset rs = c.Execute(consulta); !rs.Eof(); rs.MoveNext()) {
      filas.push_back(rs.Field(0).IsNull() ? "Null" : rs.Field(0).AsText());
    }
    return filas;
  }
  // The same on the prepared copy: the catalog Emergencias, or the folder's
  // Access file.
  std::vector<std::string> EnCopia(const std::string& carpeta, const std::string& consulta) {
    // For SQL Server the folder is ignored: the restored catalog is the same whichever folder the
    // backup was written to.
    return EnBase(Sql() ? CadenaServidorPrueba("Emergencias")
                        : CadenaJetLocal(p(), Texto(carpeta + "\\EMERGENCIAS.mdb")),
                  consulta);
  }
  std::vector<std::string> EnPrincipal(const std::string& consulta) {
    return EnBase(Sql() ? CadenaServidorPrueba("ZUPBASE") : CadenaJetLocal(p(), Origen()),
                  consulta);
  }

  // The lines of today's daily log, without their date and time.
  std::vector<std::string> Log() { return prueba_.Log(); }
};

INSTANTIATE_TEST_SUITE_P(Dialectos, ActualizaEmergenciaTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& caso) {
                           return std::string(caso.param ? "SqlServer" : "Access");
                         });

TEST_P(ActualizaEmergenciaTest, DueCopyIsRefreshedWithoutAnyMovement) {
  CreaPrincipal();
  fs::create_directories(En("emergencias"));
  EscribirTodo(En("emergencias/Fecha.txt"), "29/11/2026\r\n");

  EXPECT_TRUE(Actualiza("emergencias"));

  EXPECT_EQ(LeerTodo(En("emergencias/Fecha.txt")), "15/12/2026\r\n");
  for (const char* t : kTablasVaciadas) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(EnCopia("emergencias", std::string("select * from ") + t).empty());
  }
  EXPECT_EQ(EnCopia("emergencias", "select Stock from MaestroArticulos"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(EnCopia("emergencias", "select Stock from almacenproductos"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(EnCopia("emergencias", "select Numero from ContadorDocumentos"),
            (std::vector<std::string>{"0", "0"}));
  // No rows means that both tables were reset, 12 with its line table and 13 without one; a
  // missing line table must not stop the clearing.
  EXPECT_EQ(EnCopia("emergencias",
                    "select nMesa from DefMesas where MesaAbierta <> 0 or Norden <> '0' or "
                    "Impreso <> 0 or Modificado <> 0"),
            std::vector<std::string>{});
  // Of the two EME users one is left, with group EMER. The next query shows that the user 1234,
  // who has another code, survives.
  EXPECT_EQ(EnCopia("emergencias", "select Grupo from Usuarios where Descripcion = 'EME'"),
            std::vector<std::string>{"EMER"});
  EXPECT_EQ(EnCopia("emergencias", "select Descripcion from Usuarios where Grupo <> 'EMER'"),
            std::vector<std::string>{"1234"});
  if (Sql()) {
    EXPECT_TRUE(EnCopia("emergencias", "select * from mesas").empty());
  } else {
    // The lines of the tables of DefMesas; a line table no table owns stays.
    EXPECT_TRUE(EnCopia("emergencias", "select * from [12]").empty());
    EXPECT_EQ(EnCopia("emergencias", "select NMESA from [14]"), std::vector<std::string>{"14"});
    EXPECT_EQ(DE(p()).Connection4().State(), 0);
  }
  // The main database it came from keeps its movements.
  EXPECT_EQ(EnPrincipal("select Z from Ventas"), std::vector<std::string>{"7"});
  // Both EME users are still in the main database, so the clearing ran on the copy and not on its
  // source.
  EXPECT_EQ(EnPrincipal("select Grupo from Usuarios where Descripcion = 'EME'"),
            (std::vector<std::string>{"EMER", "OTRO"}));
}

// The folder exists in all the cases, so here the result and the presence of the copy file agree.
// An unreadable date gives false and no copy, although HoraConsumida alone would call it expired.
TEST_P(ActualizaEmergenciaTest, DateFileDecidesWhetherTheCopyIsDue) {
  struct Caso {
    const char* nombre;
    const char* fecha;  // nullptr: no Fecha.txt
    bool vencida;
    const char* fecha_despues;
  };
  const Caso casos[] = {
      {"15 days old", "30/11/2026\r\n", false, "30/11/2026\r\n"},
      {"16 days old", "29/11/2026", true, "15/12/2026\r\n"},
      {"missing", nullptr, true, "15/12/2026\r\n"},
      {"no date: ends through the handler", "no es fecha", false, "no es fecha"},
  };
  CreaPrincipal();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Removes the copy and date of the previous case, which would otherwise decide this one.
    fs::remove_all(En("emergencias"));
    fs::create_directories(En("emergencias"));
    if (c.fecha) EscribirTodo(En("emergencias/Fecha.txt"), c.fecha);
    copias_.clear();
    p().Pantalla().SetMousePointer(11);

    EXPECT_EQ(Actualiza("emergencias"), c.vencida);

    EXPECT_EQ(fs::exists(Copia("emergencias")), c.vencida);
    EXPECT_EQ(LeerTodo(En("emergencias/Fecha.txt")), c.fecha_despues);
    if (!c.vencida) {
      EXPECT_EQ(Puntero(), 0);
    }
  }
}

TEST_P(ActualizaEmergenciaTest, FailedPreparationKeepsTheOldDateForTheNextStart) {
  // An exact comparison: one clearing statement fails while the backup or file copy before it
  // works, so the failure falls in the middle of the preparation.
  CreaPrincipal([](const std::string& sql) { return sql == "Delete from bote"; });
  fs::create_directories(En("emergencias"));
  EscribirTodo(En("emergencias/Fecha.txt"), "01/11/2026\r\n");

  // On Access the copy that could not be prepared is deleted; on SQL Server
  // the error ends the refresh through its handler.
  EXPECT_EQ(Actualiza("emergencias"), !Sql());

  EXPECT_EQ(LeerTodo(En("emergencias/Fecha.txt")), "01/11/2026\r\n");
  if (!Sql()) {
    EXPECT_FALSE(fs::exists(Copia("emergencias")));
  }
  EXPECT_EQ(Puntero(), 0);
  // The old date is 44 days back, so the next start finds the copy due again. Writing today's date
  // after a failure would put the retry off for fifteen days.
  EXPECT_TRUE(HoraConsumida(p(), Texto("emergencias")));
}

// Inherits the fixture so that its tests can be instantiated with false alone; they depend on the
// Access copy file and its retries.
class ActualizaEmergenciaAccessTest : public ActualizaEmergenciaTest {};
INSTANTIATE_TEST_SUITE_P(Access, ActualizaEmergenciaAccessTest, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool>&) { return std::string("Jet"); });

TEST_P(ActualizaEmergenciaAccessTest, FirstCopyIsCopiedPreparedAndDated) {
  CreaPrincipal();
  // False although the copy is made, cleared and dated: as with SQL Server, a folder that did not
  // exist yet is reported as not due.
  EXPECT_FALSE(Actualiza("nueva"));
  EXPECT_EQ(LeerTodo(En("nueva/Fecha.txt")), "15/12/2026\r\n");
  EXPECT_TRUE(EnCopia("nueva", "select * from Ventas").empty());
  EXPECT_EQ(EnCopia("nueva", "select Grupo from Usuarios where Descripcion = 'EME'"),
            std::vector<std::string>{"EMER"});
  EXPECT_EQ(Puntero(), 0);
}

TEST_P(ActualizaEmergenciaAccessTest, FailingPreparationIsRetriedFourTimesInARun) {
  bool falla = true;
  int intentos = 0;
  // Captured by reference so that the test can count the attempts and later let the statement
  // succeed without building another driver.
  CreaPrincipal([&](const std::string& sql) {
    if (sql != "Delete from bote") return false;
    ++intentos;
    return falla;
  });
  fs::create_directories(En("a_mano"));
  fs::copy_file(En("ZupBase.mdb"), En("a_mano/EMERGENCIAS.mdb"));

  EXPECT_FALSE(PreparaEmergencia(p(), Texto("a_mano\\EMERGENCIAS.mdb"), ""));
  // One first attempt plus four retries. The count is kept in ReintentosEmergencia, a part of the
  // program, and so carries over to later calls in the same run.
  EXPECT_EQ(intentos, 5);
  EXPECT_EQ(p().Parte<ReintentosEmergencia>().Fallos, 5);
  // Each attempt was rolled back whole.
  EXPECT_EQ(EnCopia("a_mano", "select Z from Ventas"), std::vector<std::string>{"7"});
  EXPECT_EQ(DE(p()).Connection4().State(), 0);

  // The run has no retries left: a first copy fails at once and leaves
  // neither the copy nor a date that would hold the next attempt back.
  EXPECT_FALSE(Actualiza("nueva"));
  EXPECT_EQ(intentos, 6);
  EXPECT_TRUE(fs::is_directory(En("nueva")));
  EXPECT_TRUE(fs::is_empty(En("nueva")));

  falla = false;
  // True this time because the folder already exists, left empty by the failed attempt, and has no
  // date. Having used up the retries does not prevent an attempt that works.
  EXPECT_TRUE(Actualiza("nueva"));
  EXPECT_EQ(LeerTodo(En("nueva/Fecha.txt")), "15/12/2026\r\n");
  EXPECT_TRUE(EnCopia("nueva", "select * from Ventas").empty());
}

TEST_P(ActualizaEmergenciaAccessTest, DamagedSourceLeavesTheCopyAsItWas) {
  CreaPrincipal();
  EscribirTodo(En("ZupBase.mdb"), "no soy una base de datos");
  fs::create_directories(En("emergencias"));
  EscribirTodo(En("emergencias/Fecha.txt"), "01/11/2026\r\n");
  EscribirTodo(En("emergencias/emergencias.mdb"), "la copia de antes");

  // True says that the copy was due, not that it was refreshed: the earlier copy and its old date
  // are both kept, so it stays due.
  EXPECT_TRUE(Actualiza("emergencias"));
  EXPECT_EQ(LeerTodo(En("emergencias/emergencias.mdb")), "la copia de antes");
  EXPECT_EQ(LeerTodo(En("emergencias/Fecha.txt")), "01/11/2026\r\n");

  EXPECT_FALSE(Actualiza("nueva"));
  EXPECT_TRUE(fs::is_empty(En("nueva")));
  // One line per call, in call order: the folder that already had a copy first, then the new one.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Base Datos defectuosa, copio emergencias",
                                             "Base Datos defectuosa, no copio emergencias"}));
}

}  // namespace
