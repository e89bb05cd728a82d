// The kiosk order (kind 5).

#include "ordenes/ordenes_impresion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "ordenes/ejecutor_ordenes_prueba.h"
#include "platform/raw_spooler.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

// Drives kiosk orders through the executor's pass and checks the recorded calls, the tables, the
// log and the panel. Check7 is set to 1 before each pass, because with kiosk mode off these orders
// stay pending. An order carried out moves its lines to another table, ends in a pre-bill there
// and loses its row. Without lines the row goes too, a refused order keeps its row marked 1, and
// one waiting for the printer stays at 0.
TEST_F(EjecutorOrdenes, AKioskOrderWithoutLinesOpensNoTableAndItsRowGoes) {
  p().Parte<VentanaPrincipal>().Frm().Check7.SetValue(1);
  const std::string abiertas = Valor("select count(*) from DefMesas where MesaAbierta <> 0");
  const std::string n = Orden("3", "5");
  Pasa();
  EXPECT_TRUE(hechas_.empty());
  EXPECT_EQ(Valor("select count(*) from ordenesimpresion where nlinea = " + n), "0");
  EXPECT_EQ(Valor("select count(*) from DefMesas where MesaAbierta <> 0"), abiertas);
  EXPECT_TRUE(Contiene(m_.Log(), "sin lineas que traspasar"));
}

TEST_F(EjecutorOrdenes, AKioskOrderMovesToAFreeTableOfItsPlaceAndLeavesNoRow) {
  p().Parte<VentanaPrincipal>().Frm().Check7.SetValue(1);
  m_.Linea("16", "1");
  m_.Linea("16", "2");
  m_.Sql(
      "update DefMesas set MesaAbierta = 1, NPedido = '12', AvisoCartaOnline = '10000000' "
      "where nMesa = 16");
  const std::string n = Orden("16", "5");
  Pasa();
  // The text holds the table and its line count, so both lines of 16 were on 17 when the pre-bill
  // ran.
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 17 2"}));
  EXPECT_EQ(Valor("select count(*) from ordenesimpresion where nlinea = " + n), "0");
  // Table 16 must end empty, closed and with its notice zeroed, or it would still look taken;
  // NPedido and the notice travel to 17 with the lines.
  EXPECT_EQ(Valor("select count(*) from mesas where nmesa = 16"), "0");
  EXPECT_EQ(Valor("select MesaAbierta from DefMesas where nMesa = 16"), "False");
  EXPECT_EQ(Valor("select AvisoCartaOnline from DefMesas where nMesa = 16"), "00000000");
  EXPECT_EQ(Valor("select NPedido from DefMesas where nMesa = 17"), "12");
  EXPECT_EQ(Valor("select AvisoCartaOnline from DefMesas where nMesa = 17"), "10000000");
}

// A kiosk's line beyond the till's bound never reaches a table a till
// collects: the order is refused naming its line, done with, and nothing
// moves.
TEST_F(EjecutorOrdenes, AKioskOrderHoldingALineNoTillHoldsIsRefusedAndMovesNothing) {
  p().Parte<VentanaPrincipal>().Frm().Check7.SetValue(1);
  m_.Linea("16", "1");
  const std::string mala = m_.Linea("16", "2");
  // Only the second line gets the quantity of 1e20; the first stays good, which shows that one bad
  // line holds back the whole move.
  m_.Sql("update mesas set Cantidad = 1e20, Precio = 2.5e20 where nlinea = " + mala);
  m_.Sql("update DefMesas set MesaAbierta = 1, NPedido = '12' where nMesa = 16");
  const std::string n = Orden("16", "5");
  Pasa();
  EXPECT_EQ(hechas_, std::vector<std::string>{});
  EXPECT_EQ(Impreso(n), "1") << "done with";
  EXPECT_EQ(Valor("select count(*) from mesas where nmesa = 16"), "2");
  EXPECT_EQ(Valor("select count(*) from mesas where nmesa = 17"), "0");
  const std::string dice = "Orden de kiosko " + n + " de la mesa 16 rechazada: linea " + mala +
                           ": Cantidad fuera de limites (1e+20)";
  EXPECT_TRUE(Contiene(m_.Log(), dice)) << ::testing::PrintToString(m_.Log());
  EXPECT_TRUE(Contiene(Panel(), dice));
}

// The kiosk's move ends in a pre-bill, which no record keeps to print
// later: while the ticket printer takes no job the order waits untouched.
TEST_F(EjecutorOrdenes, AKioskOrderWaitsWhileTheTicketPrinterTakesNoJob) {
  p().Parte<VentanaPrincipal>().Frm().Check7.SetValue(1);
  const std::string colas = m_.inst().prueba().Fichero("colas");
  std::filesystem::create_directories(colas);
  // This spooler works on a folder where a subfolder stands for a printer; TICKET CAJA has none
  // yet, so the first pass finds it unavailable.
  p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas);
  p().Parte<AjustesImpresion>().PuertoTicket = "TICKET CAJA";
  m_.Linea("16", "1");
  m_.Sql("update DefMesas set MesaAbierta = 1, NPedido = '12' where nMesa = 16");
  const std::string n = Orden("16", "5");
  Pasa();
  EXPECT_EQ(hechas_, std::vector<std::string>{});
  EXPECT_EQ(Impreso(n), "0");
  EXPECT_EQ(Valor("select count(*) from mesas where nmesa = 16"), "1");
  EXPECT_TRUE(Contiene(Panel(), "Impresora TICKET CAJA no disponible"));

  // Creating the subfolder makes the printer available, and the next pass carries out the same
  // row, still at 0, without a new order.
  std::filesystem::create_directories(colas + "/TICKET CAJA");
  Pasa();
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 17 1"}));
  EXPECT_EQ(Valor("select count(*) from ordenesimpresion where nlinea = " + n), "0");
  EXPECT_TRUE(Contiene(Panel(), "Impresora TICKET CAJA disponible"));
}

// A line on each of 16 to 20 leaves no free table, so the pass adds one to DefMesas in Lugar 003
// and moves the line there.
TEST_F(EjecutorOrdenes, AKioskOrderWithEveryTableOfItsPlaceTakenGetsANewTable) {
  p().Parte<VentanaPrincipal>().Frm().Check7.SetValue(1);
  for (const char* mesa : {"16", "17", "18", "19", "20"}) m_.Linea(mesa, "1");
  Orden("16", "5");
  Pasa();
  // The highest code outside place 000 is 21 or more on the demo.
  const std::string nueva = Valor("select nMesa from DefMesas where Descripcion = 'Barra 1 5'");
  // Valor answers the text Null when there is no such table, so the test stops here before that
  // text reaches the queries below.
  ASSERT_NE(nueva, "Null");
  EXPECT_EQ(Valor("select count(*) from mesas where nmesa = " + nueva), "1");
  EXPECT_EQ(Valor("select Lugar from DefMesas where nMesa = " + nueva), "003");
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket " + nueva + " 1"}));
}

}  // namespace
