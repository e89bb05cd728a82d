// A shop's till with a default family, the real program driven through its
// web door: the sales screen opens on that family's article page, not on
// the quick products, and its keys sell; "R" keeps the quick products.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// The sales screen once its article keys are laid out.
Json PantallaConArticulos(PuertaWeb& web) {
  return web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtArticulo").empty(); },
      seconds(60));
}

TEST(FamiliaDefectoPuerta, AShopOpensOnItsDefaultFamilysArticles) {
  InstalacionReal inst;
  ParametroLocal(inst, "ES_TIENDA", "S");
  ParametroLocal(inst, "FAMILIA_DEFECTO", "03");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = PantallaConArticulos(web);
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "FpbFamilias"), "Postres") << estado.dump();
  EXPECT_EQ(PuertaWeb::Teclas(estado, kVentana, "BtArticulo"),
            (std::set<std::string>{"Tarta queso", "Flan"}))
      << estado.dump();
  EXPECT_EQ(PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "Frame4")["visible"], true);

  // A key of the page sells its article.
  const std::optional<int> flan =
      PuertaWeb::Tecla(PuertaWeb::Forma(estado, kVentana), "BtArticulo", "Flan");
  ASSERT_TRUE(flan.has_value()) << estado.dump();
  const auto [codigo, tras] = web.Pulsa(kVentana, "BtArticulo", *flan);
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Flan"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Flan") << estado.dump();
  EXPECT_EQ(inst.Sql("SELECT CODIGO FROM mesas WHERE NMESA = '16'"), "302\n");
}

TEST(FamiliaDefectoPuerta, TheQuickProductsStayForRAndForAFamilyTheTillDoesNotHave) {
  for (const char* familia : {"R", "99"}) {
    SCOPED_TRACE(familia);
    InstalacionReal inst;
    ParametroLocal(inst, "ES_TIENDA", "S");
    ParametroLocal(inst, "FAMILIA_DEFECTO", familia);
    PuertaWeb web(inst);
    ASSERT_TRUE(web.Escucha());
    const Json estado = PantallaConArticulos(web);
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "FpbFamilias"), "Articulos Rápidos")
        << estado.dump();
  }
}

}  // namespace
