/*
 * Checks how the cash drawer is opened through the ticket printer: the pulse a setting gives, the
 * route that carries it and the moment it is sent. PuertoTicket selects the route, which is a
 * port, a spooler queue or the OPOS folder, and the tests read back what arrived at each.
 * DebeCajon records an opening as owed; the ticket printer's next job takes it, and EntregaCajon
 * sends it alone if no job did. AbrirCajon sends a pulse at once, or into a port document that is
 * already open when that port is the ticket printer's.
 */
#include "ticketprinter/cajon_impresora.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/registro.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/impresora_prueba.h"

namespace {

namespace fs = std::filesystem;

const std::string kPulsoCajon = B({27, 112, 0, 25, 250});

// Missing times are filled from the common pulse: "27,112,49,10" keeps its 10 and gains 250. A
// list that does not start with 27,112, has pin 5 or runs to six codes is dropped whole for the
// common pulse, so a bad setting still opens the drawer.
TEST(CajonImpresoraTest, ThePulseComesFromTheSettingOrIsTheCommonOne) {
  const struct {
    const char* ajuste;
    std::string bytes;
  } casos[] = {
      // The store's own default row: the pin, and the common times.
      {"27,112,0", kPulsoCajon},
      {"27,112,1,60,240", B({27, 112, 1, 60, 240})},
      {"27,112,49,10", B({27, 112, 49, 10, 250})},
      {"", kPulsoCajon},
      {"abc", kPulsoCajon},
      {"27,112,5", kPulsoCajon},
      {"27,113,0", kPulsoCajon},
      {"27,112,0,1,2,3", kPulsoCajon},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ajuste);
    EXPECT_EQ(BytesCajon(c.ajuste), c.bytes);
  }
}

class CajonImpresoraRutaTest : public ::testing::Test {
 protected:
  Programa& p() { return impresora_.p(); }
  AjustesImpresion& Ajustes() { return p().Parte<AjustesImpresion>(); }
  std::string Puerto() { return LeerTodo(impresora_.puerto()); }
  // Reads only files whose names start with Ticket_opos_. The folder must exist beforehand, since
  // directory_iterator throws otherwise, and its order is unspecified, so comparing the contents
  // is sound for one job but not for several.
  std::vector<std::string> Opos() {
    std::vector<std::string> trabajos;
    for (const auto& f : fs::directory_iterator(impresora_.prueba().Fichero("opos"))) {
      if (f.path().filename().string().rfind("Ticket_opos_", 0) == 0) {
        trabajos.push_back(LeerTodo(f.path().string()));
      }
    }
    return trabajos;
  }

  ImpresoraPrueba impresora_;
};

TEST_F(CajonImpresoraRutaTest, TheDrawerKeyPulsesTheTicketPrinterOnItsRoute) {
  fs::create_directories(impresora_.prueba().Fichero("opos"));
  p().Parte<MapaImpresoras>().DestinoOpos = impresora_.prueba().Fichero("opos");
  Ajustes().PuertoTicket = "COM3";
  AbrirCajon(p());
  EXPECT_EQ(Puerto(), kPulsoCajon);
  Ajustes().PuertoTicket = "TICKET1";
  AbrirCajon(p());
  EXPECT_EQ(impresora_.Trabajos(), std::vector<std::string>{kPulsoCajon});
  // The OPOS job's text holds no NUL: the pin as "0".
  Ajustes().PuertoTicket = "TICKET OPOS";
  AbrirCajon(p());
  EXPECT_EQ(Opos(),
            std::vector<std::string>{"1#1#izquierda#" + B({27, 112, '0', 25, 250}) + "\r\n"});
  // A page printer takes no pulse, and a drawer not on the printer none.
  Ajustes().PuertoTicket = "FACTURAS";
  AbrirCajon(p());
  Ajustes().PuertoTicket = "COM3";
  Ajustes().CajonEnImpresora = false;
  // The port file still holds the first pulse; emptying it makes any later write visible.
  EscribirTodo(impresora_.puerto(), "");
  AbrirCajon(p());
  EXPECT_EQ(Puerto(), "");
  // Still one job each, from the steps above: neither FACTURAS nor the switched-off drawer added
  // any.
  EXPECT_EQ(impresora_.Trabajos().size(), 1u);
  EXPECT_EQ(Opos().size(), 1u);
}

TEST_F(CajonImpresoraRutaTest, AFailureIsLoggedAndTheKeyGoesOn) {
  // Points COM4 at a file in a folder that does not exist, so opening it fails. AbrirCajon must
  // then return normally, because an exception would end this test.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM4", impresora_.prueba().Fichero("no/hay"));
  Ajustes().PuertoTicket = "COM4";
  AbrirCajon(p());
  const std::vector<std::string> log = impresora_.prueba().Log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("Fallo abrir cajon "), std::string::npos) << log.back();
}

TEST_F(CajonImpresoraRutaTest, AnOwedOpeningRidesTheTicketPrintersNextJobOnce) {
  // Small letters on purpose: the job below is opened as TICKET1 and must still be known as the
  // ticket printer's.
  Ajustes().PuertoTicket = "ticket1";
  DebeCajon(p());
  // Another printer's job does not take it.
  {
    TrabajoPuerto puerto(p(), "COM3");
    puerto.EscribeLinea(TextoTicket::Texto("COCINA"));
    puerto.Cerrar();
  }
  EXPECT_EQ(Puerto(), "COCINA\r\n");
  {
    TrabajoSpooler trabajo(p(), "TICKET1");
    trabajo.Estado().Escribe("TICKET\r\n");
    trabajo.Cerrar();
  }
  // The job has already taken the debt, so this adds nothing; the pulse stands before the ticket's
  // text in the same job.
  EntregaCajon(p());
  EXPECT_EQ(impresora_.Trabajos(), std::vector<std::string>{kPulsoCajon + "TICKET\r\n"});
  // Owed and taken by no job: it opens alone.
  DebeCajon(p());
  EntregaCajon(p());
  // The call before cleared the debt, so a second one must not open the drawer again.
  EntregaCajon(p());
  ASSERT_EQ(impresora_.Trabajos().size(), 2u);
  EXPECT_EQ(impresora_.Trabajos()[1], kPulsoCajon);
}

// In the first block an opening is both owed and asked for, yet one pulse comes out. In the second
// nothing is owed, and the pulse lands where AbrirCajon is called, after "UNO".
TEST_F(CajonImpresoraRutaTest, APortTicketOpensTheDrawerInItsOwnDocumentOnce) {
  Ajustes().PuertoTicket = "COM3";
  DebeCajon(p());
  {
    TrabajoPuerto puerto(p(), "COM3");
    AbrirCajon(p(), puerto);
    puerto.EscribeLinea(TextoTicket::Texto("TICKET"));
    puerto.Cerrar();
  }
  EXPECT_EQ(Puerto(), kPulsoCajon + "TICKET\r\n");
  EscribirTodo(impresora_.puerto(), "");
  {
    TrabajoPuerto puerto(p(), "COM3");
    puerto.EscribeLinea(TextoTicket::Texto("UNO"));
    AbrirCajon(p(), puerto);
    puerto.Cerrar();
  }
  EXPECT_EQ(Puerto(), "UNO\r\n" + kPulsoCajon);
  // A port that is not the ticket printer's: the drawer's own job.
  Ajustes().PuertoTicket = "TICKET1";
  EscribirTodo(impresora_.puerto(), "");
  {
    TrabajoPuerto puerto(p(), "COM3");
    AbrirCajon(p(), puerto);
    puerto.Cerrar();
  }
  EXPECT_EQ(Puerto(), "");
  EXPECT_EQ(impresora_.Trabajos(), std::vector<std::string>{kPulsoCajon});
}

}  // namespace
