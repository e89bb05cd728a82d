// A waiter collects tables of the real program in three equal parts through
// its web door, with the print station cycling and the card terminal's and
// the cash recycler's stand-ins serving their exchange folders: each part
// is a document of its own amount, the parts adding up to the table and
// each part's lines to the part, each part's ticket printing its own total,
// the card terminal asked for each part's amount and the recycler once for
// the cash handed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/dispositivos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// The current table collected through the partial-collection key, every
// line chosen, in three parts by the payment key given with `entregado`
// typed on the keypad; the state once the payment form has closed.
Json CobraEnTresPartes(PuertaWeb& web, const std::string& forma_pago,
                       const std::string& entregado) {
  Json estado = AbreFormaCobroPorLaPuerta(web);
  int codigo = 0;
  Json tras;
  for (const char* tecla : {"CmdPartes", "CmdPartes"}) {
    std::tie(codigo, estado) = web.Pulsa(kFormaCobro, tecla);
    EXPECT_EQ(codigo, 200) << estado.dump();
  }
  std::tie(codigo, estado) = web.Pulsa(kFormaCobro, forma_pago);
  EXPECT_EQ(codigo, 200) << estado.dump();
  for (char t : entregado) {
    const auto indice =
        PuertaWeb::Tecla(PuertaWeb::Forma(estado, kFormaCobro), "CmdTecla", std::string(1, t));
    EXPECT_TRUE(indice) << t;
    if (!indice) break;
    std::tie(codigo, estado) = web.Pulsa(kFormaCobro, "CmdTecla", *indice);
    EXPECT_EQ(codigo, 200) << estado.dump();
  }
  EXPECT_NE(PuertaWeb::Leyenda(estado, kFormaCobro, "LblPago").find("3 partes"), std::string::npos)
      << estado.dump();
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(20));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  return estado;
}

// The number of the document a ticket prints ("Ticket: A/<n> "); 0 when
// it prints none.
int NumeroTicket(const std::string& ticket) {
  const size_t i = ticket.find("Ticket: A/");
  return i == std::string::npos ? 0 : std::atoi(ticket.c_str() + i + 10);
}

// The jobs of the ticket printer: the sale documents by their number (a
// ticket whose printer did not take it at once comes out at a later pass,
// after the next documents' ones) and the card receipts, oldest first.
void Trabajos(const InstalacionReal& inst, std::vector<std::string>& documentos,
              std::vector<std::string>& recibos) {
  documentos.clear();
  recibos.clear();
  for (const std::string& t : TrabajosTicket(inst)) {
    if (t.find("Total IVA incluido") != std::string::npos) documentos.push_back(t);
    if (t.find("Importe: ") != std::string::npos) recibos.push_back(t);
  }
  std::stable_sort(
      documentos.begin(), documentos.end(),
      [](const std::string& a, const std::string& b) { return NumeroTicket(a) < NumeroTicket(b); });
}

// Each document with its total and the sum of its lines, from `desde`.
std::string Documentos(InstalacionReal& inst, const std::string& desde) {
  return inst.Sql(
      "SELECT v.Documento, v.Importe, v.FormaPago, ROUND(SUM(l.Numerico), 2) FROM VentasSinZeta "
      "v JOIN LineasVentasSinZeta l ON l.Documento = v.Documento WHERE v.Documento >= '" +
      desde + "' GROUP BY v.Documento ORDER BY v.Documento");
}

TEST(PartesIgualesPuerta, ATableInThreePartsByCardAndOneInCashAddUpAndAskEachDeviceForWhatIsPaid) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  // The demo's table 14, 67,60, its wine at 21 %: 63,10 at 10 % and 4,50
  // at 21 %.
  inst.Sql("UPDATE mesas SET Ivaarticulo = 21 WHERE NMESA = '14' AND CODIGO = '402'");
  DispositivosPago dispositivos = DispositivosPagoReales(inst);
  ProcesoHijo& cajon = dispositivos.cajon;
  ProcesoHijo& pinpad = dispositivos.pinpad;

  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 6, 1), "Agua") << estado.dump();

  // By card: three documents of 22,54, 22,53 and 22,53, each line set
  // adding up to its document, each rate's lines to the table's.
  CobraEnTresPartes(web, "CmdTarjeta", "");
  EXPECT_EQ(Documentos(inst, "TA"),
            "TA0000000000001|22.54|TAR|22.54\nTA0000000000002|22.53|TAR|22.53\n"
            "TA0000000000003|22.53|TAR|22.53\n")
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT IvaArticulo, ROUND(SUM(Numerico), 2) FROM LineasVentasSinZeta "
                     "GROUP BY IvaArticulo ORDER BY IvaArticulo"),
            "10.0|63.1\n21.0|4.5\n");
  EXPECT_EQ(inst.Sql("SELECT codigoarticulo, ROUND(SUM(Cantidad), 3), MIN(PUnitario), "
                     "MAX(PUnitario) FROM LineasVentasSinZeta WHERE codigoarticulo IN ('101', "
                     "'402') GROUP BY codigoarticulo ORDER BY codigoarticulo"),
            "101|2.0|8.5|8.5\n402|1.5|3.0|3.0\n");
  // The card terminal was asked for each part's amount; each acceptance is
  // that part's card payment.
  EXPECT_TRUE(EsperaHasta([&] { return inst.Sql("SELECT count(*) FROM TARJETA_VENTAS") == "3\n"; },
                          seconds(30)))
      << pinpad.Salida() << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT doc, importe FROM TARJETA_VENTAS ORDER BY doc"),
            "TA0000000000001|2254.0\nTA0000000000002|2253.0\nTA0000000000003|2253.0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM movimiento WHERE Descripcion = 'VENTA PAY'"), "3\n");
  // Each part's ticket prints its own total, never the table's; each card
  // receipt the part's amount.
  std::vector<std::string> documentos;
  std::vector<std::string> recibos;
  // Each ticket once its card is accepted.
  EXPECT_TRUE(EsperaHasta(
      [&] {
        Trabajos(inst, documentos, recibos);
        return documentos.size() >= 3;
      },
      seconds(20)))
      << RegistroTexto(inst);
  Trabajos(inst, documentos, recibos);
  ASSERT_EQ(documentos.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NE(documentos[k].find(k == 0 ? "22,54" : "22,53"), std::string::npos) << documentos[k];
    EXPECT_EQ(documentos[k].find("67,60"), std::string::npos) << documentos[k];
  }
  ASSERT_EQ(recibos.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NE(recibos[k].find(k == 0 ? "Importe: 22,54" : "Importe: 22,53"), std::string::npos)
        << recibos[k];
  }
  CicloEstacion(web);

  // In cash: a salad and a beer, 10,70, twenty handed, in three parts of
  // 3,57, 3,57 and 3,56; the recycler takes the twenty once.
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1).empty(); },
                            seconds(20));
  for (const char* articulo : {"101", "401"}) {
    const auto [tecleado, tras] = web.TecleaCodigo(articulo);
    ASSERT_EQ(tecleado, 200) << tras.dump();
  }
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Caña"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Caña") << estado.dump();
  CobraEnTresPartes(web, "CmdContado", "20");
  EXPECT_EQ(Documentos(inst, "TA0000000000004"),
            "TA0000000000004|3.57|CON|3.57\nTA0000000000005|3.57|CON|3.57\n"
            "TA0000000000006|3.56|CON|3.56\n")
      << RegistroTexto(inst);
  EXPECT_TRUE(
      EsperaHasta([&] { return cajon.Salida().find("VTA4.OK") != std::string::npos; }, seconds(20)))
      << cajon.Salida();
  CicloEstacion(web);
  EXPECT_EQ(cajon.Salida(), "VTA4.OK 2000\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM TARJETA_VENTAS"), "3\n");
  Trabajos(inst, documentos, recibos);
  ASSERT_EQ(documentos.size(), 6u);
  for (size_t k = 3; k < 6; ++k) {
    EXPECT_NE(documentos[k].find(k < 5 ? "3,57" : "3,56"), std::string::npos) << documentos[k];
    EXPECT_EQ(documentos[k].find("10,70"), std::string::npos) << documentos[k];
  }
  EXPECT_EQ(recibos.size(), 3u);
  for (const std::string& linea : inst.Log()) {
    EXPECT_EQ(linea.find("Error pago contado"), std::string::npos) << linea;
  }
}

}  // namespace
