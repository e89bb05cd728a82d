/*
 * Shows the shutdown form on a test installation and checks what the whole run leaves behind: the
 * power-off request, the log, the copied files, the connections, the captions and the order of the
 * SQL statements. Apaga returns the FinPrograma with which the form ends the program, and the
 * session requests are only recorded, so they can be read afterwards. Settings have to be made
 * before Apaga, because the steps read them while the form runs. The last test calls methods of a
 * form that is never shown.
 */
#include "startup/apagar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "startup/apagar_prueba.h"
#include "startup/apagar_windows.h"
#include "startup/servicios_apagado.h"

namespace {

namespace fs = std::filesystem;

using platform::SessionEnd;

// Expected twice: as the reason carried by FinPrograma and as the last line of the daily log.
constexpr char kFinApagado[] =
    "Fin del programa: apagado del equipo anotado (esta instalacion no apaga el equipo)";

// The positions in the statement record of the first statement that
// begins with each text, in the order given; -1 for one never run.
std::vector<int> Posiciones(const std::vector<std::string>& sentencias,
                            const std::vector<std::string>& principios) {
  std::vector<int> posiciones;
  for (const std::string& principio : principios) {
    int encontrada = -1;
    for (size_t i = 0; i < sentencias.size() && encontrada < 0; ++i) {
      // rfind from position 0 can only match at the start, so this tests a prefix. The loop stops
      // once a position is set, which keeps the first match.
      if (sentencias[i].rfind(principio, 0) == 0) encontrada = static_cast<int>(i);
    }
    posiciones.push_back(encontrada);
  }
  return posiciones;
}

// The expected positions 0, 1, 3, 4 and 5 leave out 2: one statement that is not listed runs
// between the count of pending sales and the insert of the clock-out. A new statement in any of
// these steps shifts the numbers after it.
TEST(ApagarTest, TheSequenceCopiesClocksOutClosesAndEndsWithThePowerOff) {
  InstalacionApagado in(Dialecto::kSqlServer);
  in.p().Parte<InterruptoresServicios>().ControlPresenciaActivo = true;
  // Operator 7 is left clocked in so that the clock-out has a row to write. Apaga clears the
  // statement record first, so the insert found in it later is the form's and not this one.
  in.Sql("INSERT INTO Fichajes (Operador, Fecha, Tipo) VALUES ('7', '14/12/2026 9:00', 'E')");
  fs::create_directories(in.prueba().Fichero("destino"));
  in.AnadeTrabajo(in.Texto("ParametrosLocales.mdb"), in.Texto("destino"), 1);
  // These four are opened on a file that no other step uses, just to see which of them the
  // shutdown closes.
  for (int numero : {3, 4, 5, 6}) {
    DE(in.p()).Conexion(numero).SetConnectionString(
        InstalacionApagado::Jet(in.prueba().Fichero("Otra.mdb")));
    DE(in.p()).Conexion(numero).Open();
  }

  std::optional<FinPrograma> fin = in.Apaga(false);

  // Without a value the form would have returned without ending the program.
  ASSERT_TRUE(fin.has_value());
  EXPECT_EQ(fin->codigo, 0);
  EXPECT_EQ(fin->motivo, kFinApagado);
  EXPECT_EQ(in.Log().back(), kFinApagado);
  ASSERT_EQ(in.p().Sistema().requests().size(), 1u);
  EXPECT_EQ(in.p().Sistema().requests()[0].kind, SessionEnd::kPowerOff);
  EXPECT_FALSE(in.p().Sistema().requests()[0].force);
  // Shadow, clock-out, job list and server backup, in this order.
  EXPECT_EQ(
      Posiciones(in.sentencias(),
                 {" BACKUP DATABASE [ZUPBASE] TO DISK = 'C:\\shadow\\lune",
                  "SELECT COUNT(*) AS Pendientes FROM VentasSinZeta", "INSERT INTO Fichajes",
                  "SELECT Destino, Orden, Origen FROM CopiasSeguridad",
                  " BACKUP DATABASE [ZUPBASE] TO DISK = '" + in.Texto("backup\\lune_ZUPBASE.Bak")}),
      (std::vector<int>{0, 1, 3, 4, 5}));
  // Two server backups are made, one by the shadow step on drive C and one by the copy step in the
  // backup folder. The second also reaches the job's destination, although the job itself names
  // only ParametrosLocales.mdb.
  EXPECT_TRUE(fs::exists(in.Host("C:\\shadow\\lune\\lune_ZUPBASE.Bak")));
  EXPECT_TRUE(fs::exists(in.prueba().Fichero("backup/lune_ZUPBASE.Bak")));
  EXPECT_TRUE(fs::exists(in.prueba().Fichero("destino/lune_ZUPBASE.Bak")));
  EXPECT_TRUE(fs::exists(in.prueba().Fichero("destino/ParametrosLocales.mdb")));
  EXPECT_EQ(in.Frm().Label2.Caption(), "Copia de seguridad Completada con exito");
  // State 1 is open and 0 closed: connections 1 to 5 are closed on the way out, while number 6
  // stays open.
  for (int numero = 1; numero <= 6; ++numero) {
    SCOPED_TRACE(numero);
    EXPECT_EQ(DE(in.p()).Conexion(numero).State(), numero == 6 ? 1 : 0);
  }
  EXPECT_EQ(in.p().Ajustes().GetSetting("ZupRestaurantes", "ValoresDefecto", "MUERE_BALANZA"),
            "SI");
  // The clock-out writes a line under its own name when it fails, so its absence shows that the
  // step went through.
  EXPECT_EQ(in.EnLog("FicharSalidaCierreCaja"), false);
  // The form stays up until the end, with the timer's one tick.
  EXPECT_TRUE(in.Frm().Visible());
  EXPECT_FALSE(in.Frm().Timer1.Enabled());
  EXPECT_EQ(in.p().Pantalla().ModalShows(), (std::vector<std::string>{"FrmApagar"}));
}

TEST(ApagarTest, TheDrawerAndTheHelperProgramsAreToldToStopByTheirSettings) {
  struct Caso {
    const char* nombre;
    bool cajon_activo;
    bool cajon_servidor;
    const char* tipo;
    bool qr;
    bool camaras;
    const char* peticion;  // the drawer's request file; nullptr for none
    std::vector<std::string> terminados;
    // When the program ended on the clock: the tick comes 10 ms after the
    // load, or after the load's 3 s wait for the drawer; the cameras wait 5 s.
    int64_t fin_ms;
  };
  // The request file depends only on the drawer being active; ending its program also needs
  // cajon_servidor and type 2 or 3. Type 2 names its file after the clock, so 14/12/2026 22:00:00
  // gives X141226_220000.txt, while types 3 and 4 use a fixed name.
  const Caso casos[] = {
      {"no drawer", false, true, "2", false, false, nullptr, {}, 10},
      {"Cashlogic driven here",
       true,
       true,
       "2",
       false,
       false,
       "X141226_220000.txt",
       {"cashlogicestrix.exe"},
       3000},
      {"Cashguard driven here",
       true,
       true,
       "3",
       false,
       false,
       "X_muerete.txt",
       {"cashguardestrix.exe"},
       3000},
      {"type 4 driven here", true, true, "4", false, false, "X_muerete.txt", {}, 3000},
      {"Cashlogic driven elsewhere",
       true,
       false,
       "2",
       false,
       false,
       "X141226_220000.txt",
       {},
       3000},
      {"QR generator and cameras",
       false,
       true,
       "2",
       true,
       true,
       nullptr,
       {"Vantrel.exe", "VantrelFunciones.exe"},
       5010},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    InstalacionApagado in(Dialecto::kAccess);
    auto& cajon = in.p().Parte<AjustesDispositivosGlobales>();
    cajon.CajonAutomaticoActivo = c.cajon_activo;
    cajon.CajonTipo = c.tipo;
    cajon.CamaraSegurTipo = 3;
    in.p().Parte<AjustesDispositivos>().CajonServidor = c.cajon_servidor;
    in.p().Parte<InterruptoresServicios>().GeneradorQrActivo = c.qr;
    in.p().Parte<InterruptoresServicios>().CamarasActivas = c.camaras;
    in.p().Parte<AjustesCierreDia>().GrabaShadow = false;
    // Made in every case, since the stop requests are written only into an existing folder. Their
    // absence in the other rows is then due to the setting and not to a missing folder.
    fs::create_directories(in.prueba().Fichero("qr"));

    ASSERT_TRUE(in.Apaga(true).has_value());

    std::vector<std::string> peticiones;
    // Iterating over a folder that does not exist would throw, and without a drawer nothing may
    // have created it.
    if (fs::is_directory(in.Host("c:\\cash"))) {
      for (const auto& e : fs::directory_iterator(in.Host("c:\\cash"))) {
        peticiones.push_back(e.path().filename().string());
      }
    }
    EXPECT_EQ(peticiones,
              c.peticion ? std::vector<std::string>{c.peticion} : std::vector<std::string>{});
    EXPECT_EQ(in.procesos().end_requests(), c.terminados);
    // The waits do not simply add up. The tick due at 10 ms is already overdue when the drawer's
    // 3000 ms are over, so the total is 3000 and not 3010. The cameras' wait starts in the tick
    // itself: 10 + 5000 = 5010.
    EXPECT_EQ(in.p().Reloj().MonotonicMs(), c.fin_ms);
    EXPECT_EQ(fs::exists(in.prueba().Fichero("qr/muere.qr")), c.qr);
    EXPECT_EQ(LeerTodo(in.prueba().Fichero("qr/muere.te")), c.qr ? " \r\n" : "");
    EXPECT_EQ(in.p().Sistema().requests().size(), 1u);
  }
}

TEST(ApagarTest, TheCopyStepFollowsNoCopiaAndTheBackupSetting) {
  struct Caso {
    const char* nombre;
    Dialecto dialecto;
    bool no_copia;
    bool copias;
    const char* label1;
    const char* label2;
    bool barra_visible;
    bool backup;  // the server backup of the copy step was made
  };
  // Label1 keeps this text when the copy step is skipped. The table stores pointers into the
  // string, so it has to outlive casos.
  const std::string diseno = "Apagando equipo ...................";
  // The setting changes the first caption in both dialects, but it stops the copy step only on
  // Access, where a reminder is shown instead. On SQL Server the backup is made with the setting
  // off as well.
  const Caso casos[] = {
      {"no copy", Dialecto::kAccess, true, true, diseno.c_str(), "Realizando Shadow Correcta",
       false, false},
      {"no copy on SQL Server", Dialecto::kSqlServer, true, true, diseno.c_str(),
       "Realizando Shadow Correcta", false, false},
      {"Access without copies", Dialecto::kAccess, false, false, "Apagando el equipo ......",
       "Recuerde realizar copias de seguridad frecuentemente .", false, false},
      {"Access with copies", Dialecto::kAccess, false, true,
       "Realizando copia de seguridad y apagando el equipo ......", "No hay nada para copiar",
       false, false},
      {"SQL Server with the setting off", Dialecto::kSqlServer, false, false,
       "Apagando el equipo ......", "No hay nada para copiar", false, true},
      {"SQL Server with copies", Dialecto::kSqlServer, false, true,
       "Realizando copia de seguridad y apagando el equipo ......", "No hay nada para copiar",
       false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    InstalacionApagado in(c.dialecto);
    // The run may change this value: with no_copia false it goes from false to true on SQL Server,
    // and stays false on Access.
    in.p().Parte<AjustesSistema>().CopiasDeSeguridad = c.copias;

    ASSERT_TRUE(in.Apaga(c.no_copia).has_value());

    // The form can still be read here because FormularioApagar keeps it after FinPrograma has left
    // the call that showed it.
    FrmApagar& frm = in.Frm();
    EXPECT_EQ(frm.Label1.Caption(), c.label1);
    EXPECT_EQ(frm.Label2.Caption(), c.label2);
    EXPECT_EQ(frm.ProgressBar1.Visible(), c.barra_visible);
    EXPECT_FALSE(frm.txtInfo.Visible());
    EXPECT_EQ(frm.txtInfo.Text(), "");
    EXPECT_FALSE(frm.Salir);
    EXPECT_EQ(fs::exists(in.prueba().Fichero("backup/lune_ZUPBASE.Bak")), c.backup);
    // SQL Server makes its copies from now on, whatever the setting said.
    EXPECT_EQ(in.p().Parte<AjustesSistema>().CopiasDeSeguridad,
              c.copias || (c.dialecto == Dialecto::kSqlServer && !c.no_copia));
    EXPECT_EQ(in.p().Sistema().requests().size(), 1u);
  }
}

// The shadow, the clock-out, the copy and the cameras all meet errors in one run. Each failure has
// to stay within its step, since one that escaped would skip the steps after it and the single
// power-off request expected at the end.
TEST(ApagarTest, FailingStepsNeverKeepTheComputerOn) {
  InstalacionApagado in(Dialecto::kSqlServer);
  in.p().Parte<InterruptoresServicios>().ControlPresenciaActivo = true;
  in.p().Parte<InterruptoresServicios>().CamarasActivas = true;
  in.p().Parte<InterruptoresServicios>().ConexionCamaras.State = []() -> int32_t {
    throw platform::Error(platform::kEFail, "camaras");
  };
  // Set after the installation is built, because its constructor needs the connections to work.
  // From here on every statement on any connection fails.
  in.Falla([](const std::string&) { return true; });

  std::optional<FinPrograma> fin = in.Apaga(false);

  ASSERT_TRUE(fin.has_value());
  EXPECT_EQ(fin->codigo, 0);
  EXPECT_EQ(in.p().Sistema().requests().size(), 1u);
  EXPECT_EQ(in.Frm().Label2.Caption(), "La Copia de seguridad ha fallado al 0 %\rFallo de prueba");
  EXPECT_TRUE(in.EnLog("No se puede shadow Fallo de prueba"));
  EXPECT_TRUE(in.EnLog("FicharSalidaCierreCaja: Fallo de prueba"));
  // Connection1 has to end closed even though the statements run on it failed.
  EXPECT_EQ(DE(in.p()).Connection1().State(), 0);
}

TEST(ApagarTest, TheFrameIsCentredAndThePowerOffRequestsAreNotForced) {
  InstalacionApagado in(Dialecto::kAccess);
  FrmApagar& frm = in.FormularioSuelto();
  frm.Move(0, 0, 12000, 9000);
  frm.FrameCentrado.Move(0, 0, 4000, 3000);
  // Called once both sizes are set, since the position comes from them: (12000 - 4000) / 2 = 4000
  // and (9000 - 3000) / 2 = 3000.
  frm.Form_Resize();
  EXPECT_EQ(frm.FrameCentrado.Left(), 4000);
  EXPECT_EQ(frm.FrameCentrado.Top(), 3000);

  EXPECT_TRUE(frm.IsWinNT());
  // Both calls return false although each leaves a request. ShutDownNT passes its argument on as
  // the force flag, so the first request is forced, while the one from ApagarWindows is not.
  EXPECT_FALSE(frm.ShutDownNT(true));
  EXPECT_FALSE(ApagarWindows(in.p()));
  const auto& pedidas = in.p().Sistema().requests();
  ASSERT_EQ(pedidas.size(), 2u);
  EXPECT_EQ(pedidas[0].kind, SessionEnd::kPowerOff);
  EXPECT_TRUE(pedidas[0].force);
  EXPECT_EQ(pedidas[1].kind, SessionEnd::kPowerOff);
  EXPECT_FALSE(pedidas[1].force);
}

}  // namespace
