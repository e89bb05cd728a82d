// A kitchen printer whose file printer folder is removed while the station
// runs: its slips wait, the other printer's keep coming, and once the folder
// is back each waiting slip prints once, on it.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

TEST(ImpresoraAusenteReal, ARemovedPrinterHoldsItsRowsAndPrintsThemOnceWhenItIsBack) {
  InstalacionReal inst;
  const fs::path barra = inst.carpeta() + "/impresoras/BARRA";
  const fs::path apartada = inst.carpeta() + "/BARRA.apartada";
  fs::rename(barra, apartada);
  // A cycle every few tenths of a second; the run ends, in order, once the
  // last slips are marked.
  inst.Ajusta("IntervaloEstacionMs", "100");
  ProcesoHijo estacion = inst.Inicia({});
  const std::string cocina = InsertaAviso(inst, {.pedido = 341});
  const std::string cana = InsertaAviso(
      inst, {.articulo = "Caña", .cantidad = 1, .lugar = "BARRA", .pedido = 341, .codigo = "401"});
  ASSERT_TRUE(EsperaHasta([&] { return Comandas(inst, "COCINA").size() == 1; }, seconds(30)));

  const std::string otra = InsertaAviso(inst, {.articulo = "Sopa", .pedido = 342});
  const std::string agua = InsertaAviso(
      inst, {.articulo = "Agua", .cantidad = 1, .lugar = "BARRA", .pedido = 342, .codigo = "403"});
  // The slip's file is written before its row is marked: both are awaited.
  ASSERT_TRUE(EsperaHasta(
      [&] { return Comandas(inst, "COCINA").size() == 2 && Impreso(inst, otra) == "1\n"; },
      seconds(30)));
  EXPECT_EQ(Impreso(inst, cana), "0\n");
  EXPECT_EQ(Impreso(inst, agua), "0\n");
  // The folder is not made again by the station, nor a slip put elsewhere.
  EXPECT_FALSE(fs::exists(barra));
  EXPECT_EQ(Comandas(inst, "COCINA").size(), 2u);

  fs::rename(apartada, barra);
  ASSERT_TRUE(EsperaHasta(
      [&] { return Impreso(inst, agua) == "1\n" && Impreso(inst, cana) == "1\n"; }, seconds(30)));
  ASSERT_EQ(kill(estacion.pid(), SIGTERM), 0);
  const SalidaPrograma s = estacion.Espera(30);
  ASSERT_EQ(s.codigo, 0) << s.texto;

  const std::vector<fs::path> en_barra = Comandas(inst, "BARRA");
  ASSERT_EQ(en_barra.size(), 2u);
  const std::vector<std::string> textos = TextosPdf(en_barra);
  EXPECT_NE(textos[0].find("1 Caña"), std::string::npos) << textos[0];
  EXPECT_EQ(textos[0].find("Agua"), std::string::npos) << textos[0];
  EXPECT_NE(textos[1].find("1 Agua"), std::string::npos) << textos[1];
  const std::vector<std::string> en_cocina = TextosPdf(Comandas(inst, "COCINA"));
  ASSERT_EQ(en_cocina.size(), 2u);
  for (const std::string& t : en_cocina) {
    EXPECT_EQ(t.find("Caña"), std::string::npos) << t;
    EXPECT_EQ(t.find("Agua"), std::string::npos) << t;
  }
  EXPECT_EQ(Impreso(inst, cocina), "1\n");
  EXPECT_EQ(Impreso(inst, cana), "1\n");
  const std::vector<std::string> log = inst.Log();
  EXPECT_EQ(Cuenta(log, "Impresora BARRA no encontrada"), 1) << ::testing::PrintToString(log);
  EXPECT_EQ(Cuenta(log, "Impresora BARRA disponible"), 1) << ::testing::PrintToString(log);
}

}  // namespace
