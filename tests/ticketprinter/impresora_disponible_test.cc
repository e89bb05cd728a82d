#include "ticketprinter/impresora_disponible.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ticketprinter/impresora_prueba.h"

namespace {

namespace fs = std::filesystem;

// Whether a document for each printer name would be taken now: the route
// the name gives decides what can be asked.
TEST(ImpresoraTomaTrabajosTest, EachRouteIsAskedWhatItCanTell) {
  ImpresoraPrueba impresora;
  impresora.prueba().grabacion().AddPrinter("Facturas");
  struct Caso {
    const char* nombre;
    bool toma;
  };
  const Caso casos[] = {
      {"TICKET1", true},         // a raw queue that is there, any case
      {"ticket1", true},         //
      {"TICKET NO HAY", false},  // a raw queue that is not
      {"FACTURAS", true},        // an installed page printer, any case
      {"MOSTRADOR", false},      // a page printer not installed: not the default
      {"COM3", true},            // a port: nothing to ask
      {"LPT1", true},            //
      {"OPOS CAJA", true},       // an OPOS job file
      {"SLIP", true},            // the slip printer
      {"", true},                // the default printer
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(ImpresoraTomaTrabajos(impresora.p(), c.nombre), c.toma) << c.nombre;
  }
  // Asking prints nothing.
  EXPECT_TRUE(impresora.Trabajos().empty());
  EXPECT_TRUE(impresora.prueba().grabacion().documents().empty());
}

TEST(ImpresoraTomaTrabajosTest, AQueueThatGoesAndComesBackIsAskedAnew) {
  ImpresoraPrueba impresora;
  const std::string cola = impresora.colas() + "/TICKET1";
  ASSERT_TRUE(ImpresoraTomaTrabajos(impresora.p(), "TICKET1"));
  fs::rename(cola, cola + ".fuera");
  EXPECT_FALSE(ImpresoraTomaTrabajos(impresora.p(), "TICKET1"));
  fs::rename(cola + ".fuera", cola);
  EXPECT_TRUE(ImpresoraTomaTrabajos(impresora.p(), "TICKET1"));
  EXPECT_TRUE(impresora.Trabajos().empty());
}

}  // namespace
