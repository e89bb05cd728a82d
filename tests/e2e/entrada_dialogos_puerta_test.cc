#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// Waits for the dialog the typed code opens, then touches its keys as a
// person would: each (control array, caption) pair is the visible key whose
// caption starts with that text, in the dialog as it stands after the key
// before.
void EligeEnDialogo(PuertaWeb& web, const std::string& dialogo,
                    const std::vector<std::pair<std::string, std::string>>& teclas) {
  Json estado = web.EsperaEstado(
      [&](const Json& e) { return !PuertaWeb::Forma(e, dialogo).is_null(); }, seconds(20));
  for (const auto& [control, texto] : teclas) {
    const Json forma = PuertaWeb::Forma(estado, dialogo);
    const std::optional<int> indice = PuertaWeb::Tecla(forma, control, texto);
    ASSERT_TRUE(indice.has_value()) << control << " " << texto << " " << forma.dump();
    const auto [pulsado, tras] = web.Pulsa(dialogo, control, *indice);
    ASSERT_EQ(pulsado, 200) << tras.dump();
    estado = tras;
  }
}

// A waiter enters the demo's menu of the day and twice its combination of
// the day on the demo's open table, choosing the dishes and the components
// on the keys of the two dialogs: every line reaches the main database at
// the tariff in force.
TEST(EntradaDialogosPuertaReal, AMenuAndACombinationComeWithWhatTheirDialogsChose) {
  InstalacionReal inst;
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  const auto fila = &PuertaWeb::CeldaRejilla;
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(fila(estado, 6, 1), "Agua") << estado.dump();

  auto [tecleado, tras] = web.TecleaCodigo("901");
  ASSERT_EQ(tecleado, 200) << tras.dump();
  // Each course complete shows the next one.
  EligeEnDialogo(web, "FrmMenus",
                 {{"BtPlato", "Ensalada"}, {"BtPlato", "Merluza"}, {"BtPlato", "Flan"}});
  std::tie(tecleado, tras) = web.Pulsa("FrmMenus", "CmdAceptar");
  ASSERT_EQ(tecleado, 200) << tras.dump();
  estado = web.EsperaEstado([&](const Json& e) { return fila(e, 10, 1) != ""; }, seconds(20));
  EXPECT_EQ(fila(estado, 7, 1), "Menú del día");
  EXPECT_EQ(fila(estado, 8, 1), "Menú Ensalada");
  EXPECT_EQ(fila(estado, 9, 1), "Menú Merluza a la plancha");
  EXPECT_EQ(fila(estado, 10, 1), "Menú Flan");
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Cantidad, Precio, TipoArticulo FROM mesas WHERE NMESA = '14' "
                     "AND CODIGO IN ('901', '101', '203', '302') AND Nlinea > 6 ORDER BY Nlinea"),
            "901|1.0|12.0|M\n101|1.0|0.0|P\n203|1.0|0.0|P\n302|1.0|0.0|P\n");

  // One unit each time: the component touched closes the dialog.
  for (const auto& [familia, articulo] : std::vector<std::pair<std::string, std::string>>{
           {"Principales", "Paella"}, {"Bebidas", "Caña"}}) {
    std::tie(tecleado, tras) = web.TecleaCodigo("CB1");
    ASSERT_EQ(tecleado, 200) << tras.dump();
    EligeEnDialogo(web, "FrmCombinacion", {{"BtFamilia", familia}, {"BtArticulo", articulo}});
    web.EsperaEstado([](const Json& e) { return PuertaWeb::Forma(e, "FrmCombinacion").is_null(); },
                     seconds(20));
  }
  estado = web.EsperaEstado([&](const Json& e) { return fila(e, 12, 1) != ""; }, seconds(20));
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Cantidad, Precio, TipoArticulo FROM mesas WHERE NMESA = '14' "
                     "AND Nlinea > 10 ORDER BY Nlinea"),
            "201|1.0|14.0|T\n401|1.0|2.2|T\n");
  EXPECT_EQ(fila(estado, 11, 1), "Paella");
  EXPECT_EQ(fila(estado, 12, 1), "Caña");
  // Neither dialog is left open.
  EXPECT_TRUE(PuertaWeb::Forma(estado, "FrmMenus").is_null());
  EXPECT_TRUE(PuertaWeb::Forma(estado, "FrmCombinacion").is_null());
}

}  // namespace
