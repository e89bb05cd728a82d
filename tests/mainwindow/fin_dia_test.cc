// The scheduling of the data-transfer program, the clock sync and the
// day-end jobs of a local installation.

#include "mainwindow/fin_dia.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "core/ajustes_instalacion.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "mainwindow/auditoria.h"
#include "platform/database.h"
#include "platform/datetime.h"
#include "platform/system_services.h"
#include "startup/copias_local.h"

namespace {

namespace fs = std::filesystem;
using platform::DateTime;
using ::testing::Contains;
using ::testing::HasSubstr;

// Covers three parts of the day's end: scheduling the data transfer, setting the clock from the
// server, and the closing jobs of a local installation run in sequence. The scheduling tests run
// ProgramaEnvioDatos on a small listabases.mdb and then read back the parametros table, the saved
// settings, the window's list and the log. The clock tests swap in a fake system service that
// records what it is asked and told. Time comes from a virtual clock, so the expected hours are
// fixed.
constexpr char kListaBases[] =
    "CREATE TABLE parametros (codigo nvarchar(50), valor nvarchar(50));"
    "INSERT INTO parametros VALUES ('TRASF_ENVIOHORA', '8:00:00');"
    "INSERT INTO parametros VALUES ('TRASF_OTRO', 'igual')";

// The main window, whose message list takes the notice, loads on a fresh
// installation.
class ProgramaEnvioDatosTest : public ::testing::Test {
 protected:
  ProgramaEnvioDatosTest() { CreaInstalacionPrueba(prueba_); }

  Programa& p() { return prueba_.p(); }
  // Tests that need the update to fail pass their own SQL, which leaves parametros out.
  void CreaListaBases(const std::string& sql = kListaBases) {
    CreaFicheroAccess(prueba_, prueba_.Fichero("listabases.mdb"), sql);
  }
  // A missing row gives "<no row>", so it can't be mistaken for an empty value.
  std::string Valor(const std::string& codigo) {
    platform::Recordset rs =
        EjecutaEnListaBases("SELECT valor FROM parametros WHERE codigo = '" + codigo + "'");
    return rs.Eof() ? "<no row>" : rs["valor"].AsText();
  }
  // Borrows Connection5, the program's own connection to the list file, and closes it again. The
  // recordset goes through Desligado before the close because Valor reads its fields afterwards.
  platform::Recordset EjecutaEnListaBases(const std::string& sql) {
    platform::Connection& c = DE(p()).Connection5();
    c.SetConnectionString(CadenaJetPrueba(prueba_.Fichero("listabases.mdb")));
    c.Open();
    platform::Recordset rs = Desligado(c.Execute(sql));
    c.Close();
    return rs;
  }
  // An empty optional means the key was never saved, which the tests tell apart from a saved
  // value.
  std::optional<std::string> Registro(const char* aplicacion, const char* clave) {
    return p().Ajustes().Get(aplicacion, kSeccionValoresDefecto, clave);
  }
  std::vector<std::string> Lista() {
    platform::ListBox& l = p().Parte<VentanaPrincipal>().Frm().List1;
    std::vector<std::string> lineas;
    for (int i = 0; i < l.ListCount(); ++i) lineas.push_back(l.List(i));
    return lineas;
  }

  ProgramaPrueba prueba_;
};

TEST_F(ProgramaEnvioDatosTest, TheTransferIsScheduledAMinuteAheadWithItsRecordsAndNotice) {
  CreaListaBases();
  ProgramaEnvioDatos(p());

  // The run falls in the minute 10:30 of the virtual clock, so the 8:00:00 from kListaBases
  // becomes 10:31:00. The TRASF_OTRO row shows that the update touches its own code alone.
  EXPECT_EQ(Valor("TRASF_ENVIOHORA"), "10:31:00");
  EXPECT_EQ(Valor("TRASF_OTRO"), "igual");
  // The two records live under different application names, ZupRestaurantes and Halmor, so each
  // needs its own lookup.
  EXPECT_EQ(Registro("ZupRestaurantes", "NUEVOSDATOS"), "TURBOAUTO");
  EXPECT_EQ(Registro("Halmor", "DiaUltimoEnvio"), "01/01/2000");
  EXPECT_THAT(Lista(), Contains("En breve se iniciara la trasferencia\r** NO APAGUE EL EQUIPO **"));
  // The notice's longer stay was its own: the dialog is left as found.
  EXPECT_EQ(p().Parte<DialogosMensaje>().frmMensajeTiempo->MasTiempo, 0);
  EXPECT_EQ(DE(p()).Connection5().State(), 0);
  // The connection string used for the list file stays in EstadoFinDia after the run; the
  // emergency test relies on it being empty when nothing ran.
  EXPECT_EQ(
      p().Parte<EstadoFinDia>().CadenaListaBases,
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + RutaAplicacion(p()) + "\\listabases.mdb;");
}

TEST_F(ProgramaEnvioDatosTest, TheTransferTimeIsTheNextWholeMinuteWithZeroSeconds) {
  CreaListaBases();
  // Seconds are dropped, not rounded or carried: 9:05:59 gives 9:06:00. The hour has no leading
  // zero, and 23:59:30 wraps to 0:00:00 with no date kept in the value.
  struct Caso {
    DateTime ahora;
    const char* hora;
  } casos[] = {
      {DateTime::FromCivil(2026, 12, 15, 23, 59, 30), "0:00:00"},
      {DateTime::FromCivil(2026, 12, 15, 9, 5, 59), "9:06:00"},
      {DateTime::FromCivil(2026, 12, 15, 0, 0, 0), "0:01:00"},
      {DateTime::FromCivil(2026, 12, 15, 12, 59, 0), "13:00:00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hora);
    prueba_.reloj().SetNow(c.ahora);
    // Each pass overwrites the row left by the one before, so one list file serves all four cases.
    ProgramaEnvioDatos(p());
    EXPECT_EQ(Valor("TRASF_ENVIOHORA"), c.hora);
  }
}

TEST_F(ProgramaEnvioDatosTest, AQuickShutdownLeavesNuevosDatosButStillSchedules) {
  CreaListaBases();
  p().Parte<AjustesCierreDia>().ZApagadoRapido = true;
  // A value is saved beforehand so that both overwriting and deleting it would show; a quick
  // shutdown skips this record and no other step checked here.
  p().Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, "NUEVOSDATOS", "ANTES");
  ProgramaEnvioDatos(p());
  EXPECT_EQ(Registro("ZupRestaurantes", "NUEVOSDATOS"), "ANTES");
  EXPECT_EQ(Valor("TRASF_ENVIOHORA"), "10:31:00");
  EXPECT_EQ(Registro("Halmor", "DiaUltimoEnvio"), "01/01/2000");
}

TEST_F(ProgramaEnvioDatosTest, NothingHappensInEmergencyModeOrWithoutTheListFile) {
  // This first run has no listabases.mdb; the second has the file but is in emergency mode. The
  // checks below come after both, so a trace left by either run fails them.
  ProgramaEnvioDatos(p());
  CreaListaBases();
  p().Parte<EstadoEmergencia>().ModoEmergencia = true;
  ProgramaEnvioDatos(p());
  EXPECT_EQ(Valor("TRASF_ENVIOHORA"), "8:00:00");
  EXPECT_EQ(Registro("ZupRestaurantes", "NUEVOSDATOS"), std::nullopt);
  EXPECT_EQ(Registro("Halmor", "DiaUltimoEnvio"), std::nullopt);
  EXPECT_EQ(p().Parte<EstadoFinDia>().CadenaListaBases, "");
  EXPECT_EQ(prueba_.TextoLog(), "");
}

TEST_F(ProgramaEnvioDatosTest, AFailureIsLoggedAndTheStepsBeforeItStayDone) {
  // A list file without its parametros table: the update fails after the
  // notice and NUEVOSDATOS, and before DiaUltimoEnvio.
  CreaListaBases("CREATE TABLE otra (x int)");
  ProgramaEnvioDatos(p());
  EXPECT_EQ(Registro("ZupRestaurantes", "NUEVOSDATOS"), "TURBOAUTO");
  EXPECT_EQ(Registro("Halmor", "DiaUltimoEnvio"), std::nullopt);
  ASSERT_FALSE(prueba_.Log().empty());
  EXPECT_THAT(prueba_.Log().back(), HasSubstr("Fallo a la hora de conectarLista bases"));
  // The line has to be longer than the fixed text, so the bare message alone would not pass.
  EXPECT_GT(prueba_.Log().back().size(),
            std::string("Fallo a la hora de conectarLista bases").size());
}

TEST_F(ProgramaEnvioDatosTest, AListFileThatIsNoDatabaseIsLoggedBeforeAnyRecord) {
  // The name in capitals must still be found as the list file. Opening it then fails, earlier than
  // in the test above, so NUEVOSDATOS is not yet saved.
  EscribirTodo(prueba_.Fichero("LISTABASES.MDB"), "no es una base de datos");
  ProgramaEnvioDatos(p());
  EXPECT_EQ(Registro("ZupRestaurantes", "NUEVOSDATOS"), std::nullopt);
  ASSERT_FALSE(prueba_.Log().empty());
  EXPECT_THAT(prueba_.Log().back(), HasSubstr("Fallo a la hora de conectarLista bases"));
}

TEST(NombreServidorDeRutaTest, TheNameEndsBeforeTheThirdBackslash) {
  // Leading backslashes count too: in \\SRV\datos\base the third is the one after SRV, which
  // leaves \\SRV. With fewer than three the whole text comes back, as for F:\datos.
  struct Caso {
    const char* texto;
    const char* nombre;
  } casos[] = {
      {"\\\\SRV\\datos\\base", "\\\\SRV"}, {"SRV\\datos", "SRV\\datos"}, {"\\\\SRV", "\\\\SRV"},
      {"F:\\datos", "F:\\datos"},          {"a\\b\\c\\d", "a\\b\\c"},    {"", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(NombreServidorDeRuta(c.texto), c.nombre);
  }
}

// A computer whose clock the test watches: it answers for the time with
// `hora` (none: nobody answers), keeps the names it was asked and takes the
// clock when `acepta`.
class SistemaReloj final : public platform::SystemServices {
 public:
  std::string ComputerName() override { return "CAJA1"; }
  bool EndSession(platform::SessionEnd, bool) override { return false; }
  // The name is kept before answering, so a question that gets no reply is recorded as well.
  std::optional<DateTime> TimeOfDayUtc(const std::string& ordenador) override {
    preguntados.push_back(ordenador);
    return hora;
  }
  // The attempt is recorded even when it is refused, which lets a test tell a refusal from a call
  // never made.
  bool SetClockUtc(const DateTime& utc) override {
    clock_sets_.push_back(utc);
    return acepta;
  }

  // Differs from the virtual clock's 10:30, so a mix-up of server and local time shows in the
  // results.
  std::optional<DateTime> hora = DateTime::FromCivil(2026, 12, 15, 9, 40, 5);
  bool acepta = true;
  std::vector<std::string> preguntados;
};

class SincronizaHoraTest : public ::testing::Test {
 protected:
  // Builds a second Programa because the fake service has to be in the Plataforma before the
  // program is constructed. The raw pointers are taken before the unique_ptrs are moved away, and
  // stay valid only while programa_ owns the objects.
  SincronizaHoraTest() {
    auto sistema = std::make_unique<SistemaReloj>();
    sistema_ = sistema.get();
    auto reloj =
        std::make_unique<platform::VirtualClock>(DateTime::FromCivil(2026, 12, 15, 10, 30));
    reloj_ = reloj.get();
    Plataforma plataforma =
        PlataformaPrueba(prueba_.carpeta(), prueba_.carpeta(), std::move(reloj));
    plataforma.sistema = std::move(sistema);
    programa_ = std::make_unique<Programa>(std::move(plataforma));
    InstalaPrueba(*programa_, kCapaPrueba);
  }

  Programa& p() { return *programa_; }
  // Only a capital S turns the sync on; the last test of this fixture shows that "s", "N" and no
  // value leave it off.
  void Activa() {
    p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "SincronizaHora", "S");
  }

  // Lends its folder to programa_, whose log and files land there. It is declared first so that it
  // is destroyed last, after the program that uses the folder.
  ProgramaPrueba prueba_;
  SistemaReloj* sistema_ = nullptr;
  platform::VirtualClock* reloj_ = nullptr;
  std::unique_ptr<Programa> programa_;
};

TEST_F(SincronizaHoraTest, TheServerOfTheFolderIsAskedByItsName) {
  // The name is cut as in NombreServidorDeRuta and gets two leading backslashes if it lacks them:
  // SRV becomes \\SRV, and F:\datos becomes \\F:\datos. An empty text is asked for as it is.
  struct Caso {
    const char* texto;
    const char* preguntado;
  } casos[] = {
      {"\\\\SRV\\datos\\base", "\\\\SRV"},
      {"\\\\SRV", "\\\\SRV"},
      {"SRV", "\\\\SRV"},
      {"F:\\datos", "\\\\F:\\datos"},
      {"", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    sistema_->preguntados.clear();
    LeeHoraServidor(p(), c.texto);
    EXPECT_EQ(sistema_->preguntados, std::vector<std::string>{c.preguntado});
  }
}

TEST_F(SincronizaHoraTest, TheTimeOfDayRecordHoldsTheServersUtcFieldsOrZeros) {
  const HoraServidor h = LeeHoraServidor(p(), "\\\\SRV\\datos");
  EXPECT_EQ(std::vector<int>({h.Anio, h.Mes, h.Dia, h.Horas, h.Minutos, h.Segundos}),
            std::vector<int>({2026, 12, 15, 9, 40, 5}));
  // With nobody answering, all six fields are zero, so a zero month or day marks a failed reading.
  sistema_->hora.reset();
  const HoraServidor cero = LeeHoraServidor(p(), "\\\\SRV\\datos");
  EXPECT_EQ(
      std::vector<int>({cero.Anio, cero.Mes, cero.Dia, cero.Horas, cero.Minutos, cero.Segundos}),
      std::vector<int>(6, 0));
}

TEST_F(SincronizaHoraTest, AnEnabledSyncSetsTheClockToTheServersUtcTime) {
  Activa();
  // Moves the local clock to 10:30:01.500, off the whole second, so the returned time can be
  // checked to the millisecond.
  reloj_->Advance(1500);
  const std::optional<DateTime> ahora = SincronizaHoraServidor(p(), "\\\\SRV\\datos\\base");
  EXPECT_EQ(sistema_->preguntados, std::vector<std::string>{"\\\\SRV"});
  EXPECT_EQ(sistema_->clock_sets(),
            std::vector<DateTime>{DateTime::FromCivil(2026, 12, 15, 9, 40, 5)});
  // The answer is the program's own local clock, not the server's 9:40:05 UTC. The fake only
  // records the new time, so the virtual clock is still where Advance left it.
  EXPECT_EQ(ahora, DateTime::FromCivil(2026, 12, 15, 10, 30, 1).AddMilliseconds(500));
}

TEST_F(SincronizaHoraTest, TheClockIsLeftAloneWhenNobodyAnswersOrTheSystemRefuses) {
  Activa();
  // No reply: the sync stops before it touches the clock, and the list of sets stays empty.
  sistema_->hora.reset();
  EXPECT_EQ(SincronizaHoraServidor(p(), "F:\\datos"), std::nullopt);
  EXPECT_TRUE(sistema_->clock_sets().empty());

  sistema_->hora = DateTime::FromCivil(2026, 12, 15, 9, 40, 5);
  // Here the server answers but the system refuses the new time, so one attempt is recorded and
  // the result is still empty.
  sistema_->acepta = false;
  EXPECT_EQ(SincronizaHoraServidor(p(), "\\\\SRV"), std::nullopt);
  EXPECT_EQ(sistema_->clock_sets().size(), 1u);
}

TEST_F(SincronizaHoraTest, WithoutTheInstallationsLeaveTheServerIsNotEvenAsked) {
  for (const char* valor : {"", "N", "s"}) {
    SCOPED_TRACE(valor);
    // The first pass saves nothing and so tests an absent setting; it has to come first, because
    // later passes leave their value behind.
    if (*valor != '\0') {
      p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "SincronizaHora", valor);
    }
    EXPECT_EQ(SincronizaHoraServidor(p(), "\\\\SRV\\datos"), std::nullopt);
    EXPECT_TRUE(sistema_->preguntados.empty());
    EXPECT_TRUE(sistema_->clock_sets().empty());
  }
  // The log names the folder as it was passed in, not the server name cut from it.
  EXPECT_THAT(LineasLog(LeerTodo(prueba_.Fichero("log_impresoras_151226.dat"))),
              Contains("Hora del equipo sin sincronizar con \\\\SRV\\datos: no activada en la "
                       "instalacion"));
}

// The day-end jobs of an installation whose local Access file is kept in
// the program folder: what the shutdown's backup step and its timer leave
// behind, with the drawer's audit row on the main database.
TEST(TrabajosFinDiaTest, ALocalInstallationEndsItsDayWithItsCopyRecordsAndAuditRow) {
  ProgramaPrueba prueba;
  Programa& p = prueba.p();
  const std::string f = prueba.carpeta();
  CreaInstalacionPrueba(prueba);
  CreaFicheroAccess(prueba, f + "/BASE2003.MDB", "CREATE TABLE datos (x int)");
  CreaFicheroAccess(prueba, f + "/listabases.mdb", kListaBases);
  // Yesterday's zip must disappear when the new copy is made.
  EscribirTodo(f + "/SEG_BASE2003.MDB.zip", "copia comprimida de ayer");
  RutasYNombreBase& rutas = p.Parte<RutasYNombreBase>();
  // The server path LOCAL together with the file name in NombreBase describes the local
  // installation whose Access file CopiaSeguridadLocal copies.
  rutas.RutaServidor = "LOCAL";
  rutas.NombreBase = "BASE2003.MDB";
  p.Parte<SesionVenta>().NombreDelOperador("Marta");

  // The three jobs share one program and run one after the other; the checks come after the last,
  // so each job's traces must survive the ones that follow.
  GrabaCierreCajon(p);
  ProgramaEnvioDatos(p);
  CopiaSeguridadLocal(p);

  EXPECT_FALSE(fs::exists(f + "/SEG_BASE2003.MDB.zip"));
  ASSERT_TRUE(fs::exists(f + "/seg_BASE2003.MDB"));
  // The copy is compared byte for byte with the database as it stands after all the jobs.
  EXPECT_EQ(LeerTodo(f + "/seg_BASE2003.MDB"), LeerTodo(f + "/BASE2003.MDB"));
  EXPECT_EQ(p.Ajustes().Get("ZupRestaurantes", "ValoresDefecto", "NUEVOSDATOS"), "TURBOAUTO");
  EXPECT_EQ(p.Ajustes().Get("Halmor", "ValoresDefecto", "DiaUltimoEnvio"), "01/01/2000");
  // Connection1 is used as the jobs left it, without opening it here. Exactly one row is expected,
  // under the operator's name set above.
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT Camarero, Descripcion FROM Anulaciones");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Camarero"].AsText(), "Marta");
  EXPECT_EQ(rs["Descripcion"].AsText(), "*** Cerrado cajon");
  // The list file is read through Connection5 and detached before the close, as the fixture's
  // helper does, since this test has no fixture.
  platform::Connection& c = DE(p).Connection5();
  c.SetConnectionString(CadenaJetPrueba(f + "/listabases.mdb"));
  c.Open();
  rs = Desligado(c.Execute("SELECT valor FROM parametros WHERE codigo = 'TRASF_ENVIOHORA'"));
  c.Close();
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["valor"].AsText(), "10:31:00");
}

}  // namespace
