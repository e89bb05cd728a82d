// A table's customer on the real program through the web door: a waiter
// looks at an open table that has a customer, then opens a free table
// from the plan and collects it. The free table's sale is nobody's: the
// customer of the table shown before stays with that table.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// Makes the terrace's table whose key starts with `mesa` current through
// the list plan; the state after the touch.
Json EligeMesa(PuertaWeb& web, const std::string& mesa) {
  return MesaDelPlano(web, "TERRAZA", mesa);
}

TEST(ClienteMesaPuerta, AFreeTableOpenedAfterATableWithACustomerRecordsNoCustomer) {
  InstalacionReal inst;
  // The demo's open table 14 is the regular customer's.
  inst.Sql("UPDATE DefMesas SET Cliente = '0001', Descuento = 0 WHERE nMesa = 14");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  ASSERT_FALSE(PuertaWeb::Forma(estado, kVentana).is_null()) << estado.dump();
  CicloEstacion(web);

  EligeMesa(web, "Mesa 14\nAbierta");
  estado = web.EsperaMesaDemo();
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 6, 1), "Agua") << estado.dump();

  // The free table 11, a beer on it, paid in cash through the payment form.
  EligeMesa(web, "Mesa 11\nLibre");
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "lblMesaActual") == "MESA 11"; },
      seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "lblMesaActual"), "MESA 11") << estado.dump();
  const auto [tecleado, tras] = web.TecleaCodigo("401");
  ASSERT_EQ(tecleado, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump();
  CobraPorLaPuerta(web, "CmdContado");

  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Mesa = '11'") == "1\n"; },
      seconds(20)));
  EXPECT_EQ(inst.Sql("SELECT Cliente, FormaPago, Importe FROM VentasSinZeta WHERE Mesa = '11'"),
            "0|CON|2.2\n");
  // Table 14 keeps its customer and its lines.
  EXPECT_EQ(inst.Sql("SELECT Cliente, MesaAbierta FROM DefMesas WHERE nMesa = 14"), "0001|1\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Cliente = '0001'"), "0\n");

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
