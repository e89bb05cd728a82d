// The end of the desktop session: the real program, running its station,
// is told to stop by the system (SIGTERM, or SIGINT from a terminal) and
// leaves in order.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

// The main window's first log line, its database label, is there.
bool VentanaCargada(const InstalacionReal& inst) {
  for (const std::string& l : inst.Log()) {
    if (l.rfind("Servidor: ", 0) == 0) return true;
  }
  return false;
}

TEST(FinSesionReal, TheSystemsStopEndsTheProgramInOrderWithExitCodeZero) {
  struct Caso {
    int senal;
    const char* linea;
  };
  for (const Caso& caso : {Caso{SIGTERM, "Parada pedida por el sistema (SIGTERM)"},
                           Caso{SIGINT, "Parada pedida por el sistema (SIGINT)"}}) {
    SCOPED_TRACE(caso.linea);
    InstalacionReal inst;
    ProcesoHijo programa = inst.Inicia({});
    // The main window has loaded and the station runs.
    ASSERT_TRUE(EsperaHasta([&] { return VentanaCargada(inst); }, std::chrono::seconds(60)))
        << programa.Espera(1).texto;
    ASSERT_TRUE(programa.Vivo());
    ASSERT_EQ(kill(programa.pid(), caso.senal), 0);
    const SalidaPrograma fin = programa.Espera(30);
    EXPECT_EQ(fin.codigo, 0) << fin.texto;
    const std::vector<std::string> log = inst.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), caso.linea) << ::testing::PrintToString(log);
    EXPECT_EQ(inst.Sql("PRAGMA integrity_check"), "ok\n");
  }
}

}  // namespace
