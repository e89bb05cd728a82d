#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// A waiter types the demo's menu of the day on the sales screen of the
// demo's open table. The menu line reaches the main database and the grid
// at the tariff in force; the waiter gives the menu's dish dialog up, and no
// dish comes with it, not even one an earlier menu left behind.
TEST(MenuPuertaReal, ATypedMenuOfTheDayBecomesItsMenuLineInTheMainDatabase) {
  InstalacionReal inst;
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  const auto fila = &PuertaWeb::CeldaRejilla;
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(fila(estado, 6, 1), "Agua") << estado.dump();

  auto [codigo, tras] = web.TecleaCodigo("901");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado =
      web.EsperaEstado([&](const Json& e) { return fila(e, 7, 1) == "Menú del día"; }, seconds(20));
  ASSERT_EQ(fila(estado, 7, 1), "Menú del día") << estado.dump();
  EXPECT_EQ(fila(estado, 7, 6), "12,00");
  EXPECT_EQ(fila(estado, 8, 1), "");
  EXPECT_EQ(inst.Sql("SELECT DESCRIPCION, Cantidad, Punitario, Precio, GRupo, codigofamilia, "
                     "TipoArticulo, puntos FROM mesas WHERE NMESA = '14' AND CODIGO = '901'"),
            "Menú del día|1.0|12.0|12.0|0|02|M|5\n");
  estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, "FrmMenus").is_null(); }, seconds(20));
  ASSERT_FALSE(PuertaWeb::Forma(estado, "FrmMenus").is_null()) << estado.dump();
  std::tie(codigo, tras) = web.Pulsa("FrmMenus", "CmdCancelar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_TRUE(PuertaWeb::Forma(tras, "FrmMenus").is_null()) << tras.dump();
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '14' AND TipoArticulo = 'P'"),
            "0\n");
}

}  // namespace
