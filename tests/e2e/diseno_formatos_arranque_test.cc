#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// The demo's three designed layouts load at start-up: the main window lists
// no layout failure, and no set needed a row of zeros.
TEST(DisenoFormatosReal, TheDemoStartsWithItsDesignedLayoutsLoaded) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado = web.EsperaEstado(
      [](const Json& e) {
        return !PuertaWeb::Control(PuertaWeb::Forma(e, kVentana), "List1").is_null();
      },
      seconds(30));
  const Json lista = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1");
  ASSERT_FALSE(lista.is_null()) << estado.dump();
  for (const Json& e : lista["items"]) {
    EXPECT_EQ(e.get<std::string>().find("Error al Inicializar el Formato"), std::string::npos) << e;
  }
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM DimensionFactura"), "3\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM FacturaCuerpo WHERE NFactura = 3"), "3\n");
}

}  // namespace
