// Kitchen printers of every route run for real: a page printer, a port and
// a raw spooler queue. Each notice prints once on its printer's route and
// its row is marked; while the port or the queue is away its slip waits,
// and prints once when the printer is back.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// The demo with the bar's printer on port COM4, whose device is a file of
// the installation, and page or raw kitchen printers as `cocina_windows`
// says: on, COCINA stays the demo's page printer; off, it is the raw queue
// COCINA of the spooler's folder printers.
class RutasReal {
 public:
  explicit RutasReal(bool cocina_windows) {
    const std::string local = inst.carpeta() + "/ParametrosLocales.mdb";
    inst.Sql(std::string("UPDATE ParametrosLocales SET Valor = '") + (cocina_windows ? "S" : "N") +
                 "' WHERE Codigo = 'COCINA_WINDOWS'",
             local);
    inst.Sql("UPDATE ImpresorasCocina SET Impresora = 'COM4' WHERE Codigo = 'BARRA'", local);
    platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
        ->Save(kAplicacionAjustes, "Puertos", "COM4", Puerto());
    ArrancaPuerto();
    ArrancaCola();
    // A cycle every few tenths of a second.
    inst.Ajusta("IntervaloEstacionMs", "100");
  }

  // Ends the station in order, as the session's end does; its exit code is 0.
  void TerminaEstacion(ProcesoHijo& estacion) {
    ASSERT_EQ(kill(estacion.pid(), SIGTERM), 0);
    const SalidaPrograma s = estacion.Espera(30);
    ASSERT_EQ(s.codigo, 0) << s.texto;
  }

  std::string Puerto() const { return inst.carpeta() + "/com4.bin"; }
  fs::path Cola() const { return inst.carpeta() + "/tickets/COCINA"; }
  fs::path ColaParada() const { return inst.carpeta() + "/COCINA.parada"; }

  // The port's device goes and comes back; the queue's folder likewise.
  void ParaPuerto() { fs::remove(Puerto()); }
  void ArrancaPuerto() { std::ofstream(Puerto(), std::ios::binary).close(); }
  void ParaCola() { fs::rename(Cola(), ColaParada()); }
  void ArrancaCola() {
    if (fs::exists(ColaParada())) {
      fs::rename(ColaParada(), Cola());
    } else {
      fs::create_directories(Cola());
    }
  }

  std::string BytesPuerto() const {
    std::ifstream f(Puerto(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  size_t TrabajosCola() const {
    size_t n = 0;
    for (const auto& f : fs::directory_iterator(Cola())) {
      if (f.path().filename().string().front() != '.') ++n;
    }
    return n;
  }
  std::string Envios() {
    return inst.Sql("SELECT cantidadenviococina FROM DefMesas WHERE nMesa = 12");
  }
  long EnLog(const std::string& texto) {
    long n = 0;
    for (const std::string& l : inst.Log()) n += l.rfind(texto, 0) == 0 ? 1 : 0;
    return n;
  }

  InstalacionReal inst;
};

const Aviso kAgua{.articulo = "Agua", .cantidad = 1, .lugar = "BARRA", .codigo = "403"};

TEST(RutasCocinaReal, APageAndAPortPrinterEachPrintTheirNoticeOnce) {
  RutasReal r(/*cocina_windows=*/true);
  ProcesoHijo estacion = r.inst.Inicia({"--ciclos", "6"});
  const std::string ensalada = InsertaAviso(r.inst, {});
  const std::string agua = InsertaAviso(r.inst, kAgua);
  ASSERT_TRUE(EsperaHasta([&] { return Impreso(r.inst, agua) == "1\n"; }, seconds(30)));
  const SalidaPrograma s = estacion.Espera(120);
  ASSERT_EQ(s.codigo, 0) << s.texto;

  EXPECT_EQ(Impreso(r.inst, ensalada), "1\n");
  EXPECT_EQ(Comandas(r.inst, "COCINA").size(), 1u);
  EXPECT_EQ(r.TrabajosCola(), 0u) << "a page printer sends nothing raw";
  const std::string puerto = r.BytesPuerto();
  EXPECT_NE(puerto.find("1  Agua\r\n"), std::string::npos) << puerto;
  EXPECT_EQ(puerto.find("Ensalada"), std::string::npos);
  EXPECT_EQ(r.Envios(), "2\n");
}

TEST(RutasCocinaReal, APortAndARawQueueAwayHoldTheirSlipsAndPrintThemOnceWhenBack) {
  RutasReal r(/*cocina_windows=*/false);
  r.ParaPuerto();
  r.ParaCola();
  ProcesoHijo estacion = r.inst.Inicia({});
  const std::string ensalada = InsertaAviso(r.inst, {});
  const std::string agua = InsertaAviso(r.inst, kAgua);
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return r.EnLog("Impresora COM4 no disponible") > 0 &&
               r.EnLog("Impresora COCINA no disponible") > 0;
      },
      seconds(30)));
  EXPECT_EQ(Impreso(r.inst, ensalada), "0\n");
  EXPECT_EQ(Impreso(r.inst, agua), "0\n");
  EXPECT_EQ(r.Envios(), "\n") << "a refused slip is no kitchen send: the demo's Null stays";
  EXPECT_FALSE(fs::exists(r.Puerto()));

  r.ArrancaPuerto();
  r.ArrancaCola();
  ASSERT_TRUE(EsperaHasta(
      [&] { return Impreso(r.inst, agua) == "1\n" && Impreso(r.inst, ensalada) == "1\n"; },
      seconds(30)));
  r.TerminaEstacion(estacion);

  EXPECT_EQ(r.TrabajosCola(), 1u);
  EXPECT_TRUE(Comandas(r.inst, "COCINA").empty()) << "nothing on the page printer";
  EXPECT_NE(r.BytesPuerto().find("1  Agua\r\n"), std::string::npos);
  EXPECT_EQ(r.Envios(), "2\n");
  for (const char* impresora : {"COM4", "COCINA"}) {
    SCOPED_TRACE(impresora);
    EXPECT_EQ(r.EnLog(std::string("Impresora ") + impresora + " no disponible"), 1)
        << ::testing::PrintToString(r.inst.Log());
    EXPECT_EQ(r.EnLog(std::string("Impresora ") + impresora + " disponible"), 1);
  }
}

}  // namespace
