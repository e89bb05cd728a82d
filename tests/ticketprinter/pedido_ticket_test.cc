/*
 * Prints an order slip through ImprimirPedido on every kind of route a ticket printer name can
 * select, and compares what comes out with the expected text or bytes. The fixture fixes the
 * clock, the customer's name and the hour asked for, so that a slip can be compared whole. A test
 * sets PuertoTicket, prints, and reads the result back from the port's file, the spooler's jobs,
 * the OPOS folder or the recorded page printer. Failures are judged by the day's log and by the
 * state left behind, since ImprimirPedido is called without a result to look at.
 */
#include "ticketprinter/pedido_ticket.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "data/sesion_venta.h"
#include "platform/page_printer_recording.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/impresora_prueba.h"
#include "ticketprinter/recibos_prueba.h"

namespace {

// The day of the fixture's clock, 16 December 2026, day first. It must change together with that
// date, or Log() asks for another day and the checks for an empty log prove nothing.
const char kDia[] = "161226";

// GoogleTest builds a new fixture for each test, so printers, settings and log lines do not pass
// from one test to the next; within a test they add up over the cases of a loop.
class PedidoTicketTest : public ::testing::Test {
 protected:
  PedidoTicketTest() {
    // A Wednesday: its name has an accented letter.
    impresora_.prueba().reloj().SetNow(platform::DateTime::FromCivil(2026, 12, 16, 21, 5, 0));
    impresora_.Modelo("EPSON");
    p().Parte<AjustesImpresion>().LineasFinTicket = 2;
    // The name mixes a letter the expected bytes replace (Í prints as I) with letters they keep as
    // single printer codes (ñ as A4, ú as A3), so a missing or doubled conversion shows.
    p().Parte<DocumentoImpresion>().NombreTitularTarjeta = "Íñigo Núñez";
    p().Parte<SesionVenta>().HoraPedida("21:30");
  }

  Programa& p() { return impresora_.p(); }
  void Impresora(const std::string& nombre) { p().Parte<AjustesImpresion>().PuertoTicket = nombre; }
  std::vector<std::string> Log() { return impresora_.prueba().Log(kDia); }
  // The texts the page printer drew, as the recording describes them.
  std::vector<std::string> Textos(const std::string& impresora) {
    // Keeps only the entries that begin with "text "; other entries of the recording would upset
    // the comparison of whole lists.
    std::vector<std::string> r;
    for (const std::string& d : impresora_.prueba().grabacion().Described(impresora)) {
      if (d.rfind("text ", 0) == 0) r.push_back(d);
    }
    return r;
  }

  ImpresoraPrueba impresora_;
};

TEST_F(PedidoTicketTest, GoldenBytesOnThePortAndTheSpooler) {
  // The date with the printer's accents, the name as it is in Windows-1252.
  const std::string fecha = "mi\x82rcoles 16 diciembre 2026";
  // The literal is split because a hex escape takes every hex digit that follows: \xA4 joined to
  // "ez" would swallow the e.
  const std::string nombre =
      "Nombre : I\xA4igo N\xA3\xA4"
      "ez";
  const std::string cliente = nombre + kFin + kFin + "Telf   : " + kFin + kFin;
  const std::string puerto = kFin + "*** P E D I D O n 7 ***" + kFin + kFin + fecha + kFin +
                             "21:05" + kFin + kFin + cliente;
  const std::string spooler =
      kFin + kFin + "*** PEDIDO n 7 ***" + kFin + kFin + fecha + " 21:05" + kFin + kFin + cliente;
  const std::string corte = B({27, 105});
  // An hour to print adds its own line. After the customer lines, the port slip has two line ends
  // before the cut without an hour, and three after the hour's text; the spooler slip has three
  // and five, and one more after the cut.
  const struct {
    const char* impresora;
    const char* preparacion;
    std::string bytes;
  } casos[] = {
      {"COM3", "21:30", puerto + "Hora envio 21:30" + kFin + kFin + kFin + corte},
      {"COM3", "", puerto + kFin + kFin + corte},
      {"TICKET1", "21:30",
       spooler + "Hora preparacion 21:30" + kFin + kFin + kFin + kFin + kFin + corte + kFin},
      {"TICKET1", "", spooler + kFin + kFin + kFin + corte + kFin},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.impresora) + " " + c.preparacion);
    Impresora(c.impresora);
    // The port's file is emptied so that a case reads only its own bytes. The spooler keeps its
    // earlier jobs, so the newest is taken with back().
    EscribirTodo(impresora_.puerto(), "");
    p().Parte<SesionVenta>().HoraPedida(c.preparacion);
    ImprimirPedido(p(), "430", "7");
    const std::string salida = std::string(c.impresora) == "COM3" ? LeerTodo(impresora_.puerto())
                                                                  : impresora_.Trabajos().back();
    EXPECT_EQ(salida, c.bytes);
  }
  EXPECT_FALSE(p().Parte<EstadoSpooler>().HayTrabajo());
  EXPECT_TRUE(Log().empty());
}

TEST_F(PedidoTicketTest, TheOposJobConvertsTheTitleDateAndName) {
  CarpetaOpos opos(impresora_);
  Impresora("CAJA TICKET OPOS");
  ImprimirPedido(p(), "430", "7");
  const auto trabajos = opos.Trabajos();
  ASSERT_EQ(trabajos.size(), 1u);
  // The fixture asks for 21:30, yet this route prints no line for that hour: the cut follows the
  // telephone directly. The title keeps its º, as byte A7, where the port and spooler titles have
  // a plain n.
  EXPECT_EQ(trabajos[0].second,
            "LINEA#4#centrado#-\r\n"
            "1#3#centrado#*** PEDIDO N\xA7 7 ***\r\n"
            "1#1#izquierda#\r\n"
            "1#1#izquierda#mi\x82rcoles 16 diciembre 2026\r\n"
            "1#1#izquierda# a las 21:05\r\n"
            "1#1#izquierda#\r\n"
            "1#1#izquierda#Nombre : I\xA4igo N\xA3\xA4"
            "ez\r\n"
            "1#1#izquierda#\r\n"
            "1#1#izquierda#Telf   : \r\n"
            "99#1#centrado#CORTE\r\n");
  EXPECT_TRUE(Log().empty());
}

TEST_F(PedidoTicketTest, ThePagePrinterDrawsFiveLinesACentimetreApart) {
  // A second printer, added first, shows that the slip goes to the one named and not simply to the
  // first in the list.
  impresora_.prueba().grabacion().AddPrinter("Otra");
  impresora_.prueba().grabacion().AddPrinter("Pedidos Barra");
  // Written in capitals while the printer is "Pedidos Barra": the page route must find it whatever
  // the case.
  Impresora("PEDIDOS BARRA");
  ImprimirPedido(p(), "430", "7");
  // Each line stands 567 further down than the one before, from 567 to 5 x 567 = 2835. The empty
  // line takes its place too.
  EXPECT_EQ(Textos("Pedidos Barra"),
            (std::vector<std::string>{
                "text 567,567 ARIAL 12 bold \"*** PEDIDO nº 7 ***\"",
                "text 567,1134 ARIAL 12 bold \"miércoles 16 diciembre 2026 a las 21:05\"",
                "text 567,1701 ARIAL 12 bold \"Nombre : Íñigo Núñez\"",
                "text 567,2268 ARIAL 12 \"\"",
                "text 567,2835 ARIAL 12 \"Telf   : \"",
            }));
  ASSERT_EQ(impresora_.prueba().grabacion().documents().size(), 1u);
  EXPECT_EQ(impresora_.prueba().grabacion().documents()[0].printer, "Pedidos Barra");
  EXPECT_TRUE(Textos("Otra").empty());
}

TEST_F(PedidoTicketTest, TheRouteComesFromTheTicketPrinterName) {
  CarpetaOpos opos(impresora_);
  const std::string com1 = impresora_.prueba().Fichero("com1.bin");
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM1", com1);
  // A page printer with the port's own name: "COM1" must still go to the port, while "com1" has a
  // printer to be found on the page route.
  impresora_.prueba().grabacion().AddPrinter("COM1");
  std::filesystem::create_directories(impresora_.colas() + "/CAJA TICKET");
  const struct {
    const char* impresora;
    const char* ruta;
  } casos[] = {
      {"COM1", "puerto"},
      // Small letters are no port here, and no ticket printer either.
      {"com1", "pagina"},
      {"CAJA TICKET", "spooler"},
      {"CAJA TICKET OPOS", "opos"},
      {"com1 opos", "opos"},
      // "OPOS" is tested before the port's prefix.
      {"COM1 OPOS", "opos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.impresora);
    Impresora(c.impresora);
    EscribirTodo(com1, "");
    opos.Vacia();
    // Documents and jobs add up over the cases, so each case is measured against the counts taken
    // just before it prints.
    const size_t documentos = impresora_.prueba().grabacion().documents().size();
    const size_t trabajos = impresora_.Trabajos("CAJA TICKET").size();
    ImprimirPedido(p(), "430", "7");
    const std::string ruta = c.ruta;
    // All four outputs are checked every time, so a slip that reaches its route and also a second
    // one fails the test.
    EXPECT_EQ(!LeerTodo(com1).empty(), ruta == "puerto");
    EXPECT_EQ(impresora_.prueba().grabacion().documents().size(),
              documentos + (ruta == "pagina" ? 1 : 0));
    EXPECT_EQ(impresora_.Trabajos("CAJA TICKET").size(), trabajos + (ruta == "spooler" ? 1 : 0));
    EXPECT_EQ(opos.Trabajos().size(), ruta == "opos" ? 1u : 0u);
  }
  EXPECT_TRUE(Log().empty());
}

TEST_F(PedidoTicketTest, AFailureIsLoggedAndLeavesNoPortOrJobOpen) {
  impresora_.prueba().grabacion().AddPrinter("PARADA");
  impresora_.prueba().grabacion().SetRefusing("PARADA");
  // The port has a setting, but its file lies in folders this test does not create, so opening it
  // must fail.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM4",
                     impresora_.prueba().Fichero("no/hay/com4.bin"));
  // A name beginning "COM" that is no port's, a port whose device is missing,
  // a missing queue, a missing and a stopped page printer, a stopped queue.
  const char* casos[] = {"COMANDERA", "COM4", "TICKET_NO_HAY", "NINGUNA", "PARADA", "TICKET1"};
  for (const char* impresora : casos) {
    SCOPED_TRACE(impresora);
    // The last queue is stopped while the slip is written.
    if (std::string(impresora) == "TICKET1") {
      // This replaces the spooler for all that follows, which is why TICKET1 is the last case and
      // the folder spooler is put back after the loop.
      p().Parte<MapaImpresoras>().spooler = std::make_unique<ColaDetenida>();
    }
    Impresora(impresora);
    const size_t antes = Log().size();
    ImprimirPedido(p(), "430", "7");
    const auto log = Log();
    // Exactly one new line for each failure; the size check below requires a cause after the fixed
    // prefix.
    ASSERT_EQ(log.size(), antes + 1);
    EXPECT_EQ(log.back().rfind("Error al imprimir pedido ", 0), 0u) << log.back();
    EXPECT_GT(log.back().size(), std::string("Error al imprimir pedido ").size());
    EXPECT_FALSE(p().Parte<EstadoSpooler>().HayTrabajo());
  }
  EXPECT_NE(Log().back().find("TICKET1 stopped"), std::string::npos);
  EXPECT_TRUE(impresora_.prueba().grabacion().documents().empty());
  // Nothing was left holding the printers: the next slip prints.
  p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(impresora_.colas());
  Impresora("TICKET1");
  // A new number, so the title found can only belong to this slip and not to one of the failed
  // ones.
  ImprimirPedido(p(), "430", "8");
  ASSERT_FALSE(impresora_.Trabajos().empty());
  EXPECT_NE(impresora_.Trabajos().back().find("*** PEDIDO n 8 ***"), std::string::npos);
}

}  // namespace
