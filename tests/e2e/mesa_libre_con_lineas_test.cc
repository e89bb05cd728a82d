// Two tills on one main database meet on one table: till 1 moves its
// printed table onto Mesa 5 while till 2 has Mesa 5's payment form open in
// three parts, and both confirm at once. The collection sells what it
// showed and Mesa 5 keeps the line that arrived meanwhile, open, on the
// screen that collected it, whichever commits first. Run many times
// (--gtest_repeat) it meets each order of the two commits.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace mesa_libre_con_lineas {

using std::chrono::seconds;

// The two tills, series "A" at both; the second's server is the first's.
struct DosCajas {
  DosCajas() {
    dos.UsaBaseDe(uno);
    for (InstalacionReal* inst : {&uno, &dos}) ParametroLocal(*inst, "SERIE", "A");
  }
  InstalacionReal uno;
  InstalacionReal dos;
};

Json Arranca(PuertaWeb& web) {
  return web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
}

// The article typed on the current table; true once the store holds it.
bool Teclea(InstalacionReal& inst, PuertaWeb& web, int mesa, const std::string& codigo) {
  const std::string cuantas =
      "SELECT count(*) FROM mesas WHERE NMESA = '" + std::to_string(mesa) + "'";
  const std::string antes = inst.Sql(cuantas);
  web.TecleaCodigo(codigo);
  return EsperaHasta([&] { return inst.Sql(cuantas) != antes; }, seconds(10));
}

void Mesa(PuertaWeb& web, int mesa) {
  MesaDelPlano(web, "SALON", "Mesa " + std::to_string(mesa) + "\n");
  const std::string rotulo = "MESA " + std::to_string(mesa);
  const Json e = web.EsperaEstado(
      [&](const Json& s) {
        return !PuertaWeb::Visible(s, kLista) &&
               PuertaWeb::Leyenda(s, kVentana, "lblMesaActual") == rotulo;
      },
      seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(e, kVentana, "lblMesaActual"), rotulo) << e.dump();
}

TEST(MesaLibreConLineas, APrintedTableMovedOntoATableBeingCollectedInPartsKeepsItOpen) {
  DosCajas d;
  PuertaWeb uno(d.uno);
  PuertaWeb dos(d.dos);
  ASSERT_TRUE(uno.Escucha());
  ASSERT_TRUE(dos.Escucha());
  Arranca(uno);
  Arranca(dos);

  // Till 1: a Flan on Mesa 6 and its pre-bill.
  Mesa(uno, 6);
  ASSERT_TRUE(Teclea(d.uno, uno, 6, "302"));
  uno.Pulsa(kVentana, "CmdF1");
  ASSERT_TRUE(EsperaHasta(
      [&] { return d.uno.Sql("SELECT Impreso FROM DefMesas WHERE nMesa = 6") == "1\n"; },
      seconds(10)));
  // Till 2: Croquetas on Mesa 5.
  Mesa(dos, 5);
  ASSERT_TRUE(Teclea(d.uno, dos, 5, "102"));
  // Till 1 opens the transfer: the plan of destinations is up.
  auto [codigo, plano] = uno.Pulsa(kVentana, "Command2");
  ASSERT_EQ(codigo, 200) << plano.dump();
  const std::optional<int> zona =
      PuertaWeb::Tecla(PuertaWeb::Forma(plano, kLista), "BtZona", "SALON");
  ASSERT_TRUE(zona) << plano.dump();
  std::tie(codigo, plano) = uno.Pulsa(kLista, "BtZona", *zona);
  const std::optional<int> cinco =
      PuertaWeb::Tecla(PuertaWeb::Forma(plano, kLista), "BtMesa", "Mesa 5\n");
  ASSERT_TRUE(cinco) << plano.dump();
  // Till 2 opens Mesa 5's payment form in three parts.
  Json cobro = AbreFormaCobroPorLaPuerta(dos);
  for (int i = 0; i < 2; ++i) std::tie(codigo, cobro) = dos.Pulsa(kFormaCobro, "CmdPartes");
  ASSERT_NE(PuertaWeb::Leyenda(cobro, kFormaCobro, "LblPago").find("3 partes"), std::string::npos)
      << cobro.dump();
  // Till 1 confirms the transfer and, at once, till 2 collects what it
  // showed: the Croquetas, in three documents, whichever commits first.
  std::thread confirma([&] { uno.Pulsa(kLista, "BtMesa", *cinco); });
  dos.Pulsa(kFormaCobro, "CmdAceptar");
  confirma.join();
  const Json tras = dos.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); }, seconds(20));
  ASSERT_FALSE(PuertaWeb::Visible(tras, kFormaCobro)) << tras.dump();
  ASSERT_TRUE(EsperaHasta(
      [&] { return d.uno.Sql("SELECT count(*) FROM mesas WHERE NMESA = '6'") == "0\n"; },
      seconds(10)));
  ASSERT_TRUE(EsperaHasta([&] { return d.uno.Sql("SELECT count(*) FROM VentasSinZeta") == "3\n"; },
                          seconds(10)));
  EXPECT_EQ(d.uno.Sql("SELECT DISTINCT DESCRIPCION FROM LineasVentasSinZeta"), "Croquetas\n");

  // Mesa 5 holds the Flan, open. Till 2 shows it with the Flan, unless it
  // had freed the empty table and left for its default one before the
  // Flan came.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(d.uno.Sql("SELECT DESCRIPCION FROM mesas WHERE NMESA = '5'"), "Flan\n");
  EXPECT_EQ(d.uno.Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 5"), "1\n");
  const Json visto = dos.EsperaEstado(
      [](const Json& e) {
        return PuertaWeb::CeldaRejilla(e, 1, 1) == "Flan" ||
               PuertaWeb::Leyenda(e, kVentana, "lblMesaActual") == "MESA 16";
      },
      seconds(10));
  if (PuertaWeb::Leyenda(visto, kVentana, "lblMesaActual") == "MESA 5") {
    EXPECT_EQ(PuertaWeb::CeldaRejilla(visto, 1, 1), "Flan") << visto.dump();
  } else {
    EXPECT_EQ(PuertaWeb::Leyenda(visto, kVentana, "lblMesaActual"), "MESA 16") << visto.dump();
  }
  EXPECT_EQ(d.uno.Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 6"), "0\n");
  TerminaPrograma(uno);
  TerminaPrograma(dos);
}

}  // namespace mesa_libre_con_lineas
