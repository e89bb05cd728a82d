/*
 * Checks the "SIGUIENTES PLATOS" slip of a table on three routes: a port, a raw queue and a page
 * printer. The fixture lays out one table with its operator, order and kitchen line, and a helper
 * per route prints the slip and hands back what arrived, so a test changes settings, calls the
 * helpers and compares. Port and raw slips are compared as bytes, the page as recorded drawing
 * steps. Outputs pile up within a test, so the newest slip has to be told from earlier ones. The
 * last test sends the raw job through a CUPS scheduler instead of a folder.
 */
#include "station/siguientes_platos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "comun/lugar_mesa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "platform/error.h"
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "salesrules/documento_impresion.h"
#include "station/estacion_prueba.h"
#include "station/impresion_lotes.h"
#include "station/mesa_prueba.h"
#include "station/puerto_prueba.h"
#include "ticketprinter/planificador_cups.h"
#include "ticketprinter/recibos_prueba.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

// A line of the place, in memory only.
LineaPedido LineaDeLugar(const std::string& lugar) {
  LineaPedido l;
  l.LugarPreparacion = lugar;
  return l;
}

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kAsteriscos = " **************************";

// Table 12 "Mesa 12" in the "Jardín", order 340, two diners, served by the
// current operator 3 (Íñigo), with one line of the kitchen; one line fed
// before the slip; the office printer on LPT1, the raw queue OFFICE of a
// folder spooler, the page printer OFFICE current. The clock reads 10:30 of
// 15/12/2026.
class SiguientesPlatosTest : public ::testing::Test {
 protected:
  SiguientesPlatosTest() {
    base_.Ejecuta("UPDATE DefMesas SET NPedido = '340' WHERE nMesa = 12");
    base_.Ejecuta("INSERT INTO Operadores (Codigo, Nombre, Foto, Activo) VALUES (?, ?, ?, ?)",
                  {"3", "Íñigo", "SINFOTO", true});
    SesionVenta& s = sesion();
    s.HazMesaActual("12");
    CargaLugarCon(s, [&](LugarMesa& l) {
      l.DefinicionMesaActual = "Mesa 12";
      l.LugarServicio = "Jardín";
    });
    s.CargaOperadorActual("3");
    s.CargaComensales("2");
    s.LineasMesa.Carga({{}, LineaDeLugar("COCINA")});
    p().Parte<AjustesImpresion>().LineasFinTicket = 1;
    p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    // This folder stands for the queue OFFICE: the spooler is given its parent, and Hibrido()
    // reads the job back from here.
    std::filesystem::create_directories(Colas() + "/OFFICE");
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(Colas());
    base_.prueba().grabacion().AddPrinter("OFFICE");
    p().Parte<ImpresoraPagina>().Actual = p().Impresoras().Open("OFFICE");
  }

  Programa& p() { return base_.p(); }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  std::string Colas() { return base_.prueba().Fichero("colas"); }

  // What each route printed: the port's bytes, the folder queue's last
  // job, the page's texts (as the recording describes them).
  std::string Puerto() {
    // The flag picks the route: false writes to the named port, true (see Pagina) draws on the
    // named page printer.
    ImprimirSiguientesPlatosImpresora(p(), false, "LPT1");
    return lpt1_.Recibido();
  }
  std::string Hibrido() {
    ImprimirSiguientesPlatosHibrido(p(), true, "OFFICE");
    return UltimoTrabajoCola(Colas() + "/OFFICE");
  }
  std::vector<std::string> Pagina() {
    // The recording keeps earlier documents too, so the new slip is what comes from this index on.
    const size_t antes = base_.prueba().grabacion().Described("OFFICE").size();
    // The printer was added as "OFFICE": its name is matched without regard to case.
    ImprimirSiguientesPlatosImpresora(p(), true, "office");
    const std::vector<std::string> todo = base_.prueba().grabacion().Described("OFFICE");
    std::vector<std::string> dibujo;
    for (size_t i = antes; i < todo.size(); ++i) {
      // rfind with position 0 tests for a prefix. Other entries of the recording are dropped, so
      // the tests depend on what is drawn and on the document being ended.
      if (todo[i].rfind("text ", 0) == 0 || todo[i].rfind("line ", 0) == 0 ||
          todo[i] == "end doc") {
        dibujo.push_back(todo[i]);
      }
    }
    return dibujo;
  }

  EstacionPrueba base_;
  // Declared after base_ because its initialiser uses p() and base_.prueba(), and members are
  // built in the order of declaration.
  PuertoPrueba lpt1_{p(), base_.prueba().carpeta(), "LPT1"};
};

// The port slip of the fixture, the print mode of the order and title
// lines and the reset after them ("" for none) as given.
std::string SlipPuerto(int modo, const std::string& reinicio) {
  // The text arrives in single bytes, not UTF-8: \xA1 is í, \xA4 is ñ and \xA7 is º. The capital Í
  // of the operator Íñigo comes out as a plain I, while the page route keeps its accent.
  return L("") + M(21) + L("Mesa 12 de Jard\xA1n") + L("Responsable I\xA4igo") +
         L("10:30   15/12/26") + L("Comensales 2") + M(modo) + M(32) + "N\xA7 pedido 340" + M(0) +
         L("") + L("") + L("    SIGUIENTES PLATOS") + reinicio + L("") + L("") + L("") + "\x1bi";
}

TEST_F(SiguientesPlatosTest, PortGoldenBytesByOfficeSize) {
  // Size 2 comes with both values of TicketCorto: the mode stays 20 and the reset after the title
  // goes from 0 to 1. Size 0, tried with the short ticket, has no reset, and 9 prints as 4 does,
  // in mode 32.
  const struct {
    uint8_t office_grande;
    bool corto;
    int modo;
    std::string reinicio;
  } casos[] = {{0, true, 14, ""},   {1, false, 17, M(0)}, {2, false, 20, M(0)},
               {2, true, 20, M(1)}, {3, false, 33, M(0)}, {4, false, 32, M(0)},
               {9, false, 32, M(0)}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.office_grande) + (c.corto ? " corto" : ""));
    p().Parte<AjustesImpresion>().OfficeGrande = c.office_grande;
    p().Parte<AjustesImpresion>().TicketCorto = c.corto;
    EXPECT_EQ(Puerto(), SlipPuerto(c.modo, c.reinicio));
  }
  EXPECT_TRUE(base_.Log().empty());
}

TEST_F(SiguientesPlatosTest, PageRouteDrawsTheSlipOnTheNamedPrinter) {
  p().Parte<AjustesImpresion>().OfficeGrande = 2;
  sesion().CargaComensales("1");
  // Positions are in twips, 567 to the centimetre: the rule at 283.5 lies at 0.5 cm and is 5670,
  // or 10 cm, long, and the title at 1701 lies at 3 cm. Operator and time share one text here,
  // while the port gives them a line each.
  EXPECT_THAT(
      Pagina(),
      ElementsAre("line 0,283.5-5670,283.5 0", "text 0,567 ARIAL 14 bold \"Mesa 12 de Jardín\"",
                  "text 0,850.5 ARIAL 11 \"Íñigo 10:30   15/12/26\"",
                  "text 0,1134 ARIAL 12 bold \"      Nº pedido 340\"",
                  "text 0,1701 ARIAL 14 bold \"  SIGUIENTES PLATOS\"", "end doc"));
  // Neither with no printer chosen yet nor with another one current does
  // the slip go to any printer but its own; a name not installed raises
  // and prints nowhere, the default printer included.
  platform::PrinterRecording& grabacion = base_.prueba().grabacion();
  grabacion.AddPrinter("OTRA");
  grabacion.SetDefault("OTRA");
  p().Parte<ImpresoraPagina>().Actual.reset();
  ImprimirSiguientesPlatosImpresora(p(), true, "OFFICE");
  p().Parte<ImpresoraPagina>().Actual = p().Impresoras().Open("OTRA");
  ImprimirSiguientesPlatosImpresora(p(), true, "OFFICE");
  // One from Pagina() and one from each of the two calls above.
  EXPECT_EQ(grabacion.DocumentsOf("OFFICE").size(), 3u);
  EXPECT_TRUE(grabacion.DocumentsOf("OTRA").empty());
  p().Parte<ImpresoraPagina>().Actual.reset();
  try {
    ImprimirSiguientesPlatosImpresora(p(), true, "FALTA");
    ADD_FAILURE() << "a printer not installed must raise";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kPrinterError);
  }
  EXPECT_EQ(grabacion.documents().size(), 3u);
}

TEST_F(SiguientesPlatosTest, BannersAndDinersOnEachRoute) {
  // A banner needs the current table to be that of PedidosMesa. Take-away wins over eat-in, and a
  // blank CocinaSala gives no eat-in banner. With take-away marked but not offered there is no
  // banner at all, not even "En SALA". Of the diner counts tried, 1 alone leaves the diners line
  // out: 0 and 10 both print it.
  const struct Caso {
    const char* nombre;
    bool mesa_pedidos, activar, llevar;
    const char* sala;
    const char* comensales;
    // The banner's text on the port and the page, on the raw job ("" none).
    std::string marca, marca_hibrido;
    bool con_comensales;
  } casos[] = {
      {"another table", false, true, true, "En SALA", "2", "", "", true},
      {"take-away", true, true, true, "En SALA", "1", " Para LLEVAR", "Para LLEVAR", false},
      {"eat-in", true, true, false, "En SALA", "0", " En SALA", "", true},
      {"eat-in of blanks", true, true, false, "   ", "10", "", "", true},
      {"take-away not offered", true, false, true, "En SALA", "2", "", "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    p().Parte<AjustesPedidos>().PedidosMesa = c.mesa_pedidos ? "12" : "999";
    p().Parte<AjustesVenta>().ActivarParaLlevar = c.activar;
    p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = c.llevar;
    p().Parte<AjustesCocinaEstacion>().CocinaSala = c.sala;
    sesion().CargaComensales(c.comensales);
    const std::string comensales = std::string("Comensales ") + c.comensales;

    const std::string puerto = Puerto();
    const std::string marca_puerto = c.marca.empty() ? "" : L("") + M(32) + L(c.marca) + M(21);
    const std::string inicio_puerto = L("") + M(21) + marca_puerto + L("Mesa 12 de Jard\xA1n");
    // The banner stands before the table name, so comparing the start of the slip also catches a
    // banner that should not be there.
    EXPECT_EQ(puerto.substr(0, inicio_puerto.size()), inicio_puerto);
    EXPECT_EQ(puerto.find(L(comensales)) != std::string::npos, c.con_comensales);

    const std::string hibrido = Hibrido();
    const std::string marca_hibrido =
        c.marca_hibrido.empty() ? "" : L(M(32) + c.marca_hibrido + M(0));
    const std::string inicio_hibrido = L("") + marca_hibrido + L("Mesa 12 de Jard\xA1n");
    EXPECT_EQ(hibrido.substr(0, inicio_hibrido.size()), inicio_hibrido);
    EXPECT_EQ(hibrido.find(L(comensales)) != std::string::npos, c.con_comensales);

    const std::vector<std::string> pagina = Pagina();
    EsperaCabeceraPaginaJardin(pagina, c.marca, comensales, c.con_comensales);
  }
}

TEST_F(SiguientesPlatosTest, NoRoutePrintsWithoutALineOfAPlaceForTheOffice) {
  p().Parte<AjustesImpresion>().PuertoOfficeExclu = "BARRA";
  // Neither line counts for the office: "0" is taken as no place, and BARRA is the place excluded
  // just above.
  sesion().LineasMesa.Carga({{}, LineaDeLugar("0"), LineaDeLugar("BARRA")});
  // A port that is not there: opening it would raise.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT1", base_.prueba().Fichero("no/lpt1"));
  EXPECT_NO_THROW(ImprimirSiguientesPlatosImpresora(p(), false, "LPT1"));
  EXPECT_EQ(Hibrido(), "");
  EXPECT_THAT(Pagina(), ElementsAre());
  EXPECT_EQ(p().Parte<EstadoSpooler>().HandleImpresora, 0);

  // With one line for the kitchen the slip comes out, so it was the places that held it back.
  sesion().LineasMesa.Cambia(2, [](LineaPedido& l) { l.LugarPreparacion = "COCINA"; });
  EXPECT_THAT(Hibrido(), HasSubstr("SIGUIENTES PLATOS"));
}

TEST_F(SiguientesPlatosTest, FailuresReachTheCaller) {
  // The port is not there.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT1", base_.prueba().Fichero("no/lpt1"));
  EXPECT_THROW(ImprimirSiguientesPlatosImpresora(p(), false, "LPT1"), platform::Error);
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT1", lpt1_.Ruta());

  // No order number: the port gets the slip up to where it failed.
  base_.Ejecuta("DELETE FROM DefMesas WHERE nMesa = 12");
  EXPECT_THROW(ImprimirSiguientesPlatosImpresora(p(), false, "LPT1"), platform::Error);
  const std::string recibido = lpt1_.Recibido();
  // The order number is looked up while the slip is being written: the bytes stop after the print
  // mode of its line, 14 being the mode of size 0.
  EXPECT_THAT(recibido, HasSubstr(L("Comensales 2") + M(14)));
  EXPECT_THAT(recibido, Not(HasSubstr("SIGUIENTES")));

  // A stopped queue: the slip is written, and its loss is reported.
  base_.Ejecuta(
      "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, NPedido) VALUES "
      "(12, 12, 'Mesa 12', '002', '340')");
  // The table row is back, so the failure now comes from the queue and not from a missing order
  // number.
  p().Parte<MapaImpresoras>().spooler = std::make_unique<ColaDetenida>();
  try {
    ImprimirSiguientesPlatosHibrido(p(), false, "OFFICE");
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kPrinterError);
  }
  EXPECT_FALSE(p().Parte<EstadoSpooler>().HayTrabajo());
}

// The same table and settings, with the raw queue served by a CUPS scheduler that the whole suite
// shares. Where none can start, the tests are skipped, not failed.
class SiguientesPlatosCupsTest : public SiguientesPlatosTest {
 protected:
  // release() hands the object over to the plain static pointer, so TearDownTestSuite has to
  // delete it. A null pointer means no scheduler could start, and deleting null does nothing.
  static void SetUpTestSuite() { planificador_ = Planificador::ConCola("OFFICE").release(); }
  static void TearDownTestSuite() {
    delete planificador_;
    planificador_ = nullptr;
  }
  void SetUp() override {
    if (planificador_ == nullptr) GTEST_SKIP() << "no CUPS scheduler can start on this machine";
    // SetUp runs after the fixture's constructor, so this replaces the folder spooler set there.
    p().Parte<MapaImpresoras>().spooler = platform::NewCupsRawSpooler(planificador_->Socket());
  }

  static inline Planificador* planificador_ = nullptr;
};

TEST_F(SiguientesPlatosCupsTest, RawJobGoldenBytesFedByTheFooterHeight) {
  const struct {
    double pie;
    // Five blank lines come whatever the footer, plus one for each whole number from 0 up to its
    // height: 0 gives 1, 2.5 gives 3 (for 0, 1 and 2), and -1 gives none.
    int vacias;
  } casos[] = {{0, 1 + 5}, {2.5, 3 + 5}, {-1, 5}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pie);
    p().Parte<AjustesImpresion>().PieAltoFactura = c.pie;
    std::string esperado = L("") + L("Mesa 12 de Jard\xA1n") + L("Responsable I\xA4igo") +
                           L("10:30   15/12/26") + L("Comensales 2") +
                           L(M(32) + "N\xA7 pedido 340" + M(0)) + L(kAsteriscos) + L(" ") +
                           L(M(8) + "SIGUIENTES PLATOS" + M(0)) + L(kAsteriscos);
    for (int i = 0; i < c.vacias; ++i) esperado += L("");
    esperado += L("\x1bi");
    // The device output still holds the jobs of earlier rounds; the new slip starts at this
    // offset.
    const size_t antes = LeerTodo(planificador_->Dispositivo("OFFICE")).size();
    ImprimirSiguientesPlatosHibrido(p(), false, "OFFICE");
    const std::string recibido = planificador_->Recibido("OFFICE", antes + esperado.size());
    ASSERT_EQ(recibido.size(), antes + esperado.size()) << planificador_->Registro();
    EXPECT_EQ(recibido.substr(antes), esperado);
  }
}

}  // namespace
