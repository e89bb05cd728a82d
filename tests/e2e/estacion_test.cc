// The print station's main road run for real: notices inserted into the
// demo's queue with plain SQL come out as PDF slips of its file printers.

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"

namespace {

namespace fs = std::filesystem;

// A local moment as the queue stores it ("YYYY-MM-DD HH:MM:SS") and as the
// slip writes the notice's time (day/month/year, hour without a leading
// zero); seconds never 0, so the time always shows.
struct Momento {
  std::string guardado;
  std::string en_comanda;
};
Momento HaceDosHoras() {
  std::time_t t = std::time(nullptr) - 2 * 3600;
  std::tm tm{};
  localtime_r(&t, &tm);
  if (tm.tm_sec == 0) {
    --t;
    localtime_r(&t, &tm);
  }
  char guardado[32];
  char en_comanda[64];
  std::strftime(guardado, sizeof guardado, "%Y-%m-%d %H:%M:%S", &tm);
  std::snprintf(en_comanda, sizeof en_comanda, "%02d/%02d/%04d %d:%02d:%02d", tm.tm_mday,
                tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return {guardado, en_comanda};
}

// The print time's line of a slip ("HH:MM dd/mm/yyyy") for each minute
// from `desde` to `hasta`.
std::vector<std::string> MinutosEntre(std::time_t desde, std::time_t hasta) {
  std::vector<std::string> minutos;
  for (std::time_t t = desde - desde % 60; t <= hasta; t += 60) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char texto[32];
    std::strftime(texto, sizeof texto, "%H:%M %d/%m/%Y", &tm);
    minutos.push_back(texto);
  }
  return minutos;
}

TEST(EstacionReal, ANoticePrintsOnASlipOfItsPrinterAndItsRowIsMarkedPrinted) {
  InstalacionReal inst;
  const Momento hora_aviso = HaceDosHoras();
  const std::string id = InsertaAviso(inst, {.fecha_hora = "'" + hora_aviso.guardado + "'"});
  const std::time_t antes = std::time(nullptr);
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  const std::time_t despues = std::time(nullptr);
  ASSERT_EQ(s.codigo, 0) << s.texto;

  const std::vector<fs::path> comandas = Comandas(inst, "COCINA");
  ASSERT_EQ(comandas.size(), 1u);
  const std::string texto = TextoPdf(comandas[0]);
  const std::vector<std::string> lineas = LineasDe(texto);
  // The head, line by line: the place, the table and its zone, the diners,
  // the moment it printed, the waiter with the notice's own time; then the
  // course and the line.
  ASSERT_GE(lineas.size(), 7u) << texto;
  EXPECT_EQ(lineas[0], "COCINA");
  EXPECT_EQ(lineas[1], "MESA 12(TERRAZA)");
  EXPECT_EQ(lineas[2], "Comensales 2");
  EXPECT_TRUE(Contiene(MinutosEntre(antes, despues), lineas[3])) << lineas[3];
  EXPECT_EQ(lineas[4], "ANA " + hora_aviso.en_comanda);
  EXPECT_EQ(lineas[5], "PRIMEROS");
  EXPECT_EQ(lineas[6], "2 Ensalada");
  EXPECT_TRUE(Comandas(inst, "BARRA").empty());
  EXPECT_EQ(Impreso(inst, id), "1\n");
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(Contiene(log, "Consulta n " + id)) << ::testing::PrintToString(log);
  EXPECT_TRUE(Contiene(log, "Imprimiendo  pedido 340")) << ::testing::PrintToString(log);

  // A further run finds nothing pending.
  ASSERT_EQ(inst.Ejecuta({"--ciclos", "1"}).codigo, 0);
  EXPECT_EQ(Comandas(inst, "COCINA").size(), 1u);
  EXPECT_EQ(Cuenta(inst.Log(), "Imprimiendo  pedido 340"), 1);
}

TEST(EstacionReal, AnOrderForTwoPlacesPrintsTwoSlipsInPrinterOrder) {
  InstalacionReal inst;
  const std::string cocina = InsertaAviso(inst, {.pedido = 341});
  const std::string barra = InsertaAviso(
      inst, {.articulo = "Caña", .cantidad = 1, .lugar = "BARRA", .pedido = 341, .codigo = "401"});
  ASSERT_EQ(inst.Ejecuta({"--ciclos", "1"}).codigo, 0);

  const std::vector<fs::path> en_cocina = Comandas(inst, "COCINA");
  const std::vector<fs::path> en_barra = Comandas(inst, "BARRA");
  ASSERT_EQ(en_cocina.size(), 1u);
  ASSERT_EQ(en_barra.size(), 1u);
  EXPECT_NE(TextoPdf(en_cocina[0]).find("2 Ensalada"), std::string::npos);
  EXPECT_EQ(TextoPdf(en_cocina[0]).find("Caña"), std::string::npos);
  EXPECT_NE(TextoPdf(en_barra[0]).find("1 Caña"), std::string::npos);
  // The kitchen printer comes first in the computer's list.
  EXPECT_LE(fs::last_write_time(en_cocina[0]), fs::last_write_time(en_barra[0]));
  // The daily log writes a line repeated at once only the first time.
  EXPECT_TRUE(Contiene(inst.Log(), "Imprimiendo  pedido 341"));
  EXPECT_EQ(Impreso(inst, cocina), "1\n");
  EXPECT_EQ(Impreso(inst, barra), "1\n");
  // The table counted one kitchen send per slip.
  EXPECT_EQ(inst.Sql("SELECT cantidadenviococina FROM DefMesas WHERE nMesa = 12"), "2\n");
}

TEST(EstacionReal, ANoticeOfAZoneNotServedStaysPendingAndUnlogged) {
  InstalacionReal inst;
  // Table 16 is in BARRA, a zone the demo station does not serve.
  const std::string id =
      InsertaAviso(inst, {.mesa = 16, .articulo = "Caña", .lugar = "BARRA", .codigo = "401"});
  ASSERT_EQ(inst.Ejecuta({"--ciclos", "2"}).codigo, 0);
  EXPECT_TRUE(Comandas(inst, "BARRA").empty());
  EXPECT_TRUE(Comandas(inst, "COCINA").empty());
  EXPECT_EQ(Impreso(inst, id), "0\n");
  EXPECT_FALSE(Contiene(inst.Log(), "Consulta n " + id));
}

TEST(EstacionReal, ARefusingPrinterLeavesTheRowsPendingThenPrintsOneSlip) {
  InstalacionReal inst;
  const std::string rechazo = inst.carpeta() + "/impresoras/COCINA/rechazar";
  std::ofstream(rechazo).close();
  const std::string id = InsertaAviso(inst, {});
  ASSERT_EQ(inst.Ejecuta({"--ciclos", "2"}).codigo, 0);
  EXPECT_TRUE(Comandas(inst, "COCINA").empty());
  EXPECT_EQ(Impreso(inst, id), "0\n");

  fs::remove(rechazo);
  ASSERT_EQ(inst.Ejecuta({"--ciclos", "2"}).codigo, 0);
  const std::vector<fs::path> comandas = Comandas(inst, "COCINA");
  ASSERT_EQ(comandas.size(), 1u);
  EXPECT_NE(TextoPdf(comandas[0]).find("2 Ensalada"), std::string::npos);
  EXPECT_EQ(Impreso(inst, id), "1\n");
}

}  // namespace
