// The demo's fast-food menu typed on the sales screen of the real program,
// driven over its web door as a browser would. The fast-food dialog belongs
// to another program of the suite, and the door shows only the program's
// own forms: the menu line is written and no component is.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

TEST(ComidaRapidaPuerta, TheTypedFastFoodMenuIsWrittenWithoutTheAbsentDialogsComponents) {
  InstalacionReal inst;
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  const auto fila = &PuertaWeb::CeldaRejilla;
  // The demo's open table shows its six lines first.
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(fila(estado, 6, 1), "Agua") << estado.dump();

  const auto [codigo, tras] = web.TecleaCodigo("3101");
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
  bool registrado = false;
  for (const std::string& linea : inst.Log()) {
    registrado = registrado ||
                 linea.find("FrmComidaRapida no forma parte de este programa") != std::string::npos;
  }
  EXPECT_TRUE(registrado);
}

}  // namespace
