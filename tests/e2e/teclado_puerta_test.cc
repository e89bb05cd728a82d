// The sales screen as a waiter finds it after logging in on the start
// keypad of the real program, through the web door: the demo's default
// table (the bar's) current, its family keys and quick products on the
// keys, nothing wrong on the message list, and a touched price that is the
// tariff's; an installation whose default table names no table or whose
// place has no readable tariff says so once and writes no line at 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/settings_store.h"

namespace {

using std::chrono::seconds;

constexpr char kVentana[] = "FrmVentasTactilSuper";

std::vector<std::string> Mensajes(const Json& estado) {
  std::vector<std::string> mensajes;
  const Json lista = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1");
  if (lista.is_null()) return mensajes;
  for (const Json& e : lista["items"]) mensajes.push_back(e.get<std::string>());
  return mensajes;
}

// The captions of the visible keys of a control array of the sales screen.
std::set<std::string> Teclas(const Json& estado, const std::string& nombre) {
  std::set<std::string> teclas;
  const Json forma = PuertaWeb::Forma(estado, kVentana);
  if (forma.is_null()) return teclas;
  for (const Json& c : forma["controls"]) {
    if (c["name"] == nombre && c["visible"] == true) teclas.insert(c.value("caption", ""));
  }
  return teclas;
}

std::string Leyenda(const Json& estado, const std::string& control) {
  return PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), control).value("caption", "");
}

// The daily log's lines that begin so.
std::vector<std::string> LineasLog(const InstalacionReal& inst, const std::string& inicio) {
  std::vector<std::string> lineas;
  for (const std::string& l : inst.Log()) {
    if (l.rfind(inicio, 0) == 0) lineas.push_back(l);
  }
  return lineas;
}

// The installation waits for a code on its start keypad.
void SinCodigoDeInicio(InstalacionReal& inst) {
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveInicio", "");
}

// The administrator's code on the start keypad, and OK; the state once the
// sales screen shows its family keys (or after 30 s).
Json EntraPorElTeclado(PuertaWeb& web) {
  Json estado = web.EsperaEstado(
      [](const Json& e) {
        const Json marco = PuertaWeb::Control(PuertaWeb::Forma(e, "frmInicio"), "Frame1");
        return marco.is_object() && marco["visible"] == true;
      },
      seconds(30));
  EXPECT_FALSE(PuertaWeb::Forma(estado, "frmInicio").is_null()) << estado.dump();
  Json teclas = Json::array();
  for (int digito : {1, 1, 1, 1}) {
    teclas.push_back(
        {{"form", "frmInicio"}, {"control", "Numeros"}, {"index", digito}, {"event", "click"}});
  }
  teclas.push_back(
      {{"form", "frmInicio"}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}});
  const auto [codigo, tras] = web.Eventos(teclas);
  EXPECT_EQ(codigo, 200) << tras.dump();
  return web.EsperaEstado([](const Json& e) { return !Teclas(e, "BtFamilia").empty(); },
                          seconds(30));
}

TEST(TecladoPuerta, AfterTheKeypadLoginTheBarTableShowsItsFamiliesAndQuickProducts) {
  InstalacionReal inst;
  SinCodigoDeInicio(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = EntraPorElTeclado(web);
  EXPECT_EQ(Teclas(estado, "BtFamilia"),
            (std::set<std::string>{"Entrantes", "Principales", "Postres", "Bebidas", "Bodega"}))
      << estado.dump();
  // The quick products of the bar: the drinks and the flan, not the salad
  // of the dining room.
  EXPECT_EQ(Leyenda(estado, "FpbFamilias"), "Articulos Rápidos");
  const std::set<std::string> rapidos = Teclas(estado, "BtArticulo");
  for (const char* articulo : {"Caña", "Café", "Flan"}) {
    EXPECT_TRUE(rapidos.count(articulo)) << articulo << " " << estado.dump();
  }
  EXPECT_FALSE(rapidos.count("Ensalada"));
  EXPECT_EQ(Mensajes(estado), std::vector<std::string>{});

  // A quick product touched is written on the bar table at its tariff's
  // price.
  int indice = -1;
  const Json ventana = PuertaWeb::Forma(estado, kVentana);
  for (const Json& c : ventana["controls"]) {
    if (c["name"] == "BtArticulo" && c.value("caption", "") == "Caña") indice = c["index"];
  }
  ASSERT_GE(indice, 0);
  auto [codigo, tras] = web.Pulsa(kVentana, "BtArticulo", indice);
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 5), "2,20") << estado.dump();
  // A typed code too.
  std::tie(codigo, tras) = web.TecleaCodigo("101");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Ensalada"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 5), "8,50") << estado.dump();
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Punitario FROM mesas WHERE NMESA = '16' ORDER BY Nlinea"),
            "401|2.2\n101|8.5\n");

  // The table label goes back to the default table without a word.
  std::tie(codigo, tras) = web.Pulsa(kVentana, "lblMesaActual");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(Mensajes(tras), std::vector<std::string>{});
  EXPECT_EQ(PuertaWeb::CeldaRejilla(tras, 2, 1), "Ensalada");
  EXPECT_EQ(LineasLog(inst, "calculo tarifa"), std::vector<std::string>{});
  EXPECT_EQ(LineasLog(inst, "damepreciotarifa"), std::vector<std::string>{});
}

// The demo as it was: a default table "0" that names no table. The sales
// screen says so once, on the load and on each touch of the table label,
// and an article typed on no table has no price and is not written.
TEST(TecladoPuerta, ADefaultTableThatNamesNoTableIsSaidOnceAndNothingIsWrittenAtZero) {
  InstalacionReal inst;
  SinCodigoDeInicio(inst);
  inst.Sql("UPDATE ParametrosLocales SET Valor = '0' WHERE Codigo = 'MESA_DEFECTO'",
           inst.carpeta() + "/ParametrosLocales.mdb");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = EntraPorElTeclado(web);
  const std::string no_existe = "La mesa por defecto 0 no existe";
  EXPECT_EQ(Mensajes(estado), std::vector<std::string>{no_existe}) << estado.dump();
  auto [codigo, tras] = web.Pulsa(kVentana, "lblMesaActual");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(Mensajes(tras), (std::vector<std::string>{no_existe, no_existe}));

  std::tie(codigo, tras) = web.TecleaCodigo("101");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const std::vector<std::string> mensajes = Mensajes(tras);
  ASSERT_EQ(mensajes.size(), 3u) << tras.dump();
  EXPECT_EQ(
      mensajes[2].rfind("No se graba Ensalada: no se puede calcular su precio en la mesa ", 0), 0u)
      << mensajes[2];
  EXPECT_EQ(PuertaWeb::CeldaRejilla(tras, 1, 1), "");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE CODIGO = '101' AND NMESA <> '14'"), "0\n");
  EXPECT_EQ(LineasLog(inst, "No se graba Ensalada").size(), 1u);
}

// A place whose tariff is no timetable number: the bar's article is
// refused with its reason, and the same article at a table of a place with
// its tariffs is written at its price.
TEST(TecladoPuerta, AnArticleAtAPlaceWithoutAReadableTariffIsRefusedNotWrittenAtZero) {
  InstalacionReal inst;
  SinCodigoDeInicio(inst);
  inst.Sql("UPDATE LugaresServicios SET Tarifa = 'x' WHERE Codigo = '003'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = EntraPorElTeclado(web);
  ASSERT_EQ(Mensajes(estado), std::vector<std::string>{}) << estado.dump();
  const auto [codigo, tras] = web.TecleaCodigo("401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(Mensajes(tras), std::vector<std::string>{"No se graba Caña: no se puede calcular su "
                                                     "precio en la mesa 16 (Type mismatch)"});
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '16'"), "0\n");
  // The daily log is Windows-1252: the line is found by its plain start.
  EXPECT_EQ(LineasLog(inst, "No se graba Ca").size(), 1u);
  EXPECT_EQ(PuertaWeb::Control(PuertaWeb::Forma(tras, kVentana), "TxtCodigo")["text"], "");
}

// The business day closes at 7:00: on a holiday (today, and the night
// after yesterday's) the day type is "Festivo" and the place's holiday
// timetable prices the article.
TEST(TecladoPuerta, OnAHolidayTheArticleTakesThePlacesHolidayTariff) {
  InstalacionReal inst;
  SinCodigoDeInicio(inst);
  inst.Sql(
      "INSERT INTO Festivos (FECHA, DESCRIPCION) VALUES (datetime(date('now', 'localtime')), "
      "'Hoy'), (datetime(date('now', 'localtime', '-1 day')), 'Ayer')");
  inst.Sql("UPDATE LugaresServicios SET TarifaFestivo = '2' WHERE Codigo = '003'");
  inst.Sql("UPDATE TablaHorarios SET Tarifa = 2 WHERE Codigo = 2");
  inst.Sql("UPDATE MaestroArticulos SET PVP2 = 2.5 WHERE Codigo = '401'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = EntraPorElTeclado(web);
  // In the closing minute itself no day is a holiday.
  if (inst.Sql("SELECT strftime('%H:%M', 'now', 'localtime')") == "07:00\n") GTEST_SKIP();
  EXPECT_EQ(Leyenda(estado, "LblTarifa"), "Festivo") << estado.dump();
  const auto [codigo, tras] = web.TecleaCodigo("401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(tras, 1, 5), "2,50") << tras.dump();
  EXPECT_EQ(Mensajes(tras), std::vector<std::string>{});
  EXPECT_EQ(LineasLog(inst, "calculo tarifa"), std::vector<std::string>{});
}

}  // namespace
