/*
 * Checks the start-up helpers around other programs and the network: the search for a running
 * process, the launch of the camera program, the internet check by ping and the names of the ICMP
 * statuses. The fixture swaps the program's network for one that answers from its fields, and
 * process starts are recorded instead of carried out. A test sets those answers first, makes the
 * call, and then compares the result with the recorded calls and the exact log lines. The order
 * matters, because the network reads its fields at the moment of the call.
 */
#include "mainwindow/procesos_companeros.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "platform/error.h"
#include "platform/net.h"
#include "platform/process_recording.h"
#include "platform/settings_store.h"
#include "startup/inicio_estado.h"

namespace {

// A network that answers as it is told and keeps what it was asked.
class RedGrabada final : public platform::Network {
 public:
  bool arranca = true;
  std::string direccion = "192.0.2.7";
  platform::PingReply respuesta{platform::kPingSuccess, 12};
  bool ping_falla = false;

  std::vector<std::string> resueltos;
  std::vector<std::string> pings;
  int cierres = 0;

  bool Startup() override { return arranca; }
  // Counts the closings, so a test can tell that a started network was closed again once.
  void Cleanup() override { ++cierres; }
  std::string ResolveIPv4(const std::string& host) override {
    resueltos.push_back(host);
    return direccion;
  }
  platform::PingReply Ping(const std::string& address, const std::string& payload,
                           int timeout_ms) override {
    pings.push_back(address + " " + payload + " " + std::to_string(timeout_ms));
    if (ping_falla) throw platform::Error(platform::kEFail, "sin red");
    // As the real network: no dotted address, no echo.
    return address.empty() ? platform::PingReply{} : respuesta;
  }
  std::unique_ptr<platform::TcpStream> Connect(const std::string&, int, int) override {
    throw platform::Error(platform::kEFail, "no recorder here");
  }
};

class ProcesosCompanerosTest : public ::testing::Test {
 protected:
  ProcesosCompanerosTest() {
    auto red = std::make_unique<RedGrabada>();
    // The pointer is taken before the move hands the network to the program, which owns it from
    // then on; red_ holds good as long as that network stays in place.
    red_ = red.get();
    p().Parte<RedPrograma>().Red = std::move(red);
  }

  Programa& p() { return prueba_.p(); }
  platform::RecordingProcessControl& procesos() {
    return dynamic_cast<platform::RecordingProcessControl&>(p().Procesos());
  }
  std::vector<std::string> Log() { return prueba_.Log(); }

  ProgramaPrueba prueba_;
  RedGrabada* red_ = nullptr;
};

// The names are logged in lower case, the repeated one once, and the search stops at the match, so
// "otro" does not appear.
TEST_F(ProcesosCompanerosTest, ExisteProcesoLogsTheNamesUpToTheFirstMatch) {
  for (const char* nombre : {"Balanza", "Balanza", "VANTREL.EXE", "otro"}) {
    procesos().AddRunning(nombre);
  }
  EXPECT_TRUE(ExisteProceso(p(), "vantrel.exe"));
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"Pocesos activos", "balanza", "vantrel.exe", "Existe"}));
}

TEST_F(ProcesosCompanerosTest, ExisteProcesoWithoutTheNameLogsEveryProcessAndAnswersNo) {
  procesos().AddRunning("Balanza");
  procesos().AddRunning("otro");
  procesos().AddRunning("otro");
  EXPECT_FALSE(ExisteProceso(p(), "Vantrel.exe"));
  EXPECT_EQ(Log(), (std::vector<std::string>{"Pocesos activos", "balanza", "otro"}));
}

TEST_F(ProcesosCompanerosTest, CameraProgramIsStartedOnlyWhenMissingAndPresent) {
  struct Caso {
    const char* nombre;
    bool fichero;
    const char* corriendo;
    bool arranca;
  };
  // The name must match whole but not in case: "vantrel.EXE" counts as running and
  // "VantrelFunciones.exe" does not. Without the file nothing is started and nothing is logged.
  const Caso casos[] = {
      {"falta y esta", true, nullptr, true},
      {"corre con otras letras", true, "vantrel.EXE", false},
      {"corre otro", true, "VantrelFunciones.exe", true},
      {"sin fichero", false, nullptr, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A program of its own for each row, or the processes, files and log of one case would show in
    // the next.
    ProgramaPrueba prueba;
    auto& procesos = dynamic_cast<platform::RecordingProcessControl&>(prueba.p().Procesos());
    if (c.fichero) EscribirTodo(prueba.Fichero("Vantrel.exe"), "");
    if (c.corriendo != nullptr) procesos.AddRunning(c.corriendo);
    const int64_t antes = prueba.p().Reloj().MonotonicMs();
    ArrancarAyudanteCamaras(prueba.p());
    ASSERT_EQ(procesos.started().size(), c.arranca ? 1u : 0u);
    if (c.arranca) {
      EXPECT_EQ(procesos.started()[0].command,
                std::vector<std::string>{prueba.Fichero("Vantrel.exe")});
      EXPECT_EQ(procesos.started()[0].working_folder, prueba.carpeta());
    }
    EXPECT_EQ(prueba.p().Reloj().MonotonicMs(), antes) << "no wait";
    EXPECT_EQ(prueba.Log(), std::vector<std::string>{});
  }
}

// The file is there, so the start is attempted; its error stays inside the call and leaves one
// fixed line, without the error's own text.
TEST_F(ProcesosCompanerosTest, CameraProgramThatCannotStartIsLogged) {
  EscribirTodo(prueba_.Fichero("Vantrel.exe"), "");
  procesos().FailNextStart(platform::Error(platform::kEFail, "no"));
  ArrancarAyudanteCamaras(p());
  EXPECT_EQ(Log(), std::vector<std::string>{"problema al buscar el proceso camaras"});
}

TEST_F(ProcesosCompanerosTest, AnsweredPingKeepsTheAddressAndLogsNothing) {
  EXPECT_TRUE(CompruebaInternet(p()));
  EXPECT_EQ(red_->resueltos, std::vector<std::string>{"example.com"});
  EXPECT_EQ(red_->pings, std::vector<std::string>{"192.0.2.7 hello 1000"});
  EXPECT_EQ(p().Parte<AjustesParametrosGlobales>().IpInternet, "192.0.2.7");
  EXPECT_EQ(red_->cierres, 1);
  EXPECT_EQ(Log(), std::vector<std::string>{});
}

TEST_F(ProcesosCompanerosTest, TheHostIsASettingOfTheInstallation) {
  p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "HostInternet", "localhost");
  CompruebaInternet(p());
  EXPECT_EQ(red_->resueltos, std::vector<std::string>{"localhost"});
}

// The answer is yes even after a time-out; the failed ping shows in the log alone.
TEST_F(ProcesosCompanerosTest, UnansweredPingLogsFiveLinesAndStillAnswersYes) {
  red_->respuesta = {platform::kPingTimedOut, 0};
  EXPECT_TRUE(CompruebaInternet(p()));
  EXPECT_EQ(Log(), (std::vector<std::string>{"Address to Ping: 192.0.2.7", "Raw ICMP code: 11010",
                                             "Ping Response Message : IP_REQ_TIMED_OUT",
                                             "Time : 0 ms", "no detect0 internet pero me lanzo"}));
  EXPECT_EQ(red_->cierres, 1);
}

// The old address is replaced by the empty one and does not serve as a fallback. Ping is still
// called, and its default reply gives the code -1.
TEST_F(ProcesosCompanerosTest, HostWithoutAddressPingsNothingAndStillAnswersYes) {
  p().Parte<AjustesParametrosGlobales>().IpInternet = "8.8.8.8";
  red_->direccion = "";
  EXPECT_TRUE(CompruebaInternet(p()));
  EXPECT_EQ(p().Parte<AjustesParametrosGlobales>().IpInternet, "");
  EXPECT_EQ(Log(), (std::vector<std::string>{"Fallo resolviendo nombre",
                                             "Address to Ping: ", "Raw ICMP code: -1",
                                             "Ping Response Message : Unknown Response",
                                             "Time : 0 ms", "no detect0 internet pero me lanzo"}));
}

TEST_F(ProcesosCompanerosTest, NetworkThatCannotStartOrFailsAnswersNo) {
  red_->arranca = false;
  EXPECT_FALSE(CompruebaInternet(p()));
  EXPECT_TRUE(red_->resueltos.empty());
  // Back on, so the second call gets as far as the ping, whose error also becomes a plain no
  // without a log line.
  red_->arranca = true;
  red_->ping_falla = true;
  EXPECT_FALSE(CompruebaInternet(p()));
  EXPECT_EQ(Log(), std::vector<std::string>{});
}

TEST_F(ProcesosCompanerosTest, TheStartFormChecksTheInternetHere) {
  red_->arranca = false;
  // The test does not fill this slot: the program has to have set it by itself.
  ASSERT_TRUE(p().Parte<ServiciosArranque>().CompruebaInternet);
  EXPECT_FALSE(p().Parte<ServiciosArranque>().CompruebaInternet());
  red_->arranca = true;
  EXPECT_TRUE(p().Parte<ServiciosArranque>().CompruebaInternet());
  EXPECT_EQ(red_->pings.size(), 1u);
}

// The named codes have gaps: 11019 lies between named ones and still gives the unknown text, as do
// 11000 and -1.
TEST(DameTextoEstadoIcmpTest, NamesTheIpStatuses) {
  const struct {
    int32_t estado;
    const char* texto;
  } casos[] = {
      {0, "Success!"},
      {11001, "IP_BUF_TOO_SMALL"},
      {11003, "IP_DEST_HOST_UNREACHABLE"},
      {11010, "IP_REQ_TIMED_OUT"},
      {11013, "IP_TTL_EXPIRED_TRANSIT"},
      {11018, "IP_BAD_DESTINATION"},
      {11032, "IP_NEGOTIATING_IPSEC"},
      {11050, "IP_GENERAL_FAILURE"},
      {11000, "Unknown Response"},
      {11019, "Unknown Response"},
      {-1, "Unknown Response"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estado);
    EXPECT_EQ(DameTextoEstadoIcmp(c.estado), c.texto);
  }
}

}  // namespace
