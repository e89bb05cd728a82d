// The ticket-parking key of the default table and the parked counts: a
// ticket parks under the lowest free number, comes back from the choice
// form, and the counts follow in their colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aparcados/aparcados_prueba.h"
#include "aparcados/seleccion_aparcados.h"
#include "aparcados/tickets_aparcados.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "mainwindow/contadores_aparcados.h"
#include "mainwindow/teclas_ventana.h"

namespace {

// The two helpers only arm what happens when the choice form appears, so a test calls them before
// Command5_Click, which is what opens the form.
class TicketsAparcadosTest : public testing::Test, public AparcadosPrueba {
 protected:
  TicketsAparcadosTest() { p().Parte<AjustesVenta>().OperadorGrafico = true; }

  // The choice form's key of parked ticket `numero`, pressed.
  void EligeAparcado(const std::string& numero) {
    // The number is captured by copy because the handler runs after this method has returned. A
    // number that is not on the list presses no key at all.
    AlMostrar(kSeleccionAparcado, [numero](platform::Form& f) {
      auto& frm = static_cast<FrmSeleccionAparcado&>(f);
      for (int16_t k = 0; k < static_cast<int16_t>(frm.Aparcados().size()); ++k) {
        if (frm.Aparcados()[static_cast<size_t>(k)].Valor == numero) frm.BtAparcado[k].Click();
      }
    });
  }
  void SaleDeLaEleccion() {
    AlMostrar(kSeleccionAparcado,
              [](platform::Form& f) { static_cast<FrmSeleccionAparcado&>(f).CmdSalir.Click(); });
  }
};

TEST_F(TicketsAparcadosTest, TheFirstTicketParkedTakesNumberOneAndEmptiesTheDefaultTable) {
  m().Abre(kDefecto, {Linea("101", 2), Linea("401")});
  // The header starts with values unlike the ones expected after parking, so the last query proves
  // that the key reset them.
  m().Sql(
      "UPDATE DefMesas SET Norden = 'T0000000000000012', Cliente = '0001', NPedido = '5', "
      "MesaAbierta = 1, Comensales = 3 WHERE nMesa = '16'");
  Command5_Click(p());
  EXPECT_EQ(Numeros("Aparcados"), std::vector<int>{1});
  EXPECT_EQ(CodigosAparcados("Aparcados", 1), (std::vector<std::string>{"101", "401"}));
  EXPECT_EQ(m().Valor("SELECT MAX(Norden) FROM Aparcados"), "T0000000000000012");
  EXPECT_EQ(m().Valor("SELECT MAX(Clientes) FROM Aparcados"), "0001");
  EXPECT_EQ(m().Valor("SELECT MAX(Caja) FROM Aparcados"), "1");
  // Two of 101 and one of 401 make 3, so the quantities are parked and not just one row per code.
  EXPECT_EQ(m().Valor("SELECT SUM(Cantidad) FROM Aparcados"), "3");
  EXPECT_TRUE(CodigosMesa(kDefecto).empty());
  // The guests go back from 3 to 1, while the other four columns go back to 0.
  EXPECT_EQ(m().Valor("SELECT Norden || '/' || Cliente || '/' || NPedido || '/' || MesaAbierta || "
                      "'/' || Comensales FROM DefMesas WHERE nMesa = '16'"),
            "0/0/0/0/1");
  EXPECT_EQ(frm().Label4.Caption(), "1");
  EXPECT_EQ(frm().Label4.ForeColor(), TeclasVentana::kVerde);
  EXPECT_TRUE(frm().TmrTarifa.Enabled());
}

// With 1 and 3 taken, the new ticket gets 2. Counting on from the highest number would give 4, and
// counting the parked tickets would give 3, which is already in use.
TEST_F(TicketsAparcadosTest, ParkingTakesTheLowestFreeNumberOfEveryTillAndThenOffersTheChoice) {
  Aparcado("Aparcados", 1, "201");
  Aparcado("Aparcados", 3, "202");
  m().Abre(kDefecto, {Linea("101")});
  // The checks inside the handler run only if the form is shown, so this flag keeps the test from
  // passing when it never appears.
  bool ofrecida = false;
  AlMostrar(kSeleccionAparcado, [&](platform::Form& f) {
    ofrecida = true;
    // Three tickets are listed because the one just parked is already among them when the form
    // opens.
    EXPECT_EQ(static_cast<FrmSeleccionAparcado&>(f).Aparcados().size(), 3u);
    static_cast<FrmSeleccionAparcado&>(f).CmdSalir.Click();
  });
  Command5_Click(p());
  EXPECT_TRUE(ofrecida);
  EXPECT_EQ(Numeros("Aparcados"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(CodigosAparcados("Aparcados", 2), std::vector<std::string>{"101"});
  EXPECT_TRUE(CodigosMesa(kDefecto).empty());
  EXPECT_EQ(frm().Label4.Caption(), "3");
}

TEST_F(TicketsAparcadosTest, AnEmptyTableBringsTheChosenTicketBackAndItsRowsGo) {
  Aparcado("Aparcados", 1, "201");
  // Both rows carry number 2, so they are one ticket of two lines, parked by till 2 under its own
  // order number.
  Aparcado("Aparcados", 2, "202", "2", "T0000000000000040", "2");
  Aparcado("Aparcados", 2, "203", "2", "T0000000000000040", "2");
  m().Abre(kDefecto);
  EligeAparcado("2");
  Command5_Click(p());
  EXPECT_EQ(CodigosMesa(kDefecto), (std::vector<std::string>{"202", "203"}));
  // The lines come back as till 1's, the till that recovers them, although till 2 parked them.
  EXPECT_EQ(m().Valor("SELECT MAX(Caja) FROM mesas WHERE NMESA = '16'"), "1");
  EXPECT_EQ(m().Valor("SELECT MIN(Cocina) FROM mesas WHERE NMESA = '16'"), "1");
  // Both rows of ticket 2 must go with it. A row left behind would keep the number in this list
  // and in the count on the label.
  EXPECT_EQ(Numeros("Aparcados"), std::vector<int>{1});
  EXPECT_EQ(m().Valor("SELECT Norden || '/' || NPedido || '/' || MesaAbierta FROM DefMesas "
                      "WHERE nMesa = '16'"),
            "T0000000000000040/7/1");
  EXPECT_EQ(s().LineasMesa.Cuantas(), 2);
  EXPECT_EQ(frm().Label4.Caption(), "1");
}

TEST_F(TicketsAparcadosTest, ACancelledChoiceLeavesTheTableAndTheParkedTicketsAlone) {
  Aparcado("Aparcados", 1, "201");
  m().Abre(kDefecto);
  // Leaving by the exit key chooses no ticket, so the key must neither fill the table nor delete
  // parked rows.
  SaleDeLaEleccion();
  Command5_Click(p());
  EXPECT_TRUE(CodigosMesa(kDefecto).empty());
  EXPECT_EQ(Numeros("Aparcados"), std::vector<int>{1});
}

TEST_F(TicketsAparcadosTest, OnlyTheDefaultTableParksAndAnEmptyOneWithNothingParkedSaysSo) {
  // Table 12 has a line to park, so the refusal comes from the table and not from its being empty.
  // The line must stay where it is.
  m().Abre("12", {Linea("101")});
  Command5_Click(p());
  EXPECT_EQ(CodigosMesa("12"), std::vector<std::string>{"101"});
  EXPECT_TRUE(Numeros("Aparcados").empty());
  m().Abre(kDefecto);
  Command5_Click(p());
  // The messages add up over both presses: first the refusal at table 12, then the notice at the
  // empty default table.
  EXPECT_EQ(Mensajes(),
            (std::vector<std::string>{"Solo se puede aparcar tickets en la mesa por defecto",
                                      "No hay ninguna ticket o factura aparcada"}));
  EXPECT_TRUE(frm().TmrTarifa.Enabled());
}

TEST_F(TicketsAparcadosTest, ATicketAnotherTillTookFirstIsNotBroughtBackTwice) {
  Aparcado("Aparcados", 1, "201");
  m().Abre(kDefecto);
  // Capturing by reference is fine here, since the handler runs inside Command5_Click while the
  // test's objects still exist.
  AlMostrar(kSeleccionAparcado, [&](platform::Form& f) {
    // Another till takes it between the list and the choice.
    m().Sql("DELETE FROM Aparcados WHERE Aparcado = 1");
    // The form still offers the key of ticket 1, whose rows are gone by now. The recovery has to
    // notice this when the key is pressed and bring back no lines.
    static_cast<FrmSeleccionAparcado&>(f).BtAparcado[0].Click();
  });
  Command5_Click(p());
  EXPECT_TRUE(CodigosMesa(kDefecto).empty());
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"El aparcado 1 ya no esta aparcado"});
}

TEST_F(TicketsAparcadosTest, TheCountsAreParkingNumbersShownInTheirColourBand) {
  struct Caso {
    int n;
    std::string caption;
    int32_t color;
  };
  // A colour outside the bands shows that a count of 0 blanks the caption and leaves the colour
  // alone. That case must come first, because the later ones overwrite the colour.
  frm().Label4.SetForeColor(1);
  // The cases sit on the edges of the bands: green up to 5, yellow from 6 to 10, red from 11.
  for (const Caso& caso : std::vector<Caso>{{0, "", 1},
                                            {1, "1", TeclasVentana::kVerde},
                                            {5, "5", TeclasVentana::kVerde},
                                            {6, "6", TeclasVentana::kAmarillo},
                                            {10, "10", TeclasVentana::kAmarillo},
                                            {11, "11", TeclasVentana::kRojo}}) {
    SCOPED_TRACE(caso.n);
    TeclasVentana::MuestraContador(frm().Label4, caso.n);
    EXPECT_EQ(frm().Label4.Caption(), caso.caption);
    EXPECT_EQ(frm().Label4.ForeColor(), caso.color);
  }
  // Three orders of 2, 5 and 1 lines, of two tills.
  for (const auto& [numero, lineas] : std::vector<std::pair<int, int>>{{1, 2}, {4, 5}, {2, 1}}) {
    for (int l = 0; l < lineas; ++l) Aparcado("AparcadosPedidos", numero, "10" + std::to_string(l));
  }
  // This makes nine rows under the numbers 1, 2, 3 and 4, so a count of rows would give 9 where 4
  // is expected.
  Aparcado("AparcadosPedidos", 3, "100", "1");
  // The key is disabled beforehand, so finding it enabled shows that the count switched it on.
  frm().Command3.SetEnabled(false);
  EXPECT_EQ(HayAlgoEnParkingPedidos(p()), 4);
  EXPECT_TRUE(frm().Command3.Enabled());
  // Tickets: every till's, or with ParkingSepara2Caja this till's only.
  Aparcado("Aparcados", 1, "201", "2");
  Aparcado("Aparcados", 2, "202", "1");
  Aparcado("Aparcados", 2, "203", "1");
  // Three rows under two numbers count as 2.
  EXPECT_EQ(HayAlgoEnParking(p()), 2);
  // Number 1 belongs to till 2 and drops out. Number 2, with its two rows, is till 1's and leaves
  // a count of 1.
  p().Parte<AjustesModosTrabajo>().ParkingSepara2Caja = true;
  EXPECT_EQ(HayAlgoEnParking(p()), 1);
}

}  // namespace
