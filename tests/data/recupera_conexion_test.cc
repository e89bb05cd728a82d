/*
 * Checks what the program does once its database connection is lost, for SQL Server and for
 * Access. A case places a database, a damaged file or nothing at a Windows path, sets
 * RutaServidor, runs RecuperaConexion, and then reads the connection, the messages in the main
 * window's list, the daily log, the users in memory and the elapsed time. Time comes from the test
 * clock and tells how many attempts were made. A recovery either returns with a connection, passes
 * an error on, or ends the program through FinPrograma. The last cases check the functions that
 * look for the data folder and delete the "#" lines.
 */
#include "data/recupera_conexion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/base_datos_valida.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/usuarios.h"
#include "platform/error.h"

namespace {

// The main Access database as the tests make it: the probe's table, the
// users, the tables with the line tables of 1 and 2 (table 3 has none) and
// "#" lines among the others.
std::string TablasAccess(const std::string& usuario) {
  // Table 3 stands between 1 and 2, so cleaning 2 as well shows that a missing line table does not
  // stop the work. Codes "#NOTA" and "#" begin with the mark and "A#" only contains it, which
  // separates a prefix match from a search anywhere. The text has no final semicolon, so SQL added
  // to it must begin with one.
  return "CREATE TABLE equiposred (Nombre nvarchar(50));"
         "CREATE TABLE Grupos (Descripcion nvarchar(50));"
         "CREATE TABLE Usuarios (Descripcion nvarchar(100), Grupo nvarchar(50));"
         "INSERT INTO Grupos (Descripcion) VALUES ('ADMINISTRADORES');"
         "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('" +
         usuario +
         "', 'ADMINISTRADORES');"
         "CREATE TABLE DefMesas (nMesa nvarchar(50));"
         "INSERT INTO DefMesas (nMesa) VALUES ('1');"
         "INSERT INTO DefMesas (nMesa) VALUES ('3');"
         "INSERT INTO DefMesas (nMesa) VALUES ('2');"
         "CREATE TABLE [1] (nlinea int, CODIGO nvarchar(20));"
         "INSERT INTO [1] VALUES (1, '#NOTA');"
         "INSERT INTO [1] VALUES (2, 'CAFE');"
         "INSERT INTO [1] VALUES (3, 'A#');"
         "CREATE TABLE [2] (nlinea int, CODIGO nvarchar(20));"
         "INSERT INTO [2] VALUES (1, '#');"
         "INSERT INTO [2] VALUES (2, 'TE')";
}

class RecuperaConexionTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }
  RutasYNombreBase& rutas() { return p().Parte<RutasYNombreBase>(); }
  platform::Connection& c1() { return DE(p()).Connection1(); }
  platform::ListBox& lista() { return p().Parte<VentanaPrincipal>().Frm().List1; }
  // The waits of the recovery advance this clock, so cases can check exact times and work out the
  // number of attempts from them.
  int64_t Ms() { return prueba_.reloj().MonotonicMs(); }

  std::vector<std::string> Lista() {
    std::vector<std::string> r;
    for (int i = 0; i < lista().ListCount(); ++i) r.push_back(lista().List(i));
    return r;
  }

  // The texts of the daily log's lines, without their date and time.
  std::vector<std::string> Log() { return prueba_.Log(); }

  // Makes an Access database at the program's Windows path: an SQLite file
  // made on the embedded server and copied there.
  void CreaAccess(const std::string& ruta, const std::string& sql) {
    CreaFicheroAccess(prueba_, p().Rutas().ToHost(ruta), sql);
  }
  void CreaAccessPrincipal(const std::string& ruta, const std::string& usuario) {
    CreaAccess(ruta, TablasAccess(usuario));
  }
  // The file exists but cannot be opened as a database: a test for presence succeeds and the
  // opening fails.
  void CreaDanado(const std::string& ruta) {
    const std::filesystem::path destino = p().Rutas().ToHost(ruta);
    std::filesystem::create_directories(destino.parent_path());
    EscribirTodo(destino.string(), "esto no es una base de datos");
  }

  // The codes of the lines left in a line table of the Access database
  // Connection1 is open on.
  std::vector<std::string> Lineas(const std::string& mesa) {
    platform::Recordset rs = c1().Execute("select codigo from [" + mesa + "] order by nlinea");
    std::vector<std::string> r;
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(rs["codigo"].AsText());
    return r;
  }

  // Users are numbered from 1 and UBound gives the last index, so a single loaded user means
  // UBound 1 and index 1.
  std::string UsuarioCargado(int64_t i) { return p().Parte<UsuariosGrupos>()[i].Usuario; }
  int64_t UsuariosCargados() { return p().Parte<UsuariosGrupos>().UBound(); }

  // The catalog ZUPBASE with its users, Connection1 on it, then lost.
  void InstalacionSqlServerPerdida() {
    CreaInstalacionPrueba(prueba_);
    // The user is called servidor so that a later check can tell the users read from the server
    // from those of an Access file.
    EjecutaEnCatalogo(prueba_, "ZUPBASE",
                      "INSERT INTO Grupos (Descripcion) VALUES ('AVANZADOS');"
                      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('servidor', 'AVANZADOS')");
    CerrarConexion(p());
  }

  // Runs the recovery to its end of the program; the exit code.
  int RecuperaHastaElFin() {
    // The end of the program arrives as an exception that carries the exit code. A recovery that
    // returns instead is recorded as a failure, and the -1 makes the caller's comparison with 1
    // fail too.
    try {
      RecuperaConexion(p());
    } catch (const FinPrograma& fin) {
      EXPECT_EQ(fin.motivo, "Reiniciamos porque no encontramos la base");
      return fin.codigo;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }

  ProgramaPrueba prueba_;
};

// The notice ends with RutaServidor exactly as it is set, so each case appends its own folder,
// letter case included.
const char kPerdida[] = "Se ha perdidos la conexion con el servidor \r";
const char kPregunta[] =
    "No se encuentra la base de datos\r¿desea intentar buscarla otra vez?\rSi selecciona no , el "
    "programa se apagara";

// SQL Server: the folder test lets Reconectar run, which returns once the
// server answers; it empties the list at every failed try.
struct CasoSqlServer {
  const char* ruta_servidor;
  int aperturas_fallidas;  // two per try of Reconectar
  // The complete list as it stands at the end, not only the lines added last.
  std::vector<std::string> lista;
  int64_t ms;
  // The daily log after the loss line: an outage writes its line once.
  std::vector<std::string> registro_reintentos = {};
};

class RecuperaSqlServerTest : public RecuperaConexionTest,
                              public ::testing::WithParamInterface<CasoSqlServer> {};

TEST_P(RecuperaSqlServerTest, ReconnectsThroughReconectarAndReloadsTheUsers) {
  const CasoSqlServer& c = GetParam();
  // Windows drives are mapped to folders below "unidades", so this is C:\DATOS for the case that
  // gives that path. The LOCAL cases do not use it.
  std::filesystem::create_directories(prueba_.carpeta() + "/unidades/c/DATOS");
  InstalacionSqlServerPerdida();
  const int fallos = c.aperturas_fallidas;
  // The predicate gets the number of the open, counted from 1, and a true makes that open fail. It
  // is installed after the installation has been built, so that the opens needed for building do
  // not use up the failures.
  InstalaDriverConFallos(prueba_, [fallos](int k) { return k <= fallos; });
  rutas().RutaServidor = c.ruta_servidor;

  RecuperaConexion(p());

  EXPECT_TRUE(n().HayConexion);
  EXPECT_TRUE(ProbarConexion(p()));
  EXPECT_EQ(Lista(), c.lista);
  EXPECT_EQ(Ms(), c.ms);
  ASSERT_EQ(UsuariosCargados(), 1);
  EXPECT_EQ(UsuarioCargado(1), "servidor");
  std::vector<std::string> registro = {"perdida la base de datos"};
  registro.insert(registro.end(), c.registro_reintentos.begin(), c.registro_reintentos.end());
  EXPECT_EQ(Log(), registro);
  // The notice's longer stay was its own: the dialog is left as found.
  EXPECT_EQ(p().Parte<DialogosMensaje>().frmMensajeTiempo->MasTiempo, 0);
}

// The last case has four failed opens, which are two failed tries of two opens each. Each of them
// waits 5000 ms, so the total is 2000 + 2 * 5000 = 12000. Its list has lost the opening lines
// because every failed try empties it, and the two failures leave a single line in the log.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecuperaSqlServerTest,
    ::testing::Values(
        CasoSqlServer{
            "LOCAL", 0, {std::string(kPerdida) + "LOCAL", "Reconexion con la base"}, 2000},
        CasoSqlServer{
            "Local", 0, {std::string(kPerdida) + "Local", "Reconexion con la base"}, 2000},
        CasoSqlServer{"C:\\DATOS\\",
                      0,
                      {std::string(kPerdida) + "C:\\DATOS\\", "Reconexion con la base"},
                      2000},
        // The server answers at the third try of Reconectar.
        CasoSqlServer{"LOCAL", 4, {"Reconectando ..."}, 2000 + 2 * 5000, {"Reconectando ..."}}));

TEST_F(RecuperaConexionTest, SqlServerWithTheServerFolderGoneEndsAfterTheSeventhAttempt) {
  InstalacionSqlServerPerdida();
  // No such share is created, so the folder test fails at every attempt although the server itself
  // could answer.
  rutas().RutaServidor = "\\\\SERVIDOR\\DATOS\\";
  n().RespuestaMensaje = false;

  EXPECT_EQ(RecuperaHastaElFin(), 1);

  EXPECT_FALSE(n().HayConexion);
  // Reconectar never ran: the main connection stays closed.
  EXPECT_EQ(c1().State(), 0);
  EXPECT_EQ(Lista(), (std::vector<std::string>{std::string(kPerdida) + "\\\\SERVIDOR\\DATOS\\",
                                               "Reconexion con la base", kPregunta}));
  // The first attempt comes at 2000 ms and each of the six that follow adds 1000, so the seventh
  // is reached at 8000.
  EXPECT_EQ(Ms(), 8000);
  EXPECT_EQ(Log(), (std::vector<std::string>{"perdida la base de datos",
                                             "Reiniciamos porque no encontramos la base"}));
}

TEST_F(RecuperaConexionTest, AccessMainFilePresentReconnectsInOneAttempt) {
  rutas().RutaServidor = "C:\\DATOS\\";
  // Found whatever the letter case on disk.
  CreaAccessPrincipal("C:\\datos\\BASE2003.MDB", "principal");

  RecuperaConexion(p());

  EXPECT_TRUE(n().HayConexion);
  EXPECT_EQ(Ms(), 2000);
  // The path in the string is the one the program composes from RutaServidor, not the spelling
  // found on disk.
  EXPECT_EQ(c1().ConnectionString(), CadenaJetLocal(p(), "C:\\DATOS\\Base2003.mdb"));
  // Spelled out in full as well, because the comparison above would follow any change made inside
  // CadenaJetLocal.
  EXPECT_EQ(c1().ConnectionString(),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\DATOS\\Base2003.mdb; Jet "
            "OLEDB:DataBase Password=tavelo5391");
  // Reconnecting to an Access file also deletes the lines whose code begins with "#". Both line
  // tables are checked because table 3, which has none, is listed between them.
  EXPECT_EQ(Lineas("1"), (std::vector<std::string>{"CAFE", "A#"}));
  EXPECT_EQ(Lineas("2"), (std::vector<std::string>{"TE"}));
  ASSERT_EQ(UsuariosCargados(), 1);
  EXPECT_EQ(UsuarioCargado(1), "principal");
  EXPECT_EQ(Lista(), (std::vector<std::string>{std::string(kPerdida) + "C:\\DATOS\\",
                                               "Reconexion con la base"}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"perdida la base de datos"}));
}

TEST_F(RecuperaConexionTest, AccessClosesTheLostConnectionBeforeReopening) {
  rutas().RutaServidor = "C:\\DATOS\\";
  CreaAccessPrincipal("C:\\DATOS\\Base2003.mdb", "principal");
  // Connection1 is left open on purpose. Opening an ADO connection that is already open is an
  // error, so the recovery has to close it first.
  c1().SetConnectionString(CadenaJetLocal(p(), "C:\\DATOS\\Base2003.mdb"));
  c1().Open();

  RecuperaConexion(p());

  EXPECT_EQ(c1().State(), 1);
  EXPECT_EQ(UsuarioCargado(1), "principal");
}

TEST_F(RecuperaConexionTest, AccessSwitchesToAValidSecondaryFolderForTheRestOfTheRun) {
  // Nothing is created under this share, so the main file is missing. The only database is the
  // secondary one, and its user secundaria shows which file was read.
  rutas().RutaServidor = "\\\\PRINCIPAL\\DATOS\\";
  rutas().RutaSecundaria = "\\\\SERVIDOR\\C\\DATOS\\";
  CreaAccessPrincipal("\\\\SERVIDOR\\C\\DATOS\\Base2003.mdb", "secundaria");

  RecuperaConexion(p());

  EXPECT_TRUE(n().HayConexion);
  // The setting itself is replaced in memory, so whatever uses RutaServidor from now on gets the
  // secondary folder.
  EXPECT_EQ(rutas().RutaServidor, "\\\\SERVIDOR\\C\\DATOS\\");
  EXPECT_EQ(Lista(),
            (std::vector<std::string>{
                std::string(kPerdida) + "\\\\PRINCIPAL\\DATOS\\", "Reconexion con la base",
                "Se ha perdido la unidad de red, Se tratara de conectar con la ruta secundaria "
                "\r\\\\SERVIDOR\\C\\DATOS\\Base2003.mdb",
                "Conectando con la ruta secundaria"}));
  EXPECT_EQ(c1().ConnectionString(), CadenaJetLocal(p(), "\\\\SERVIDOR\\C\\DATOS\\Base2003.mdb"));
  EXPECT_EQ(Lineas("1"), (std::vector<std::string>{"CAFE", "A#"}));
  EXPECT_EQ(UsuarioCargado(1), "secundaria");
  // The validity test used Connection4 and left it closed.
  EXPECT_EQ(DE(p()).Connection4().State(), 0);

  // The next recovery starts from the secondary folder.
  lista().Clear();
  // RutaServidor now names the folder that works, so the list has only the two opening lines and
  // no notice of a switch.
  RecuperaConexion(p());
  EXPECT_EQ(Lista(), (std::vector<std::string>{std::string(kPerdida) + "\\\\SERVIDOR\\C\\DATOS\\",
                                               "Reconexion con la base"}));
}

TEST_F(RecuperaConexionTest, AccessWithNeitherFileAsksAfterTheSeventhAttemptAndEnds) {
  rutas().RutaServidor = "C:\\DATOS\\";
  rutas().RutaSecundaria = "\\\\SERVIDOR\\C\\DATOS\\";
  n().RespuestaMensaje = false;

  EXPECT_EQ(RecuperaHastaElFin(), 1);

  std::vector<std::string> esperada = {std::string(kPerdida) + "C:\\DATOS\\",
                                       "Reconexion con la base"};
  // Each of the seven attempts adds the same two messages. With the two opening lines and the
  // question at the end, the list has 2 + 7 * 2 + 1 = 17 lines.
  for (int intento = 0; intento < 7; ++intento) {
    esperada.push_back(
        "Se ha perdido la unidad de red, Se tratara de conectar con la ruta secundaria "
        "\r\\\\SERVIDOR\\C\\DATOS\\Base2003.mdb");
    esperada.push_back("no se encuentra la ruta secundaria \r\\\\SERVIDOR\\C\\DATOS\\Base2003.mdb");
  }
  esperada.push_back(kPregunta);
  EXPECT_EQ(Lista(), esperada);
  EXPECT_EQ(Ms(), 8000);
  EXPECT_EQ(n().TipoMensaje, 2);
  EXPECT_FALSE(n().HayConexion);
  EXPECT_EQ(Log(), (std::vector<std::string>{"perdida la base de datos",
                                             "Reiniciamos porque no encontramos la base"}));
}

TEST_F(RecuperaConexionTest, AccessDamagedSecondaryFileIsReportedAtEveryAttempt) {
  rutas().RutaServidor = "C:\\DATOS\\";
  rutas().RutaSecundaria = "D:\\COPIA\\";
  CreaDanado("D:\\COPIA\\Base2003.mdb");
  n().RespuestaMensaje = false;

  EXPECT_EQ(RecuperaHastaElFin(), 1);

  std::vector<std::string> l = Lista();
  // As many lines as with no secondary file at all, since a damaged one also gives two per
  // attempt. After the two opening lines, l[2] and l[3] belong to the first attempt, and the
  // second of them reports the damage.
  ASSERT_EQ(l.size(), 2u + 7 * 2 + 1);
  EXPECT_EQ(l[3], "La base de datos D:\\COPIA\\Base2003.mdb esta dañada y no se puede recuperar");
  // The switch takes place only after the secondary file has passed its test, so a damaged one
  // leaves the main folder in the setting.
  EXPECT_EQ(rutas().RutaServidor, "C:\\DATOS\\");
  EXPECT_EQ(DE(p()).Connection4().State(), 0);
}

TEST_F(RecuperaConexionTest, MainFileThatFailsToOpenReachesTheCallerWithoutConnection) {
  rutas().RutaServidor = "C:\\DATOS\\";
  CreaDanado("C:\\DATOS\\Base2003.mdb");
  // Set to true beforehand so that the final check proves the recovery itself clears the flag, and
  // does not just find it false from the start.
  n().HayConexion = true;
  // The main file is present, so neither the secondary folder nor the question comes into play:
  // the error from opening it goes straight to the caller.
  try {
    RecuperaConexion(p());
    ADD_FAILURE() << "RecuperaConexion raised nothing";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kEFail);
  }
  EXPECT_FALSE(n().HayConexion);
}

TEST_F(RecuperaConexionTest, FailingUsersQueryReachesTheCallerWithTheConnectionBack) {
  rutas().RutaServidor = "C:\\DATOS\\";
  // The file opens, but it has no table of users, so the failure comes after the reconnection and
  // not from it.
  CreaAccess("C:\\DATOS\\Base2003.mdb", "CREATE TABLE DefMesas (nMesa nvarchar(50))");
  try {
    RecuperaConexion(p());
    ADD_FAILURE() << "RecuperaConexion raised nothing";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kNoSuchTable);
  }
  // The connection is marked as recovered before the users are read. A caller that catches this
  // error therefore still has an open, usable connection.
  EXPECT_TRUE(n().HayConexion);
  EXPECT_EQ(c1().State(), 1);
}

// Access with the database in the program folder: the first `fallos`
// opens fail, one per attempt (BaseDatosValida's), so the attempt numbered
// `fallos` reconnects.
struct CasoLocal {
  int fallos;
  bool respuesta;  // RespuestaMensaje as stored before
  bool registra;   // "se reconecto y continuamos"
  // How many times the question about searching again must appear in the list.
  int preguntas;
  int64_t ms;
};

class RecuperaAccessLocalTest : public RecuperaConexionTest,
                                public ::testing::WithParamInterface<CasoLocal> {};

TEST_P(RecuperaAccessLocalTest, LogsOnlyAReconnectionAfterTheFifthAttempt) {
  const CasoLocal& c = GetParam();
  rutas().RutaServidor = "LOCAL";
  // With LOCAL the database is looked for in the program's own folder, not in a data folder.
  CreaAccessPrincipal(RutaAplicacion(p()) + "\\Base2003.mdb", "local");
  const int fallos = c.fallos;
  // Installed after the file has been made, so the failures fall on the opens of the recovery.
  InstalaDriverConFallos(prueba_, [fallos](int k) { return k <= fallos; });
  n().RespuestaMensaje = c.respuesta;

  RecuperaConexion(p());

  EXPECT_TRUE(n().HayConexion);
  EXPECT_EQ(Ms(), c.ms);
  EXPECT_EQ(UsuarioCargado(1), "local");
  EXPECT_EQ(Lineas("1"), (std::vector<std::string>{"CAFE", "A#"}));
  std::vector<std::string> log = {"perdida la base de datos"};
  if (c.registra) log.push_back("se reconecto y continuamos");
  EXPECT_EQ(Log(), log);
  std::vector<std::string> l = Lista();
  // Counted over the whole list, so a question asked at any attempt would be found, not only one
  // at the end.
  EXPECT_EQ(std::count(l.begin(), l.end(), kPregunta), c.preguntas);
  // A failed attempt: BaseDatosValida's message, then the local one.
  if (c.fallos > 0) {
    // Asserted before l[2] and l[3] are read: two opening lines and the two messages of the first
    // failed attempt make at least four.
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[2], "La base de datos " + RutaAplicacion(p()) +
                        "\\Base2003.mdb esta dañada y no se puede recuperar");
    EXPECT_EQ(l[3],
              "la base de datos local esta defectuosa\rPruebe a reiniciar el equipo y entrar "
              "en Emergencias");
    EXPECT_EQ(p().Parte<DialogosMensaje>().frmMensaje->EsImportante, 0) << "left as found";
  }
  EXPECT_EQ(l.back(), "Reconexion con la base");
}

// The time is 2000 + 1000 * fallos: 2000 with none, 7000 with five and 8000 with six. Only the
// reconnection after six failures is logged, and five are still too few. The last case repeats the
// third with a stored yes and must give the same results.
INSTANTIATE_TEST_SUITE_P(Casos, RecuperaAccessLocalTest,
                         ::testing::Values(CasoLocal{0, false, false, 0, 2000},
                                           CasoLocal{5, false, false, 0, 7000},
                                           CasoLocal{6, false, true, 0, 8000},
                                           // A yes left behind answers nothing.
                                           CasoLocal{6, true, true, 0, 8000}));

TEST_F(RecuperaConexionTest, AYesLeftByAnEarlierDialogNeverKeepsTheRecoveryGoing) {
  rutas().RutaServidor = "LOCAL";
  CreaAccessPrincipal(RutaAplicacion(p()) + "\\Base2003.mdb", "local");
  // The attempt after the question would have reconnected.
  InstalaDriverConFallos(prueba_, [](int k) { return k <= 7; });
  // The seven failing opens use up all seven attempts, and the eighth would succeed. If this
  // stored yes were taken as the answer, the recovery would go on and reconnect instead of ending.
  n().RespuestaMensaje = true;

  EXPECT_EQ(RecuperaHastaElFin(), 1);

  // The answer to this question has replaced the yes that was stored before.
  EXPECT_FALSE(n().RespuestaMensaje);
  EXPECT_FALSE(n().HayConexion);
  const std::vector<std::string> l = Lista();
  EXPECT_EQ(std::count(l.begin(), l.end(), kPregunta), 1);
  EXPECT_EQ(l.back(), kPregunta);
  EXPECT_EQ(Ms(), 8000);
}

TEST_F(RecuperaConexionTest, LocalAccessWithoutTheFileEnds) {
  rutas().RutaServidor = "LOCAL";
  n().RespuestaMensaje = false;
  EXPECT_EQ(RecuperaHastaElFin(), 1);
  std::vector<std::string> l = Lista();
  // With no file to open, an attempt adds only the message about the local database, so the list
  // has 2 + 7 + 1 = 10 lines.
  ASSERT_EQ(l.size(), 2u + 7 + 1);
  EXPECT_EQ(l[2],
            "la base de datos local esta defectuosa\rPruebe a reiniciar el equipo y entrar en "
            "Emergencias");
}

// Both dialects end the same way: the recovery reconnects and replaces the
// users in memory by the database's, keeping the record set at its end.
class RecuperaConexionDialectoTest : public RecuperaConexionTest,
                                     public ::testing::WithParamInterface<bool> {};

TEST_P(RecuperaConexionDialectoTest, ReconnectsAndReplacesTheUsersInMemory) {
  const bool sql_server = GetParam();
  if (sql_server) {
    InstalacionSqlServerPerdida();
    rutas().RutaServidor = "LOCAL";
  } else {
    rutas().RutaServidor = "C:\\DATOS\\";
    CreaAccessPrincipal("C:\\DATOS\\Base2003.mdb", "9999");
  }
  // Three users are in memory and the database has one. A reload that only wrote over the first
  // entries would leave UBound at 3.
  platform::Recordset viejos({"Usuario", "Grupo"}, {{"a", "b"}, {"c", "d"}, {"e", "f"}});
  CargaUsuarios(p(), viejos);
  RecuperaConexion(p());

  EXPECT_TRUE(n().HayConexion);
  ASSERT_EQ(UsuariosCargados(), 1);
  EXPECT_EQ(UsuarioCargado(1), sql_server ? "servidor" : "9999");
  platform::Recordset& rs = p().Parte<UsuariosGrupos>().RsUsuariosGrupos();
  EXPECT_EQ(rs.State(), 1);
  EXPECT_TRUE(rs.Eof());
}

INSTANTIATE_TEST_SUITE_P(Dialectos, RecuperaConexionDialectoTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& motor) {
                           return motor.param ? "SqlServer" : "Access";
                         });

TEST_F(RecuperaConexionTest, RutaDatosAccesibleLooksAtTheMainThenTheSecondaryFile) {
  struct Caso {
    const char* ruta_servidor;
    const char* fichero;  // nullptr: none
    bool esperado;
  };
  // A path of the host, unlike the Windows paths in the table: with LOCAL the file is looked for
  // beside the program, here the test's folder.
  const std::string en_programa = prueba_.carpeta() + "/Base2003.mdb";
  const Caso casos[] = {
      {"C:\\DATOS\\", "C:\\DATOS\\Base2003.mdb", true},
      {"C:\\DATOS\\", "D:\\COPIA\\BASE2003.mdb", true},
      {"C:\\DATOS\\", nullptr, false},
      {"C:\\DATOS\\", "C:\\DATOS\\Otra.mdb", false},
      {"LOCAL", en_programa.c_str(), true},
      {"LOCAL", "C:\\DATOS\\Base2003.mdb", false},
      // "LOCAL" is compared exactly here.
      {"local", en_programa.c_str(), false},
  };
  // The secondary folder is the same for every case. It makes the second one true, where the main
  // folder has no file and the secondary one has it in another letter case.
  rutas().RutaSecundaria = "D:\\COPIA\\";
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.ruta_servidor) + " " + (c.fichero ? c.fichero : "(none)"));
    // Both places are cleared first, since a file left by the case before could turn an expected
    // false into true.
    std::filesystem::remove_all(prueba_.carpeta() + "/unidades");
    std::filesystem::remove(en_programa);
    // A file that is no database is enough, because only its presence is looked at and nothing is
    // opened.
    if (c.fichero) CreaDanado(c.fichero);
    rutas().RutaServidor = c.ruta_servidor;
    EXPECT_EQ(RutaDatosAccesible(p()), c.esperado);
  }
}

TEST_F(RecuperaConexionTest, CarpetaDatosAccesibleIsLocalOrAnExistingFolder) {
  // The folder on disk is spelled Datos while the cases ask for DATOS and datos, with and without
  // the final backslash. The file f.txt is there to show that a path which exists but is not a
  // folder gives false.
  std::filesystem::create_directories(prueba_.carpeta() + "/unidades/c/Datos");
  EscribirTodo(prueba_.carpeta() + "/unidades/c/Datos/f.txt", "x");
  struct Caso {
    const char* ruta;
    bool esperado;
  } casos[] = {
      {"LOCAL", true},       {"local", true},
      {"C:\\DATOS\\", true}, {"c:\\datos", true},
      {"C:\\OTRA\\", false}, {"C:\\DATOS\\f.txt", false},
      {"", false},           {"\\\\SERVIDOR\\C\\", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta);
    EXPECT_EQ(CarpetaDatosAccesible(p(), c.ruta), c.esperado);
  }
}

TEST_F(RecuperaConexionTest, BorraLineasAlmohadillaSkipsWhatFailsAndNeverSplicesACode) {
  // Three codes are added for which there is no line table: one with a backquote and a comment
  // mark, a NULL and an empty one. Put between backquotes as it is, the first would name table 1
  // and cut off the rest of the statement, and CAFE could be lost with it. Tables 1 and 2 must
  // still be cleaned as usual.
  CreaAccess("C:\\DATOS\\Base2003.mdb", TablasAccess("x") +
                                            ";INSERT INTO DefMesas (nMesa) VALUES ('1` --');"
                                            "INSERT INTO DefMesas (nMesa) VALUES (NULL);"
                                            "INSERT INTO DefMesas (nMesa) VALUES ('')");
  c1().SetConnectionString(CadenaJetLocal(p(), "C:\\DATOS\\Base2003.mdb"));
  c1().Open();
  BorraLineasAlmohadilla(p());
  EXPECT_EQ(Lineas("1"), (std::vector<std::string>{"CAFE", "A#"}));
  EXPECT_EQ(Lineas("2"), (std::vector<std::string>{"TE"}));
}

TEST_F(RecuperaConexionTest, BorraLineasAlmohadillaNeverRaises) {
  // No connection at all, then a database without DefMesas.
  BorraLineasAlmohadilla(p());
  CreaAccess("C:\\DATOS\\Base2003.mdb", "CREATE TABLE otra (a int)");
  c1().SetConnectionString(CadenaJetLocal(p(), "C:\\DATOS\\Base2003.mdb"));
  c1().Open();
  BorraLineasAlmohadilla(p());
  // The failed query is swallowed and the connection stays open for the caller.
  EXPECT_EQ(c1().State(), 1);
}

TEST_F(RecuperaConexionTest, BorraLineasAlmohadillaDoesNothingOnSqlServer) {
  CreaCatalogo(prueba_, "ZUPBASE", TablasAccess("x"));
  ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
  // The tables and lines are those of the Access cases, but with this flag set the call leaves
  // them alone, so "#NOTA" is still there afterwards.
  n().EsSqlServer = true;
  BorraLineasAlmohadilla(p());
  EXPECT_EQ(Lineas("1"), (std::vector<std::string>{"#NOTA", "CAFE", "A#"}));
}

}  // namespace
