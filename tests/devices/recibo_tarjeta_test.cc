#include "devices/recibo_tarjeta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "devices/estado_dispositivos.h"
#include "devices/registro_tarjeta.h"
#include "devices/tarjeta_prueba.h"
#include "platform/raw_spooler.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

class ReciboTarjetaTest : public TarjetaTest {
 protected:
  // The reply of a card sale: its verification mode, signature flag and
  // application label as given.
  void Operacion(const std::string& verificacion, const std::string& firma,
                 const std::string& etiqueta = "VISA") {
    EstadoTarjeta& t = p().Parte<EstadoTarjeta>();
    t.RespuestaTarjeta = PartesAlmohadilla(
        "000 ACEPTADA#v#123456789#T1#15/12/26#1030#A#0#AUT1#OP2#0000002560#4548123412341234#" +
        firma + "#ACEPTADA#C#00#C#" + verificacion + "#HCP1#A000#" + etiqueta + "#CR");
    t.CamposTarjeta = PartesAlmohadilla("127.0.0.1#8888#V#74200018#2560#TA1#T1#BAR PEPE#MADRID");
  }
  // The raw route: a ticket printer whose queue is a folder.
  std::string Bruto() {
    const std::string colas = prueba_.Fichero("colas");
    std::filesystem::create_directories(colas + "/TICKET CAJA");
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas);
    p().Parte<AjustesImpresion>().PuertoTicket = "TICKET CAJA";
    return colas + "/TICKET CAJA/";
  }
};

TEST_F(ReciboTarjetaTest, TheRawReceiptHasBothCopiesWithTheirLines) {
  const std::string cola = Bruto();
  Operacion("0", "N", "visa contactless");
  p().Parte<AjustesDocumentos>().SimboloMoneda = "EUR";
  ImprimeReciboTarjeta(p());
  const std::string bytes = LeerTodo(cola + "TICKET-0001.prn");
  const std::string copia =
      "Contacless\r\n\r\n\r\nVENTA\r\n\r\nBAR PEPE\r\nMADRID\r\nComercio : 123456789\r\n"
      "Resp.Aut. (ARC): 00\r\nHCP: HCP1\r\nAplicacion: A000\r\nCR\r\nTarjeta ************1234\r\n"
      "Operacion con PIN. Firma no requerida\r\nFecha: 15/12/26\r\nHora : 1030\r\n"
      "N OPER.PAYTED: OP2\r\nAUTORIZACION : AUT1\r\nImporte: 25,6 EUR\r\n\r\n";
  EXPECT_NE(bytes.find(copia + "Copia para el establecimiento\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(copia + "Copia para el cliente\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("4548123412341234"), std::string::npos);
}

TEST_F(ReciboTarjetaTest, TheSignatureBlockIsOnTheEstablishmentsCopyOnly) {
  const std::string cola = Bruto();
  Operacion("0", "S");
  ImprimeReciboTarjeta(p());
  const std::string bytes = LeerTodo(cola + "TICKET-0001.prn");
  EXPECT_EQ(bytes.find("Operacion con PIN"), std::string::npos);
  const size_t firma = bytes.find("FIRMA " + std::string(35, '_'));
  ASSERT_NE(firma, std::string::npos);
  EXPECT_LT(firma, bytes.find("Copia para el establecimiento"));
  EXPECT_EQ(bytes.find("FIRMA", firma + 1), std::string::npos);
}

TEST_F(ReciboTarjetaTest, ThePageReceiptPrintsEachCopyAsItsOwnDocument) {
  Operacion("2", "N");
  ImprimeReciboTarjeta(p());
  const std::vector<platform::PrintedDocument> docs = prueba_.grabacion().DocumentsOf("EPSON");
  ASSERT_EQ(docs.size(), 2u);
  const std::vector<std::string> ops = prueba_.grabacion().Described("EPSON");
  std::string todo;
  for (const std::string& o : ops) todo += o + "\n";
  EXPECT_NE(todo.find("VENTA"), std::string::npos);
  EXPECT_NE(todo.find("Importe: 25,6 €"), std::string::npos);
  EXPECT_EQ(todo.find("Operacion con PIN"), std::string::npos);
  EXPECT_NE(todo.find("Copia para el cliente"), std::string::npos);
}

TEST_F(ReciboTarjetaTest, AFailedReceiptGoesToTheMessageList) {
  Operacion("0", "N");
  p().Parte<EstadoTarjeta>().RespuestaTarjeta.resize(5);
  ImprimeReciboTarjeta(p());
  EXPECT_EQ(Mensajes().back().rfind("Fallo al Imprimir ,\r", 0), 0u);
  Operacion("0", "N");
  ImprimeFalloTarjeta(p());
  const std::string cola = Bruto();
  ImprimeFalloTarjeta(p());
  EXPECT_EQ(LeerTodo(cola + "TICKET-0001.prn")
                .rfind("\r\n\r\nVENTA\r\n\r\nError ...\r\n\r\n\r\n\r\n\r\n", 0),
            0u);
}

}  // namespace
