// The first article of an empty table, typed and sent to the kitchen
// between two cycles of the print station, which leave the main connection
// released: the roads of the running program, from the code box to the
// kitchen port.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "config/horarios_tarifa.h"
#include "core/ventana_principal.h"
#include "kitchen/envio_prueba.h"
#include "station/puerto_prueba.h"

namespace {

TEST(PrimerArticuloTest, BetweenTwoStationCyclesTheFirstArticleOpensTheTableAndReachesTheKitchen) {
  EnvioPrueba prueba;
  Programa& p = prueba.p();
  PuertoPrueba lpt1(p, prueba.prueba().carpeta(), "LPT1");
  prueba.Impresora("1", "LPT1");
  prueba.Ejecuta("UPDATE DefMesas SET MesaAbierta = 0, Avisado = 1, HoraFin = '23:00'");
  // As the start-up's upgrade of the schema leaves the article master.
  prueba.Ejecuta("ALTER TABLE MaestroArticulos ADD TextoImpresoraRemota nvarchar(100)");
  prueba.Ejecuta(
      "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, TipoArticulo, "
      "CodigoFamilia, LugarPreparacion, PVP1, Vendible, PararCantidad, Calificador, StockMax, "
      "Puntos, IVAarticulo, TextoImpresoraRemota) VALUES ('401', 'Cana', 'Cana', 'N', '01', '1', "
      "2.5, 1, 0, 0, 0, 3, 10, 'Cana')");
  // The table made current again as it now is: closed, without lines, on
  // its zone's tariff 1.
  prueba.Abre("12");
  p.Parte<HorariosTarifaMemoria>().ReDim();
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  const size_t log_antes = prueba.Log().size();

  prueba.ComoLaDejaLaEstacion();
  for (char c : std::string("401")) frm.TxtCodigo.PressKey(static_cast<unsigned char>(c));
  frm.TxtCodigo.PressKey(13);
  EXPECT_EQ(
      prueba.Consulta("SELECT MesaAbierta, Avisado, HoraFin FROM DefMesas WHERE nMesa = '12'"),
      (Filas{{"True", "False", "SinHora"}}));
  EXPECT_EQ(prueba.EnviadasEnBase(), std::vector<std::string>{"0"});
  EXPECT_EQ(frm.LblTotal.Caption(), "2,50");

  prueba.ComoLaDejaLaEstacion();
  frm.CmdCocina.Click();
  EXPECT_NE(lpt1.Recibido().find("Cana"), std::string::npos) << lpt1.Recibido();
  EXPECT_EQ(prueba.EnviadasEnBase(), std::vector<std::string>{"1"});

  std::vector<std::string> log = prueba.Log();
  log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log_antes));
  EXPECT_EQ(log, std::vector<std::string>{});
}

}  // namespace
