/*
 * Checks the question asked of this computer's emergency database, whether it is blank, and the
 * change of the program's paths to the emergency folder. The parameterised tests run once for
 * Access and once for SQL Server; they fill the tables through a separate connection, ask the
 * question, and compare the answer, the statements the program ran and the state its connection is
 * left in. The plain tests cover the paths and the case of the server's own computer, where no
 * database is opened.
 */
#include "startup/emergencia_local.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/programa_prueba.h"
#include "config/emergencia_inicio.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/recupera_conexion.h"
#include "masterdata/maestros_prueba.h"

namespace {

namespace fs = std::filesystem;

// A program whose local emergency database holds the tables Zetas and
// VentasSinZeta: the catalog "emergencias" of this computer's SQL Server,
// or the Access file emergencias\emergencias.mdb at the drive root. Every
// statement the program runs is kept.
class EmergenciaLocalTest : public ::testing::TestWithParam<bool> {
 protected:
  Programa& p() { return prueba_.p(); }
  bool Sql() const { return GetParam(); }

  void SetUp() override {
    // The factory must be in place before the program opens a connection. It wraps the real SQLite
    // driver so that each statement passes through the function below.
    p().FabricaBasesDatos() = [this](const platform::DatabaseEnvironment& e) {
      return std::unique_ptr<platform::DatabaseDriver>(std::make_unique<DriverQueFalla>(
          platform::NewSqliteDatabaseDriver(e),
          [this](const std::string& sql) {
            sentencias_.push_back(sql);
            // False lets the statement run: here the wrapper only keeps a record and fails
            // nothing.
            return false;
          },
          platform::kEFail));
    };
    p().Nucleo().EsSqlServer = Sql();
  }

  void CreaBaseEmergencias() {
    CreaCatalogo(prueba_, "emergencias",
                 "CREATE TABLE Zetas (Z int); CREATE TABLE VentasSinZeta (Z int, Documento "
                 "nvarchar(20))");
    // For Access the catalog's file is copied to the path the program will look for. copy_file
    // throws if the target exists, so this can be called only once per test.
    if (!Sql()) {
      const std::string mdb = p().Rutas().ToHost(BaseEmergenciasLocal(p()));
      fs::create_directories(fs::path(mdb).parent_path());
      fs::copy_file(prueba_.carpeta() + "/servidor/emergencias.sqlite", mdb);
    }
  }

  // Runs SQL on the emergency database through a connection of its own.
  void EnEmergencias(const std::string& sql) {
    platform::DatabaseEnvironment entorno{
        p().Rutas(), p().Reloj(), prueba_.carpeta() + "/servidor", {}, 5000};
    // Made directly and not through the program's factory, so what the test itself runs does not
    // get into sentencias_.
    auto driver = platform::NewSqliteDatabaseDriver(entorno);
    platform::Connection c(*driver);
    c.SetConnectionString(Sql() ? CadenaServidorPrueba("emergencias")
                                : "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                                      BaseEmergenciasLocal(p()));
    c.Open();
    c.Execute(sql);
  }

  // The connection the check runs on.
  platform::Connection& Conexion() { return Sql() ? DE(p()).Connection1() : DE(p()).Connection4(); }

  // Statements run since the last call.
  std::vector<std::string> Sentencias() { return std::exchange(sentencias_, {}); }

  ProgramaPrueba prueba_;
  std::vector<std::string> sentencias_;
};

// False is Access and true is SQL Server, the value that Sql() returns.
INSTANTIATE_TEST_SUITE_P(Dialectos, EmergenciaLocalTest, ::testing::Bool(),
                         NombreDialectoSqlServer);

TEST_P(EmergenciaLocalTest, BlankOnlyWithoutZClosingsAndWithoutSalesWaitingForOne) {
  struct Caso {
    const char* nombre;
    const char* fila;  // nullptr: nothing recorded
    bool en_blanco;
    std::vector<std::string> consultas;
  };
  // Zetas is asked first, and one row there settles the answer; only when it is empty is
  // VentasSinZeta asked as well.
  const std::vector<std::string> las_dos = {"Select Z from Zetas", "Select Z from VentasSinZeta"};
  const Caso casos[] = {
      {"empty", nullptr, true, las_dos},
      {"one Z closing: the sales are not looked at",
       "INSERT INTO Zetas VALUES (1)",
       false,
       {"Select Z from Zetas"}},
      {"a sale not closed by a Z", "INSERT INTO VentasSinZeta VALUES (0, 'TA1')", false, las_dos},
  };
  CreaBaseEmergencias();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The cases share one database, so both tables are emptied before each one adds its row.
    EnEmergencias("DELETE FROM Zetas");
    EnEmergencias("DELETE FROM VentasSinZeta");
    if (c.fila) EnEmergencias(c.fila);
    // Called only to empty the record, so that the comparison below covers just the check.
    Sentencias();

    EXPECT_EQ(EstaEnBlancoEmergencias(p(), "\\\\SERVIDOR\\zup\\"), c.en_blanco);

    EXPECT_EQ(Sentencias(), c.consultas);
    EXPECT_EQ(Conexion().ConnectionString(), CadenaBaseEmergencias(p()));
    // Access closes the connection only after a blank answer; SQL Server
    // stays on the emergency catalog, CadenaConexion with it.
    EXPECT_EQ(Conexion().State(), Sql() || !c.en_blanco ? 1 : 0);
    // CadenaConexion is checked only here, as it is on SQL Server that the program's main
    // connection is the one moved.
    if (Sql()) {
      EXPECT_EQ(p().Parte<EstadoConexion>().CadenaConexion, CadenaBaseEmergencias(p()));
    }
  }
}

TEST_P(EmergenciaLocalTest, MissingEmergencyDatabaseRaisesToTheCaller) {
  // The folder is there but holds no catalog, so the error comes from the missing database.
  fs::create_directories(prueba_.carpeta() + "/servidor");
  EXPECT_THROW(EstaEnBlancoEmergencias(p(), "\\\\SERVIDOR\\zup\\"), platform::Error);
}

TEST(EmergenciaLocalRutasTest, PathsPointAtTheLocalEmergencyFolder) {
  ProgramaPrueba prueba;
  RutasYNombreBase& rutas = prueba.p().Parte<RutasYNombreBase>();
  rutas.RutaServidor = "\\\\SERVIDOR\\zup\\";
  // Both paths end at the local folder whatever they were before, with the closing bar that lets a
  // file name be added directly.
  ApuntaRutasEmergencias(prueba.p());
  EXPECT_EQ(rutas.RutaServidor, "C:\\emergencias\\");
  EXPECT_EQ(rutas.RutaSecundaria, "C:\\emergencias\\");
  EXPECT_EQ(rutas.NombreBase, "emergencias.mdb");
}

TEST(EmergenciaLocalSqlServerTest, TheServerComputerIsBlankWithoutLooking) {
  ProgramaPrueba prueba;
  prueba.p().Nucleo().EsSqlServer = true;
  // A mark that no real connection string would match, to show afterwards that it was left
  // untouched.
  prueba.p().Parte<EstadoConexion>().CadenaConexion = "la de siempre";
  // No emergency catalog at all: nothing is asked.
  EXPECT_TRUE(EstaEnBlancoEmergencias(prueba.p(), "LOCAL"));
  EXPECT_EQ(prueba.p().Parte<EstadoConexion>().CadenaConexion, "la de siempre");
  // Empty because Connection1 was never given a string: the answer came without preparing a
  // connection.
  EXPECT_EQ(DE(prueba.p()).Connection1().ConnectionString(), "");
}

}  // namespace
