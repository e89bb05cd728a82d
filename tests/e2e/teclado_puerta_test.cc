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

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// The daily log's lines that begin so.
std::vector<std::string> LineasLog(const InstalacionReal& inst, const std::string& inicio) {
  std::vector<std::string> lineas;
  for (const std::string& l : inst.Log()) {
    if (l.rfind(inicio, 0) == 0) lineas.push_back(l);
  }
  return lineas;
}

TEST(TecladoPuerta, AfterTheKeypadLoginTheBarTableShowsItsFamiliesAndQuickProducts) {
  InstalacionReal inst;
  inst.SinCodigoDeInicio();
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EntraPorElTeclado("1111");
  EXPECT_EQ(
      PuertaWeb::Teclas(estado, kVentana, "BtFamilia"),
      (std::set<std::string>{"Entrantes", "Principales", "Postres", "Bebidas", "Bodega", "Copas"}))
      << estado.dump();
  // The quick products of the bar: the drinks and the flan, not the salad
  // of the dining room.
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "FpbFamilias"), "Articulos Rápidos");
  const std::set<std::string> rapidos = PuertaWeb::Teclas(estado, kVentana, "BtArticulo");
  for (const char* articulo : {"Caña", "Café", "Flan"}) {
    EXPECT_TRUE(rapidos.count(articulo)) << articulo << " " << estado.dump();
  }
  EXPECT_FALSE(rapidos.count("Ensalada"));
  EXPECT_EQ(PuertaWeb::Mensajes(estado, kVentana), std::vector<std::string>{});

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
  EXPECT_EQ(PuertaWeb::Mensajes(tras, kVentana), std::vector<std::string>{});
  EXPECT_EQ(PuertaWeb::CeldaRejilla(tras, 2, 1), "Ensalada");
  EXPECT_EQ(LineasLog(inst, "calculo tarifa"), std::vector<std::string>{});
  EXPECT_EQ(LineasLog(inst, "damepreciotarifa"), std::vector<std::string>{});
}

// An article whose price cannot be worked out asks for one on the number
// keypad; "OK" without typing leaves the "0" the lookup gave, which is
// never recorded.
std::pair<int, Json> AceptaPrecioSinTeclear(PuertaWeb& web, const Json& estado) {
  const Json teclado = PuertaWeb::Forma(estado, "FrmTecladoNumerico");
  EXPECT_FALSE(teclado.is_null()) << estado.dump();
  if (teclado.is_null()) return {200, estado};
  EXPECT_EQ(PuertaWeb::Control(teclado, "LblTitulo")["caption"], "Introduzca el Precio");
  return web.Pulsa("FrmTecladoNumerico", "Aceptarr", 0);
}

// The demo as it was: a default table "0" that names no table. The sales
// screen says so once, on the load and on each touch of the table label,
// and an article typed on no table has no price and is not written.
TEST(TecladoPuerta, ADefaultTableThatNamesNoTableIsSaidOnceAndNothingIsWrittenAtZero) {
  InstalacionReal inst;
  inst.SinCodigoDeInicio();
  inst.Sql("UPDATE ParametrosLocales SET Valor = '0' WHERE Codigo = 'MESA_DEFECTO'",
           inst.carpeta() + "/ParametrosLocales.mdb");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EntraPorElTeclado("1111");
  const std::string no_existe = "La mesa por defecto 0 no existe";
  EXPECT_EQ(PuertaWeb::Mensajes(estado, kVentana), std::vector<std::string>{no_existe})
      << estado.dump();
  auto [codigo, tras] = web.Pulsa(kVentana, "lblMesaActual");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(PuertaWeb::Mensajes(tras, kVentana), (std::vector<std::string>{no_existe, no_existe}));

  std::tie(codigo, tras) = web.TecleaCodigo("101");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = AceptaPrecioSinTeclear(web, tras);
  ASSERT_EQ(codigo, 200) << tras.dump();
  tras = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Mensajes(e, kVentana).size() >= 3; }, seconds(20));
  const std::vector<std::string> mensajes = PuertaWeb::Mensajes(tras, kVentana);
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
  inst.SinCodigoDeInicio();
  inst.Sql("UPDATE LugaresServicios SET Tarifa = 'x' WHERE Codigo = '003'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EntraPorElTeclado("1111");
  ASSERT_EQ(PuertaWeb::Mensajes(estado, kVentana), std::vector<std::string>{}) << estado.dump();
  auto [codigo, tras] = web.TecleaCodigo("401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = AceptaPrecioSinTeclear(web, tras);
  ASSERT_EQ(codigo, 200) << tras.dump();
  tras = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Mensajes(e, kVentana).empty(); },
                          seconds(20));
  // The waiter is told what is wrong in plain words, not the runtime's
  // error, which the daily log keeps.
  EXPECT_EQ(PuertaWeb::Mensajes(tras, kVentana),
            std::vector<std::string>{"No se graba Caña: no se puede calcular su "
                                     "precio en la mesa 16 (su zona no tiene un horario de "
                                     "tarifas válido)"});
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '16'"), "0\n");
  // The daily log is Windows-1252: the line is found by its plain start.
  const std::vector<std::string> log = LineasLog(inst, "No se graba Ca");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("(Type mismatch)"), std::string::npos) << log[0];
  EXPECT_EQ(PuertaWeb::Control(PuertaWeb::Forma(tras, kVentana), "TxtCodigo")["text"], "");
}

// The business day closes at 7:00: on a holiday (today, and the night
// after yesterday's) the day type is "Festivo" and the place's holiday
// timetable prices the article.
TEST(TecladoPuerta, OnAHolidayTheArticleTakesThePlacesHolidayTariff) {
  InstalacionReal inst;
  inst.SinCodigoDeInicio();
  inst.Sql(
      "INSERT INTO Festivos (FECHA, DESCRIPCION) VALUES (datetime(date('now', 'localtime')), "
      "'Hoy'), (datetime(date('now', 'localtime', '-1 day')), 'Ayer')");
  inst.Sql("UPDATE LugaresServicios SET TarifaFestivo = '2' WHERE Codigo = '003'");
  inst.Sql("UPDATE TablaHorarios SET Tarifa = 2 WHERE Codigo = 2");
  inst.Sql("UPDATE MaestroArticulos SET PVP2 = 2.5 WHERE Codigo = '401'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EntraPorElTeclado("1111");
  // In the closing minute itself no day is a holiday.
  if (inst.Sql("SELECT strftime('%H:%M', 'now', 'localtime')") == "07:00\n") GTEST_SKIP();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "LblTarifa"), "Festivo") << estado.dump();
  const auto [codigo, tras] = web.TecleaCodigo("401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(tras, 1, 5), "2,50") << tras.dump();
  EXPECT_EQ(PuertaWeb::Mensajes(tras, kVentana), std::vector<std::string>{});
  EXPECT_EQ(LineasLog(inst, "calculo tarifa"), std::vector<std::string>{});
}

}  // namespace
