#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/settings_store.h"

namespace {

using std::chrono::seconds;

bool TieneEntrada(const Json& estado, const std::string& texto) {
  const Json lista = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1");
  if (lista.is_null()) return false;
  for (const Json& e : lista["items"]) {
    if (e == texto) return true;
  }
  return false;
}

TEST(PuertaWebReal, ThePanelShowsTheStationAndItsKeysWorkFromOutside) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); }, seconds(30));
  ASSERT_FALSE(PuertaWeb::Forma(estado, kVentana).is_null()) << estado.dump();
  EXPECT_EQ(PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1")["kind"], "ListBox");

  // A kitchen notice reaches the panel's log by itself.
  const std::string id = InsertaAviso(inst, Aviso{});
  estado = web.EsperaEstado([&](const Json& e) { return TieneEntrada(e, "Consulta n " + id); },
                            seconds(20));
  EXPECT_TRUE(TieneEntrada(estado, "Consulta n " + id)) << estado.dump();

  // The pause key and back.
  for (const char* leyenda : {">", "||"}) {
    SCOPED_TRACE(leyenda);
    const auto [codigo, tras] = web.Pulsa(kVentana, "Command9");
    ASSERT_EQ(codigo, 200) << tras.dump();
    EXPECT_EQ(PuertaWeb::Control(PuertaWeb::Forma(tras, kVentana), "Command9")["caption"], leyenda);
  }

  // The purge key asks first; "no" keeps every notice.
  const std::string antes = inst.Sql("SELECT count(*) FROM avisococina");
  ASSERT_NE(antes, "0\n");
  auto [codigo, tras] = web.Pulsa(kVentana, "Command12");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const Json pregunta = PuertaWeb::Forma(tras, "MsgBox");
  ASSERT_FALSE(pregunta.is_null()) << tras.dump();
  EXPECT_EQ(pregunta["modal"], true);
  EXPECT_EQ(PuertaWeb::Control(pregunta, "CmdNo")["visible"], true);
  EXPECT_EQ(PuertaWeb::Forma(tras, kVentana)["enabled"], false) << "the owner is inert";
  std::tie(codigo, tras) = web.Pulsa("MsgBox", "CmdNo");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_TRUE(PuertaWeb::Forma(tras, "MsgBox").is_null()) << tras.dump();
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM avisococina"), antes);

  // Garbage stops nothing.
  EXPECT_EQ(
      web.Eventos(Json::array({{{"form", kVentana}, {"control", "Nada"}, {"event", "click"}}}))
          .first,
      400);
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

TEST(PuertaWebReal, AnAccessCodeTypedOnTheStartKeypadOpensTheMainWindow) {
  InstalacionReal inst;
  // No start code: the start form waits for one.
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveInicio", "");
  // The hotel's database where the start looks for it: a start without it
  // writes to the main window's message list, whose load closes the start
  // form before anybody can type.
  inst.Sql(
      "INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES "
      "('RUTA_HOTEL', 'Hotel', 'LOCAL'), ('NOMBRE_HOTEL', 'Hotel', 'DATOS.MDB')",
      inst.carpeta() + "/ParametrosLocales.mdb");
  std::filesystem::create_directories(inst.carpeta() + "/unidades/c/tz4600");
  std::ofstream(inst.carpeta() + "/unidades/c/tz4600/DATOS.MDB").close();
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaTecladoInicio(seconds(30));
  ASSERT_FALSE(PuertaWeb::Forma(estado, "frmInicio").is_null()) << estado.dump();
  EXPECT_TRUE(PuertaWeb::Forma(estado, kVentana).is_null());
  // The administrator's code of the demo, on the keypad, and OK.
  Json teclas = Json::array();
  for (int digito : {1, 1, 1, 1}) {
    teclas.push_back(
        {{"form", "frmInicio"}, {"control", "Numeros"}, {"index", digito}, {"event", "click"}});
  }
  teclas.push_back(
      {{"form", "frmInicio"}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}});
  const auto [codigo, tras] = web.Eventos(teclas);
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                            seconds(20));
  EXPECT_FALSE(PuertaWeb::Forma(estado, kVentana).is_null()) << estado.dump();
  EXPECT_TRUE(PuertaWeb::Forma(estado, "frmInicio").is_null());
}

// The sales screen made current on the demo's open table through the real
// road (its header and lines read from the main database): what the grid
// and the total show, read from outside as a browser reads them.
TEST(PuertaWebReal, TheSalesScreenShowsTheOpenTableItMadeCurrent) {
  InstalacionReal inst;
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  const auto celdas = [](const Json& estado) {
    return PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "Prueba")["cells"];
  };
  Json estado = web.EsperaEstado(
      [&](const Json& e) {
        const Json c = celdas(e);
        return c.is_array() && c.size() > 6 && c[6][1]["text"] == "Agua";
      },
      seconds(30));
  const Json c = celdas(estado);
  ASSERT_TRUE(c.is_array() && c.size() > 7) << estado.dump();
  // Each row as the store holds the table's lines, in line order; the mark
  // on the last one only.
  const std::vector<std::vector<std::string>> filas = {
      {"", "Ensalada", "2,00", "8,50", "17,00"},
      {"", "Croquetas", "1,00", "7,00", "7,00"},
      {"", "Entrecot", "1,00", "19,50", "19,50"},
      {"", "Merluza a la plancha", "1,00", "16,00", "16,00"},
      {"", "Vino tinto", "1,50", "3,00", "4,50"},
      {"#", "Agua", "2,00", "1,80", "3,60"}};
  for (size_t r = 0; r < filas.size(); ++r) {
    SCOPED_TRACE(r + 1);
    const Json& fila = c[r + 1];
    EXPECT_EQ(fila[0]["text"], filas[r][0]);
    EXPECT_EQ(fila[1]["text"], filas[r][1]);
    EXPECT_EQ(fila[4]["text"], filas[r][2]);
    EXPECT_EQ(fila[5]["text"], filas[r][3]);
    EXPECT_EQ(fila[6]["text"], filas[r][4]);
  }
  EXPECT_EQ(c[7][1]["text"], "");
  // The rare meat's modifier underlines its line.
  EXPECT_TRUE(c[3][1]["underline"].get<bool>());
  EXPECT_FALSE(c[4][1]["underline"].get<bool>());
  EXPECT_EQ(PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "LblTotal")["caption"], "67,60");
}

// A waiter types a demo article's code on the sales screen of the demo's
// open table and presses Enter: the line reaches the main database and the
// grid and total that a browser reads, at the tariff in force (tariff 1 at
// all hours in the demo).
TEST(PuertaWebReal, ACodeTypedOnTheSalesScreenBecomesALineOfTheTable) {
  InstalacionReal inst;
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  const auto celdas = [](const Json& estado) {
    return PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "Prueba")["cells"];
  };
  const auto fila = [&](const Json& estado, size_t r, size_t col) {
    const Json c = celdas(estado);
    return c.is_array() && c.size() > r ? c[r][col].value("text", "") : std::string();
  };
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(fila(estado, 6, 1), "Agua") << estado.dump();

  const auto [codigo, tras] = web.Eventos(Json::array(
      {{{"form", kVentana}, {"control", "TxtCodigo"}, {"event", "keys"}, {"text", "302\n"}}}));
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([&](const Json& e) { return fila(e, 7, 1) == "Flan"; }, seconds(20));
  ASSERT_EQ(fila(estado, 7, 1), "Flan") << estado.dump();
  EXPECT_EQ(fila(estado, 7, 4), "1,00");
  EXPECT_EQ(fila(estado, 7, 5), "4,00");
  EXPECT_EQ(fila(estado, 7, 6), "4,00");
  EXPECT_EQ(fila(estado, 7, 0), "#");
  const Json ventana = PuertaWeb::Forma(estado, kVentana);
  EXPECT_EQ(PuertaWeb::Control(ventana, "LblTotal")["caption"], "71,60");
  EXPECT_EQ(PuertaWeb::Control(ventana, "TxtCodigo")["text"], "");
  EXPECT_EQ(
      inst.Sql("SELECT DESCRIPCION, Cantidad, Punitario, Precio, Lugarpreparacion, "
               "codigofamilia, TipoArticulo FROM mesas WHERE NMESA = '14' AND CODIGO = '302'"),
      "Flan|1.0|4.0|4.0|COCINA|03|N\n");
}

}  // namespace
