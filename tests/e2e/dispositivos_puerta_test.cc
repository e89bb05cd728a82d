// The payment devices on the real program through its web door, with the
// print station cycling: an installation whose parameters turn the cash
// recycler and the card terminal on, their stand-ins serving the exchange
// folders. A beer collected in cash is handed to the recycler, which takes
// it; one paid by card is handed to the pinpad program, whose acceptance
// the result watcher records. Each ends as one recorded sale with its
// payment.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>

#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/dispositivos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/qr_ticket_real.h"

namespace {

using std::chrono::seconds;

int64_t Marca(const Json& estado, const std::string& control) {
  return PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), control).value("value", -1);
}

// The tickets printed with the number row of the document of the till's
// series A: "A" as it prints, "TA" as a certified till declares and prints
// it.
int TicketsDe(const InstalacionReal& inst, int numero, const std::string& serie) {
  int n = 0;
  for (const std::string& t : TrabajosTicket(inst)) {
    if (t.find("Ticket: " + serie + "/" + std::to_string(numero) + " ") != std::string::npos) ++n;
  }
  return n;
}

// The daily log, for a failure's message.
// A local parameter of the till, in place of the demo's.
// The beer on the default table collected through the partial-collection
// key, every line chosen, by the payment key given; the state once the
// payment form has closed.
Json CobraCana(PuertaWeb& web, const std::string& forma_pago) {
  MesaConCana(web);
  Json estado = AbreFormaCobroPorLaPuerta(web);
  int codigo = 0;
  Json tras;
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, forma_pago);
  EXPECT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(20));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  return estado;
}

TEST(DispositivosPuerta, ACashSaleGoesToTheRecyclerAndACardSaleIsRecordedOnThePinpadsAcceptance) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  // The till opens on the terrace's table 14, emptied.
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  DispositivosPago dispositivos = DispositivosPagoReales(inst);
  const std::string& c = dispositivos.unidad;
  ProcesoHijo& cajon = dispositivos.cajon;
  ProcesoHijo& pinpad = dispositivos.pinpad;

  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  // The start-up turned both devices on.
  EXPECT_EQ(Marca(estado, "Check4"), 1) << estado.dump();
  EXPECT_EQ(Marca(estado, "Check6"), 1) << estado.dump();

  // In cash: the sale is recorded and handed to the recycler, which takes
  // its request and answers it.
  estado = CobraCana(web, "CmdContado");
  EXPECT_EQ(inst.Sql("SELECT Documento, FormaPago, Importe FROM VentasSinZeta"),
            "TA0000000000001|CON|2.2\n")
      << RegistroTexto(inst) << estado.dump();
  EXPECT_TRUE(
      EsperaHasta([&] { return std::filesystem::exists(c + "/cash/resp/VTA1.OK"); }, seconds(20)))
      << cajon.Salida();
  EXPECT_FALSE(std::filesystem::exists(c + "/cash/VTA1.txt"));
  CicloEstacion(web);

  // By card: handed to the pinpad program; its acceptance is recorded by
  // the result watcher as the sale's card payment.
  CobraCana(web, "CmdTarjeta");
  EXPECT_EQ(inst.Sql("SELECT Documento, FormaPago, Importe FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|CON|2.2\nTA0000000000002|TAR|2.2\n");
  EXPECT_TRUE(EsperaHasta([&] { return inst.Sql("SELECT count(*) FROM TARJETA_VENTAS") == "1\n"; },
                          seconds(30)))
      << pinpad.Salida();
  // The terminal's record of the operation, the card masked, and its
  // movement; no cancelling document.
  EXPECT_EQ(inst.Sql("SELECT doc, importe, NTarjeta FROM TARJETA_VENTAS"),
            "TA0000000000002|220.0|************1234\n");
  EXPECT_EQ(inst.Sql("SELECT Descripcion FROM movimiento"), "VENTA PAY\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "2\n");
  CicloEstacion(web);
  // Its ticket printed once, after the acceptance.
  EXPECT_TRUE(EsperaHasta([&] { return TicketsDe(inst, 2, "A") == 1; }, seconds(20)))
      << RegistroTexto(inst);
  CicloEstacion(web);
  EXPECT_EQ(TicketsDe(inst, 2, "A"), 1);
}

// Refused at the pinpad, whether the table is free or in use again by
// then: the waiter is told in a box where the lines went, the last-sale
// label does not show a paid sale and no ticket of the sale prints; the
// sale is answered by its cancelling document, under certified invoicing
// a rectifying invoice of a series of its own (TAR/1), whose ticket prints
// once where the sale's would, naming the sale as it was declared (TA/1),
// with its identifier and the QR of its own address.
TEST(DispositivosPuerta, ACardRefusedAtThePinpadIsToldInABoxAndPrintsOnlyItsCancellation) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  DispositivosPago dispositivos = DispositivosPagoReales(inst, {"--ko"});
  ProcesoHijo firmador = CertificacionReal(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));

  CobraCana(web, "CmdTarjeta");
  // On a busy machine the refusal may already be undone by now: the sale
  // itself is the first document either way.
  ASSERT_EQ(inst.Sql("SELECT Documento, FormaPago FROM VentasSinZeta WHERE Documento = "
                     "'TA0000000000001'"),
            "TA0000000000001|TAR\n");
  Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "MsgBox"); }, seconds(40));
  ASSERT_TRUE(PuertaWeb::Visible(estado, "MsgBox"))
      << dispositivos.pinpad.Salida() << RegistroTexto(inst);
  const std::string aviso = PuertaWeb::Leyenda(estado, "MsgBox", "LblPrompt");
  EXPECT_EQ(aviso.rfind("Se ha cancelado el pago del Doc TA1\r Este documento se mueve a ", 0), 0u)
      << aviso;
  const std::string ultima = PuertaWeb::Leyenda(estado, kVentana, "LblUltimaVenta");
  EXPECT_EQ(ultima.rfind("Ult.", 0), std::string::npos) << ultima;
  EXPECT_TRUE(Contiene(PuertaWeb::Mensajes(estado, kVentana), "TA1 Ko")) << estado.dump();
  auto [codigo, tras] = web.Pulsa("MsgBox", "CmdOK");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(inst.Sql("SELECT Documento, Importe, DocumentoAnula FROM VentasSinZeta ORDER BY "
                     "Documento"),
            "TA0000000000001|2.2|0\nTAR000000000001|-2.2|TA0000000000001\n");
  EXPECT_EQ(inst.Sql("SELECT Codigo, Numero FROM ContadorDocumentos WHERE Codigo LIKE 'TA%' ORDER "
                     "BY Codigo"),
            "TA|1\nTAR|1\n");
  // The cancelling document, once signed, prints on the next passes.
  DocumentoDeclarado anulacion;
  EXPECT_TRUE(EsperaHasta(
      [&] {
        for (const DocumentoDeclarado& d : DocumentosDeclarados(inst)) {
          if (d.documento == "TAR000000000001" && !d.huella.empty()) anulacion = d;
        }
        return !anulacion.huella.empty();
      },
      seconds(40)))
      << RegistroTexto(inst);
  std::string qr;
  std::string papel;
  EXPECT_TRUE(EsperaHasta(
      [&] {
        CicloEstacion(web);
        for (const std::string& t : TrabajosTicket(inst)) {
          const size_t donde = t.find(PiezaDeHuella(anulacion.huella));
          if (donde != std::string::npos) {
            qr = QrDeTrabajo(t, donde, inst.carpeta());
            papel = t;
          }
        }
        return !qr.empty();
      },
      seconds(40)))
      << RegistroTexto(inst);
  EXPECT_EQ(qr, anulacion.url);
  // The sale it corrects named as it was declared.
  EXPECT_NE(papel.find("Doc. TA/1"), std::string::npos) << papel;
  EXPECT_EQ(RectificativasMalDeclaradas(inst), "");
  CicloEstacion(web);
  EXPECT_EQ(TicketsDe(inst, 1, "TAR"), 1) << RegistroTexto(inst);
  EXPECT_EQ(TicketsDe(inst, 1, "TA"), 0) << RegistroTexto(inst);
  EXPECT_EQ(TicketsDe(inst, 2, "TA"), 0) << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM ImpresionesPendientes"), "0\n");
  // Each owed document is said once, in the log as on the panel it keeps.
  CicloEstacion(web);
  for (const std::string texto :
       {"Documento TA0000000000001 pendiente de imprimir anulado con TAR000000000001",
        "Documento TAR000000000001 impreso"}) {
    long dichos = 0;
    for (const std::string& l : inst.Log()) dichos += l == texto;
    EXPECT_EQ(dichos, 1) << texto << "\n" << RegistroTexto(inst);
  }
}

}  // namespace
