// An article sold at the price the waiter enters, on the real program's
// sales screen driven through its web door: typing its code opens the
// number keypad with "Introduzca el Precio"; the price typed there writes
// the line at it, and a cancelled keypad leaves the article waiting in the
// entry line for a price typed into the price box. The diners' count asked
// on the same keypad just before leaves nothing of its own mode (no cancel
// key, whole numbers) to the price's.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kTeclado[] = "FrmTecladoNumerico";

// The demo's bar sells a tapa of the day at the price of the day.
void TapaDelDia(InstalacionReal& inst) {
  inst.Sql(
      "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
      "TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, "
      "Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, EsCompra, "
      "CodigoBarras, StockMax) VALUES ('405', '04', 'Tapa del dia', 'Tapa', 'Y', 1, 5, 'BARRA', "
      "0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0)");
}

Json Teclea(PuertaWeb& web, const std::string& forma, const std::string& control,
            const std::string& texto) {
  const auto [codigo, tras] = web.Eventos(
      Json::array({{{"form", forma}, {"control", control}, {"event", "keys"}, {"text", texto}}}));
  EXPECT_EQ(codigo, 200) << tras.dump();
  return tras;
}

TEST(PrecioPuerta, AnArticleWithoutPriceAsksForItsPriceOnTheKeypad) {
  InstalacionReal inst;
  TapaDelDia(inst);
  // The diners' key is shown where the diners are printed.
  inst.Sql(
      "DELETE FROM Parametros WHERE Codigo = 'IMPRIME_COMENSALES'; INSERT INTO Parametros "
      "(Codigo, Descripcion, Valor) VALUES ('IMPRIME_COMENSALES', 'Comensales', 'S')");
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 6, 1), "Agua") << estado.dump();

  // The diners' count first, on the keypad without its cancel key.
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdPax");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json teclado = PuertaWeb::Forma(tras, kTeclado);
  ASSERT_FALSE(teclado.is_null()) << tras.dump();
  EXPECT_EQ(PuertaWeb::Control(teclado, "LblTitulo").value("caption", ""), "Cambio de comensales");
  EXPECT_FALSE(PuertaWeb::Control(teclado, "CmdSalir").value("visible", true));
  tras = Teclea(web, kTeclado, "txtNumero", "3\r");
  EXPECT_FALSE(PuertaWeb::Visible(tras, kTeclado)) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "CmdPax") == "3"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "CmdPax"), "3") << estado.dump();

  // The price's keypad asks, starting from 0, with its cancel key and its
  // comma; 3,5 typed and accepted.
  std::tie(codigo, tras) = web.TecleaCodigo("405");
  ASSERT_EQ(codigo, 200) << tras.dump();
  teclado = PuertaWeb::Forma(tras, kTeclado);
  ASSERT_FALSE(teclado.is_null()) << tras.dump();
  EXPECT_EQ(PuertaWeb::Control(teclado, "LblTitulo").value("caption", ""), "Introduzca el Precio");
  EXPECT_EQ(PuertaWeb::Control(teclado, "txtNumero").value("text", ""), "0");
  EXPECT_TRUE(PuertaWeb::Control(teclado, "CmdSalir").value("visible", false));
  EXPECT_TRUE(PuertaWeb::Control(teclado, "CmdComa").value("visible", false));
  tras = Teclea(web, kTeclado, "txtNumero", "3,5\r");
  EXPECT_FALSE(PuertaWeb::Visible(tras, kTeclado)) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 7, 1) == "Tapa del dia"; },
      seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 7, 1), "Tapa del dia") << estado.dump();
  EXPECT_EQ(inst.Sql("SELECT Cantidad, Punitario, TipoArticulo FROM mesas WHERE NMESA = '14' "
                     "AND CODIGO = '405'"),
            "1.0|3.5|Y\n");

  // Cancelled: no line; the article waits with its price box at 0, and a
  // price typed there with Enter writes it.
  std::tie(codigo, tras) = web.TecleaCodigo("405");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_TRUE(PuertaWeb::Visible(tras, kTeclado)) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kTeclado, "CmdSalir");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_FALSE(PuertaWeb::Visible(tras, kTeclado)) << tras.dump();
  const Json ventana = PuertaWeb::Forma(tras, kVentana);
  EXPECT_EQ(PuertaWeb::Control(ventana, "txtPrecio").value("text", ""), "0");
  EXPECT_EQ(PuertaWeb::Control(ventana, "TxtDescripcion").value("caption", ""), "Tapa del dia");
  EXPECT_EQ(PuertaWeb::CeldaRejilla(tras, 8, 1), "");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '14' AND CODIGO = '405'"), "1\n");
  tras = Teclea(web, kVentana, "txtPrecio", "\b2,8\r");
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 8, 1) == "Tapa del dia"; },
      seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 8, 1), "Tapa del dia") << estado.dump();
  EXPECT_EQ(inst.Sql("SELECT Punitario FROM mesas WHERE NMESA = '14' AND CODIGO = '405' "
                     "ORDER BY Nlinea"),
            "3.5\n2.8\n");
}

}  // namespace
