// Quantities, weights and lines no till holds, on the real program's sales
// screen driven through its web door: 99999999999 and 1e20 typed in the
// quantity box, a weight of 1e20 from the scale and 9999999999 on the line
// editor's keypad are each refused on the screen, naming the article, with
// nothing written; 999, 99 and a weight of 0,750 are taken. A table holding
// a line another terminal wrote beyond the bound says why when it is
// collected, and records nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kEditorLinea[] = "FrmModificarLinea";
constexpr char kTecladoLinea[] = "FrmTecladoNumerico";

// The scale program's stand-in writes the weight where that program does.
void PonPeso(InstalacionReal& inst, const std::string& peso) {
  const SalidaPrograma s =
      EjecutaPrograma({ZOV_PROGRAMA_BALANZA, inst.carpeta() + "/ZupRestaurantes.ini", peso}, 20);
  ASSERT_EQ(s.codigo, 0) << s.texto;
}

bool DiceEnPantalla(const Json& estado, const std::string& texto) {
  return Contiene(PuertaWeb::Mensajes(estado, kVentana), texto);
}

// The descriptions on the ticket grid, from row 1 to the first empty one.
std::vector<std::string> FilasRejilla(const Json& estado) {
  std::vector<std::string> filas;
  for (size_t r = 1; !PuertaWeb::CeldaRejilla(estado, r, 1).empty(); ++r) {
    filas.push_back(PuertaWeb::CeldaRejilla(estado, r, 1));
  }
  return filas;
}

class CantidadesLimitePuerta : public ::testing::Test {
 protected:
  CantidadesLimitePuerta() {
    ParametroLocal(inst_, "SERIE", "A");
    ParametroLocal(inst_, "MESA_DEFECTO", "14");
    // A till whose scale program reads the scale; the ham sold by weight.
    ParametroLocal(inst_, "BALANZA_TIPO", "6");
    inst_.Sql("UPDATE MaestroArticulos SET StockMax = 1 WHERE Codigo = '103'");
    inst_.Sql("DELETE FROM mesas WHERE NMESA = '14'");
    PonPeso(inst_, "0");
  }

  // The program, started once the installation is set.
  PuertaWeb& web() {
    if (!web_) web_ = std::make_unique<PuertaWeb>(inst_);
    return *web_;
  }

  // The quantity typed in its box, then the article's code: the state
  // once the screen said `dice`, or the grid shows `filas`.
  Json Teclea(const std::string& cantidad, const std::string& codigo) {
    auto [codigo_http, tras] = web().Eventos(Json::array(
        {{{"form", kVentana}, {"control", "txtCantidad"}, {"event", "focus"}},
         {{"form", kVentana}, {"control", "txtCantidad"}, {"event", "keys"}, {"text", cantidad}}}));
    EXPECT_EQ(codigo_http, 200) << tras.dump();
    std::tie(codigo_http, tras) = web().TecleaCodigo(codigo);
    EXPECT_EQ(codigo_http, 200) << tras.dump();
    return tras;
  }
  Json EsperaQueDiga(const std::string& texto) {
    const Json estado =
        web().EsperaEstado([&](const Json& e) { return DiceEnPantalla(e, texto); }, seconds(20));
    EXPECT_TRUE(DiceEnPantalla(estado, texto))
        << ::testing::PrintToString(PuertaWeb::Mensajes(estado, kVentana));
    return estado;
  }
  Json EsperaRejilla(const std::vector<std::string>& filas) {
    const Json estado =
        web().EsperaEstado([&](const Json& e) { return FilasRejilla(e) == filas; }, seconds(20));
    EXPECT_EQ(FilasRejilla(estado), filas) << estado.dump();
    return estado;
  }
  std::string Lineas(const std::string& mesa) {
    return inst_.Sql("SELECT CODIGO, Cantidad, Precio FROM mesas WHERE NMESA = '" + mesa +
                     "' ORDER BY Nlinea");
  }

  InstalacionReal inst_;
  std::unique_ptr<PuertaWeb> web_;
};

TEST_F(CantidadesLimitePuerta, QuantitiesAndWeightsNoTillHoldsAreRefusedOnTheScreen) {
  ASSERT_TRUE(web().Escucha());
  web().EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));

  // Typed in the quantity box.
  Teclea("99999999999", "401");
  EsperaQueDiga("No se graba Caña: Cantidad fuera de limites (1e+11)");
  Teclea("1e20", "401");
  Json estado = EsperaQueDiga("No se graba Caña: Cantidad fuera de limites (1e+20)");
  EXPECT_EQ(FilasRejilla(estado), std::vector<std::string>{});
  EXPECT_EQ(Lineas("14"), "");
  Teclea("999", "401");
  EsperaRejilla({"Caña"});
  Teclea("99", "401");
  EsperaRejilla({"Caña", "Caña"});
  EXPECT_EQ(Lineas("14"), "401|999.0|2197.8\n401|99.0|217.8\n");

  // Weighed: the scale started from its label, a weight of 1e20 shown as
  // refused and refused again when the ham is entered.
  auto [codigo, tras] = web().Pulsa(kVentana, "Label7");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web().Pulsa("FrmMensaje", "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  PonPeso(inst_, "1e20");
  estado = web().EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label7") == "Peso erróneo"; },
      seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label7"), "Peso erróneo") << estado.dump();
  std::tie(codigo, tras) = web().TecleaCodigo("103");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EsperaQueDiga("No se graba Jamón ibérico: Cantidad fuera de limites (1e+20)");
  PonPeso(inst_, "0,750");
  estado = web().EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label7") == "0,750"; },
      seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label7"), "0,750") << estado.dump();
  std::tie(codigo, tras) = web().TecleaCodigo("103");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EsperaRejilla({"Caña", "Caña", "Jamón ibérico"});
  EXPECT_EQ(inst_.Sql("SELECT Cantidad, Precio FROM mesas WHERE NMESA = '14' AND CODIGO = '103'"),
            "0.75|13.5\n");

  // The line editor's keypad takes 9999999999, a number within the bound;
  // the beer's line at it is not.
  CicloEstacion(web());
  std::tie(codigo, tras) = web().Eventos(Json::array({{{"form", kVentana},
                                                       {"control", "Prueba"},
                                                       {"event", "gridclick"},
                                                       {"row", 2},
                                                       {"col", 1}}}));
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web().EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kEditorLinea); },
                              seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kEditorLinea)) << estado.dump();
  std::tie(codigo, tras) = web().Pulsa(kEditorLinea, "botonmodifica", 2);
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web().EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kTecladoLinea); },
                              seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kTecladoLinea)) << estado.dump();
  Json teclas = Json::array();
  // The keypad offers the grid's quantity: typed over it.
  teclas.push_back({{"form", kTecladoLinea}, {"control", "txtNumero"}, {"event", "focus"}});
  for (char c : std::string("9999999999")) {
    teclas.push_back(
        {{"form", kTecladoLinea}, {"control", "Numeros"}, {"index", c - '0'}, {"event", "click"}});
  }
  teclas.push_back(
      {{"form", kTecladoLinea}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}});
  std::tie(codigo, tras) = web().Eventos(teclas);
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = EsperaQueDiga("No se cambia Caña: Precio fuera de limites (2.2e+10)");
  EXPECT_TRUE(PuertaWeb::Visible(estado, kEditorLinea)) << "the editor stays open";
  std::tie(codigo, tras) = web().Pulsa(kEditorLinea, "Command2");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(Lineas("14"), "401|999.0|2197.8\n401|99.0|217.8\n103|0.75|13.5\n");
  for (const std::string& l : inst_.Log()) {
    EXPECT_EQ(l.find("GrabaLineaMesa"), std::string::npos) << l;
  }
}

TEST_F(CantidadesLimitePuerta,
       ATableHoldingAnotherTerminalsLineBeyondTheBoundSaysWhyWhenCollected) {
  // A hand-held's water at a price no till holds, on the terrace's table 12.
  LineasDeOtroTerminal(inst_, 12);
  inst_.Sql(
      "UPDATE mesas SET Punitario = 1e17, Precio = 2e17 WHERE NMESA = '12' AND CODIGO = '403'");
  const std::string linea =
      inst_.Sql("SELECT Nlinea FROM mesas WHERE NMESA = '12' AND CODIGO = '403'");
  ASSERT_TRUE(web().Escucha());
  web().EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  MesaDelPlano(web(), "TERRAZA", "Mesa 12\n");
  EsperaRejilla({"Ensalada", "Agua"});
  auto [codigo, tras] = web().Pulsa(kVentana, "CmdParcial");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const std::string motivo = "No se puede cobrar la mesa 12: linea " +
                             linea.substr(0, linea.size() - 1) +
                             ": Punitario fuera de limites (1e+17)";
  // In the message dialog over the table until the waiter accepts it.
  Json estado = web().EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, "FrmMensaje"); }, seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, "FrmMensaje")) << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), motivo);
  EXPECT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "Label2"), "Cobro no grabado");
  EXPECT_FALSE(PuertaWeb::Visible(estado, "FrmSeleccionLineasCobro"));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kFormaCobro));
  std::tie(codigo, tras) = web().Pulsa("FrmMensaje", "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = EsperaQueDiga(motivo);
  EXPECT_FALSE(PuertaWeb::Visible(estado, "FrmMensaje"));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kFormaCobro));
  EXPECT_EQ(inst_.Sql("SELECT count(*) FROM VentasSinZeta"), "0\n");
  EXPECT_EQ(inst_.Sql("SELECT count(*) FROM mesas WHERE NMESA = '12'"), "2\n");
}

}  // namespace
