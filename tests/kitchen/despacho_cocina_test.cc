/*
 * Dispatches the kitchen lines of a table to displays, ports, page printers and raw spooler
 * queues, and checks who received what. A test puts printers and lines into an EnvioPrueba, runs
 * DespacharImpresorasCocina or DespacharImpresorasCocinaPuertos, then reads the avisococina rows,
 * the output kept by DispositivosCocina, the message list and the test clock. Settings, devices
 * and lines have to be in place before the dispatch. Tests that repeat a dispatch per case build a
 * new EnvioPrueba each time, so slips, messages and sent marks do not carry over.
 */
#include "kitchen/despacho_cocina.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "kitchen/entregas_cocina.h"
#include "kitchen/envio_prueba.h"
#include "kitchen/integrado_prueba.h"
#include "platform/page_printer_recording.h"
#include "station/impresoras_lotes.h"

namespace {

class DespachoCocinaTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  // Reads the display rows back as description@place in Id order, so one comparison covers
  // content, order and duplicates: line A shown at place 1 gives "Articulo A@1".
  std::vector<std::string> Avisos() {
    std::vector<std::string> filas;
    for (const auto& f :
         prueba_.Consulta("SELECT Descripcion, EnviadoDesde FROM avisococina ORDER BY Id")) {
      filas.push_back(f[0] + "@" + f[1]);
    }
    return filas;
  }
  // The message-list entries of printers that did not get their slip, up
  // to the colon.
  std::vector<std::string> Fallos() {
    std::vector<std::string> fallos;
    for (const std::string& m : prueba_.Mensajes()) {
      // rfind with position 0 is a prefix test. A message without a colon is kept whole, because
      // substr takes npos as "up to the end".
      if (m.rfind("No se pudo imprimir en ", 0) == 0) fallos.push_back(m.substr(0, m.find(':')));
    }
    return fallos;
  }
  int64_t Ahora() { return prueba_.prueba().reloj().MonotonicMs(); }

  EnvioPrueba prueba_;
};

TEST_F(DespachoCocinaTest, APrinterTakesTheLinesThatNameItsPlaceAsAWholeCode) {
  // Line A names two places split by #; line B is already sent and still counts for its place.
  // Place "2" must not match inside "12", nor "13" by running 1 and 3 together.
  prueba_.Linea("A", "1#3");
  prueba_.Linea("B", "12", "N", "", true);
  struct Caso {
    const char* lugar;
    bool tiene;
  } casos[] = {{"1", true}, {"3", true}, {"12", true}, {"2", false}, {"13", false}, {"", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lugar);
    LoteImpresora lote;
    lote.Codigo = c.lugar;
    EXPECT_EQ(HayLineasParaLugar(p(), lote), c.tiene);
  }
}

TEST_F(DespachoCocinaTest, PortNamesAndOfficePrinters) {
  // The cases pin a case-sensitive match on the first letters: COMEDOR passes for a port because
  // it starts with COM, while lpt1 does not, and CO is too short.
  struct Caso {
    const char* nombre;
    bool no_puerto;
  } casos[] = {{"LPT1", false}, {"COM3", false}, {"COMEDOR", false},
               {"lpt1", true},  {"CO", true},    {"COCINA", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(EsImpresoraNoPuerto(c.nombre), c.no_puerto);
  }
  // Office names compare whole and without regard to case on either side: "cocina" finds COCINA
  // and "LPT2" finds lpt2, but COCINA2 is another printer.
  p().Parte<AjustesImpresion>().PuertoOffice = {"COCINA", "lpt2"};
  EXPECT_TRUE(EsImpresoraOffice(p(), "cocina"));
  EXPECT_TRUE(EsImpresoraOffice(p(), "LPT2"));
  EXPECT_FALSE(EsImpresoraOffice(p(), "COCINA2"));
}

TEST_F(DespachoCocinaTest, EachPrinterGetsItsRouteAndAFailingOneNeverStopsTheNext) {
  // pausas counts the waits expected in the send. Each lasts PausaImp plus 1000 ms, here 1500 ms,
  // so the page case must advance the clock by 3000 ms and the raw case not at all.
  struct Caso {
    const char* como;
    bool cocina_windows;
    int pausas;
  } casos[] = {{"page printers", true, 2}, {"raw spooler", false, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    EnvioPrueba prueba;
    Programa& q = prueba.p();
    DispositivosCocina dispositivos(prueba);
    AjustesImpresion& ajustes = q.Parte<AjustesImpresion>();
    ajustes.CocinaWindows = c.cocina_windows;
    ajustes.TicketCorto = false;
    ajustes.PausaImp = 500;
    dispositivos.Puerto("LPT1");
    dispositivos.Falta("LPT9");
    // Installed as Horno but given to the kitchen as HORNO, so the page route must find it
    // whatever the case. It has a raw queue too, which leaves the choice of route to
    // CocinaWindows.
    dispositivos.Instala("Horno");
    dispositivos.Cola("HORNO");
    // Installed, but it takes no document and has no raw queue.
    dispositivos.Instala("RECHAZA");
    prueba.prueba().grabacion().SetRefusing("RECHAZA");
    // Each failing printer comes before one that must still get its slip.
    prueba.Impresora("7", "LPT9");
    prueba.Impresora("1", "PANTALLA");
    prueba.Impresora("3", "LPT1");
    prueba.Impresora("5", "FALTA");
    // The display name counts in lower case as well: the row "Articulo B@2" expected below comes
    // from this entry.
    prueba.Impresora("2", "pantalla");
    prueba.Impresora("8", "RECHAZA");
    prueba.Impresora("4", "HORNO");
    prueba.Impresora("6", "PANTALLA");
    prueba.Linea("A", "1");
    // One line for two places: it must show on the display of place 2 and also print on LPT1 for
    // place 3.
    prueba.Linea("B", "2#3");
    prueba.Linea("C", "4");
    prueba.Linea("D", "5");
    // No printer serves place 12, and the printers of places 1 and 2 must not take the line for
    // sharing a digit with it.
    prueba.Linea("E", "12");
    prueba.Linea("F", "7");
    prueba.Linea("G", "8");
    const int64_t inicio = prueba.prueba().reloj().MonotonicMs();
    // Has to run before the dispatch, as MarcaEntregadas does after it: the marks checked at the
    // end depend on which printers failed between the two calls.
    EmpiezaEntregas(q);

    DespacharImpresorasCocina(q);

    std::vector<std::string> avisos;
    for (const auto& f :
         prueba.Consulta("SELECT Descripcion, EnviadoDesde FROM avisococina ORDER BY Id")) {
      avisos.push_back(f[0] + "@" + f[1]);
    }
    EXPECT_EQ(avisos, (std::vector<std::string>{"Articulo A@1", "Articulo B@2"}));
    const std::string puerto = dispositivos.Recibido("LPT1");
    EXPECT_NE(puerto.find("Articulo B"), std::string::npos) << puerto;
    for (const char* ajena : {"Articulo A", "Articulo C", "Articulo E"}) {
      EXPECT_EQ(puerto.find(ajena), std::string::npos) << ajena;
    }
    const std::vector<std::string> paginas = dispositivos.Paginas("Horno");
    const std::vector<std::string> trabajos = dispositivos.Trabajos("HORNO");
    const std::vector<std::string>& horno = c.cocina_windows ? paginas : trabajos;
    // Asserted, not just expected, because horno[0] is read next and an empty vector would make
    // that access undefined.
    ASSERT_EQ(horno.size(), 1u);
    EXPECT_NE(horno[0].find("Articulo C"), std::string::npos) << horno[0];
    EXPECT_EQ(horno[0].find("Articulo G"), std::string::npos);
    EXPECT_TRUE((c.cocina_windows ? trabajos : paginas).empty()) << "one route per printer";
    // One failure per printer, in the order the printers were added (places 7, 5, 8) and not by
    // place number, which would put FALTA first.
    EXPECT_EQ(
        FallosImpresion(prueba.Mensajes()),
        (std::vector<std::string>{"LPT9 la mesa 12", "FALTA la mesa 12", "RECHAZA la mesa 12"}));
    EXPECT_EQ(prueba.prueba().reloj().MonotonicMs() - inicio, c.pausas * (500 + 1000))
        << "each page slip after a port slip waits; raw jobs and display rows never do";
    // The lines of the failing printers stay unsent when the send marks
    // the table; a line no printer serves is marked as ever.
    MarcaEntregadas(q);
    std::vector<bool> enviadas;
    // The lines start at index 1; entry 0 of LineasMesa holds no order line.
    for (size_t i = 1; i < prueba.s().LineasMesa.size(); ++i) {
      enviadas.push_back(prueba.s().LineasMesa[i].Cocina);
    }
    // In line order A to G: D, F and G belong to the failing FALTA, LPT9 and RECHAZA and stay
    // false. E is true although nothing printed it, since no printer failed for it.
    EXPECT_EQ(enviadas, (std::vector<bool>{true, true, true, false, true, false, false}));
    EXPECT_EQ(prueba.EnviadasEnBase(),
              (std::vector<std::string>{"1", "1", "1", "0", "1", "0", "0"}));
  }
}

TEST_F(DespachoCocinaTest, PortAndPageSlipsOfOneSendWaitForEachOther) {
  // The page slip sits between two ports, so the clock must advance twice, 2 x 1500 = 3000 ms.
  // With the raw job in the same position it must not move.
  struct Caso {
    const char* como;
    bool cocina_windows;
    int pausas;
  } casos[] = {{"a page slip between two port slips", true, 2},
               {"a raw job between two port slips", false, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    EnvioPrueba prueba;
    DispositivosCocina dispositivos(prueba);
    AjustesImpresion& ajustes = prueba.p().Parte<AjustesImpresion>();
    ajustes.CocinaWindows = c.cocina_windows;
    ajustes.TicketCorto = false;
    ajustes.PausaImp = 500;
    dispositivos.Puerto("LPT1");
    dispositivos.Puerto("LPT2");
    dispositivos.Instala("HORNO");
    // HORNO is both installed and queued in each case, so the slip can only change route through
    // CocinaWindows.
    dispositivos.Cola("HORNO");
    prueba.Impresora("1", "LPT1");
    prueba.Impresora("2", "HORNO");
    prueba.Impresora("3", "LPT2");
    prueba.Linea("A", "1");
    prueba.Linea("B", "2");
    prueba.Linea("C", "3");
    const int64_t inicio = prueba.prueba().reloj().MonotonicMs();

    DespacharImpresorasCocina(prueba.p());

    EXPECT_NE(dispositivos.Recibido("LPT1").find("Articulo A"), std::string::npos);
    EXPECT_NE(dispositivos.Recibido("LPT2").find("Articulo C"), std::string::npos);
    const std::vector<std::string> horno =
        c.cocina_windows ? dispositivos.Paginas("HORNO") : dispositivos.Trabajos("HORNO");
    ASSERT_EQ(horno.size(), 1u);
    EXPECT_NE(horno[0].find("Articulo B"), std::string::npos) << horno[0];
    // Before the page slip, and before the port slip that follows it.
    EXPECT_EQ(prueba.prueba().reloj().MonotonicMs() - inicio, c.pausas * (500 + 1000));
  }
}

TEST_F(DespachoCocinaTest, NothingNewAsksTheOfficeForTheNextCoursesByEachRoute) {
  for (bool cocina_windows : {true, false}) {
    SCOPED_TRACE(cocina_windows ? "page printer" : "raw spooler");
    EnvioPrueba prueba;
    DispositivosCocina dispositivos(prueba);
    AjustesImpresion& ajustes = prueba.p().Parte<AjustesImpresion>();
    ajustes.CocinaWindows = cocina_windows;
    ajustes.ImprimeOffice = true;
    ajustes.SiguiPlatosOffice = true;
    // One office printer is a port and the other an installed printer written in another case, so
    // a single dispatch covers both kinds of route.
    ajustes.PuertoOffice = {"LPT2", "office"};
    ajustes.PuertoOfficeExclu = "";
    dispositivos.Puerto("LPT2");
    dispositivos.Instala("OFFICE");
    dispositivos.Cola("OFFICE");
    // The last argument stores the line as already sent. With nothing new left, the office gets
    // the request for the next courses instead of a copy of new lines.
    prueba.Linea("A", "1", "N", "", true);

    DespacharImpresorasCocina(prueba.p());

    EXPECT_NE(dispositivos.Recibido("LPT2").find("SIGUIENTES PLATOS"), std::string::npos);
    const std::vector<std::string> paginas = dispositivos.Paginas("OFFICE");
    const std::vector<std::string> trabajos = dispositivos.Trabajos("OFFICE");
    const std::vector<std::string>& office = cocina_windows ? paginas : trabajos;
    ASSERT_EQ(office.size(), 1u);
    EXPECT_NE(office[0].find("SIGUIENTES PLATOS"), std::string::npos) << office[0];
    EXPECT_TRUE((cocina_windows ? trabajos : paginas).empty()) << "one route per printer";
    EXPECT_TRUE(FallosImpresion(prueba.Mensajes()).empty());
  }
}

TEST_F(DespachoCocinaTest, OfficeCopyGoesToEveryOfficePrinterWhileLinesAreNew) {
  AjustesImpresion& ajustes = p().Parte<AjustesImpresion>();
  ajustes.ImprimeOffice = true;
  // Neither printer exists on this bench, so each attempt leaves a failure message. Two messages
  // prove that both were tried and that the first failure did not end the loop.
  ajustes.PuertoOffice = {"NOINSTALADA", "LPT2"};
  prueba_.Linea("A", "1");
  DespacharImpresorasCocina(p());
  EXPECT_EQ(Fallos(), (std::vector<std::string>{"No se pudo imprimir en NOINSTALADA la mesa 12",
                                                "No se pudo imprimir en LPT2 la mesa 12"}));
}

TEST_F(DespachoCocinaTest, NothingNewWithoutNextCourseRequestsSendsNothingToTheOffice) {
  AjustesImpresion& ajustes = p().Parte<AjustesImpresion>();
  ajustes.ImprimeOffice = true;
  ajustes.SiguiPlatosOffice = false;
  // Absent as in the previous test: had the dispatch tried LPT2, its failure would be in the list,
  // so an empty list means no attempt.
  ajustes.PuertoOffice = {"LPT2"};
  prueba_.Linea("A", "1", "N", "", true);
  DespacharImpresorasCocina(p());
  EXPECT_TRUE(Fallos().empty());
}

TEST_F(DespachoCocinaTest, OneSlipPerItemLeavesDisplaysAndInstalledPrintersOut) {
  p().Parte<AjustesImpresion>().CocinaWindows = true;
  prueba_.prueba().grabacion().AddPrinter("HORNO");
  prueba_.Impresora("1", "PANTALLA");
  prueba_.Impresora("4", "HORNO");
  prueba_.Linea("A", "1");
  prueba_.Linea("C", "4");
  // The port variant skips both entries: PANTALLA gets no avisococina row, and HORNO, installed as
  // a page printer, gets neither a slip nor a failure message.
  DespacharImpresorasCocinaPuertos(p());
  EXPECT_TRUE(Avisos().empty());
  EXPECT_TRUE(Fallos().empty()) << "the page route is never called";
}

}  // namespace
