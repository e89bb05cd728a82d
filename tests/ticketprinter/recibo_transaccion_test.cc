/*
 * Checks the receipt of a transaction on its four ways out: raw bytes to a port, a spooler job, an
 * OPOS job file and a drawn page. The fixture sets up header and footer texts, and Imprime prints
 * the same receipt to whichever printer name a test gives, since the name decides the way. Port
 * and spooler output is compared byte for byte, the OPOS job line by line, and the page by its
 * drawn texts. The remaining tests cover the setting that turns receipts off, the choice of the
 * way, and failures, which must be logged and leave the next receipt printable.
 */
#include "ticketprinter/recibo_transaccion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "masterdata/definicion_ticket.h"
#include "platform/page_printer_recording.h"
#include "ticketprinter/impresora_prueba.h"
#include "ticketprinter/recibos_prueba.h"

namespace {

// These are ESC ! n, which selects the print mode: 32 is double width, 8 emphasized and 0 back to
// normal.
const std::string kExp = B({27, 33, 32});
const std::string kNeg = B({27, 33, 8});
const std::string kNormal = B({27, 33, 0});

class ReciboTransaccionTest : public ::testing::Test {
 protected:
  // Entries 0 to 5 are printed above the body and the later ones below it. Of the three flags, the
  // first gives emphasized text and the second double width; the last decides whether the entry is
  // shown, so entries 2 and 7 must appear nowhere although they have a text.
  ReciboTransaccionTest() {
    impresora_.Modelo("EPSON");
    AjustesImpresion& a = p().Parte<AjustesImpresion>();
    a.ImprimeLogo = true;
    a.LineasFinTicket = 2;
    a.PaginaCodigoEuro = "1";
    auto& e = p().Parte<TextosTicket>().LineasCabeceraTicket;
    e[0] = {"", "Casa Ñoño", false, true, true};
    e[1] = {"", "  Calle 1 ", true, false, true};
    e[2] = {"", "OCULTA", true, true, false};
    e[3] = {"", "Tel 1", false, false, true};
    e[6] = {"", "Gracias", true, false, true};
    e[7] = {"", "SIN MOSTRAR", false, false, false};
    e[10] = {"", " Vuelva ", false, true, true};
  }

  Programa& p() { return impresora_.p(); }
  // Without a value nothing is saved, so the setting counts as missing only as long as no earlier
  // call has saved one.
  void ReciboCaja(const std::optional<std::string>& valor) {
    if (valor) p().Ajustes().Save(kAplicacionAjustes, "ValoresDefecto", "ReciboCaja", *valor);
  }
  void Imprime(const std::string& impresora, const std::string& cliente = "José Núñez") {
    ImprimirReciboTransaccion(p(), "T: A/42", "12,50€", "EFECTIVO", impresora, cliente);
  }

  ImpresoraPrueba impresora_;
};

TEST_F(ReciboTransaccionTest, GoldenBytesOnThePortAndTheSpooler) {
  // The euro sign is not in the page used for the other texts: the printer is switched to page 19,
  // gets byte D5, and is switched back to page 0.
  const std::string euro = B({27, 116, 19, 213, 27, 116, 0});
  // Both ways carry the same body. They differ in the reset, the logo and the cut, which the
  // spooler gets as lines of their own, each closed by kFin.
  const struct {
    const char* impresora;
    // The reset, as a control sequence or as a line.
    std::string reinicio;
    std::string logo;
    // The customer line: as given in Windows-1252, or with the printer's
    // accents.
    std::string cliente;
    std::string importe;
    std::string corte;
  } casos[] = {
      {"COM3", kNormal, B({28, 112, 1, 0}),
       "Jos\x82 N\xA3\xA4"
       "ez",
       "12,50" + euro, B({27, 105})},
      {"TICKET1", kNormal + kFin, B({28, 112, 1, 0}) + kFin,
       "Jos\x82 N\xA3\xA4"
       "ez",
       "12,50" + euro, B({27, 105}) + kFin},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.impresora);
    Imprime(c.impresora);
    // The emphasis set before the total stays on through the payment method and ends only after
    // EFECTIVO. The two kFin before the cut are the LineasFinTicket set in the fixture. Accented
    // letters are single bytes of the printer's page: Ñ is A5 and ñ is A4.
    const std::string esperado = c.reinicio + c.logo +                        //
                                 kExp + "Casa \xA5o\xA4o" + kNormal + kFin +  // entry 0
                                 kNeg + "  Calle 1 " + kNormal + kFin +       // entry 1
                                 "Tel 1" + kFin +                             // entry 3
                                 kFin + kExp + " RECIBO TRANSACCION " + kNormal + kFin + kFin +
                                 kFin +                                              //
                                 c.cliente + kFin + kFin + kFin +                    //
                                 "Numero Documento  T: A/42" + kFin +                //
                                 "Fecha martes, 15 diciembre 2026" + kFin +          //
                                 "Hora 10:30" + kFin + kFin +                        //
                                 kNeg + "Total pagado " + c.importe + kFin + kFin +  //
                                 "EFECTIVO" + kNormal + kFin + kFin + kFin + kFin +  //
                                 kNeg + "Gracias" + kNormal + kFin +                 // entry 6
                                 kExp + " Vuelva " + kNormal + kFin +                // entry 10
                                 kFin + kFin + c.corte;
    // The port is a file that can be read back whole, while the spooler keeps a list of jobs, of
    // which the last is this one.
    const std::string salida = std::string(c.impresora) == "COM3" ? LeerTodo(impresora_.puerto())
                                                                  : impresora_.Trabajos().back();
    EXPECT_EQ(salida, esperado);
  }
  EXPECT_FALSE(p().Parte<EstadoSpooler>().HayTrabajo());
  EXPECT_TRUE(impresora_.prueba().Log().empty());
}

TEST_F(ReciboTransaccionTest, WithoutLogoOrCustomerThePortBeginsWithTheResetAndTheHeader) {
  p().Parte<AjustesImpresion>().ImprimeLogo = false;
  Imprime("COM3", "");
  const std::string bytes = LeerTodo(impresora_.puerto());
  // rfind with position 0 matches only at the very beginning, so nothing may come before the
  // reset.
  EXPECT_EQ(bytes.rfind(kNormal + kExp + "Casa ", 0), 0u);
  // Five blank lines between the title and the number.
  const std::string titulo = " RECIBO TRANSACCION " + kNormal + kFin;
  // An empty customer still takes up its line: the two blank lines before it, its own empty line
  // and the two after it make five.
  EXPECT_NE(bytes.find(titulo + kFin + kFin + kFin + kFin + kFin + "Numero Documento  "),
            std::string::npos);
}

TEST_F(ReciboTransaccionTest, TheOposJobListsTheElementsWithConvertedTexts) {
  // This helper has to exist before the receipt is printed, as the finished jobs are read from it
  // afterwards.
  CarpetaOpos opos(impresora_);
  Imprime("CAJA TICKET OPOS");
  const auto trabajos = opos.Trabajos();
  ASSERT_EQ(trabajos.size(), 1u);
  EXPECT_EQ(trabajos[0].first.rfind("Ticket_opos_", 0), 0u);
  // Each line has four fields separated by #, with the alignment third and the text last.
  // Double-width texts of the port's receipt have 4 in the second field. Header entry 1 loses the
  // spaces around it, while the footer's entry 10 keeps them.
  const std::string esperado = std::string("LOGO#1#centrado#-\r\n") +
                               "1#4#centrado#Casa \xA5o\xA4o\r\n"
                               "1#3#centrado#Calle 1\r\n"
                               "1#3#izquierda#Tel 1\r\n"
                               "1#1#izquierda#\r\n"
                               "1#4#centrado#RECIBO TRANSACCION \r\n"
                               "1#1#izquierda#\r\n1#1#izquierda#\r\n"
                               "1#3#centrado#Jos\x82 N\xA3\xA4"
                               "ez\r\n"
                               "1#1#centrado#\r\n1#1#centrado#\r\n"
                               "1#1#centrado#Numero Documento  T: A/42\r\n"
                               "1#1#centrado#Fecha martes, 15 diciembre 2026\r\n"
                               "1#1#centrado#Hora 10:30\r\n"
                               "1#1#centrado#\r\n"
                               "1#3#centrado#Total pagado 12,50 \x1bt\x13\xd5\x1bt\x13\r\n"
                               "1#1#centrado#\r\n"
                               "1#3#centrado#EFECTIVO\r\n"
                               "1#1#centrado#\r\n1#1#centrado#\r\n1#1#centrado#\r\n"
                               "1#3#centrado#Gracias\r\n"
                               "1#4#centrado# Vuelva \r\n"
                               "99#1#centrado#CORTE\r\n";
  EXPECT_EQ(trabajos[0].second, esperado);
  // Handed over: nothing stays in the program folder.
  for (const auto& f : std::filesystem::directory_iterator(impresora_.prueba().carpeta())) {
    EXPECT_EQ(f.path().filename().string().rfind("Ticket_opos_", 0), std::string::npos);
  }
}

TEST_F(ReciboTransaccionTest, ThePagePrinterDrawsTheShownHeaderLinesAndTheBody) {
  // Two printers are listed and the receipt is asked for as RECIBOS, so the match has to ignore
  // letter case and must not settle for the first one.
  impresora_.prueba().grabacion().AddPrinter("Otra");
  impresora_.prueba().grabacion().AddPrinter("Recibos");
  // Lines are 567 twips, 1 cm, apart, and only the first text drawn is indented, to 1134. A blank
  // line shows as a gap of two steps: the title at 3402 is followed by the customer at 4536.
  // Without the header the whole body moves up by three lines, from 3402 to 1701. The footer's
  // texts are not drawn.
  const struct {
    bool cabecera;
    std::vector<std::string> textos;
  } casos[] = {
      {true,
       {"text 1134,1701 Courier New 10 bold \"Casa Ñoño\"",
        "text 0,2268 Courier New 10 bold \"  Calle 1 \"",
        "text 0,2835 Courier New 10 bold \"Tel 1\"",
        "text 0,3402 Courier New 10 bold \" RECIBO TRANSACCION \"",
        "text 0,4536 Courier New 10 bold \"José Núñez\"",
        "text 0,5670 Courier New 10 bold \"Numero Documento  T: A/42\"",
        "text 0,6237 Courier New 10 bold \"Fecha martes, 15 diciembre 2026 Hora 10:30\"",
        "text 0,6804 Courier New 10 bold \"Total pagado 12,50€\"",
        "text 0,7371 Courier New 10 bold \"EFECTIVO\""}},
      // No header line shown: the title on the first line, 3 cm down.
      {false,
       {"text 1134,1701 Courier New 10 bold \" RECIBO TRANSACCION \"",
        "text 0,2835 Courier New 10 bold \"José Núñez\"",
        "text 0,3969 Courier New 10 bold \"Numero Documento  T: A/42\"",
        "text 0,4536 Courier New 10 bold \"Fecha martes, 15 diciembre 2026 Hora 10:30\"",
        "text 0,5103 Courier New 10 bold \"Total pagado 12,50€\"",
        "text 0,5670 Courier New 10 bold \"EFECTIVO\""}},
  };
  // The page printer's road does not read the receipt setting.
  ReciboCaja("NO");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cabecera);
    for (size_t i = 0; i <= 5; ++i) {
      auto& entrada = p().Parte<TextosTicket>().LineasCabeceraTicket[i];
      // OCULTA keeps its flag, so the first case also shows that a hidden entry is left out.
      if (!entrada.Texto.empty() && entrada.Texto != "OCULTA") entrada.Mostrar = c.cabecera;
    }
    const size_t antes = impresora_.prueba().grabacion().documents().size();
    Imprime("RECIBOS");
    std::vector<std::string> textos;
    // The recording gathers everything drawn on this printer so far, so in the second case the
    // first receipt's texts are in the list as well.
    for (const std::string& d : impresora_.prueba().grabacion().Described("Recibos")) {
      if (d.rfind("text ", 0) == 0) textos.push_back(d);
    }
    ASSERT_GE(textos.size(), c.textos.size());
    // Only the tail is compared, which is the receipt just printed.
    EXPECT_EQ(
        std::vector<std::string>(textos.end() - static_cast<long>(c.textos.size()), textos.end()),
        c.textos);
    ASSERT_EQ(impresora_.prueba().grabacion().documents().size(), antes + 1);
    EXPECT_EQ(impresora_.prueba().grabacion().documents().back().printer, "Recibos");
  }
  EXPECT_TRUE(impresora_.prueba().grabacion().Described("Otra").empty());
}

TEST_F(ReciboTransaccionTest, TheSettingGatesThePortSpoolerAndOposReceiptsOnly) {
  CarpetaOpos opos(impresora_);
  impresora_.prueba().grabacion().AddPrinter("RECIBOS");
  const struct {
    std::optional<std::string> valor;
    bool imprime;
  } casos[] = {{std::nullopt, true}, {"SI", true}, {"NO", false}, {"si", false}, {"", false}};
  // The missing value has to come first, because nothing in the loop removes a setting once it is
  // saved. Only a missing value or exactly SI lets the receipt out; lower-case si and an empty
  // text hold it back.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor.value_or("(missing)"));
    ReciboCaja(c.valor);
    EscribirTodo(impresora_.puerto(), "");
    opos.Vacia();
    // Spooler jobs and page documents pile up over the cases, so they are compared by their
    // growth, while the port's file and the OPOS folder are emptied each time.
    const size_t trabajos = impresora_.Trabajos().size();
    const size_t documentos = impresora_.prueba().grabacion().documents().size();
    for (const char* impresora : {"COM3", "TICKET1", "OPOS1", "RECIBOS"}) Imprime(impresora);
    EXPECT_EQ(LeerTodo(impresora_.puerto()).empty(), !c.imprime);
    EXPECT_EQ(impresora_.Trabajos().size(), trabajos + (c.imprime ? 1 : 0));
    EXPECT_EQ(opos.Trabajos().size(), c.imprime ? 1u : 0u);
    // The page printer adds its document in all five cases, as this setting does not apply to it.
    EXPECT_EQ(impresora_.prueba().grabacion().documents().size(), documentos + 1);
  }
}

TEST_F(ReciboTransaccionTest, TheRouteComesFromThePrinterName) {
  CarpetaOpos opos(impresora_);
  // A page printer with the port's name is needed for the com1 case. The COM prefix counts only in
  // capitals, so com1 is looked up as a printer, where letter case does not matter.
  impresora_.prueba().grabacion().AddPrinter("COM1");
  // The port name is led to a file of its own, so that whatever is sent to it can be read back.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM1",
                     impresora_.prueba().Fichero("com1.bin"));
  // The queue is a folder that has to exist beforehand; the next test has a queue name without
  // one, and printing to it fails.
  std::filesystem::create_directories(impresora_.colas() + "/CAJA TICKET");
  const struct {
    const char* impresora;
    const char* ruta;
  } casos[] = {
      {"COM1", "puerto"},           {"com1", "pagina"}, {"CAJA TICKET", "spooler"},
      {"caja ticket opos", "opos"}, {"OPOS", "opos"},
  };
  // Each case checks all four ways, so a receipt that also went out by a second one would be
  // noticed. The name caja ticket opos shows that OPOS is found in lower case too and wins over
  // the ticket part.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.impresora);
    EscribirTodo(impresora_.prueba().Fichero("com1.bin"), "");
    opos.Vacia();
    const size_t documentos = impresora_.prueba().grabacion().documents().size();
    const size_t trabajos = impresora_.Trabajos("CAJA TICKET").size();
    Imprime(c.impresora);
    const std::string ruta = c.ruta;
    EXPECT_EQ(!LeerTodo(impresora_.prueba().Fichero("com1.bin")).empty(), ruta == "puerto");
    EXPECT_EQ(impresora_.prueba().grabacion().documents().size(),
              documentos + (ruta == "pagina" ? 1 : 0));
    EXPECT_EQ(impresora_.Trabajos("CAJA TICKET").size(), trabajos + (ruta == "spooler" ? 1 : 0));
    EXPECT_EQ(opos.Trabajos().size(), ruta == "opos" ? 1u : 0u);
  }
  EXPECT_TRUE(impresora_.prueba().Log().empty());
}

TEST_F(ReciboTransaccionTest, AFailingPrinterIsLoggedAndLeavesNothingOpen) {
  impresora_.prueba().grabacion().AddPrinter("PARADA");
  impresora_.prueba().grabacion().SetRefusing("PARADA");
  // The port leads to a file in folders that do not exist, so opening it fails.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM4",
                     impresora_.prueba().Fichero("no/hay/com4.bin"));
  const struct {
    const char* impresora;
    std::string falta;
  } casos[] = {
      {"COMANDERA", "ImprimirReciboTransaccion "},
      {"COM4", "ImprimirReciboTransaccion "},
      // The port's prefix is tested before "OPOS".
      {"COMANDERA OPOS", "ImprimirReciboTransaccion "},
      {"TICKET_NO_HAY", "ImprimirReciboTransaccion "},
      {"TICKET1", "ImprimirReciboTransaccion Printer error (TICKET1 stopped)"},
      {"NINGUNA", "ImprimirReciboTransaccion Printer error"},
      {"PARADA", "ImprimirReciboTransaccion Printer error"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.impresora);
    // The stopped queue is put in only for this case and stays for the rest. That works because
    // TICKET_NO_HAY, which needs the ordinary spooler, comes earlier and the later names are not
    // sent to a queue.
    if (std::string(c.impresora) == "TICKET1") {
      p().Parte<MapaImpresoras>().spooler = std::make_unique<ColaDetenida>();
    }
    const size_t antes = impresora_.prueba().Log().size();
    Imprime(c.impresora);
    const auto log = impresora_.prueba().Log();
    // One failure makes exactly one line, however far the printing got.
    ASSERT_EQ(log.size(), antes + 1);
    EXPECT_EQ(log.back().rfind(c.falta, 0), 0u) << log.back();
    // The first four cases name only the prefix, so this makes sure that an error text follows it.
    EXPECT_GT(log.back().size(), std::string("ImprimirReciboTransaccion ").size());
    // A job left open here would still be in the way when the next receipt is printed.
    EXPECT_FALSE(p().Parte<EstadoSpooler>().HayTrabajo());
  }
  EXPECT_TRUE(impresora_.prueba().grabacion().documents().empty());
  // The printers are free for the next receipt.
  Imprime("COM3");
  EXPECT_FALSE(LeerTodo(impresora_.puerto()).empty());
}

}  // namespace
