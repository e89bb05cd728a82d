// Another till's close order carried out by the real program's station
// under certified invoicing, with the signing stand-in running as the
// suite's signer: the table split between two customers becomes two
// tickets, each chained, signed and printed, and the order is marked.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

TEST(CierreCertificado, AnotherTillsCloseOrderBecomesTwoChainedSignedAndPrintedTickets) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ProcesoHijo firmador = CertificacionReal(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana));
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("No hay programa de firmas"), std::string::npos) << l;
  }

  // Till 2 closes the demo's table 14 (67,60) for two customers, in cash.
  const std::string orden = inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (14, 0, 2, 2, 'CON', 'CON', "
      "'', 'T', '', '40.00#0#0#0#CON,27.60#0#0#0#CON', ''); SELECT max(nlinea) FROM "
      "OrdenesImpresion;");
  CicloEstacion(web);
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql(
                   "SELECT count(*) FROM FCertificadaConcatena WHERE length(SignatureValue) "
                   "= 256") == "2\n";
      },
      std::chrono::seconds(20)))
      << inst.Sql("SELECT * FROM FCertificadaConcatena") << ::testing::PrintToString(inst.Log());

  EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + orden), "1\n");
  EXPECT_EQ(inst.Sql("SELECT Documento, Tipo, Caja, Importe, FormaPago, Mesa FROM VentasSinZeta "
                     "ORDER BY Documento"),
            "TA0000000000001|T|2|40.0|CON|14\nTA0000000000002|T|2|27.6|CON|14\n");
  // Each document's lines add up to its own amount.
  EXPECT_EQ(inst.Sql("SELECT Documento, round(sum(Numerico), 2) FROM LineasVentasSinZeta GROUP BY "
                     "Documento ORDER BY Documento"),
            "TA0000000000001|40.0\nTA0000000000002|27.6\n");
  // One chain of series A, in the order the sales were recorded.
  EXPECT_EQ(inst.Sql("SELECT Documento, Serie, Bloqueado FROM FCertificadaConcatena ORDER BY Id"),
            "TA0000000000001|A|0\nTA0000000000002|A|0\n");
  // The signer's identifier of each, with the issuer's NIF.
  EXPECT_EQ(inst.Sql("SELECT Doc, substr(Huella, 1, 15) FROM FCertificadaDocumento ORDER BY Doc"),
            "TA0000000000001|TBAI-B95123456-\nTA0000000000002|TBAI-B95123456-\n");
  // The table is closed and empty.
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '14'"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT MesaAbierta, Norden FROM DefMesas WHERE nMesa = 14"), "0|0\n");

  // Both tickets printed, each with its own total and VAT base.
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 2u);
  EXPECT_NE(tickets[0].find("40,00"), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[0].find("Base           36,36"), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[1].find("27,60"), std::string::npos) << tickets[1];
  EXPECT_NE(tickets[1].find("Base           25,09"), std::string::npos) << tickets[1];
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(Contiene(log, "Cerrar nmesa CODIGO 14")) << ::testing::PrintToString(log);
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("sin identificador fiscal"), std::string::npos) << l;
    EXPECT_EQ(l.find("Error pago"), std::string::npos) << l;
  }

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
