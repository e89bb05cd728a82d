// Another till's close orders paid by card, carried out by the real
// program's station with the card terminal on and its pinpad stand-in
// answering, once on a till in series A and once under certified
// invoicing with the signing stand-in: a card the pinpad accepts, whole or
// as the card part of a split over cash and card, leaves a ticket numbered
// in the series, declared and printed once; a card it refuses is undone by
// its cancelling document, as the till's own card road undoes it, the
// table gets its lines back, no ticket of it prints and its cancelling
// ticket prints once.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// A close order of till 2 for a ticket of the whole table.
void CierreOtraCaja(InstalacionReal& inst, int mesa, const std::string& forma,
                    const std::string& importe1 = "NULL", const std::string& importe2 = "NULL") {
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador, Importe1, iMPORTE2) VALUES (" +
      std::to_string(mesa) + ", 0, 2, 2, '" + forma + "', 'CON', '" +
      (forma == "XXX" ? "TAR" : "") + "', 'T', '', '0', '', " + importe1 + ", " + importe2 + ")");
}

// The tickets printed with the number row of the document of series A:
// under certified invoicing it prints the series it is declared under, TA.
int TicketsDe(const InstalacionReal& inst, const std::string& serie, int numero) {
  int n = 0;
  for (const std::string& t : TrabajosTicket(inst)) {
    if (t.find("Ticket: " + serie + "/" + std::to_string(numero) + " ") != std::string::npos) ++n;
  }
  return n;
}

// The run on an installation of series A, certified invoicing set up by
// the caller when `certificada`.
void CierresConTarjeta(InstalacionReal& inst, bool certificada) {
  const std::string serie = certificada ? "TA" : "A";
  // The card terminal on; its stand-in is started for each answer wanted.
  inst.Sql(
      "INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('PAGO_TARJETAS', 'Pago con "
      "tarjeta', 'S')");
  ParametroLocal(inst, "TARJETA_RUTA", "C:\\tarjetas\\envio");
  ParametroLocal(inst, "TARJETA_RUTA_RESULT", "C:\\tarjetas\\recep");
  const std::string c = inst.carpeta() + "/unidades/c";
  for (const char* carpeta : {"/TARJETAS/ENVIO", "/TARJETAS/RECEP"}) {
    std::filesystem::create_directories(c + carpeta);
  }
  const auto pinpad = [&c](bool acepta) {
    std::vector<std::string> argv{ZOV_PROGRAMA_ZOVPINPAD, c + "/TARJETAS/ENVIO",
                                  c + "/TARJETAS/RECEP", "--segundos", "60"};
    if (!acepta) argv.push_back("--ko");
    return std::make_unique<ProcesoHijo>(argv);
  };
  // Each table: a salad and two waters (12,10), from till 2.
  for (int mesa : {1, 2, 4}) LineasDeOtroTerminal(inst, mesa);

  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana));

  // Accepted: table 1 by card, table 4 with 5,00 in cash and the rest by
  // card.
  std::unique_ptr<ProcesoHijo> acepta = pinpad(true);
  CierreOtraCaja(inst, 1, "TAR");
  CierreOtraCaja(inst, 4, "XXX", "5", "7.1");
  CicloEstacion(web);
  ASSERT_TRUE(EsperaHasta([&] { return inst.Sql("SELECT count(*) FROM TARJETA_VENTAS") == "2\n"; },
                          seconds(40)))
      << acepta->Salida() << RegistroTexto(inst);
  acepta.reset();
  EXPECT_EQ(inst.Sql("SELECT doc, importe FROM TARJETA_VENTAS ORDER BY doc"),
            "TA0000000000001|1210.0\nTA0000000000002|710.0\n");

  // Refused: table 2 by card.
  std::unique_ptr<ProcesoHijo> rechaza = pinpad(false);
  CierreOtraCaja(inst, 2, "TAR");
  CicloEstacion(web);
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql(
                   "SELECT count(*) FROM VentasSinZeta WHERE DocumentoAnula = "
                   "'TA0000000000003'") == "1\n";
      },
      seconds(40)))
      << rechaza->Salida() << RegistroTexto(inst);
  rechaza.reset();
  // The waiter is told where the refused sale's lines went, and accepts.
  const Json aviso =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "MsgBox"); }, seconds(40));
  ASSERT_TRUE(PuertaWeb::Visible(aviso, "MsgBox")) << RegistroTexto(inst);
  EXPECT_EQ(PuertaWeb::Leyenda(aviso, "MsgBox", "LblPrompt"),
            "Se ha cancelado el pago del Doc TA3\r Este documento se mueve a Mesa 2 en SALON");
  const auto [aceptado, tras_aviso] = web.Pulsa("MsgBox", "CmdOK");
  ASSERT_EQ(aceptado, 200) << tras_aviso.dump();

  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0"), "0\n");
  // Every sale a ticket of series A, numbered without a gap, none an X
  // document; the refused one answered by its cancelling document, under
  // certified invoicing a rectifying invoice of the series' own, AR.
  const std::string anulacion = certificada ? "TAR000000000001|T|AR" : "TA0000000000004|T|A";
  EXPECT_EQ(inst.Sql("SELECT Documento, Tipo, Serie, Caja, Mesa, FormaPago, Importe, "
                     "DocumentoAnula FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|T|A|2|1|TAR|12.1|0\n"
            "TA0000000000002|T|A|2|4|XXX|12.1|0\n"
            "TA0000000000003|T|A|2|2|TAR|12.1|0\n" +
                anulacion + "|2|2|TAR|-12.1|TA0000000000003\n")
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT Codigo, Numero FROM ContadorDocumentos WHERE Numero <> '0' ORDER BY "
                     "Codigo"),
            certificada ? "TA|3\nTAR|1\n" : "TA|4\n");
  if (certificada) {
    // Each declared and signed once; the chain keeps no document
    // unsigned.
    ASSERT_TRUE(EsperaHasta(
        [&] {
          return inst.Sql(
                     "SELECT count(DISTINCT Doc) FROM FCertificadaDocumento WHERE Huella "
                     "LIKE 'TBAI-%'") == "4\n";
        },
        seconds(20)))
        << inst.Sql("SELECT * FROM FCertificadaConcatena") << RegistroTexto(inst);
    EXPECT_EQ(inst.Sql("SELECT Doc, count(*), substr(Huella, 1, 15) FROM FCertificadaDocumento "
                       "GROUP BY Doc ORDER BY Doc"),
              "TA0000000000001|1|TBAI-B95123456-\nTA0000000000002|1|TBAI-B95123456-\n"
              "TA0000000000003|1|TBAI-B95123456-\nTAR000000000001|1|TBAI-B95123456-\n");
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM FCertificadaConcatena WHERE "
                       "length(ifnull(SignatureValue, '')) <> 256"),
              "0\n");
  }
  // Each accepted sale's ticket printed once, and the cancelling ticket
  // once with its number; the refused one prints none.
  const auto cancelacion = [&] {
    return certificada ? TicketsDe(inst, "TAR", 1) : TicketsDe(inst, serie, 4);
  };
  EXPECT_TRUE(EsperaHasta(
      [&] { return TicketsDe(inst, serie, 1) + TicketsDe(inst, serie, 2) + cancelacion() == 3; },
      seconds(20)))
      << RegistroTexto(inst);
  CicloEstacion(web);
  for (int numero : {1, 2}) EXPECT_EQ(TicketsDe(inst, serie, numero), 1) << numero;
  EXPECT_EQ(cancelacion(), 1);
  EXPECT_EQ(TicketsDe(inst, serie, 3), 0);
  if (certificada) {
    EXPECT_EQ(TicketsDe(inst, serie, 4), 0);
  }
  // The collected tables are closed and empty; the refused one has its
  // lines back, open, as the till's card road leaves a table.
  for (int mesa : {1, 4}) {
    const std::string m = std::to_string(mesa);
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '" + m + "'"), "0\n") << mesa;
    EXPECT_EQ(inst.Sql("SELECT MesaAbierta, Norden FROM DefMesas WHERE nMesa = " + m), "0|0\n")
        << mesa;
  }
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Cantidad FROM mesas WHERE NMESA = '2' ORDER BY CODIGO"),
            "101|1.0\n403|2.0\n");
  EXPECT_EQ(inst.Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 2"), "1\n");
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(Contiene(log, " El documento TA3 cancelado por pinpad ")) << RegistroTexto(inst);
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("Error pago"), std::string::npos) << l;
    EXPECT_EQ(l.find("Resultado de tarjeta rechazado"), std::string::npos) << l;
    EXPECT_EQ(l.find("sin identificador fiscal"), std::string::npos) << l;
  }
  // The card's cancelling document is the rectifying invoice of its sale.
  if (certificada) {
    EXPECT_EQ(RectificativasMalDeclaradas(inst), "");
  }

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

TEST(CierreTarjeta, OnATillOfSeriesAACardAcceptedIsATicketAndOneRefusedIsUndone) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  CierresConTarjeta(inst, false);
}

TEST(CierreTarjeta, UnderCertifiedInvoicingACardAcceptedIsASignedTicketAndOneRefusedIsUndone) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ProcesoHijo firmador = CertificacionReal(inst);
  CierresConTarjeta(inst, true);
}

}  // namespace
