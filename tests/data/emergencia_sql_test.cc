/*
 * Checks how a start-up in SQL Server mode reconnects to the main catalog and provides the local
 * emergency copy. The fixture creates the catalog on an embedded server and connects to it; each
 * test then lays out backup files in host folders that stand for drive C:, the server's share and
 * the program folder. After CrearBaseEmergenciasSql runs, the tests look at the connection string,
 * the status label and the contents of those folders. The third argument decides the role: a share
 * path makes the computer a station, "LOCAL" makes it the server. A separate test covers how the
 * local drive is derived from the program folder.
 */
#include "data/emergencia_sql.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "comun/base_datos_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/servicios_inicio.h"

namespace {

namespace fs = std::filesystem;

constexpr char kServidor[] = "SERVIDOR";
constexpr char kCarpetaServidor[] = "\\\\SERVIDOR\\zup\\";

class EmergenciaSqlTest : public ::testing::Test {
 protected:
  // The catalog has to exist before the connection is opened. This direct connection leaves
  // CadenaConexion empty, so a test can tell whether the function under test has filled it.
  void SetUp() override {
    CreaCatalogo(prueba_, "ZUPBASE", "CREATE TABLE equiposred (Nombre nvarchar(50))");
    p().Nucleo().EsSqlServer = true;
    ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
  }

  Programa& p() { return prueba_.p(); }
  platform::Connection& c1() { return DE(p()).Connection1(); }
  std::string Estado() { return p().Parte<FormularioInicio>().Frm().Label1.Caption(); }
  std::string& CadenaConexion() { return p().Parte<EstadoConexion>().CadenaConexion; }

  // Host folders: this computer's drive C:, the server's share, and this
  // (server) computer's program folder.
  std::string Local(const std::string& f = "") {
    return prueba_.carpeta() + "/unidades/c/emergencias" + f;
  }
  std::string DelServidor(const std::string& f = "") {
    return prueba_.carpeta() + "/unidades/unc/SERVIDOR/zup/emergencias_servidor" + f;
  }
  std::string Propia(const std::string& f = "") {
    return prueba_.Fichero("emergencias_servidor" + f);
  }

  // The backup's text carries its own date, so reading the file later shows which copy it came
  // from. Fecha.txt holds the same date, day first, with a line end.
  void PonCopia(const std::string& carpeta, const std::string& fichero, const std::string& fecha) {
    fs::create_directories(carpeta);
    EscribirTodo(carpeta + "/" + fichero, "copia de " + fecha);
    EscribirTodo(carpeta + "/Fecha.txt", fecha + "\r\n");
  }

  // The blanks around the catalog and before the source belong to the expected text, since the
  // strings are compared whole.
  std::string CadenaEsperada(const std::string& origen) {
    return "Provider=SQLOLEDB.1;Password=kavup;Persist Security Info=True;User ID=sa;Initial "
           "Catalog= ZUPBASE ;Data Source= " +
           origen;
  }

  ProgramaPrueba prueba_;
};

// The emergency flag must be set before the call. The function then returns without replacing the
// connection or creating the local folder.
TEST_F(EmergenciaSqlTest, InEmergencyModeTheMainConnectionIsNotTouched) {
  p().Parte<EstadoEmergencia>().ModoEmergencia = true;
  CrearBaseEmergenciasSql(p(), kServidor, kCarpetaServidor, "ZUPBASE");
  EXPECT_EQ(CadenaConexion(), "");
  EXPECT_EQ(c1().ConnectionString(), CadenaServidorPrueba("ZUPBASE"));
  EXPECT_FALSE(fs::exists(Local()));
}

TEST_F(EmergenciaSqlTest, AStationWithItsBackupOnlyReconnects) {
  // The server's copy is newer on purpose. A station that already has a backup keeps it whatever
  // its age, so the local text must still be the one of 01/01/2026.
  PonCopia(Local(), "emergencias.Bak", "01/01/2026");
  PonCopia(DelServidor(), "Emergencias.Bak", "14/12/2026");

  CrearBaseEmergenciasSql(p(), kServidor, kCarpetaServidor, "ZUPBASE");

  EXPECT_EQ(CadenaConexion(), CadenaEsperada(kServidor));
  EXPECT_EQ(c1().ConnectionString(), CadenaConexion());
  EXPECT_TRUE(ProbarConexion(p()));
  EXPECT_EQ(LeerTodo(Local("/emergencias.Bak")), "copia de 01/01/2026");
  EXPECT_EQ(Estado(), "");
}

// With no copy on the server the first call shows its message and creates no folder, yet still
// ends connected. Nothing remembers the failure, so the second call finds the copy now on the
// share and brings both files over.
TEST_F(EmergenciaSqlTest, AStationWithoutBackupFetchesTheServersOrTriesAgainNextStart) {
  CrearBaseEmergenciasSql(p(), kServidor, kCarpetaServidor, "ZUPBASE");
  EXPECT_EQ(Estado(), "Creando la base de datos de emergencia...");
  EXPECT_FALSE(fs::exists(Local()));
  EXPECT_TRUE(ProbarConexion(p()));

  PonCopia(DelServidor(), "Emergencias.Bak", "14/12/2026");
  CrearBaseEmergenciasSql(p(), kServidor, kCarpetaServidor, "ZUPBASE");
  EXPECT_EQ(LeerTodo(Local("/emergencias.Bak")), "copia de 14/12/2026");
  EXPECT_EQ(LeerTodo(Local("/Fecha.txt")), "14/12/2026\r\n");
  EXPECT_TRUE(ProbarConexion(p()));
}

TEST_F(EmergenciaSqlTest, TheServerWithARecentCopyRefreshesNothing) {
  PonCopia(Local(), "emergencias.Bak", "01/12/2026");
  CrearBaseEmergenciasSql(p(), kServidor, "LOCAL", "ZUPBASE");
  // As the server, the computer connects to its own name plus the SQLEXPRESS instance, and the
  // server name passed as second argument is not used for the source.
  EXPECT_EQ(CadenaConexion(), CadenaEsperada(DameNombreOrdenador(p()) + "\\SQLEXPRESS"));
  EXPECT_TRUE(ProbarConexion(p()));
  EXPECT_FALSE(fs::exists(Propia()));
  EXPECT_EQ(LeerTodo(Local("/emergencias.Bak")), "copia de 01/12/2026");
  EXPECT_EQ(Estado(), "");
}

TEST_F(EmergenciaSqlTest, TheServerCopiesItsOwnCopyToTheLocalFolderWhenThatIsDue) {
  struct Caso {
    const char* nombre;
    const char* fecha_propia;  // the server folder's copy
  };
  // A fresh copy is not refreshed; an old one would be, but the embedded
  // server makes no backups, so the refresh fails and the old copy is used.
  const Caso casos[] = {{"fresh", "10/12/2026"}, {"old", "01/11/2026"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The local copy from the previous round would make the second case count as up to date, so it
    // is removed first. The connection is also put back to the fixture's string, because the last
    // call replaced it.
    fs::remove_all(Local());
    PonCopia(Propia(), "Emergencias.Bak", c.fecha_propia);
    ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));

    CrearBaseEmergenciasSql(p(), kServidor, "LOCAL", "ZUPBASE");

    EXPECT_EQ(LeerTodo(Local("/emergencias.Bak")), std::string("copia de ") + c.fecha_propia);
    // In the "old" case the date file must keep 01/11/2026. A failed refresh that wrote a new date
    // would make the stale copy look fresh.
    EXPECT_EQ(LeerTodo(Propia("/Fecha.txt")), std::string(c.fecha_propia) + "\r\n");
    // Back on the main catalog after the refresh's own connections.
    EXPECT_EQ(c1().ConnectionString(), CadenaEsperada(DameNombreOrdenador(p()) + "\\SQLEXPRESS"));
    EXPECT_TRUE(ProbarConexion(p()));
  }
}

TEST(RaizUnidadLocalTest, TheDriveOfTheProgramFolder) {
  struct Caso {
    const char* carpeta;
    const char* raiz;
  };
  // The root is the first three characters of the folder: "D:\zup\caja" gives "D:\". A share path
  // is cut the same way and gives "\\S", while a host path starting with "/" falls back to drive
  // C:.
  const Caso casos[] = {{"D:\\zup\\caja", "D:\\"},
                        {"\\\\SERVIDOR\\zup", "\\\\S"},  // no drive: never found
                        {"/srv/zup", "C:\\"}};
  ProgramaPrueba prueba;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.carpeta);
    // The program folder is given when the platform is built, so each case needs its own Programa;
    // the outer fixture only lends its host folder.
    Programa p(PlataformaPrueba(
        prueba.carpeta(), c.carpeta,
        std::make_unique<platform::VirtualClock>(platform::DateTime::FromCivil(2026, 12, 15))));
    InstalaPrueba(p, kCapaPrueba);
    EXPECT_EQ(RaizUnidadLocal(p), c.raiz);
    EXPECT_EQ(CopiaEmergenciaLocal(p), std::string(c.raiz) + "emergencias\\emergencias.Bak");
  }
}

}  // namespace
