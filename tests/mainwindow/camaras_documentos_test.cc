/*
 * Sends till documents and cancellations to a camera recorder played by a local TCP listener, and
 * compares the exact bytes it receives. The fixture prepares a collected ticket, a table with an
 * order and customers with and without a name; a test picks the camera mode, changes the ticket
 * and sends it. The link lives in the program's shared camera state and stays open between sends,
 * so the received text is read after closing it. Failures are checked through the log and through
 * what had already been sent before them.
 */
#include "mainwindow/camaras_documentos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/grabador_tcp.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "mainwindow/procesos_companeros.h"
#include "masterdata/maestros_prueba.h"
#include "platform/net.h"
#include "startup/servicios_apagado.h"

namespace {

// The computer's network, counting the links it was asked to open.
class RedContada final : public platform::Network {
 public:
  int conexiones = 0;
  bool Startup() override { return true; }
  void Cleanup() override {}
  std::string ResolveIPv4(const std::string& host) override { return red_->ResolveIPv4(host); }
  platform::PingReply Ping(const std::string& a, const std::string& b, int c) override {
    return red_->Ping(a, b, c);
  }
  std::unique_ptr<platform::TcpStream> Connect(const std::string& host, int port,
                                               int timeout_ms) override {
    // Counted before the attempt, so a connection that is refused counts as well.
    ++conexiones;
    return red_->Connect(host, port, timeout_ms);
  }

 private:
  std::unique_ptr<platform::Network> red_ = platform::NewPosixNetwork();
};

LineaPedido Linea(double cantidad, const std::string& descripcion, double precio) {
  LineaPedido l;
  l.Cantidad = cantidad;
  l.Descripcion = descripcion;
  l.Precio = precio;
  l.Operador = "3";
  return l;
}

class CamarasDocumentosTest : public ::testing::Test {
 protected:
  CamarasDocumentosTest() {
    AjustesDispositivos& d = p().Parte<AjustesDispositivos>();
    d.CamarasIp = "127.0.0.1";
    // The recorder is a member declared before the others, so it is already listening and its port
    // is known here.
    d.CamarasPuerto = std::to_string(grabador_.puerto());
    p().Parte<AjustesPedidos>().CajaDefecto = "2";
    p().Parte<SesionVenta>().HazMesaActual("12");
    // The order number 57 is found through the current table, 12, and is sent when orders are
    // active.
    base_.Ejecuta(
        "INSERT INTO DefMesas (nMesa, Descripcion, Lugar, NPedido) VALUES (12, 'Mesa 12', 'T', "
        "'57')");
    base_.Ejecuta("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('7', 'Bar Pepe')");
    // Customer 8 exists with a NULL name, which is a different case from customer 99, who has no
    // row at all.
    base_.Ejecuta("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('8', NULL)");
    // A collected ticket of two lines, one diner, no customer.
    ticket_.CodigoDocumento = "T10000000000123";
    ticket_.TipoDocumento = "T";
    ticket_.NombreOperadorDocumento = "Ana";
    ticket_.NombreOperadorActual = "Luis";
    ticket_.MesaDocumento = "12";
    ticket_.ComensalesDocumento = "1";
    ticket_.ClienteMesa = "0";
    ticket_.FormaPagoDocumento = "Contado";
    ticket_.ImporteDocumento = 5.5;
    ticket_.CajaDocumento = "4";
    // Entry 0 is a placeholder that is never sent; the document's lines start at 1.
    ticket_.LineasImpresion = {LineaPedido(), Linea(2, "Cafe con leche", 3),
                               Linea(1, "Tostada con tomate y aceite", 2.5)};
  }

  Programa& p() { return base_.p(); }
  void Modo(int16_t modo) { p().Parte<AjustesDispositivosGlobales>().CamaraSegurTipo = modo; }
  // Closes the link and gives what the recorder received on it.
  std::string Recibido() {
    // Dropping the link comes first, so the recorder sees the end of the stream and the next send
    // has to open a link of its own.
    p().Parte<EstadoCamaras>().Enlace.reset();
    return grabador_.Recibido();
  }

  Grabador grabador_;
  BaseMaestros base_;
  DocumentoCamaras ticket_;
};

// The description is cut or padded to 23 characters so that the prices line up. The price is the
// line's own, not multiplied by the quantity: 2 coffees at 3 show "3".
const char kLinea1[] = "2 Cafe con leche          3";
const char kLinea2[] = "1 Tostada con tomate y ac 2,5";

TEST_F(CamarasDocumentosTest, ModeThreeJoinsACollectedTicketIntoOneText) {
  Modo(3);
  EnviarDocumentoCamaras(p(), ticket_, false);
  // The part before '#' opens with the short number and the operator, the part after it with the
  // full code; both then repeat the same texts. The first text carries its own '|' and every
  // further text brings one in front, hence the "||".
  EXPECT_EQ(Recibido(), std::string("Ticket T1123 Ana||") + kLinea1 + "|" + kLinea2 +
                            "|FORMA PAGO Contado#Ticket T10000000000123|" + kLinea1 + "|" +
                            kLinea2 + "|FORMA PAGO Contado\r\n");
  // The separate texts also stay in the shared state, counted from 1 with entry 0 empty.
  EXPECT_EQ(
      p().Parte<EstadoCamaras>().TextosCamara,
      (std::vector<std::string>{"", "Ticket T1123 Ana", kLinea1, kLinea2, "FORMA PAGO Contado"}));
}

TEST_F(CamarasDocumentosTest, ModeThreePreBillHasNoLinesNorPayment) {
  Modo(3);
  EnviarDocumentoCamaras(p(), ticket_, true);
  // The ticket still has its two lines and its payment form; the pre-bill flag alone keeps them
  // out, and the first text's '|' is left standing before the '#'.
  EXPECT_EQ(Recibido(), "PRE Ticket T1123 Ana|#PRE Ticket T10000000000123\r\n");
}

TEST_F(CamarasDocumentosTest, ModeThreeFirstTextAndHeaderByDocumentType) {
  Modo(3);
  // The spacing differs by type and is part of what is sent: delivery notes and table receipts
  // have a blank after the operator, and the invoice's pre-bill has a colon before the number.
  const struct {
    const char* tipo;
    bool pre;
    const char* recibido;
  } casos[] = {
      {"A", true, "PRE Albaran T1123 Ana |#PRE Albaran T10000000000123\r\n"},
      {"A", false, "Albaran T1123 Ana |#Albaran T10000000000123\r\n"},
      {"F", true, "PRE Factura:T1123 Ana|#PRE Factura T10000000000123\r\n"},
      {"F", false, "Factura T1123 Ana|#Factura T10000000000123\r\n"},
      {"M", false, "Recibo mesa Ana |#Recibo mesa\r\n"},
  };
  // Keeping just entry 0 gives a document without lines, so the cases compare the opening texts
  // alone.
  ticket_.LineasImpresion.resize(1);
  // This form contains the word CREDITO and is still not sent for these types; the next test shows
  // the wording that is.
  ticket_.FormaPagoDocumento = "Tarjeta CREDITO";
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + (c.pre ? " pre" : ""));
    ticket_.TipoDocumento = c.tipo;
    EnviarDocumentoCamaras(p(), ticket_, c.pre);
    EXPECT_EQ(Recibido(), c.recibido);
  }
}

TEST_F(CamarasDocumentosTest, ModeThreeAddsOrderCustomerDinersAndTheCreditForm) {
  Modo(3);
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  p().Parte<AjustesImpresion>().ImprimirComensales = true;
  ticket_.ClienteMesa = "7";
  ticket_.ComensalesDocumento = "4";
  ticket_.TipoDocumento = "A";
  ticket_.FormaPagoDocumento = "Forma de cobro CREDITO";
  ticket_.LineasImpresion.resize(1);
  EnviarDocumentoCamaras(p(), ticket_, false);
  const std::string resto =
      "N pedido: 57|Cliente Bar Pepe cod cliente 7|COMENSALES 4|FORMA PAGO Forma de cobro CREDITO";
  EXPECT_EQ(Recibido(),
            "Albaran T1123 Ana ||" + resto + "#Albaran T10000000000123|" + resto + "\r\n");
}

TEST_F(CamarasDocumentosTest, ModeThreeCustomerWithoutNameLeavesItEmpty) {
  Modo(3);
  ticket_.ClienteMesa = "8";
  EnviarDocumentoCamaras(p(), ticket_, true);
  // The NULL name becomes an empty text, which leaves two blanks before "cod", and the document
  // goes on.
  EXPECT_EQ(Recibido(),
            "PRE Ticket T1123 Ana||Cliente  cod cliente 8#PRE Ticket T10000000000123|Cliente  cod "
            "cliente 8\r\n");
}

TEST_F(CamarasDocumentosTest, OtherModesSendAHeaderAndFreeTexts) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  p().Parte<AjustesImpresion>().ImprimirComensales = true;
  ticket_.ClienteMesa = "7";
  ticket_.ComensalesDocumento = "3";
  ticket_.FormaPagoDocumento = "Forma de cobro CREDITO";
  // These modes send each text as a line of its own, with the customer as a bare name. The total
  // is there in mode 0 and missing in mode 1; the pre-bill in mode 2 has no payment form.
  const struct {
    int16_t modo;
    bool pre;
    const char* recibido;
  } casos[] = {
      {0, false,
       "Ticket:T1123\r\nTOTAL 5,5\r\nN pedido: 57\r\nBar Pepe\r\nCOMENSALES 3\r\n"
       "FORMA PAGO Forma de cobro CREDITO\r\n"},
      {1, false,
       "Ticket:T1123\r\nN pedido: 57\r\nBar Pepe\r\nCOMENSALES 3\r\n"
       "FORMA PAGO Forma de cobro CREDITO\r\n"},
      {2, true, "PRE Ticket:T1123\r\nN pedido: 57\r\nBar Pepe\r\nCOMENSALES 3\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    Modo(c.modo);
    EnviarDocumentoCamaras(p(), ticket_, c.pre);
    EXPECT_EQ(Recibido(), c.recibido);
  }
}

TEST_F(CamarasDocumentosTest, OtherModesSendNeitherLinesNorOtherPaymentForms) {
  Modo(0);
  EnviarDocumentoCamaras(p(), ticket_, false);
  // With orders, diners and customer out of the way, the two lines and the "Contado" payment would
  // show here if they were sent.
  EXPECT_EQ(Recibido(), "Ticket:T1123\r\nTOTAL 5,5\r\n");
  ticket_.TipoDocumento = "";
  EnviarDocumentoCamaras(p(), ticket_, false);
  EXPECT_EQ(Recibido(), "Recibo mesa\r\n");
}

TEST_F(CamarasDocumentosTest, CustomerWithoutRowEndsTheDocumentAfterWhatWasSent) {
  Modo(0);
  ticket_.ClienteMesa = "99";
  ticket_.ComensalesDocumento = "3";
  p().Parte<AjustesImpresion>().ImprimirComensales = true;
  EnviarDocumentoCamaras(p(), ticket_, false);
  // The order of the texts matters: heading and total had gone out before the customer was looked
  // up, and the diners, which come after, are lost.
  EXPECT_EQ(Recibido(), "Ticket:T1123\r\nTOTAL 5,5\r\n");
  ASSERT_EQ(base_.Log().size(), 1u);
  EXPECT_EQ(base_.Log()[0].rfind("error camaras ", 0), 0u) << base_.Log()[0];
}

TEST_F(CamarasDocumentosTest, CustomerWithoutNameEndsTheOtherModes) {
  Modo(0);
  ticket_.ClienteMesa = "8";
  EnviarDocumentoCamaras(p(), ticket_, true);
  // The same customer 8 gives an empty name in mode 3, but here the NULL ends the document and is
  // logged.
  EXPECT_EQ(Recibido(), "PRE Ticket:T1123\r\n");
  ASSERT_EQ(base_.Log().size(), 1u);
  EXPECT_EQ(base_.Log()[0].rfind("error camaras ", 0), 0u) << base_.Log()[0];
}

TEST_F(CamarasDocumentosTest, CancellationSplitInPartsDividesQuantityAndAmount) {
  ticket_.PartesDocumento = 2;
  // Over two parts, 3 coffees for 9 become 1,5 for 4,50, and 1 water for 1.5 becomes 0,5 for 0,75.
  // Quantities drop needless decimals and amounts keep two; the camera mode makes no difference.
  ticket_.LineasImpresion = {LineaPedido(), Linea(3, "Cafe", 9), Linea(1, "Agua", 1.5)};
  for (int16_t modo : {0, 3}) {
    SCOPED_TRACE(modo);
    Modo(modo);
    EnviarAnulacionCamaras(p(), ticket_);
    EXPECT_EQ(Recibido(), "ANULADO 1,5 Cafe 4,50\r\nANULADO 0,5 Agua 0,75\r\n");
  }
  ticket_.PartesDocumento = 1;
  EnviarAnulacionCamaras(p(), ticket_);
  EXPECT_EQ(Recibido(), "ANULADO 3 Cafe 9,00\r\nANULADO 1 Agua 1,50\r\n");
}

TEST_F(CamarasDocumentosTest, CancelledLineOfNoQuantityEndsTheCancellation) {
  ticket_.LineasImpresion = {LineaPedido(), Linea(1, "Cafe", 1.2), Linea(0, "Nada", 0),
                             Linea(1, "Agua", 1.5)};
  EnviarAnulacionCamaras(p(), ticket_);
  // The line of quantity 0 stops the loop with a logged error, so the water after it is not
  // announced, while the coffee already sent stays sent.
  EXPECT_EQ(Recibido(), "ANULADO 1 Cafe 1,20\r\n");
  ASSERT_EQ(base_.Log().size(), 1u);
  EXPECT_EQ(base_.Log()[0].rfind("error camaras ", 0), 0u) << base_.Log()[0];
}

TEST_F(CamarasDocumentosTest, TextsReachTheRecorderInTheAnsiCodePage) {
  ticket_.NombreOperadorDocumento = "Begoña";
  ticket_.TipoDocumento = "";
  EnviarDocumentoCamaras(p(), ticket_, true);
  Modo(3);
  EnviarDocumentoCamaras(p(), ticket_, true);
  // The ñ must arrive as the single byte F1. The literal is split there because the "a" that
  // follows is a hex digit and would be read as part of the escape.
  EXPECT_EQ(Recibido(),
            "Recibo mesa\r\nRecibo mesa Bego\xf1"
            "a |#Recibo mesa\r\n");
}

TEST_F(CamarasDocumentosTest, AbsentRecorderIsLoggedAndNotAskedAgainForAWhile) {
  auto red = std::make_unique<RedContada>();
  // The reference is taken before the network is moved into the program, so the count can still be
  // read afterwards.
  RedContada& contada = *red;
  p().Parte<RedPrograma>().Red = std::move(red);
  p().Parte<AjustesDispositivos>().CamarasPuerto = "0";
  EnviarDocumentoCamaras(p(), ticket_, false);
  EXPECT_EQ(contada.conexiones, 1);
  ASSERT_EQ(base_.Log().size(), 1u);
  EXPECT_EQ(base_.Log()[0].rfind("EnviaEventoCamaras ", 0), 0u) << base_.Log()[0];
  // The pause is 30 seconds: after 29000 ms the document is dropped without a new attempt, and the
  // further 1000 ms allow one.
  base_.prueba().reloj().Advance(29000);
  EnviarDocumentoCamaras(p(), ticket_, false);
  EXPECT_EQ(contada.conexiones, 1);
  // Once the pause is over the link is tried again, and reaches a recorder
  // that has come back.
  base_.prueba().reloj().Advance(1000);
  p().Parte<AjustesDispositivos>().CamarasPuerto = std::to_string(grabador_.puerto());
  EnviarDocumentoCamaras(p(), ticket_, false);
  EXPECT_EQ(contada.conexiones, 2);
  EXPECT_EQ(Recibido(), "Ticket:T1123\r\nTOTAL 5,5\r\n");
}

TEST_F(CamarasDocumentosTest, OneLinkCarriesTheEventsUntilTheCameraFeedCloses) {
  EnviarDocumentoCamaras(p(), ticket_, true);
  EnviarDocumentoCamaras(p(), ticket_, true);
  InterruptoresServicios& servicios = p().Parte<InterruptoresServicios>();
  ASSERT_TRUE(servicios.ConexionCamaras.State);
  // State is 1 while the link is open and 0 once CierraCamaras has closed it.
  EXPECT_EQ(servicios.ConexionCamaras.State(), 1);
  CierraCamaras(p());
  EXPECT_EQ(servicios.ConexionCamaras.State(), 0);
  // Both documents arrive in one stream. The recorder is read directly here because the link has
  // already been closed.
  EXPECT_EQ(grabador_.Recibido(), "PRE Ticket:T1123\r\nPRE Ticket:T1123\r\n");
  EXPECT_FALSE(grabador_.HayEnlace()) << "a second link was opened";
}

TEST(NumeroCortoDocumentoTest, DropsTheNumbersLeadingZeros) {
  // The zeros between the series and the number go, but those inside the number stay:
  // "FA0000000004500" gives "FA4500". A number of zeros alone keeps one, so "T10000000000000"
  // gives "T10", and an empty code gives "0".
  const struct {
    const char* codigo;
    const char* corto;
  } casos[] = {
      {"T10000000000123", "T1123"},
      {"FA0000000004500", "FA4500"},
      {"T10000000000000", "T10"},
      // A till without a series: the number begins right after the type.
      {"T0000000000123", "T123"},
      {"T1", "T1"},
      {"", "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(NumeroCortoDocumento(c.codigo), c.corto);
  }
}

}  // namespace
