/*
 * Checks how helper processes are ended and started, how a drawer driver is asked to stop, and how
 * virtual printer ports are released. The process tests work on a recording process control: a
 * test seeds what is running, calls the function, then reads the recorded starts and end requests.
 * The three driver starters go through one table because the same behaviour is expected of them.
 * Drawer settings are shared by the whole program, so a test sets them before the call and reads
 * them back after it. The port tests use another base, with a local store they fill themselves.
 */
#include "startup/procesos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "masterdata/cajon_automatico.h"
#include "masterdata/maestros_prueba.h"
#include "platform/error.h"
#include "platform/process_recording.h"

namespace {

// The test program's processes are pretend ones that keep a log.
platform::RecordingProcessControl& Procesos(Programa& p) {
  // The cast is to a reference, so a program holding another kind of process control throws
  // std::bad_cast here instead of being misused.
  return dynamic_cast<platform::RecordingProcessControl&>(p.Procesos());
}

class ProcesosTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  platform::RecordingProcessControl& procesos() { return Procesos(p()); }
  // These are the live settings: a starter that switches the drawer off changes the very object
  // the tests read.
  AjustesDispositivosGlobales& cajon() { return p().Parte<AjustesDispositivosGlobales>(); }
  // The lines of today's daily log, without their date and time.
  std::vector<std::string> Log() { return prueba_.Log(); }

  ProgramaPrueba prueba_;
};

TEST_F(ProcesosTest, MatarProcesoEndsTheProgramWhateverTheCaseOfItsName) {
  procesos().AddRunning("Balanza");
  procesos().AddRunning("otro");
  MatarProceso(p(), "BALANZA.exe");
  EXPECT_FALSE(procesos().IsRunning("balanza"));
  EXPECT_TRUE(procesos().IsRunning("otro"));
  // Ending a program that is not running still reaches the process control, and both names arrive
  // exactly as the caller spelled them.
  MatarProceso(p(), "nada.exe");
  EXPECT_EQ(procesos().end_requests(), (std::vector<std::string>{"BALANZA.exe", "nada.exe"}));
}

struct Driver {
  const char* programa;
  void (*arrancar)(Programa&);
};
const Driver kDrivers[] = {
    {"cashlogicestrix.exe", ArrancarControlCashlogic},
    {"cashguardestrix.exe", ArrancarControlCashguard},
    {"estrixglory.exe", ArrancarControlGlory},
};

// The recorded starts pile up over the rounds, so each round compares with the count it found: 0,
// 1 and 2 before the three drivers.
TEST_F(ProcesosTest, DriverNotRunningIsStartedFromTheProgramFolderAndWaitedFor) {
  for (const Driver& d : kDrivers) {
    SCOPED_TRACE(d.programa);
    cajon().CajonAutomaticoActivo = true;
    // An empty file is enough, since the start is only recorded; without the file the starter
    // would take the missing driver path.
    EscribirTodo(prueba_.Fichero(d.programa), "");
    const size_t antes = procesos().started().size();
    const int64_t hora = p().Reloj().MonotonicMs();
    d.arrancar(p());
    ASSERT_EQ(procesos().started().size(), antes + 1);
    const auto& arrancado = procesos().started().back();
    EXPECT_EQ(arrancado.command, std::vector<std::string>{prueba_.Fichero(d.programa)});
    EXPECT_EQ(arrancado.working_folder, prueba_.carpeta());
    // The start itself does not wait for the process. The pause shows on the program's clock
    // instead, as 3000 ms.
    EXPECT_FALSE(arrancado.waited);
    EXPECT_EQ(p().Reloj().MonotonicMs() - hora, 3000);
    EXPECT_TRUE(cajon().CajonAutomaticoActivo);
    // Started once, it is found running the next time.
    d.arrancar(p());
    EXPECT_EQ(procesos().started().size(), antes + 1);
  }
}

// The driver's file exists here, so an empty list of starts can only come from finding the process
// running. The unmoved clock shows that the three second wait is skipped too.
TEST_F(ProcesosTest, RunningDriverIsLeftAloneWhateverTheCaseOfItsName) {
  EscribirTodo(prueba_.Fichero("cashlogicestrix.exe"), "");
  procesos().AddRunning("CashLogicEstrix.EXE");
  const int64_t hora = p().Reloj().MonotonicMs();
  ArrancarControlCashlogic(p());
  EXPECT_TRUE(procesos().started().empty());
  EXPECT_EQ(p().Reloj().MonotonicMs(), hora);
}

TEST_F(ProcesosTest, MissingDriverIsLoggedAndSwitchesTheDrawerOff) {
  for (const Driver& d : kDrivers) {
    SCOPED_TRACE(d.programa);
    // The round before switched the drawer off, so it is switched on again; otherwise the check
    // below would pass without the starter doing anything.
    cajon().CajonAutomaticoActivo = true;
    d.arrancar(p());
    EXPECT_FALSE(cajon().CajonAutomaticoActivo);
    EXPECT_EQ(Log().back(), "No se ha podido arrancar el control del cajon en " +
                                RutaAplicacion(p()) + "\\" + d.programa);
  }
  EXPECT_TRUE(procesos().started().empty());
}

TEST_F(ProcesosTest, DriverThatCannotStartIsLoggedAndSwitchesTheDrawerOff) {
  cajon().CajonAutomaticoActivo = true;
  // With the file present the starter gets as far as the process control, whose prepared error is
  // then logged by its text alone.
  EscribirTodo(prueba_.Fichero("estrixglory.exe"), "");
  procesos().FailNextStart(platform::Error(platform::kEFail, "Permiso denegado"));
  ArrancarControlGlory(p());
  EXPECT_FALSE(cajon().CajonAutomaticoActivo);
  EXPECT_EQ(Log().back(), "Permiso denegado");
}

TEST_F(ProcesosTest, TheStartUpReachesTheStartersOnceInstalled) {
  EscribirTodo(prueba_.Fichero("cashguardestrix.exe"), "");
  cajon().CajonTipo = "3";
  cajon().CajonAutomaticoActivo = true;
  IniciarCajonAutomatico(p());
  // Stops the test before the first start is indexed in case none was recorded.
  ASSERT_EQ(procesos().started().size(), 1u);
  EXPECT_EQ(procesos().started()[0].command[0], prueba_.Fichero("cashguardestrix.exe"));
}

// Model 1 gets the folder but no file, model 2 a file named after the stamp passed in, and models
// 3 to 6 one fixed name.
TEST_F(ProcesosTest, DriverStopRequestByModel) {
  struct Caso {
    const char* tipo;
    const char* fichero;  // "" for none
  } casos[] = {
      {"1", ""},
      {"2", "X151226_103000.txt"},
      {"3", "X_muerete.txt"},
      {"4", "X_muerete.txt"},
      {"5", "X_muerete.txt"},
      {"6", "X_muerete.txt"},
  };
  const std::string carpeta = prueba_.carpeta() + "/unidades/c/cash";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    // Each model begins without the folder, so no file of the model before is counted and the
    // folder has to be made again.
    std::filesystem::remove_all(carpeta);
    cajon().CajonTipo = c.tipo;
    EnviaSalidaDriverCajon(p(), "151226_103000");
    // The second request has the same stamp, so it finds the file of the first and must add its
    // line to it.
    EnviaSalidaDriverCajon(p(), "151226_103000");
    ASSERT_TRUE(std::filesystem::is_directory(carpeta)) << "the request folder is made";
    std::vector<std::string> ficheros;
    for (const auto& f : std::filesystem::directory_iterator(carpeta)) {
      ficheros.push_back(f.path().filename().string());
    }
    if (*c.fichero == '\0') {
      EXPECT_TRUE(ficheros.empty());
    } else {
      EXPECT_EQ(ficheros, std::vector<std::string>{c.fichero});
      EXPECT_EQ(LeerTodo(carpeta + "/" + c.fichero), "1\r\n1\r\n") << "each request appends";
    }
  }
}

TEST_F(ProcesosTest, DriverStopRequestSwallowsAFailure) {
  p().Parte<AjustesDispositivos>().CajonRuta = "c:\\cash";
  cajon().CajonTipo = "2";
  // A file where the folder should be.
  std::filesystem::create_directories(prueba_.carpeta() + "/unidades/c");
  // A plain file under the folder's name makes creating the folder impossible, and the failure
  // must not reach the caller.
  EscribirTodo(prueba_.carpeta() + "/unidades/c/cash", "");
  EXPECT_NO_THROW(EnviaSalidaDriverCajon(p(), "151226_103000"));
}

// A port is released only when the row has both a remote computer and a port. Rows 2 and 6 do; a
// dash, an empty text or Null in either column rules out the other four.
TEST(BorraPuertosVirtualesTest, OnlyMappedPortsOfRemotePrintersAreReleasedAsNoOps) {
  BaseMaestros base;
  base.CreaAlmacenLocal({
      "CREATE TABLE IMPRESORASCOCINA (Codigo text(3), Impresora text(50), "
      "OrdenadorRemoto text(50), PuertoVirtual text(5))",
      "INSERT INTO IMPRESORASCOCINA VALUES ('1', 'Cocina', '-', '-')",
      "INSERT INTO IMPRESORASCOCINA VALUES ('2', 'Barra', 'PC2', 'LPT2')",
      "INSERT INTO IMPRESORASCOCINA VALUES ('3', 'Horno', '', 'LPT3')",
      "INSERT INTO IMPRESORASCOCINA VALUES ('4', 'Postres', 'PC3', '-')",
      "INSERT INTO IMPRESORASCOCINA VALUES ('5', 'Terraza', NULL, 'LPT4')",
      "INSERT INTO IMPRESORASCOCINA VALUES ('6', 'Sala', 'PC4', 'LPT5')",
  });
  BorraPuertosVirtuales(base.p());
  EXPECT_EQ(base.Log(), (std::vector<std::string>{
                            "NET USE LPT2 /delete: sin puerto asignado que liberar",
                            "NET USE LPT5 /delete: sin puerto asignado que liberar",
                        }));
}

TEST(BorraPuertosVirtualesTest, UnreadablePrintersAreLoggedNotRaised) {
  BaseMaestros base;
  // The store opens but has no printer table, so the query fails. That must end as a single log
  // line beginning with the function's name.
  base.CreaAlmacenLocal({"CREATE TABLE Otra (Codigo text(3))"});
  EXPECT_NO_THROW(BorraPuertosVirtuales(base.p()));
  ASSERT_EQ(base.Log().size(), 1u);
  EXPECT_EQ(base.Log()[0].rfind("BorraPuertosVirtuales ", 0), 0u) << base.Log()[0];
}

}  // namespace
