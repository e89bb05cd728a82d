/*
 * Checks the receipt printed after a card payment, in its two copies, on the different routes a
 * ticket printer can have. ImprimeReciboTarjeta takes its text from the reply and request fields
 * in EstadoTarjeta and its destination from PuertoTicket, so a test fills both before it prints.
 * The result is then read back from the port's file, the queue's folder or the OPOS folder. With
 * none of these set up, it is read from the fixture's recording of printed pages.
 */
#include "devices/recibo_tarjeta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/ajustes_instalacion.h"
#include "devices/estado_dispositivos.h"
#include "devices/registro_tarjeta.h"
#include "devices/tarjeta_prueba.h"
#include "platform/raw_spooler.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

// The helpers write straight into the program's state. Bruto, Puerto and Opos each set
// PuertoTicket, so the one called last decides where the next receipt goes.
class ReciboTarjetaTest : public TarjetaTest {
 protected:
  // The reply of a card sale: its verification mode, signature flag and
  // application label as given.
  void Operacion(const std::string& verificacion, const std::string& firma,
                 const std::string& etiqueta = "VISA") {
    EstadoTarjeta& t = p().Parte<EstadoTarjeta>();
    // Fields are found by position, so a piece added or dropped would shift the rest. Counting
    // from 0, the amount in cents is at 10 (0000002560 prints as 25,60), the card number at 11,
    // the signature flag at 12, the verification mode at 17 and the label at 20.
    t.RespuestaTarjeta = PartesAlmohadilla(
        "000 ACEPTADA#v#123456789#T1#15/12/26#1030#A#0#AUT1#OP2#0000002560#4548123412341234#" +
        firma + "#ACEPTADA#C#00#C#" + verificacion + "#HCP1#A000#" + etiqueta + "#CR");
    // The heading's two lines, BAR PEPE and MADRID, come from these request fields, not from the
    // reply.
    t.CamposTarjeta = PartesAlmohadilla("127.0.0.1#8888#V#74200018#2560#TA1#T1#BAR PEPE#MADRID");
  }
  // The raw route: a ticket printer whose queue is a folder.
  std::string Bruto() {
    const std::string colas = prueba_.Fichero("colas");
    // The folder bears the same name that PuertoTicket gets below. The path returned ends in a
    // slash, so a test can append TICKET-0001.prn, the queue's first job.
    std::filesystem::create_directories(colas + "/TICKET CAJA");
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas);
    p().Parte<AjustesImpresion>().PuertoTicket = "TICKET CAJA";
    return colas + "/TICKET CAJA/";
  }
  // The port route: COM1 a file of the test's folder; its host path.
  std::string Puerto() {
    const std::string puerto = prueba_.Fichero("com1.bin");
    EscribirTodo(puerto, "");
    // The Puertos setting leads COM1 to an ordinary file, which was emptied first so that it holds
    // nothing but what the receipt writes.
    p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM1", puerto);
    p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    return puerto;
  }
  // The OPOS route: the agent's hand-over folder D:\opos; its host path.
  std::string Opos() {
    p().Parte<MapaImpresoras>().DestinoOpos = "D:\\opos";
    const std::string carpeta = Host("D:\\opos");
    std::filesystem::create_directories(carpeta);
    p().Parte<AjustesImpresion>().PuertoTicket = "OPOS CAJA";
    return carpeta;
  }
  // The OPOS job files the agent got, by name.
  std::vector<std::string> TrabajosOpos(const std::string& carpeta) {
    std::vector<std::pair<std::string, std::string>> trabajos;
    for (const auto& f : std::filesystem::directory_iterator(carpeta)) {
      trabajos.emplace_back(f.path().filename().string(), LeerTodo(f.path().string()));
    }
    // A directory is listed in no fixed order; sorting the pairs by file name gives the jobs a
    // stable one before the names are dropped.
    std::sort(trabajos.begin(), trabajos.end());
    std::vector<std::string> bytes;
    for (const auto& [nombre, contenido] : trabajos) bytes.push_back(contenido);
    return bytes;
  }
};

// Where each route's printer got the receipt, one text for each paper cut.
TEST_F(ReciboTarjetaTest, EveryRouteOfTheTicketPrinterPrintsBothCopiesWithTwoDecimals) {
  // One route: papel sets it up, prints the receipt and returns the text of each copy; ruta names
  // it in a failure.
  struct Caso {
    std::string ruta;
    std::function<std::vector<std::string>()> papel;
  };
  // The amount 18,80: the shortest form would drop its last zero.
  const auto operacion = [&] {
    Operacion("0", "N");
    // This must follow Operacion, which refills the whole reply with 2560 in field 10.
    p().Parte<EstadoTarjeta>().RespuestaTarjeta[10] = "0000001880";
  };
  // Returns the text before each cut and drops what follows the last one: with X as the cut, aXbXc
  // gives a and b. A copy that is never cut is therefore not counted. The cut must not be empty,
  // or the search would stay at the same position for ever.
  const auto cortes = [](const std::string& bytes, const std::string& corte) {
    std::vector<std::string> partes;
    size_t desde = 0;
    for (size_t c; (c = bytes.find(corte, desde)) != std::string::npos; desde = c + corte.size()) {
      partes.push_back(bytes.substr(desde, c - desde));
    }
    return partes;
  };
  // The cut's bytes depend on the model and differ by route, so they are asked of the program
  // rather than written out here.
  const ModeloImpresoraTicket modelo = AjustesBytesTicket::De(p()).modelo;
  const std::vector<Caso> casos = {{"port",
                                    [&] {
                                      const std::string puerto = Puerto();
                                      ImprimeReciboTarjeta(p());
                                      return cortes(LeerTodo(puerto), BytesCortePuerto(modelo));
                                    }},
                                   {"raw queue",
                                    [&] {
                                      const std::string cola = Bruto();
                                      ImprimeReciboTarjeta(p());
                                      return cortes(LeerTodo(cola + "TICKET-0001.prn"),
                                                    BytesCorteHibrido(modelo));
                                    }},
                                   {"OPOS", [&] {
                                      const std::string carpeta = Opos();
                                      ImprimeReciboTarjeta(p());
                                      std::vector<std::string> trabajos;
                                      for (const std::string& t : TrabajosOpos(carpeta)) {
                                        // On this route a copy is a job file holding the cut
                                        // command, so a job without that command is not taken for
                                        // a copy.
                                        if (t.find("99#1#centrado#CORTE") != std::string::npos)
                                          trabajos.push_back(t);
                                      }
                                      return trabajos;
                                    }}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ruta);
    // Refilled before each route, so that no case depends on what the previous print left in the
    // fields.
    operacion();
    const std::vector<std::string> copias = caso.papel();
    // An assertion that stops the test, since the loop below indexes both copies.
    ASSERT_EQ(copias.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      // The space after 18,80 belongs to the check: it shows that the amount ends there, with the
      // currency following.
      EXPECT_NE(copias[i].find("Importe: 18,80 "), std::string::npos) << copias[i];
      EXPECT_NE(copias[i].find("AUTORIZACION : AUT1"), std::string::npos) << copias[i];
      EXPECT_NE(copias[i].find(i == 0 ? "Copia para el establecimiento" : "Copia para el cliente"),
                std::string::npos)
          << copias[i];
    }
    // The text after << is built only when the check fails, so back() is not called on an empty
    // list.
    EXPECT_TRUE(Mensajes().empty()) << Mensajes().back();
    EXPECT_TRUE(prueba_.Log().empty()) << prueba_.Log().front();
  }
}

// A receipt that cannot reach its printer is said on the list and in the
// log with the printer and the reason.
TEST_F(ReciboTarjetaTest, AReceiptThatCannotPrintIsLoggedWithItsReason) {
  Operacion("0", "N");
  // The folders no/hay do not exist, so the file standing for COM1 cannot be created.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM1", prueba_.Fichero("no/hay/com1"));
  p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
  ImprimeReciboTarjeta(p());
  // In plain words on the list; the port's own error in the log.
  ASSERT_FALSE(Mensajes().empty());
  EXPECT_EQ(Mensajes().back(), "Fallo al Imprimir ,\rla impresora o el dispositivo no respondió");
  const std::vector<std::string> log = prueba_.Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].find("Recibo de tarjeta no impreso en COM1 "), 0u) << log[0];
  // Something must follow the prefix: the reason, whose wording is left open.
  EXPECT_GT(log[0].size(), std::string("Recibo de tarjeta no impreso en COM1 ").size());
}

TEST_F(ReciboTarjetaTest, TheRawReceiptHasBothCopiesWithTheirLines) {
  const std::string cola = Bruto();
  Operacion("0", "N", "visa contactless");
  p().Parte<AjustesDocumentos>().SimboloMoneda = "EUR";
  ImprimeReciboTarjeta(p());
  const std::string bytes = LeerTodo(cola + "TICKET-0001.prn");
  // Both copies share this body and differ in the line after it. Of the card number
  // 4548123412341234 the last four digits remain behind twelve asterisks.
  const std::string copia =
      "Contacless\r\n\r\n\r\nVENTA\r\n\r\nBAR PEPE\r\nMADRID\r\nComercio : 123456789\r\n"
      "Resp.Aut. (ARC): 00\r\nHCP: HCP1\r\nAplicacion: A000\r\nCR\r\nTarjeta ************1234\r\n"
      "Operacion con PIN. Firma no requerida\r\nFecha: 15/12/26\r\nHora : 1030\r\n"
      "N OPER.PAYTED: OP2\r\nAUTORIZACION : AUT1\r\nImporte: 25,60 EUR\r\n\r\n";
  EXPECT_NE(bytes.find(copia + "Copia para el establecimiento\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(copia + "Copia para el cliente\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("4548123412341234"), std::string::npos);
}

TEST_F(ReciboTarjetaTest, TheSignatureBlockIsOnTheEstablishmentsCopyOnly) {
  const std::string cola = Bruto();
  // The mode is 0 as in the receipt with the PIN line; the flag S alone replaces that line with
  // the signature block.
  Operacion("0", "S");
  ImprimeReciboTarjeta(p());
  const std::string bytes = LeerTodo(cola + "TICKET-0001.prn");
  EXPECT_EQ(bytes.find("Operacion con PIN"), std::string::npos);
  const size_t firma = bytes.find("FIRMA " + std::string(35, '_'));
  ASSERT_NE(firma, std::string::npos);
  // The establishment's copy comes first and closes with this line, so a block before it belongs
  // to that copy. The next check finds no second one, which leaves the customer's copy without it.
  EXPECT_LT(firma, bytes.find("Copia para el establecimiento"));
  EXPECT_EQ(bytes.find("FIRMA", firma + 1), std::string::npos);
}

TEST_F(ReciboTarjetaTest, ThePageReceiptPrintsEachCopyAsItsOwnDocument) {
  // No route is set, so the receipt goes to the page printer. Mode 2 with flag N prints neither
  // the PIN line nor a signature block.
  Operacion("2", "N");
  ImprimeReciboTarjeta(p());
  const std::vector<platform::PrintedDocument> docs = prueba_.grabacion().DocumentsOf("EPSON");
  ASSERT_EQ(docs.size(), 2u);
  const std::vector<std::string> ops = prueba_.grabacion().Described("EPSON");
  std::string todo;
  for (const std::string& o : ops) todo += o + "\n";
  EXPECT_NE(todo.find("VENTA"), std::string::npos);
  EXPECT_NE(todo.find("Importe: 25,60 €"), std::string::npos);
  EXPECT_EQ(todo.find("Operacion con PIN"), std::string::npos);
  EXPECT_NE(todo.find("Copia para el cliente"), std::string::npos);
}

TEST_F(ReciboTarjetaTest, AFailedReceiptGoesToTheMessageList) {
  Operacion("0", "N");
  // Fields 0 to 4 remain, while the amount, for one, is at 10.
  p().Parte<EstadoTarjeta>().RespuestaTarjeta.resize(5);
  ImprimeReciboTarjeta(p());
  // A field the reply lacks is the program's own fault, not the runtime's
  // "Subscript out of range".
  EXPECT_EQ(Mensajes().back(), "Fallo al Imprimir ,\rfallo interno del programa");
  Operacion("0", "N");
  // Called before the raw route exists: nothing is compared, but an exception would fail the test.
  // The queue is still empty afterwards, so the next slip is its job 0001.
  ImprimeFalloTarjeta(p());
  const std::string cola = Bruto();
  ImprimeFalloTarjeta(p());
  // Compares the start of the job only; the bytes after the blank lines are left open.
  EXPECT_EQ(LeerTodo(cola + "TICKET-0001.prn")
                .rfind("\r\n\r\nVENTA\r\n\r\nError ...\r\n\r\n\r\n\r\n\r\n", 0),
            0u);
}

}  // namespace
