#include "station/servidor_suite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "comun/carpeta_temporal.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "data/recupera_conexion.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/process.h"
#include "platform/process_recording.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// How the stand-in server says it was started (tools/servidor_suite/).
struct Arranque {
  int pid = 0;
  std::string carpeta;
  std::vector<std::string> argumentos;
};

std::vector<Arranque> LeeArranques(const std::string& carpeta) {
  std::vector<Arranque> arranques;
  std::ifstream f(carpeta + "/arranques.txt");
  for (std::string linea; std::getline(f, linea);) {
    std::vector<std::string> campos;
    std::stringstream s(linea);
    for (std::string campo; std::getline(s, campo, '\t');) campos.push_back(campo);
    if (campos.size() < 2) continue;
    arranques.push_back({std::stoi(campos[0]), campos[1], {campos.begin() + 2, campos.end()}});
  }
  return arranques;
}

// The server's name in these tests: one no other test program running
// beside this one has, and short enough for the kernel to keep it whole.
std::string NombrePrueba(const std::string& raiz = "srv") {
  return raiz + std::to_string(::getpid());
}

// Real child processes of the stand-in, on the computer's clock: a program
// installed as the station's tests install it, with the posix process
// control, the station's database server SRV\SQLEXPRESS and database
// CAFE2026. Every copy started is killed at the end.
class ServidorSuiteTest : public ::testing::Test {
 protected:
  ServidorSuiteTest() {
    Plataforma plataforma =
        PlataformaPrueba(carpeta_.ruta(), carpeta_.ruta(), platform::NewSystemClock());
    plataforma.procesos = platform::NewPosixProcessControl();
    p_ = std::make_unique<Programa>(std::move(plataforma));
    InstalaPrueba(*p_, kCapaPrueba);
    p().Parte<AjustesSistema>().RutaServidorSql = "SRV\\SQLEXPRESS";
    p().Parte<RutasYNombreBase>().NombreBase = "CAFE2026";
  }

  // Kills the copies still running (only processes that answer to a name
  // installed here: a pid of a copy that ended may belong to another program
  // by now), and waits until both controls have reaped them.
  ~ServidorSuiteTest() override {
    Espera([&] {
      bool quedan = false;
      for (const platform::ProcessInfo& proceso : Procesos()) {
        if (!Nuestro(proceso)) continue;
        ::kill(proceso.pid, SIGKILL);
        quedan = true;
      }
      return !quedan;
    });
  }

  Programa& p() { return *p_; }

  // Host path of a folder under the test's drives root, made when missing.
  std::string Unidad(const std::string& ruta) {
    const std::string host = carpeta_.ruta() + "/unidades/" + ruta;
    fs::create_directories(host);
    return fs::canonical(host).string();
  }

  // Puts the stand-in into the host folder under that name.
  void Instala(const std::string& carpeta, const std::string& nombre) {
    fs::create_directories(carpeta);
    fs::copy_file(ZOV_PROGRAMA_SERVIDOR, carpeta + "/" + nombre);
    carpetas_.push_back(fs::canonical(carpeta).string());
    nombres_.push_back(nombre);
  }

  // Starts a copy in that folder as some other program of the computer
  // would, not through the program under test, and waits until it is up.
  int ArrancaFuera(const std::string& carpeta, const std::string& nombre) {
    Instala(carpeta, nombre);
    otros_->Start({carpeta + "/" + nombre}, carpeta);
    return EsperaArranques(carpeta, 1).at(0).pid;
  }

  // The starts noted in the folder, once there are n of them (fails the
  // test after 10 seconds).
  std::vector<Arranque> EsperaArranques(const std::string& carpeta, size_t n) {
    Espera([&] { return LeeArranques(carpeta).size() >= n; });
    std::vector<Arranque> arranques = LeeArranques(carpeta);
    EXPECT_EQ(arranques.size(), n);
    return arranques;
  }

  // The running processes. Both controls list them all; each call reaps the
  // children of that control that ended.
  std::vector<platform::ProcessInfo> Procesos() {
    otros_->Running();
    return p().Procesos().Running();
  }

  bool Vivo(int pid) {
    for (const platform::ProcessInfo& proceso : Procesos()) {
      if (proceso.pid == pid) return true;
    }
    return false;
  }

  bool Nuestro(const platform::ProcessInfo& proceso) {
    for (const std::string& carpeta : carpetas_) {
      for (const Arranque& a : LeeArranques(carpeta)) {
        if (a.pid != proceso.pid) continue;
        for (const std::string& nombre : nombres_) {
          if (proceso.program == nombre) return true;
        }
      }
    }
    return false;
  }

  template <class F>
  void Espera(F&& hecho) {
    const int64_t limite = p().Reloj().MonotonicMs() + 10000;
    while (!hecho() && p().Reloj().MonotonicMs() < limite) p().Reloj().Sleep(20);
  }

  std::string Bat() { return LeerTodo(carpeta_.ruta() + "/server.bat"); }

  CarpetaTemporal carpeta_{"zov_servidor_"};
  std::unique_ptr<Programa> p_;
  std::unique_ptr<platform::ProcessControl> otros_ = platform::NewPosixProcessControl();
  std::vector<std::string> carpetas_;
  std::vector<std::string> nombres_;
};

TEST_F(ServidorSuiteTest, ARunningServerIsEndedAndStartedAgainWithTheStationsDatabase) {
  const std::string nombre = NombrePrueba();
  const std::string srv = Unidad("c/Srv");
  Instala(srv, nombre);

  // The folder setting is a Windows path, found on disk ignoring case.
  ArrancaServidor(p(), "C:\\SRV", nombre);
  const int primero = EsperaArranques(srv, 1).at(0).pid;
  EXPECT_TRUE(Vivo(primero));

  ArrancaServidor(p(), "C:\\SRV", nombre);
  const std::vector<Arranque> arranques = EsperaArranques(srv, 2);
  EXPECT_FALSE(Vivo(primero));
  ASSERT_EQ(arranques.size(), 2u);
  EXPECT_TRUE(Vivo(arranques[1].pid));
  EXPECT_EQ(arranques[1].carpeta, srv);
  EXPECT_THAT(arranques[1].argumentos, ElementsAre("SRV\\SQLEXPRESS", "CAFE2026"));
  // The batch file names the suite's server program, whatever name was
  // asked for.
  EXPECT_EQ(Bat(), "cd C:\\SRV\r\nstart /I /MIN zovservidor SRV\\SQLEXPRESS CAFE2026\r\n");
}

TEST_F(ServidorSuiteTest, WithoutFolderTheServerIsThatOfTheProgramFolderAndTheOldBatchFileGoes) {
  const std::string nombre = NombrePrueba();
  const std::string srv = carpeta_.ruta() + "/servidor";
  Instala(srv, nombre);
  EscribirTodo(carpeta_.ruta() + "/server.bat", "cd viejo\r\nstart viejo\r\nexit\r\n");

  ArrancaServidor(p(), "", nombre);
  const std::vector<Arranque> arranques = EsperaArranques(srv, 1);
  ASSERT_EQ(arranques.size(), 1u);
  EXPECT_EQ(arranques[0].carpeta, fs::canonical(srv).string());
  EXPECT_EQ(Bat(), "cd " + carpeta_.ruta() +
                       "\\servidor\r\nstart /I /MIN zovservidor SRV\\SQLEXPRESS CAFE2026\r\n");
}

TEST_F(ServidorSuiteTest, AFolderWithoutTheProgramStartsAndEndsNothing) {
  const std::string nombre = NombrePrueba();
  const int fuera = ArrancaFuera(Unidad("d/otro"), nombre);
  Unidad("c/Vacia");
  EscribirTodo(carpeta_.ruta() + "/server.bat", "cd viejo\r\n");

  for (const char* carpeta : {"C:\\Vacia", "C:\\NoEsta"}) {
    SCOPED_TRACE(carpeta);
    ArrancaServidor(p(), carpeta, nombre);
    EXPECT_TRUE(Vivo(fuera));
    EXPECT_EQ(Bat(), "cd viejo\r\n");
  }
}

TEST_F(ServidorSuiteTest, OnlyTheProcessOfThatNameIsEnded) {
  const std::string nombre = NombrePrueba();
  std::vector<int> otros;
  for (const std::string& otro :
       {nombre + "x", "x" + nombre, nombre.substr(0, nombre.size() - 1), nombre + ".sh"}) {
    otros.push_back(ArrancaFuera(Unidad("d/" + otro), otro));
  }
  const int viejo = ArrancaFuera(Unidad("d/viejo"), nombre);
  const std::string srv = Unidad("c/Srv");
  Instala(srv, nombre);

  ArrancaServidor(p(), "C:\\Srv", nombre);
  EsperaArranques(srv, 1);
  EXPECT_FALSE(Vivo(viejo));
  for (int pid : otros) EXPECT_TRUE(Vivo(pid));
}

// The restart an order asks for, on the test program's recorded processes.
TEST(ReiniciaServidorSuiteTest, TheOrderIsLoggedAndRestartsTheServerOfTheSetting) {
  struct Caso {
    const char* ajuste;  // nullptr: not set
    bool arranca;
  } casos[] = {{nullptr, false}, {"", false}, {"C:\\Srv", true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ajuste ? caso.ajuste : "(sin ajuste)");
    ProgramaPrueba prueba;
    Programa& p = prueba.p();
    const std::string srv = prueba.carpeta() + "/unidades/c/Srv";
    fs::create_directories(srv);
    EscribirTodo(srv + "/" + kProgramaServidorSuite, "");
    if (caso.ajuste) {
      p.Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, kRutaArranqueServidor,
                       caso.ajuste);
    }
    p.Parte<AjustesSistema>().RutaServidorSql = "SRV";
    p.Parte<RutasYNombreBase>().NombreBase = "CAFE";

    ReiniciaServidorSuite(p, "CAJA2");
    EXPECT_EQ(prueba.Log(), std::vector<std::string>{"Reinicio del servidor pedido por CAJA2"});
    auto& procesos = dynamic_cast<platform::RecordingProcessControl&>(p.Procesos());
    if (!caso.arranca) {
      EXPECT_TRUE(procesos.started().empty());
      continue;
    }
    ASSERT_EQ(procesos.started().size(), 1u);
    const platform::RecordingProcessControl::Started& arranque = procesos.started()[0];
    EXPECT_THAT(arranque.command, ElementsAre(srv + "/" + kProgramaServidorSuite, "SRV", "CAFE"));
    EXPECT_EQ(arranque.working_folder, srv);
    EXPECT_FALSE(arranque.waited);
  }
}

TEST(ReiniciaServidorSuiteTest, AStartTheSystemRefusesReachesTheCallerAfterTheBatchFile) {
  ProgramaPrueba prueba;
  Programa& p = prueba.p();
  fs::create_directories(prueba.carpeta() + "/unidades/c/Srv");
  EscribirTodo(prueba.carpeta() + "/unidades/c/Srv/" + kProgramaServidorSuite, "");
  p.Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, kRutaArranqueServidor, "C:\\Srv");
  auto& procesos = dynamic_cast<platform::RecordingProcessControl&>(p.Procesos());
  procesos.AddRunning(kProgramaServidorSuite);
  procesos.FailNextStart(platform::Error(platform::kEFail, "Cannot start"));

  EXPECT_THROW(ReiniciaServidorSuite(p, "CAJA2"), platform::Error);
  EXPECT_THAT(procesos.end_requests(), ElementsAre(kProgramaServidorSuite));
  EXPECT_EQ(LeerTodo(prueba.Fichero("server.bat")),
            "cd C:\\Srv\r\nstart /I /MIN zovservidor  Base2003.mdb\r\n");
}

}  // namespace
