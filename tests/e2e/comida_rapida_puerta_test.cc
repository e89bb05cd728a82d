// The demo's fast-food menu typed on the sales screen of the real program,
// driven over its web door as a browser would. The fast-food dialog offers
// the recipe's components; accepted unchanged, the menu line is written
// and no component is.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

TEST(ComidaRapidaPuerta, TheTypedFastFoodMenuAcceptedUnchangedIsWrittenWithoutComponents) {
  InstalacionReal inst;
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  const auto fila = &PuertaWeb::CeldaRejilla;
  // The demo's open table shows its six lines first.
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(fila(estado, 6, 1), "Agua") << estado.dump();

  auto [codigo, tras] = web.TecleaCodigo("3101");
  ASSERT_EQ(codigo, 200) << tras.dump();
  // The fast-food dialog offers the components; none is changed.
  estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, "FrmComidaRapida").is_null(); }, seconds(20));
  ASSERT_FALSE(PuertaWeb::Forma(estado, "FrmComidaRapida").is_null()) << estado.dump();
  std::tie(codigo, tras) = web.Pulsa("FrmComidaRapida", "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([&](const Json& e) { return fila(e, 7, 1) == "Menu hamburguesa"; },
                            seconds(20));
  ASSERT_EQ(fila(estado, 7, 1), "Menu hamburguesa") << estado.dump();
  EXPECT_EQ(fila(estado, 7, 4), "1,00");
  EXPECT_EQ(fila(estado, 7, 5), "9,50");
  EXPECT_EQ(fila(estado, 8, 1), "");
  EXPECT_EQ(inst.Sql("SELECT DESCRIPCION, Cantidad, Punitario, TipoArticulo, puntos FROM mesas "
                     "WHERE NMESA = '14' AND (CODIGO LIKE '31%' OR TipoArticulo = 'W')"),
            "Menu hamburguesa|1.0|9.5|F|5\n");
  for (const std::string& linea : inst.Log()) {
    EXPECT_EQ(linea.find("no forma parte de este programa"), std::string::npos) << linea;
  }
}

}  // namespace
