// A table a hand-held opened, made current on a till where no waiter has
// been chosen (as after a restart), collected by each of the screen's
// roads: its line of no waiter credits the table's waiter, a line of
// another waiter keeps its own, and the sale and its ticket name the
// table's waiter, whether the hand-held wrote that waiter onto the
// table's header or only onto its lines.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "cobro/cobro_parcial.h"
#include "cobro/formularios_cobro.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_cobro.h"
#include "platform/screen.h"
#include "salesrules/documento_impresion.h"

namespace vias_camarero {

// The partial-collection key: the line keys of `quita` dropped, `partes`
// equal parts, paid with 50 in cash.
void CobroParcialEnEfectivo(MesaEnPantalla& m, const std::vector<int16_t>& quita, int partes) {
  platform::ScriptedUser& user = m.p().Pantalla().user();
  user.When("FrmSeleccionLineasCobro", [quita](platform::Form& f) {
    auto& s = dynamic_cast<FrmSeleccionLineasCobro&>(f);
    for (int16_t k : quita) s.BtLinea[k].Click();
    s.CmdAceptar.Click();
  });
  user.When("FrmCobro", [partes](platform::Form& f) {
    auto& c = dynamic_cast<FrmCobro&>(f);
    for (int k = 1; k < partes; ++k) c.CmdPartes.Click();
    c.CmdContado.Click();
    for (const char t : std::string("50")) {
      for (int16_t k = 0; k < FrmCobro::kTeclas; ++k) {
        if (c.CmdTecla[k].Caption() == std::string(1, t)) c.CmdTecla[k].Click();
      }
    }
    c.CmdAceptar.Click();
  });
  CmdParcial_Click(m.p());
}

TEST(ViasCamareroTest, EveryRoadCreditsALineOfNoWaiterToTheTablesWaiterAndKeepsAnothersOwn) {
  struct Via {
    const char* nombre;
    std::function<void(MesaEnPantalla&)> cobra;
    std::string vendidas;  // distinct "article|waiter" of the sale's lines
  };
  const std::string todas = "101|1\n401|1\n403|3\n";
  const Via vias[] = {
      {"the whole table in cash", [](MesaEnPantalla& m) { CobraMesaContado(m.p(), "CON"); }, todas},
      {"the whole table on account",
       [](MesaEnPantalla& m) {
         m.p().Parte<PuertoCobro>().CobraMesaCredito("20/12/2026", "13:45");
       },
       todas},
      {"the partial key, every line", [](MesaEnPantalla& m) { CobroParcialEnEfectivo(m, {}, 1); },
       todas},
      {"the partial key, in two equal parts",
       [](MesaEnPantalla& m) { CobroParcialEnEfectivo(m, {}, 2); }, todas},
      {"the partial key, the line of no waiter alone",
       [](MesaEnPantalla& m) {
         CobroParcialEnEfectivo(m, {1, 2}, 1);
       },
       "101|1\n"},
  };
  // ANA (1) on the header, or on no header but on the table's first line
  // that names a waiter.
  for (const char* cabecera : {"1", "0"}) {
    for (const Via& via : vias) {
      SCOPED_TRACE(std::string(via.nombre) + ", header " + cabecera);
      MesaEnPantalla m;
      PreparaCajaCobro(m);
      // A line nobody served would otherwise go under waiter 0.
      m.p().Parte<AjustesVenta>().OperadorDefecto = "";
      m.p().Parte<AjustesVenta>().MesaDefecto = "15";
      m.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
      m.p().Parte<AjustesImpresion>().ImprimeContado = true;
      m.Sql("UPDATE LugaresServicios SET F12 = 'T'");
      ImpresionesCobro impresiones(m);
      impresiones.Puerto("COM1");
      m.Sql("UPDATE DefMesas SET MesaAbierta = 1, Operador = ? WHERE nMesa = 12",
            {platform::Variant(cabecera)});
      m.Abre("12", {LineaCobro("101", 2, 8.5, "Ensalada", ""), LineaCobro("401", 1, 2, "Caña", "1"),
                    LineaCobro("403", 1, 1.8, "Agua", "3")});
      m.ComoLaDejaLaEstacion();
      ASSERT_EQ(m.s().OperadorElegido(), "");

      via.cobra(m);
      EXPECT_EQ(m.Filas("SELECT DISTINCT Operador FROM VentasSinZeta"), "1\n");
      EXPECT_EQ(m.Filas("SELECT DISTINCT codigoarticulo, Operador FROM LineasVentasSinZeta "
                        "ORDER BY codigoarticulo"),
                via.vendidas);
      EXPECT_EQ(m.p().Parte<DocumentoImpresion>().OperadorDocumento, "1");
      const std::vector<ImpresionesCobro::Ticket> tickets = impresiones.NuevosTickets();
      EXPECT_FALSE(tickets.empty());
      for (const ImpresionesCobro::Ticket& t : tickets) {
        EXPECT_NE(t.texto.find("Atendido por ANA"), std::string::npos) << t.texto;
      }
    }
  }
}

}  // namespace vias_camarero
