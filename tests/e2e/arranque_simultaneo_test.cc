// Two tills started at the same instant on a fresh main database, round
// after round: both seed the rows the start-up adds when they are missing
// (document counters, installation-wide parameters), and both must come up
// on their usable sales screens with nothing logged as a failed start. In
// the rounds where the second till is till 2, each then collects a table of
// its own, numbered from the one shared series counter under its own till.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr int kRondas = 10;

// Lines of the daily log that say a start-up step failed.
std::string FallosDeArranque(const InstalacionReal& inst) {
  std::string fallos;
  for (const std::string& l : inst.Log()) {
    if (l.find("Fallo al iniciar") != std::string::npos || l.find("UNIQUE") != std::string::npos ||
        l.find("Error al") != std::string::npos) {
      fallos += l + "\n";
    }
  }
  return fallos;
}

// The names of the forms a state shows, and the main window's message list.
std::string FormasVisibles(const Json& estado) {
  std::string texto;
  for (const Json& f : estado.value("forms", Json::array())) {
    if (f["visible"] == true) texto += f["name"].get<std::string>() + " ";
  }
  return texto + PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1").dump();
}

// Each round a case of its own, so that none runs for long.
class ArranqueSimultaneo : public ::testing::TestWithParam<int> {};

TEST_P(ArranqueSimultaneo, TwoTillsStartedTogetherOnAFreshMainDatabaseBothComeUp) {
  const int ronda = GetParam();
  const bool caja_dos = ronda % 2 == 1;
  InstalacionReal a;
  InstalacionReal b;
  b.UsaBaseDe(a);
  for (InstalacionReal* inst : {&a, &b}) ParametroLocal(*inst, "SERIE", "A");
  if (caja_dos) {
    ParametroLocal(b, "CAJA_DEFECTO", "2");
    ParametroLocal(b, "MESA_DEFECTO", "17");
  }
  // Both are started by two threads released together.
  std::unique_ptr<PuertaWeb> cajas[2];
  {
    std::thread uno([&] { cajas[0] = std::make_unique<PuertaWeb>(a); });
    std::thread dos([&] { cajas[1] = std::make_unique<PuertaWeb>(b); });
    uno.join();
    dos.join();
  }
  InstalacionReal* insts[2] = {&a, &b};
  for (int c = 0; c < 2; ++c) {
    ASSERT_TRUE(cajas[c]->Escucha()) << cajas[c]->programa().Salida();
    // The demo gives its family keys to till 1 only: till 2's screen is
    // usable through its code box.
    const bool con_familias = c == 0 || !caja_dos;
    const Json e = cajas[c]->EsperaEstado(
        [&](const Json& s) {
          return con_familias ? !PuertaWeb::Teclas(s, kVentana, "BtFamilia").empty()
                              : PuertaWeb::Visible(s, kVentana);
        },
        seconds(90));
    ASSERT_TRUE(con_familias ? !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty()
                             : PuertaWeb::Visible(e, kVentana))
        << "caja " << c << ": " << FormasVisibles(e) << "\n"
        << RegistroTexto(*insts[c]);
  }
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(FallosDeArranque(*insts[c]), "") << "caja " << c;
  }
  // Every standard counter and the series' own, each once.
  EXPECT_EQ(a.Sql("SELECT count(*) FROM ContadorDocumentos WHERE Codigo IN ('TX', 'FX', 'TB', "
                  "'TC', 'FC', 'Z1', 'Z2', 'Z3', 'Z4', 'X1', 'X2', 'X3', 'X4', 'TA', 'FA', "
                  "'AA') AND Numero = '0'"),
            "16\n");
  if (caja_dos) {
    for (int c = 0; c < 2; ++c) {
      MesaConCana(*cajas[c]);
      CobraPorLaPuerta(*cajas[c]);
    }
    EXPECT_EQ(a.Sql("SELECT Documento, Caja FROM VentasSinZeta ORDER BY Documento"),
              "TA0000000000001|1\nTA0000000000002|2\n");
    EXPECT_EQ(a.Sql("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"), "2\n");
  }
  for (auto& w : cajas) TerminaPrograma(*w);
}

INSTANTIATE_TEST_SUITE_P(Rondas, ArranqueSimultaneo, ::testing::Range(0, kRondas));

}  // namespace
