// A waiter collects tables of the real program through the partial-
// collection key over its web door, reading back the sales recorded and
// the tickets printed: the demo's table 14 at 10 % off collected in two
// goes, the rest keeping the discount, the two documents adding up to the
// whole table's; then a table priced without VAT split in two and in
// three, each part recording the amount the form asked.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// The current table collected by card through the partial-collection key:
// the line keys of `quita` dropped on the line choice, the form's parts
// key pressed until `partes`; returns once the payment form is gone.
void CobraParcialConTarjeta(PuertaWeb& web, const std::vector<int>& quita, int partes) {
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdParcial");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, kSeleccionLineasCobro); }, seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kSeleccionLineasCobro)) << estado.dump();
  for (int k : quita) {
    std::tie(codigo, tras) = web.Pulsa(kSeleccionLineasCobro, "BtLinea", k);
    ASSERT_EQ(codigo, 200) << tras.dump();
  }
  std::tie(codigo, tras) = web.Pulsa(kSeleccionLineasCobro, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  for (int k = 1; k < partes; ++k) {
    std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdPartes");
    ASSERT_EQ(codigo, 200) << tras.dump();
  }
  for (const char* tecla : {"CmdTarjeta", "CmdAceptar"}) {
    std::tie(codigo, tras) = web.Pulsa(kFormaCobro, tecla);
    ASSERT_EQ(codigo, 200) << tras.dump();
  }
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(30));
  ASSERT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
}

// Each document from `desde` with its amount, discount and lines' sum.
std::string DocumentosParciales(InstalacionReal& inst, const std::string& desde) {
  return inst.Sql(
      "SELECT v.Documento, ROUND(v.Importe, 2), ROUND(v.ImporteDescuento, 2), "
      "ROUND(SUM(l.Numerico), 2) FROM VentasSinZeta v JOIN LineasVentasSinZeta l ON "
      "l.Documento = v.Documento WHERE v.Documento >= '" +
      desde + "' GROUP BY v.Documento ORDER BY v.Documento");
}

// The sale documents the ticket printer printed, oldest first (the card
// receipts left out).
std::vector<std::string> TicketsParciales(const InstalacionReal& inst) {
  std::vector<std::string> tickets;
  for (const std::string& t : TrabajosTicket(inst)) {
    if (t.find("Total") != std::string::npos && t.find("Importe: ") == std::string::npos)
      tickets.push_back(t);
  }
  return tickets;
}

TEST(ParcialCentimosPuerta, ADiscountedTableInTwoGoesAndANoVatTableInPartsRecordTheirCents) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("UPDATE DefMesas SET Cliente = '0', Descuento = 10 WHERE nMesa = 14");
  // Two dishes whose prices without VAT make 12,16 and 31,71 at 10 %.
  PlatoDeCocina(inst, "951", "Parrillada", 9, "11.05");
  PlatoDeCocina(inst, "952", "Mariscada", 10, "28.83");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 6, 1), "Agua") << estado.dump();

  // The two salads first (15,30 of 17,00), then the rest (45,54 of 50,60):
  // 60,84, the whole table's 67,60 less 10 %.
  CobraParcialConTarjeta(web, {1, 2, 3, 4, 5}, 1);
  CicloEstacion(web);
  EXPECT_EQ(inst.Sql("SELECT Descuento FROM DefMesas WHERE nMesa = 14"), "10.0\n");
  CobraParcialConTarjeta(web, {}, 1);
  CicloEstacion(web);
  EXPECT_EQ(DocumentosParciales(inst, "TA"),
            "TA0000000000001|15.3|1.7|15.3\nTA0000000000002|45.54|5.06|45.54\n")
      << RegistroTexto(inst);
  std::vector<std::string> tickets = TicketsParciales(inst);
  ASSERT_EQ(tickets.size(), 2u);
  EXPECT_NE(tickets[0].find("-1,70"), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[1].find("-5,06"), std::string::npos) << tickets[1];
  EXPECT_NE(tickets[1].find("45,54"), std::string::npos) << tickets[1];

  // The table priced without VAT: 12,16 in two, then 31,71 in three.
  struct Caso {
    const char* articulo;
    int partes;
    const char* desde;
    const char* documentos;
    const char* importe;
  };
  const Caso casos[] = {
      {"951", 2, "TA0000000000003",
       "TA0000000000003|6.08|0.0|5.52\nTA0000000000004|6.08|0.0|5.53\n", "6,08"},
      {"952", 3, "TA0000000000005",
       "TA0000000000005|10.57|0.0|9.61\nTA0000000000006|10.57|0.0|9.61\n"
       "TA0000000000007|10.57|0.0|9.61\n",
       "10,57"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.articulo);
    // Each collection that empties the table resets its switch.
    inst.Sql("UPDATE DefMesas SET DesactivaIva = 1 WHERE nMesa = 14");
    estado = web.EsperaEstado(
        [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1).empty(); }, seconds(20));
    const auto [tecleado, tras] = web.TecleaCodigo(caso.articulo);
    ASSERT_EQ(tecleado, 200) << tras.dump();
    estado = web.EsperaEstado(
        [](const Json& e) { return !PuertaWeb::CeldaRejilla(e, 1, 1).empty(); }, seconds(20));
    CobraParcialConTarjeta(web, {}, caso.partes);
    CicloEstacion(web);
    EXPECT_EQ(DocumentosParciales(inst, caso.desde), caso.documentos) << RegistroTexto(inst);
    tickets = TicketsParciales(inst);
    const size_t hasta = tickets.size();
    ASSERT_GE(hasta, static_cast<size_t>(caso.partes));
    for (size_t k = hasta - static_cast<size_t>(caso.partes); k < hasta; ++k) {
      EXPECT_NE(tickets[k].find(caso.importe), std::string::npos) << tickets[k];
    }
  }
  EXPECT_EQ(inst.Sql("SELECT ROUND(SUM(Importe), 2) FROM VentasSinZeta WHERE Documento >= "
                     "'TA0000000000003'"),
            "43.87\n");
  for (const std::string& linea : inst.Log()) {
    EXPECT_EQ(linea.find("Error pago contado"), std::string::npos) << linea;
  }
}

}  // namespace
