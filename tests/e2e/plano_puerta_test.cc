// The table plan in the real program: a waiter at the sales screen opens
// the list plan with the plan key and chooses a table through the web
// door, as from a browser.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

TEST(PlanoPuertaReal, AWaiterChoosesATableOnTheListPlanAndTheSalesScreenShowsIt) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); }, seconds(60));
  ASSERT_FALSE(PuertaWeb::Forma(estado, kVentana).is_null()) << estado.dump();

  auto [codigo, tras] = web.Pulsa(kVentana, "CmdPlaning");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json plano = PuertaWeb::Forma(tras, kLista);
  ASSERT_FALSE(plano.is_null()) << tras.dump();
  EXPECT_EQ(plano["modal"], true);
  // The terrace, where the demo's open table 14 is.
  const std::optional<int> terraza = PuertaWeb::Tecla(plano, "BtZona", "TERRAZA");
  ASSERT_TRUE(terraza.has_value()) << plano.dump();
  std::tie(codigo, tras) = web.Pulsa(kLista, "BtZona", *terraza);
  ASSERT_EQ(codigo, 200) << tras.dump();
  plano = PuertaWeb::Forma(tras, kLista);
  EXPECT_TRUE(PuertaWeb::Tecla(plano, "BtMesa", "Mesa 11\nLibre").has_value()) << plano.dump();
  const std::optional<int> mesa = PuertaWeb::Tecla(plano, "BtMesa", "Mesa 14\nAbierta");
  ASSERT_TRUE(mesa.has_value()) << plano.dump();
  std::tie(codigo, tras) = web.Pulsa(kLista, "BtMesa", *mesa);
  ASSERT_EQ(codigo, 200) << tras.dump();

  // The plan is gone and the sales screen holds table 14's lines.
  estado = web.EsperaMesaDemo();
  EXPECT_TRUE(PuertaWeb::Forma(estado, kLista).is_null()) << estado.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Ensalada") << estado.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 6, 1), "Agua");
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("Error pulsar planing"), std::string::npos) << l;
    EXPECT_EQ(l.find("FrmPlaningLista"), std::string::npos) << l;
  }

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
