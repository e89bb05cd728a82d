// The bar's round in the real program, through the web door: a gin and
// tonic chosen on the combination dialog with the gin itself offered, sent
// to the bar; the default table found again on the table plan; a printed
// bar table moved to the dining room at the dining room's prices once the
// waiter says so; and the end of the day's shutdown with its backup of the
// main database.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr char kDialogoCopas[] = "FrmCombinacion";
constexpr char kPreguntaTarifa[] = "Mesa con diferente Tarifa \r¿Desea cambiar PVP?";

// Touches the visible key of the control array whose caption starts with
// the text, on the form as the state holds it; the state after it.
Json TocaCopas(PuertaWeb& web, const Json& estado, const std::string& forma,
               const std::string& control, const std::string& texto) {
  const std::optional<int> k = PuertaWeb::Tecla(PuertaWeb::Forma(estado, forma), control, texto);
  EXPECT_TRUE(k.has_value()) << forma << " " << control << " " << texto << " " << estado.dump();
  if (!k) return estado;
  const auto [codigo, tras] = web.Pulsa(forma, control, *k);
  EXPECT_EQ(codigo, 200) << tras.dump();
  return tras;
}

// A gin and tonic on the current table: Copas, Ginebra, then the gin and
// the tonic on the combination dialog, which the second choice closes.
Json GinTonicCopas(PuertaWeb& web, const Json& estado) {
  Json tras = TocaCopas(web, estado, kVentana, "BtFamilia", "Copas");
  tras = web.EsperaEstado(
      [](const Json& e) {
        return PuertaWeb::Teclas(e, kVentana, "BtArticulo").count("Ginebra") > 0;
      },
      seconds(20));
  tras = TocaCopas(web, tras, kVentana, "BtArticulo", "Ginebra");
  tras = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kDialogoCopas); },
                          seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(tras, kDialogoCopas, "LblTitulo"),
            "Ginebra (1 copa: licor y refresco)");
  const std::set<std::string> ofrecidas = PuertaWeb::Teclas(tras, kDialogoCopas, "BtArticulo");
  for (const char* tecla : {"Ginebra", "Ron", "Tónica", "Cola"}) {
    EXPECT_TRUE(ofrecidas.count(tecla)) << tecla << " " << tras.dump();
  }
  tras = TocaCopas(web, tras, kDialogoCopas, "BtArticulo", "Ginebra");
  EXPECT_TRUE(PuertaWeb::Visible(tras, kDialogoCopas)) << "one choice of two made";
  tras = TocaCopas(web, tras, kDialogoCopas, "BtArticulo", "Tónica");
  return web.EsperaEstado(
      [](const Json& e) {
        return !PuertaWeb::Visible(e, kDialogoCopas) && PuertaWeb::CeldaRejilla(e, 2, 1) != "";
      },
      seconds(20));
}

// The list plan from the plan key, its zone `zona` and its table `mesa`;
// the state once the plan is gone.
Json MesaDelPlanoCopas(PuertaWeb& web, const std::string& zona, const std::string& mesa) {
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdPlaning");
  EXPECT_EQ(codigo, 200) << tras.dump();
  tras = TocaCopas(web, tras, kLista, "BtZona", zona);
  tras = TocaCopas(web, tras, kLista, "BtMesa", mesa + "\n");
  return web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kLista); },
                          seconds(20));
}

TEST(BarraCopasPuerta, AGinAndTonicIsTheGinAtItsPriceAndTheTonicAndTheBarsSlipNamesTheGin) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Teclas(e, kVentana, "BtFamilia").count("Copas") > 0; },
      seconds(60));
  estado = GinTonicCopas(web, estado);
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Ginebra") << estado.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Tónica");
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Cantidad, Precio, TipoArticulo FROM mesas WHERE NMESA = '16' "
                     "ORDER BY Nlinea"),
            "801|1.0|7.0|L\n811|1.0|0.0|L\n");
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "LblTotal"), "7,00");

  auto [pulsado, tras] = web.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(pulsado, 200) << tras.dump();
  // At the bar the send asks whether the order is to take away: no.
  estado = web.EsperaEstado(
      [&](const Json& e) {
        return PuertaWeb::Visible(e, "FrmMensaje") || !Comandas(inst, "BARRA").empty();
      },
      seconds(20));
  if (PuertaWeb::Visible(estado, "FrmMensaje")) {
    ASSERT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), "¿Pedido Para LLEVAR?");
    std::tie(pulsado, tras) = web.Pulsa("FrmMensaje", "Command2");
    ASSERT_EQ(pulsado, 200) << tras.dump();
  }
  ASSERT_TRUE(EsperaHasta([&] { return Comandas(inst, "BARRA").size() == 1; }, seconds(20)))
      << ::testing::PrintToString(PuertaWeb::Mensajes(web.Formularios(), kVentana))
      << ::testing::PrintToString(inst.Log())
      << inst.Sql("SELECT CODIGO, cocina, LugarPreparacion FROM mesas");
  const std::string barra = TextoPdf(Comandas(inst, "BARRA")[0]);
  const std::vector<std::string> en_barra = LineasDe(barra);
  EXPECT_TRUE(Contiene(en_barra, "1 Ginebra")) << barra;
  EXPECT_TRUE(Contiene(en_barra, "1 Tónica")) << barra;
  EXPECT_TRUE(Comandas(inst, "COCINA").empty());

  // The plan leads back to the bar's table from the dining room: the
  // bar's zone is among its zones although the station serves the dining
  // room and the terrace only.
  estado = MesaDelPlanoCopas(web, "SALON", "Mesa 5");
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "") << estado.dump();
  estado = MesaDelPlanoCopas(web, "BARRA", "Barra 1");
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Ginebra"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Ginebra") << estado.dump();
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("VerificaCodigoTactil"), std::string::npos) << l;
    EXPECT_EQ(l.find("FrmCombinacion"), std::string::npos) << l;
  }
  TerminaPrograma(web);
}

// The bar sells at its own tariff (tariff 2 of its timetable) and the
// dining room at tariff 1: the printed bar table moved to Mesa 5 asks the
// question, and a yes moves the gin at the dining room's price.
TEST(BarraCopasPuerta, APrintedTableMovedToAnotherTariffAsksAndMovesItsLinesAtThatTariff) {
  InstalacionReal inst;
  inst.Sql(
      "UPDATE LugaresServicios SET Tarifa = '6', TarifaFestivo = '6', TarifaNocturna = '6', "
      "TarifaFinSemana = '6' WHERE Codigo = '003'");
  inst.Sql("UPDATE TablaHorarios SET Tarifa = 2 WHERE Codigo = 6");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Teclas(e, kVentana, "BtFamilia").count("Copas") > 0; },
      seconds(60));
  GinTonicCopas(web, estado);
  const std::string lineas =
      "SELECT NMESA, CODIGO, Punitario, Precio FROM mesas WHERE NMESA IN ('5', '16') ORDER BY "
      "NMESA, Nlinea";
  ASSERT_EQ(inst.Sql(lineas), "16|801|7.5|7.5\n16|811|0.0|0.0\n");
  // The bill of the bar's table printed.
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdF1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT Impreso FROM DefMesas WHERE nMesa = 16") == "1\n"; },
      seconds(20)));

  std::tie(codigo, tras) = web.Pulsa(kVentana, "Command2");
  ASSERT_EQ(codigo, 200) << tras.dump();
  tras = TocaCopas(web, tras, kLista, "BtZona", "SALON");
  tras = TocaCopas(web, tras, kLista, "BtMesa", "Mesa 5\n");
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmMensaje"); },
                            seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, "FrmMensaje")) << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), kPreguntaTarifa);
  std::tie(codigo, tras) = web.Pulsa("FrmMensaje", "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [&](const Json& e) {
        return !PuertaWeb::Visible(e, "FrmMensaje") &&
               PuertaWeb::CeldaRejilla(e, 1, 1) == "Ginebra";
      },
      seconds(20));
  EXPECT_EQ(inst.Sql(lineas), "5|801|7.0|7.0\n5|811|0.0|0.0\n");
  EXPECT_EQ(inst.Sql("SELECT nMesa, Impreso, MesaAbierta FROM DefMesas WHERE nMesa IN (5, 16) "
                     "ORDER BY nMesa"),
            "5|1|1\n16|0|0\n");
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 5), "7,00") << estado.dump();
  // The dining room's table is the current one, read without a fault.
  EXPECT_EQ(PuertaWeb::Mensajes(estado, kVentana), (std::vector<std::string>{kPreguntaTarifa}))
      << inst.Sql("SELECT * FROM DefMesas WHERE nMesa IN (5, 16)");
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "lblMesaActual"), "MESA 5");
  TerminaPrograma(web);
}

// "Apagar" on the exit dialog and yes to the shutdown: the main database is
// backed up as a whole SQLite file into the program's backup folder, named
// by the weekday, and the program ends.
TEST(BarraCopasPuerta, TheShutdownBacksTheMainDatabaseUpIntoTheBackupFolder) {
  InstalacionReal inst;
  const fs::path copias = fs::path(inst.carpeta()) / "backup";
  ASSERT_TRUE(fs::is_directory(copias)) << "the demo installation has its backup folder";
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); }, seconds(60));
  MesaConCana(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmSalir"); },
                            seconds(20));
  std::tie(codigo, tras) = web.Pulsa("FrmSalir", "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmMensaje"); },
                            seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), "¿Desea Apagar el equipo?")
      << estado.dump();
  std::tie(codigo, tras) = web.Pulsa("FrmMensaje", "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const SalidaPrograma fin = web.programa().Espera(60);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;

  const std::set<std::string> dias = {"lune", "mart", "miér", "juev", "vier", "sába", "domi"};
  std::vector<fs::path> hechas;
  for (const fs::directory_entry& f : fs::directory_iterator(copias)) hechas.push_back(f.path());
  ASSERT_EQ(hechas.size(), 1u);
  const std::string nombre = hechas[0].filename().string();
  const std::string sufijo = "_ZUPBASE.Bak";
  ASSERT_GT(nombre.size(), sufijo.size());
  EXPECT_EQ(nombre.substr(nombre.size() - sufijo.size()), sufijo);
  EXPECT_TRUE(dias.count(nombre.substr(0, nombre.size() - sufijo.size()))) << nombre;
  // A whole copy, as the database stood: the beer on the bar's table.
  EXPECT_EQ(inst.Sql("PRAGMA integrity_check", hechas[0].string()), "ok\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM DefMesas", hechas[0].string()),
            inst.Sql("SELECT count(*) FROM DefMesas"));
  EXPECT_EQ(inst.Sql("SELECT CODIGO FROM mesas WHERE NMESA = '16'", hechas[0].string()), "401\n");
  bool apagado = false;
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("Error en la copia de seguridad"), std::string::npos) << l;
    if (l == "apagado") apagado = true;
  }
  EXPECT_TRUE(apagado);
}

}  // namespace
