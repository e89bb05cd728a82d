/*
 * Tests opening, probing, closing and retrying the program's database connections, and the ways a
 * failed start ends. Failures come from a driver that refuses opens by their number, counted from
 * its installation, and waits are measured on the test clock, so exact times can be expected. A
 * connection's State is 0 when closed and 1 when open. What the operator would see is read from
 * List1 or the message box, and what is logged from the daily log file.
 */
#include "data/conexion.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "platform/error.h"
#include "platform/event_loop.h"

namespace {

class ConexionTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  platform::Connection& c1() { return DE(p()).Connection1(); }

  void CreaPrincipal(const std::string& catalogo = "ZUPBASE") {
    // ProbarConexion needs the equiposred table, so a catalog made here passes the probe, while
    // one made without a schema opens but fails it.
    CreaCatalogo(prueba_, catalogo, "create table equiposred (nombre varchar(50))");
  }

  std::vector<std::string> LineasLog() {
    std::istringstream in(LeerTodo(prueba_.Fichero("log_impresoras_151226.dat")));
    std::vector<std::string> lineas;
    // getline cuts at the line feed only, so a carriage return stays at the end of a line; the
    // search for "SERVIDOR\r" in the unreachable server test relies on that.
    for (std::string l; std::getline(in, l);) lineas.push_back(l);
    return lineas;
  }

  ProgramaPrueba prueba_;
};

TEST_F(ConexionTest, EmptyStringBeforeAnyOtherLeavesConnection1ClosedWithoutError) {
  // No earlier string exists to fall back on, so the call has nothing to open.
  ConectarBaseDatos(p(), "");
  EXPECT_EQ(c1().State(), 0);
  EXPECT_FALSE(ProbarConexion(p()));
}

TEST_F(ConexionTest, ConectarBaseDatosReopensAnOpenConnectionOnTheNewString) {
  CreaPrincipal("UNO");
  CreaPrincipal("DOS");
  ConectarBaseDatos(p(), CadenaServidorPrueba("UNO"));
  ASSERT_EQ(c1().State(), 1);
  // Called while still open on UNO: the new string must replace the old connection, not be ignored
  // because one is already there.
  ConectarBaseDatos(p(), CadenaServidorPrueba("DOS"));
  EXPECT_EQ(c1().State(), 1);
  EXPECT_EQ(c1().ConnectionString(), CadenaServidorPrueba("DOS"));
  // An empty string reconnects on the last one.
  CerrarConexion(p());
  CerrarConexion(p());  // already closed: ignored
  ConectarBaseDatos(p(), "");
  EXPECT_EQ(c1().ConnectionString(), CadenaServidorPrueba("DOS"));
  EXPECT_TRUE(ProbarConexion(p()));
}

TEST_F(ConexionTest, ProbarConexionNeedsTheStationsTable) {
  CreaCatalogo(prueba_, "SINEQUIPOS");
  ConectarBaseDatos(p(), CadenaServidorPrueba("SINEQUIPOS"));
  EXPECT_EQ(c1().State(), 1);
  EXPECT_FALSE(ProbarConexion(p()));
}

TEST_F(ConexionTest, ReconectarShowsOneLineAtEveryFailedAttemptLogsItOnceAndWaitsFiveSeconds) {
  CreaPrincipal();
  ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
  CerrarConexion(p());
  // The server is down for the next six opens (two per attempt).
  InstalaDriverConFallos(prueba_, [](int n) { return n <= 6; });
  auto& lista = p().Parte<VentanaPrincipal>().Frm().List1;
  // A line already in the list shows that it is emptied before the notice: after three failures
  // one line remains, not two or four.
  lista.AddItem("antes");
  int64_t inicio = prueba_.reloj().MonotonicMs();
  Reconectar(p());
  // Opens 1 to 6 fail, two to an attempt, so three attempts each cost a wait of 5000 ms and the
  // fourth connects.
  EXPECT_EQ(prueba_.reloj().MonotonicMs() - inicio, 3 * 5000);
  ASSERT_EQ(lista.ListCount(), 1);
  EXPECT_EQ(lista.List(0), "Reconectando ...");
  // Three failed attempts, one line in the daily log.
  const std::vector<std::string> log = LineasLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(" Reconectando ..."), std::string::npos) << log[0];
  EXPECT_TRUE(ProbarConexion(p()));
}

TEST_F(ConexionTest, ConectarConReintentosLogsTenFailuresWithoutThePasswordThenGoesOnSilently) {
  CreaPrincipal();
  // Twelve failed attempts of two opens each, then the server answers.
  InstalaDriverConFallos(prueba_, [](int n) { return n <= 24; });
  EXPECT_TRUE(ConectarConReintentos(p(), CadenaServidorPrueba("ZUPBASE")));
  std::vector<std::string> lineas = LineasLog();
  // Twelve attempts fail but only the first ten are logged, two lines each: the notice and then
  // the connection string. That is why the loop below goes in steps of two.
  ASSERT_EQ(lineas.size(), 20u);
  for (size_t i = 0; i < lineas.size(); i += 2) {
    EXPECT_NE(lineas[i].find(" No puedo conectar ..."), std::string::npos);
    EXPECT_NE(lineas[i + 1].find("Provider=SQLOLEDB.1;Password=;Persist"), std::string::npos)
        << lineas[i + 1];
    EXPECT_EQ(lineas[i + 1].find("kavup"), std::string::npos);
  }
  // One second for each of the twelve failures, so the silent ones wait as well. The clock is
  // compared with no starting value, as nothing has advanced it before.
  EXPECT_EQ(prueba_.reloj().MonotonicMs(), 12 * 1000);
}

TEST_F(ConexionTest, AStopAskedWhileTheDatabaseIsAwaitedEndsTheWaitAtOnceWithNothingElseRun) {
  struct Caso {
    const char* espera;
    std::function<void(Programa&)> espera_base;
  };
  const Caso casos[] = {
      {"ConectarConReintentos",
       [](Programa& p) { ConectarConReintentos(p, CadenaServidorPrueba("ZUPBASE")); }},
      {"Reconectar", [](Programa& p) { Reconectar(p); }}};
  CreaPrincipal();
  ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.espera);
    CerrarConexion(p());
    // The previous case left its stop in place; kept, it could end this wait before the new one
    // reaches the loop.
    p().Parte<EstadoConexion>().ParadaPedida = nullptr;
    // Down for the next six opens: both waits would return after three
    // attempts.
    InstalaDriverConFallos(prueba_, [](int n) { return n <= 6; });
    platform::EventLoop& bucle = p().Bucle();
    int otros = 0;
    // A timer, an input and a posted task all raise the same counter, so whichever of them ran
    // during the wait would show up in otros.
    const int temporizador = bucle.SetTimer(100, [&] { ++otros; });
    bucle.PostInput([&] { ++otros; });
    bucle.Post([&] { ++otros; });
    // As the signal's thread does: the stop reaches the loop's inbox.
    bucle.PostFromAnyThread([this] {
      // The stop is only stored here; the wait ends when the stored function is called and its
      // FinPrograma passes up through the waiting code to the caller.
      p().Parte<EstadoConexion>().ParadaPedida = [] { throw FinPrograma{0, "parada"}; };
    });
    const int64_t inicio = prueba_.reloj().MonotonicMs();
    EXPECT_THROW(caso.espera_base(p()), FinPrograma);
    EXPECT_EQ(prueba_.reloj().MonotonicMs() - inicio, 0);
    EXPECT_EQ(otros, 0);
    bucle.KillTimer(temporizador);
    // The input and the task still queued refer to otros, which dies with this turn of the loop,
    // so they are run now while it exists.
    bucle.DoEvents();
  }
}

TEST_F(ConexionTest, InstanciaSqlServerFromItsFile) {
  struct Caso {
    const char* fichero;  // nullptr: no file
    const char* esperado;
  };
  // A missing or empty file gives the default instance. Otherwise the name is put in capitals,
  // loses its line end and gets one leading backslash, which is not doubled when the file already
  // has it.
  const Caso casos[] = {{nullptr, "\\SQLEXPRESS"},
                        {"", "\\SQLEXPRESS"},
                        {"zupsql\r\n", "\\ZUPSQL"},
                        {"\\otra\r\n", "\\OTRA"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero ? c.fichero : "(none)");
    // Clears what the previous row wrote; removing a file that is not there is no error.
    std::filesystem::remove(prueba_.Fichero("SQL_INSTANCIA.DAT"));
    if (c.fichero) EscribirTodo(prueba_.Fichero("SQL_INSTANCIA.DAT"), c.fichero);
    EXPECT_EQ(InstanciaSqlServer(p()), c.esperado);
  }
}

TEST_F(ConexionTest, ConectarSqlServerFindsTheCatalogInAnyLetterCase) {
  CreaPrincipal("ZupBase");
  ConectarSqlServer(p(), "SERVIDOR", "ZUPBASE");
  EXPECT_EQ(c1().State(), 1);
  // The string keeps the spelling that was asked for, not the catalog's own "ZupBase".
  EXPECT_NE(c1().ConnectionString().find("Initial Catalog='ZUPBASE'"), std::string::npos);
  EXPECT_TRUE(ProbarConexion(p()));
}

TEST_F(ConexionTest, ConectarSqlServerWithoutTheCatalogShowsTheBoxAndEnds) {
  // With another catalog present the server can be reached, so the missing ZUPBASE is the sole
  // reason to stop.
  CreaPrincipal("OTRA");
  std::string mostrado;
  // The handler answers the box as an operator would: it keeps the caption and text for the check
  // below and then presses OK.
  p().Pantalla().user().When("MsgBox", [&](platform::Form& f) {
    mostrado = f.Caption() + "|" + f.Get<platform::Label>("LblPrompt").Caption();
    f.Get<platform::CommandButton>("CmdOK").Click();
  });
  EXPECT_THROW(ConectarSqlServer(p(), "SERVIDOR", "ZUPBASE"), FinPrograma);
  EXPECT_EQ(mostrado, "No puede arrancar Zovedadoz|La base de datos ZUPBASE no existe en SERVIDOR");
  EXPECT_TRUE(LineasLog().empty());
}

TEST_F(ConexionTest, ConectarSqlServerToAnUnreachableServerLogsAndEnds) {
  // Something that is no folder in the server folder's place: master cannot
  // be reached.
  EscribirTodo(prueba_.carpeta() + "/servidor", "no es una carpeta");
  EXPECT_THROW(ConectarSqlServer(p(), "SERVIDOR", "ZUPBASE"), FinPrograma);
  std::vector<std::string> lineas = LineasLog();
  // Here the failure goes to the log, whereas a missing catalog is told in a box and leaves the
  // log empty.
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_NE(lineas[0].find("Fallo de conexion al servidor  SERVIDOR\r"), std::string::npos);
  EXPECT_NE(lineas[1].find("No se puede arrancar el Zovedadoz"), std::string::npos);
}

TEST_F(ConexionTest, ConectarSqlServerWithItsNetworkDriveLostRaisesThatErrorUnlogged) {
  // No server folder at all: its network drive is gone.
  try {
    ConectarSqlServer(p(), "SERVIDOR", "ZUPBASE");
    // Reached only if no error was raised; without it a normal return would pass unnoticed, since
    // the check on the number sits in the catch.
    ADD_FAILURE() << "it returned";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kErr80040200);
  }
  EXPECT_EQ(c1().State(), 0);
  EXPECT_TRUE(LineasLog().empty());
}

TEST_F(ConexionTest, ConectarParametrosLocalesClosesAnOpenConnectionFirst) {
  const std::string mdb = prueba_.Fichero("ParametrosLocales.mdb");
  const std::string otro = prueba_.Fichero("Otro.mdb");
  CreaFicheroAccess(prueba_, mdb);
  // Both files can be opened, so the second call tests the change from one to the other and not a
  // failed open.
  std::filesystem::copy_file(mdb, otro);
  auto jet = [](const std::string& f) { return CadenaJetPrueba(f); };
  ConectarParametrosLocales(p(), jet(mdb));
  ASSERT_EQ(DE(p()).Connection2().State(), 1);
  ConectarParametrosLocales(p(), jet(otro));
  EXPECT_EQ(DE(p()).Connection2().State(), 1);
  EXPECT_EQ(DE(p()).Connection2().ConnectionString(), jet(otro));
}

}  // namespace

namespace {

TEST(InstalacionTest, FreshInstallationFromTheSchemaAnswersTheProbe) {
  ProgramaPrueba prueba;
  CreaInstalacionPrueba(prueba);
  EXPECT_TRUE(ProbarConexion(prueba.p()));
}

}  // namespace
