#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// Types a code into the sales screen's code box, then answers the stand-in
// of the dialog it opens as a person would: the answer line, then Aceptar.
void EntraConRespuesta(PuertaWeb& web, const std::string& codigo, const std::string& dialogo,
                       const std::string& respuesta) {
  const auto [tecleado, tras] = web.TecleaCodigo(codigo);
  ASSERT_EQ(tecleado, 200) << tras.dump();
  const Json estado = web.EsperaEstado(
      [&](const Json& e) { return !PuertaWeb::Forma(e, dialogo).is_null(); }, seconds(20));
  ASSERT_FALSE(PuertaWeb::Forma(estado, dialogo).is_null()) << estado.dump();
  const auto [respondido, despues] = web.Eventos(Json::array(
      {{{"form", dialogo}, {"control", "TxtRespuesta"}, {"event", "keys"}, {"text", respuesta}}}));
  ASSERT_EQ(respondido, 200) << despues.dump();
  const auto [aceptado, fin] = web.Pulsa(dialogo, "CmdAceptar");
  ASSERT_EQ(aceptado, 200) << fin.dump();
}

// A waiter enters the demo's menu of the day and its combination of the
// day on the demo's open table, choosing the dishes and the components in
// the stand-ins of the two dialogs that belong to other programs of the
// suite: every line reaches the main database at the tariff in force.
TEST(SuplentesPuertaReal, AMenuAndACombinationComeWithWhatTheirDialogsChose) {
  InstalacionReal inst;
  PuertaWeb web({ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0",
                 "--principal", "--suplentes"});
  ASSERT_TRUE(web.Escucha());
  const auto fila = &PuertaWeb::CeldaRejilla;
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(fila(estado, 6, 1), "Agua") << estado.dump();

  EntraConRespuesta(web, "901", "FrmMenus", "1:101 2:203 3:302");
  estado = web.EsperaEstado([&](const Json& e) { return fila(e, 10, 1) != ""; }, seconds(20));
  EXPECT_EQ(fila(estado, 7, 1), "Menú del día");
  EXPECT_EQ(fila(estado, 8, 1), "Menú Ensalada");
  EXPECT_EQ(fila(estado, 9, 1), "Menú Merluza a la plancha");
  EXPECT_EQ(fila(estado, 10, 1), "Menú Flan");
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Cantidad, Precio, TipoArticulo FROM mesas WHERE NMESA = '14' "
                     "AND CODIGO IN ('901', '101', '203', '302') AND Nlinea > 6 ORDER BY Nlinea"),
            "901|1.0|12.0|M\n101|1.0|0.0|P\n203|1.0|0.0|P\n302|1.0|0.0|P\n");

  EntraConRespuesta(web, "CB1", "FrmCombinacion", "201 401");
  estado = web.EsperaEstado([&](const Json& e) { return fila(e, 12, 1) != ""; }, seconds(20));
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Cantidad, Precio, TipoArticulo FROM mesas WHERE NMESA = '14' "
                     "AND Nlinea > 10 ORDER BY Nlinea"),
            "201|1.0|14.0|T\n401|1.0|2.2|T\n");
  EXPECT_EQ(fila(estado, 11, 1), "Paella");
  EXPECT_EQ(fila(estado, 12, 1), "Caña");
  // Neither stand-in is left open.
  EXPECT_TRUE(PuertaWeb::Forma(estado, "FrmMenus").is_null());
  EXPECT_TRUE(PuertaWeb::Forma(estado, "FrmCombinacion").is_null());
}

}  // namespace
