// The real program killed at moments spread over the end of a collection
// through the partial-collection key, 30 times in six rounds of five:
// whatever the moment, the database never holds a sale without its lines,
// two sales of the table, or the table emptied without its sale.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

bool FormaAbierta(const Json& estado, const std::string& forma) {
  return !PuertaWeb::Forma(estado, forma).is_null();
}

int FilasContadas(const std::string& salida) { return salida.empty() ? 0 : std::stoi(salida); }

// One collection of table 14 (27,60, three lines) with 50 handed, the
// program killed `espera` after the payment's acceptance is sent (a
// negative wait: before it is sent). Returns false when the program did
// not get that far.
bool CobroMatado(InstalacionReal& inst, microseconds espera) {
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  if (!web.Escucha()) return false;
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 3, 1) == "Agua"; }, seconds(30));
  if (PuertaWeb::CeldaRejilla(estado, 3, 1) != "Agua") return false;
  web.Pulsa(kVentana, "CmdParcial");
  estado = web.EsperaEstado(
      [](const Json& e) { return FormaAbierta(e, "FrmSeleccionLineasCobro"); }, seconds(20));
  if (!FormaAbierta(estado, "FrmSeleccionLineasCobro")) return false;
  web.Pulsa("FrmSeleccionLineasCobro", "CmdAceptar");
  estado = web.EsperaEstado([](const Json& e) { return FormaAbierta(e, "FrmCobro"); }, seconds(20));
  if (!FormaAbierta(estado, "FrmCobro")) return false;
  for (const char* tecla : {"5", "0"}) {
    const auto indice = PuertaWeb::Tecla(PuertaWeb::Forma(estado, "FrmCobro"), "CmdTecla", tecla);
    if (!indice) return false;
    estado = web.Pulsa("FrmCobro", "CmdTecla", *indice).second;
  }
  const pid_t pid = web.programa().pid();
  if (espera.count() < 0) {
    kill(pid, SIGKILL);
  } else {
    std::thread acepta([&web] { web.Pulsa("FrmCobro", "CmdAceptar"); });
    std::this_thread::sleep_for(espera);
    kill(pid, SIGKILL);
    acepta.join();
  }
  web.programa().Espera(10);
  return true;
}

class CobroMatadoTest : public ::testing::TestWithParam<int> {};

// Each kill starts a fresh installation and program, some 4 s under the
// sanitizers: a round is kept to five of them.
constexpr int kVecesPorRonda = 5;

TEST_P(CobroMatadoTest, NoSaleWithoutItsLinesNoTwoSalesNoTableEmptiedWithoutItsSale) {
  int cobradas = 0;
  for (int k = 0; k < kVecesPorRonda; ++k) {
    const int vez = GetParam() * kVecesPorRonda + k;
    // Spread over the first 250 ms after the acceptance is sent, in which
    // the collection runs and commits, one in ten before it.
    const microseconds espera(vez % 10 == 9 ? -1 : (vez * 83'233) % 250'000);
    SCOPED_TRACE("vez " + std::to_string(vez) + ", " + std::to_string(espera.count()) + " us");
    InstalacionReal inst;
    inst.Sql("DELETE FROM mesas WHERE NMESA = '14' AND CODIGO IN ('202', '203', '402')");
    inst.Sql(
        "INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('SERIE', 'Serie', "
        "'A')",
        inst.carpeta() + "/ParametrosLocales.mdb");
    ASSERT_TRUE(CobroMatado(inst, espera));
    const int ventas =
        FilasContadas(inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Mesa = '14'"));
    const int lineas_mesa =
        FilasContadas(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '14'"));
    EXPECT_LE(ventas, 1);
    EXPECT_EQ(
        FilasContadas(inst.Sql("SELECT count(*) FROM VentasSinZeta v WHERE NOT EXISTS (SELECT 1 "
                               "FROM LineasVentasSinZeta l WHERE l.Documento = v.Documento)")),
        0);
    if (ventas == 1) {
      ++cobradas;
      EXPECT_EQ(inst.Sql("SELECT count(*), round(sum(Numerico), 2) FROM LineasVentasSinZeta"),
                "3|27.6\n");
      EXPECT_EQ(lineas_mesa, 0);
    } else {
      EXPECT_EQ(FilasContadas(inst.Sql("SELECT count(*) FROM LineasVentasSinZeta")), 0);
      EXPECT_EQ(lineas_mesa, 3);
    }
  }
  // How the kills fell: before the commit (nothing recorded) or after it.
  RecordProperty("cobradas", cobradas);
  std::cout << "Cobradas " << cobradas << " de " << kVecesPorRonda << "\n";
}

INSTANTIATE_TEST_SUITE_P(Rondas, CobroMatadoTest, ::testing::Range(0, 6));

}  // namespace
