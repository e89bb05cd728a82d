// The demo as it used to be made, a till without a series (no SERIE row),
// on the real program through its web door with certified invoicing on
// and the signing stand-in running as the suite's signer: its documents
// are "T" and 13 digits, and every road that reads them back takes them
// for documents of the empty series. Another till's close order becomes
// two tickets, each chained under the empty series, signed and printed
// with its identifier; the options pop-up's repeat prints the last one
// again; a beer paid by card that the pinpad refuses is undone by its
// cancelling document, itself chained and signed, and its line goes back
// to the table.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// The signer's identifier of a document.
std::string Huella(InstalacionReal& inst, const std::string& documento) {
  std::string huella =
      inst.Sql("SELECT Huella FROM FCertificadaDocumento WHERE Doc = '" + documento + "'");
  if (!huella.empty() && huella.back() == '\n') huella.pop_back();
  return huella;
}

// The beer on the default table collected through the partial-collection
// key, every line chosen, by card.
void CobraCanaConTarjeta(PuertaWeb& web) {
  MesaConCana(web);
  CobraPorLaPuerta(web, "CmdTarjeta");
}

TEST(SinSerie, ATillWithoutASeriesPrintsRepeatsAndUndoesItsCertifiedDocuments) {
  InstalacionReal inst;
  inst.SinSerie();
  ProcesoHijo firmador = CertificacionReal(inst);
  // The card terminal on, its exchange folders served by a pinpad that
  // refuses every payment.
  inst.Sql(
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('PAGO_TARJETAS', 'Pago con "
      "tarjeta', 'S')");
  ParametroLocal(inst, "TARJETA_RUTA", "C:\\tarjetas\\envio");
  ParametroLocal(inst, "TARJETA_RUTA_RESULT", "C:\\tarjetas\\recep");
  const std::string c = inst.carpeta() + "/unidades/c";
  for (const char* carpeta : {"/TARJETAS/ENVIO", "/TARJETAS/RECEP"}) {
    fs::create_directories(c + carpeta);
  }
  ProcesoHijo pinpad({ZOV_PROGRAMA_ZOVPINPAD, c + "/TARJETAS/ENVIO", c + "/TARJETAS/RECEP", "--ko",
                      "--segundos", "120"});
  ASSERT_EQ(inst.Sql("SELECT count(*) FROM ParametrosLocales WHERE Codigo = 'SERIE'",
                     inst.carpeta() + "/ParametrosLocales.mdb"),
            "0\n");

  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump();

  // A close order of the terrace's table 14 (67,60) for two customers, in
  // cash, recorded under this till.
  const std::string orden = inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (14, 0, 2, 1, 'CON', 'CON', "
      "'', 'T', '', '40.00#0#0#0#CON,27.60#0#0#0#CON', ''); SELECT max(nlinea) FROM "
      "OrdenesImpresion;");
  CicloEstacion(web);
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql(
                   "SELECT count(*) FROM FCertificadaConcatena WHERE length(SignatureValue) "
                   "= 256") == "2\n";
      },
      seconds(20)))
      << inst.Sql("SELECT * FROM FCertificadaConcatena") << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + orden), "1\n");
  EXPECT_EQ(inst.Sql("SELECT Documento, Tipo, Serie, Numero, Importe FROM VentasSinZeta ORDER BY "
                     "Documento"),
            "T0000000000001|T||1|40.0\nT0000000000002|T||2|27.6\n");
  // The chain keeps the series the documents have: the empty one.
  EXPECT_EQ(inst.Sql("SELECT Documento, '[' || Serie || ']', Bloqueado FROM FCertificadaConcatena "
                     "ORDER BY Id"),
            "T0000000000001|[]|0\nT0000000000002|[]|0\n");
  const std::string huella1 = Huella(inst, "T0000000000001");
  const std::string huella2 = Huella(inst, "T0000000000002");
  EXPECT_EQ(huella1.rfind("TBAI-B95123456-", 0), 0u) << huella1;
  EXPECT_EQ(huella2.rfind("TBAI-B95123456-", 0), 0u) << huella2;
  EXPECT_NE(huella1, huella2);

  // Each ticket printed, with its own total and its own identifier.
  std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 2u) << RegistroTexto(inst);
  // The number row shows the series it is declared under, the type letter
  // alone (no till series), and no digit of the number taken for one.
  EXPECT_NE(tickets[0].find("Ticket: T/1 "), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[1].find("Ticket: T/2 "), std::string::npos) << tickets[1];
  EXPECT_NE(tickets[0].find("40,00"), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[0].find(huella1), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[1].find("27,60"), std::string::npos) << tickets[1];
  EXPECT_NE(tickets[1].find(huella2), std::string::npos) << tickets[1];

  // The options pop-up's repeat prints the till's last document again,
  // with its identifier.
  CicloEstacion(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdOpciones");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa("frmopciones", "CmdRepite");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(tras, "frmopciones", "LblAviso"),
            "Documento repetido T0000000000002")
      << tras.dump() << RegistroTexto(inst);
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() == 3; }, seconds(20)))
      << RegistroTexto(inst);
  tickets = TrabajosTicket(inst);
  EXPECT_NE(tickets[2].find("Ticket: T/2 "), std::string::npos) << tickets[2];
  EXPECT_NE(tickets[2].find("27,60"), std::string::npos) << tickets[2];
  EXPECT_NE(tickets[2].find(huella2), std::string::npos) << tickets[2];
  std::tie(codigo, tras) = web.Pulsa("frmopciones", "CmdSalir");
  ASSERT_EQ(codigo, 200) << tras.dump();

  // A beer paid by card, refused at the pinpad: the sale stands, undone by
  // its cancelling document, and the beer is back on the bar's table.
  CobraCanaConTarjeta(web);
  EXPECT_EQ(inst.Sql("SELECT FormaPago, Importe FROM VentasSinZeta WHERE Documento = "
                     "'T0000000000003'"),
            "TAR|2.2\n")
      << RegistroTexto(inst);
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql(
                   "SELECT count(*) FROM VentasSinZeta WHERE DocumentoAnula = "
                   "'T0000000000003'") == "1\n";
      },
      seconds(30)))
      << pinpad.Salida() << RegistroTexto(inst);
  // A rectifying invoice of the till's rectifying series, "R", chained
  // under it.
  EXPECT_EQ(inst.Sql("SELECT Documento, '[' || Serie || ']', Importe FROM VentasSinZeta WHERE "
                     "DocumentoAnula = 'T0000000000003'"),
            "TR0000000000001|[R]|-2.2\n");
  EXPECT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql(
                   "SELECT Documento, '[' || Serie || ']' FROM FCertificadaConcatena WHERE "
                   "Documento = 'TR0000000000001' AND length(SignatureValue) = 256") ==
               "TR0000000000001|[R]\n";
      },
      seconds(20)))
      << inst.Sql("SELECT * FROM FCertificadaConcatena") << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT DESCRIPCION FROM mesas WHERE NMESA = '16'"), "Caña\n");
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(Contiene(log, " El documento T3 cancelado por pinpad ")) << RegistroTexto(inst);
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("No existe el documento"), std::string::npos) << l;
    EXPECT_EQ(l.find("no se puede recuperar"), std::string::npos) << l;
    EXPECT_EQ(l.find("Colision"), std::string::npos) << l;
    EXPECT_EQ(l.find("sin identificador fiscal"), std::string::npos) << l;
  }
  // The card's cancelling document is the rectifying invoice of its sale.
  EXPECT_EQ(RectificativasMalDeclaradas(inst), "");

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
