// The callers of the day-end jobs: the start form's connection step syncs
// the clock with the main database's computer, and the shutdown form
// schedules the data transfer before it closes the connections.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "config/conexion_inicio.h"
#include "config/inicio_prueba.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/frm_inicio.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "mainwindow/fin_dia.h"
#include "platform/database.h"
#include "platform/error.h"
#include "startup/apagar_prueba.h"
#include "startup/servicios_apagado.h"

namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// What the clock sync saw when the step called it: the folder and the
// start form's status line at that moment. The installed job still runs.
struct SincronizacionVista {
  std::vector<std::string> carpetas;
  std::vector<std::string> estado;
};

std::shared_ptr<SincronizacionVista> ObservaSincronizacion(Programa& p) {
  auto vista = std::make_shared<SincronizacionVista>();
  auto& slot = p.Parte<ServiciosPasoInicio>().SincronizaHoraServidor;
  slot = [vista, &p, instalado = slot](const std::string& carpeta) {
    vista->carpetas.push_back(carpeta);
    vista->estado.push_back(p.Parte<FormularioInicio>().Frm().Label1.Caption());
    instalado(carpeta);
  };
  return vista;
}

// The step's failures that name the text.
size_t FallosCon(InicioPrueba& inicio, const std::string& texto) {
  size_t n = 0;
  for (const std::string& l : inicio.FallosDelPaso()) n += l.find(texto) != std::string::npos;
  return n;
}

TEST(SincronizaAlConectarTest, TheStepSyncsWithTheMainFolderAndTheClockStaysOffByDefault) {
  struct Caso {
    std::vector<InicioPrueba::Fila> filas;
    std::string carpeta;  // "" for the program folder
  };
  for (const Caso& caso :
       std::vector<Caso>{{{}, "C:\\DATOS\\"}, {{{"RUTA_SERVIDOR", "LOCAL"}}, ""}}) {
    InicioPrueba inicio(caso.filas);
    const std::string carpeta = caso.carpeta.empty() ? RutaAplicacion(inicio.p()) : caso.carpeta;
    SCOPED_TRACE(carpeta);
    const std::shared_ptr<SincronizacionVista> vista = ObservaSincronizacion(inicio.p());
    ASSERT_EQ(inicio.Arranca(), std::nullopt);
    // Here the start form, which the step's first status line loads, runs
    // the whole start too, so the step runs twice; each run syncs once.
    EXPECT_THAT(vista->carpetas, ElementsAre(carpeta, carpeta));
    EXPECT_THAT(vista->estado, Each("Sincronizando la fecha con " + carpeta));
    // Off by default: the server is not asked and the clock is not set.
    EXPECT_THAT(inicio.Log(), Contains("Hora del equipo sin sincronizar con " + carpeta +
                                       ": no activada en la instalacion"));
    EXPECT_TRUE(inicio.p().Sistema().clock_sets().empty());
    EXPECT_EQ(FallosCon(inicio, "sincroniz"), 0u);
    // The step's later lines replace the text.
    EXPECT_EQ(inicio.p().Parte<FormularioInicio>().Frm().Label1.Caption(), "");
  }
}

TEST(SincronizaAlConectarTest, AnEnabledSyncAsksTheServerAndAFailureDoesNotStopTheStep) {
  InicioPrueba inicio;
  inicio.p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "SincronizaHora", "S");
  ObservaSincronizacion(inicio.p());
  ASSERT_EQ(inicio.Arranca(), std::nullopt);
  EXPECT_THAT(inicio.Log(), Not(Contains(HasSubstr("Hora del equipo sin sincronizar"))));
  // Nobody answers for the test computer's server: the clock is left alone.
  EXPECT_TRUE(inicio.p().Sistema().clock_sets().empty());

  // A failing job goes to the step's handler, which goes on.
  InicioPrueba falla;
  falla.p().Parte<ServiciosPasoInicio>().SincronizaHoraServidor = [](const std::string&) {
    throw platform::Error(platform::kPermissionDenied, "sin permiso para la hora");
  };
  ASSERT_EQ(falla.Arranca(), std::nullopt);
  // Once for each run of the step (the start form's load runs it too).
  EXPECT_EQ(FallosCon(falla, "sin permiso para la hora"), 2u);
  EXPECT_TRUE(falla.Parte<EstadoCorreo>().EmailPreparado) << "the step ran to its end";
}

TEST(SincronizaAlConectarTest, InEmergencyModeTheServerIsNotAsked) {
  InicioPrueba inicio;
  inicio.Parte<EstadoEmergencia>().ModoEmergencia = true;
  const std::shared_ptr<SincronizacionVista> vista = ObservaSincronizacion(inicio.p());
  inicio.Arranca();
  EXPECT_TRUE(vista->carpetas.empty());
}

constexpr char kListaBasesHora[] =
    "CREATE TABLE parametros (codigo nvarchar(50), valor nvarchar(50));"
    "INSERT INTO parametros VALUES ('TRASF_ENVIOHORA', '8:00:00')";

// The transfer time the list-of-databases file holds.
std::string HoraTransferencia(InstalacionApagado& in) {
  platform::Connection& c = DE(in.p()).Connection5();
  c.SetConnectionString(CadenaJetPrueba(in.prueba().Fichero("listabases.mdb")));
  c.Open();
  platform::Recordset rs =
      Desligado(c.Execute("SELECT valor FROM parametros WHERE codigo = 'TRASF_ENVIOHORA'"));
  c.Close();
  return rs.Eof() ? "<no row>" : rs["valor"].AsText();
}

TEST(EnvioAlApagarTest, TheShutdownSchedulesTheTransferAndStillPowersOff) {
  for (bool con_lista : {true, false}) {
    SCOPED_TRACE(con_lista);
    InstalacionApagado in(Dialecto::kSqlServer);
    if (con_lista)
      CreaFicheroAccess(in.prueba(), in.prueba().Fichero("listabases.mdb"), kListaBasesHora);
    const std::optional<FinPrograma> fin = in.Apaga(true);
    ASSERT_TRUE(fin.has_value());
    EXPECT_EQ(fin->codigo, 0);
    EXPECT_EQ(in.p().Sistema().requests().size(), 1u) << "the power-off is still asked";
    const std::optional<std::string> nuevos =
        in.p().Ajustes().Get("ZupRestaurantes", "ValoresDefecto", "NUEVOSDATOS");
    const std::optional<std::string> dia =
        in.p().Ajustes().Get("Halmor", "ValoresDefecto", "DiaUltimoEnvio");
    if (!con_lista) {
      // No transfer program at this till: nothing is scheduled.
      EXPECT_EQ(nuevos, std::nullopt);
      EXPECT_EQ(dia, std::nullopt);
      continue;
    }
    // Monday 22:00 plus a minute.
    EXPECT_EQ(HoraTransferencia(in), "22:01:00");
    EXPECT_EQ(nuevos, "TURBOAUTO");
    EXPECT_EQ(dia, "01/01/2000");
    EXPECT_EQ(DE(in.p()).Connection5().State(), 0);
  }
}

TEST(EnvioAlApagarTest, AFailingScheduleNeverKeepsTheComputerOn) {
  InstalacionApagado in(Dialecto::kSqlServer);
  in.p().Parte<ServiciosApagado>().ProgramaEnvioDatos = [] {
    throw platform::Error(platform::kEFail, "sin lista");
  };
  const std::optional<FinPrograma> fin = in.Apaga(true);
  ASSERT_TRUE(fin.has_value());
  EXPECT_EQ(in.p().Sistema().requests().size(), 1u);
  EXPECT_EQ(DE(in.p()).Connection1().State(), 0) << "the connections were still closed";
}

}  // namespace
