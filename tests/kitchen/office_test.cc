/*
 * Checks the office slip, which lists a table's unsent lines by course, on three routes: bytes to
 * a port, a raw job to a spooler queue, and drawing on a page printer. OfficeTest sets up table 12
 * and all three devices; Puerto, Hibrido and Pagina each print the slip and return what their
 * device received. Lineas swaps the table's lines where a test needs others. Many expectations are
 * exact, so changes in layout, character set or print mode show up here. OfficeFalloTest reuses
 * the fixture with a failing device or an unreadable order number and checks what is logged and
 * listed.
 */
#include "kitchen/office.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "kitchen/cocina_prueba.h"
#include "platform/page_printer.h"
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "salesrules/documento_impresion.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/mesa_prueba.h"
#include "station/puerto_prueba.h"
#include "ticketprinter/recibos_prueba.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The defaults describe one unsent unit of course 1 for COCINA, so a case spells out fields only
// up to the last one that differs. The braces fill fields by position, so a field inserted in the
// middle would shift the values of the existing cases.
struct LineaPrueba {
  std::string descripcion;
  std::string grupo = "1";
  std::string codigo = "ART";
  double cantidad = 1;
  std::string lugar = "COCINA";
  bool enviada = false;
  std::string tipo = "N";
  int16_t calificador = 0;
};

// The lines of the fixture's table, in line order. Only Ensalada (course
// 1), Menú and Filete (course 2), Caña (no course) and Flan (a course that
// is no longer a type) are for the office.
const std::vector<LineaPrueba> kLineas = {
    {"Ensalada", "1", "ART", 2, "COCINA", false, "N", 3},
    {"Sopa", "1", "ART", 1, "COCINA", true},
    {"Menú", "2", "MENU"},
    {"Pan", "1", "ART", 1, "0"},
    {"Filete", "2", "MENU", 1, "COCINA", false, "P"},
    {"Caña", "0", "MENU", 0.5},
    {"Vino", "1", "ART", 1, "BARRA"},
    {"Flan", "9", "VAR"},
};

// Table 12 "Mesa 12" in the "Jardín", order 340, two diners, served by the
// current operator 3 (Íñigo); the courses "1" PRIMEROS and "2" SEGUNDOS;
// the place BARRA kept off the office; one line fed before the slip. The
// office printer is LPT1, the raw queue OFFICE of a folder spooler, or the
// current page printer OFFICE. The clock reads 10:30 of 15/12/2026. The
// fixture and each change of the table's lines leave the main connection
// released, as the station's cycle leaves it.
class OfficeTest : public ::testing::Test {
 protected:
  OfficeTest() {
    // Qualifier 3 is the "Sin sal" carried by Ensalada. Articles are given as code, description
    // and kitchen text: ART has no kitchen text, so its lines show their own description, while
    // Menú shows "MENÚ DEL DÍA".
    PreparaMaestrosMesa12(
        base_, {{3, "Sin sal"}},
        {{"ART", "Artículo", ""}, {"MENU", "Menú", "MENÚ DEL DÍA"}, {"VAR", "Postre", "Varios"}});
    mesa_.Prepara("Jardín");
    AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
    impresion.LineasFinTicket = 1;
    impresion.PuertoOfficeExclu = "BARRA";
    p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    // A queue of the folder spooler is a subfolder, so it is created before a raw job can be sent
    // to it.
    std::filesystem::create_directories(Colas() + "/OFFICE");
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(Colas());
    // The recording is told of the printer first, so that Open can find OFFICE and make it the
    // current one.
    base_.prueba().grabacion().AddPrinter("OFFICE");
    p().Parte<ImpresoraPagina>().Actual = p().Impresoras().Open("OFFICE");
    Lineas(kLineas);
  }

  Programa& p() { return base_.p(); }
  SesionVenta& sesion() { return p().Parte<SesionVenta>(); }
  std::string Colas() { return base_.prueba().Fichero("colas"); }

  // The table holds only these lines, stored and made current again.
  void Lineas(const std::vector<LineaPrueba>& lineas) {
    std::vector<DatosLineaMesa> datos;
    for (const LineaPrueba& l : lineas) {
      // Designated initializers have to follow the order in which DatosLineaMesa declares its
      // fields; C++ rejects another order.
      datos.push_back({.codigo = l.codigo,
                       .descripcion = l.descripcion,
                       .cantidad = l.cantidad,
                       .grupo = l.grupo,
                       .lugar = l.lugar,
                       .tipo = l.tipo,
                       .enviada = l.enviada,
                       .calificador1 = l.calificador});
    }
    mesa_.Cambia(datos);
  }

  // What each route printed: the port's bytes, the folder queue's job, the
  // page's texts and rules (as the recording describes them).
  std::string Puerto() {
    // With false the name is that of a port that receives bytes; with true, as in Pagina, it is
    // that of a page printer to draw on.
    ImprimirOfficeImpresora(p(), false, "LPT1");
    return lpt1_.Recibido();
  }
  std::string Hibrido() {
    ImprimirOfficeHibrido(p(), false, "OFFICE");
    return UltimoTrabajoCola(Colas() + "/OFFICE");
  }
  std::vector<std::string> Pagina() {
    // The recording keeps growing, so its length before printing marks where this slip begins.
    // Without it, a second call in the same test would return the earlier slip as well.
    const size_t antes = base_.prueba().grabacion().Described("OFFICE").size();
    ImprimirOfficeImpresora(p(), true, "OFFICE");
    return DibujoDesde(base_.prueba().grabacion(), "OFFICE", antes);
  }

  // Members are built in the order declared: mesa_ and lpt1_ are initialized from base_, so base_
  // has to stay first. The reverse order on destruction keeps it alive until both are gone.
  EstacionPrueba base_;
  Mesa12Cocina mesa_{base_};
  PuertoPrueba lpt1_{p(), base_.prueba().carpeta(), "LPT1"};
};

// The body every stream prints for the fixture's lines; the raw job
// highlights the course titles. A course-less line prints its own
// description there, not its kitchen text.
std::string Cuerpo(bool hibrido) {
  // Only the raw job wraps a course title in M(33) and M(0); the port prints it in the mode
  // already set for the whole body.
  const auto titulo = [&](const std::string& t) { return hibrido ? M(33) + t + M(0) : t; };
  // Courses come in order, then a dashed rule, then the lines without a known course: Caña with
  // course 0 and Flan with course 9. The 'a' of Caña is written as \x61 because a hex escape takes
  // in every hex digit after it, so a plain 'a' would be read as part of \xA4.
  return L(titulo("PRIMEROS")) + L("2 Ensalada") + L("   - Sin sal") + L(titulo("SEGUNDOS")) +
         L("1 MENU DEL DIA") + L("1 Filete") + kGuiones + L("0,5 Ca\xA4\x61") + L("1 Flan");
}

TEST_F(OfficeTest, PortGoldenBytesBySizeAndOrderNumbers) {
  // Each row ties OfficeGrande to the mode sent before the body: 0 gives 14, 1 gives 17, 2 gives
  // 20, 3 gives 33, and both 4 and 7 give 32. cierre is the mode sent after the body: size 0 sends
  // none, with or without TicketCorto; size 2 with TicketCorto ends in M(1), and the other rows
  // end in M(0).
  const struct {
    uint8_t grande;
    bool corto;
    bool pedidos;
    int modo;
    std::string cierre;
  } casos[] = {{0, false, true, 14, ""},  {0, true, false, 14, ""},    {1, false, true, 17, M(0)},
               {2, true, true, 20, M(1)}, {3, false, false, 33, M(0)}, {4, false, true, 32, M(0)},
               {7, false, true, 32, M(0)}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.grande) + (c.corto ? " corto" : "") +
                 (c.pedidos ? " pedidos" : ""));
    p().Parte<AjustesImpresion>().OfficeGrande = c.grande;
    p().Parte<AjustesImpresion>().TicketCorto = c.corto;
    p().Parte<AjustesGlobalesDatos>().PedidosActivos = c.pedidos;
    const std::string numero = c.pedidos ? L(M(32) + "N\xA7 pedido 340" + M(0)) : "";
    EXPECT_EQ(Puerto(), L("") + M(21) + L("Mesa 12 de Jard\xA1n") + L("Responsable I\xA4igo") +
                            L("10:30   15/12/26") + L("Comensales 2") + M(c.modo) + numero +
                            Cuerpo(false) + c.cierre + L("") + L("") + L("") + "\x1bi");
  }
  EXPECT_THAT(base_.Log(), IsEmpty());
}

TEST_F(OfficeTest, RawJobGoldenBytesWithTheOrderBarcode) {
  // The code for order 340 is 0, then 65 (the character code of "A"), then 000000340, then the
  // check digit. Digits in even positions add up to 9 and count three times, those in odd
  // positions add up to 9, so the sum is 36 and the check digit 4. With order 0 the sum is 23 and
  // the digit 7.
  const struct {
    bool barras;
    bool pedidos;
    // The EAN-13 digits: ticket, series "A", the order (0 when none is read).
    std::string codigo;
  } casos[] = {{false, true, ""}, {true, true, "0650000003404"}, {true, false, "0650000000007"}};
  // The office size does not change the raw job.
  p().Parte<AjustesImpresion>().OfficeGrande = 3;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    p().Parte<AjustesImpresion>().CocinaCodBarras = c.barras;
    p().Parte<AjustesGlobalesDatos>().PedidosActivos = c.pedidos;
    const std::string numero = c.pedidos ? L(M(32) + "N\xA7 pedido 340" + M(0)) : "";
    // The barcode command ends its digits with a NUL. It is added as a one-character string
    // because a literal "\0" would be taken as an empty C string and add nothing.
    const std::string barras =
        c.codigo.empty() ? "" : L("") + L("") + L("\x1dk\x02" + c.codigo + std::string(1, '\0'));
    EXPECT_EQ(Hibrido(), L("") + L(M(32) + "Mesa 12 de Jard\xA1n" + M(0)) +
                             L("Responsable I\xA4igo") + L("10:30   15/12/26" + M(0)) +
                             L("Comensales 2") + numero + Cuerpo(true) + L("") + barras + L("") +
                             L("") + L("\x1bi"));
  }
  EXPECT_THAT(base_.Log(), IsEmpty());
}

TEST_F(OfficeTest, PageRecordingTextsAndPositions) {
  // Rows lie 283.5 apart, with one row left free between the order number and the first course.
  // Titles are indented by 283.5 and qualifiers by 567. Unlike the byte streams, the page keeps
  // the accents and puts two blanks after the quantity.
  EXPECT_THAT(
      Pagina(),
      ElementsAre("line 0,283.5-5670,283.5 0", "text 0,567 ARIAL 12 bold \"Mesa 12 de Jardín\"",
                  "text 0,850.5 ARIAL 11 \"Comensales 2\"",
                  "text 0,1134 ARIAL 11 \"Íñigo 10:30   15/12/26\"",
                  "text 0,1417.5 ARIAL 12 bold \"      Nº pedido 340\"",
                  "text 283.5,1984.5 ARIAL 11 bold \"PRIMEROS\"",
                  "text 0,2268 ARIAL 9 \"2  Ensalada\"", "text 567,2551.5 ARIAL 9 \"- Sin sal\"",
                  "text 283.5,2835 ARIAL 11 bold \"SEGUNDOS\"",
                  "text 0,3118.5 ARIAL 9 \"1  MENÚ DEL DÍA\"", "text 0,3402 ARIAL 9 \"1  Filete\"",
                  "line 0,3685.5-5670,3685.5 0",
                  // The page prints the kitchen text of a course-less line.
                  "text 0,3969 ARIAL 9 \"0,5  MENÚ DEL DÍA\"", "text 0,4252.5 ARIAL 9 \"1  Flan\"",
                  "end doc"));
}

TEST_F(OfficeTest, PageSizesGrowWithOfficeGrande) {
  for (const uint8_t grande : {0, 2, 6}) {
    SCOPED_TRACE(grande);
    p().Parte<AjustesImpresion>().OfficeGrande = grande;
    const std::vector<std::string> pagina = Pagina();
    // Returns the font size of the entry whose whole quoted text matches, or -1 if it was not
    // drawn. stoi stops at the first character that is no digit, so a following "bold" does no
    // harm.
    const auto tamano = [&](const std::string& texto) {
      for (const std::string& d : pagina) {
        if (d.find("\"" + texto + "\"") == std::string::npos) continue;
        return std::stoi(d.substr(d.find("ARIAL ") + 6));
      }
      return -1;
    };
    // The table name, course titles, lines and qualifiers grow by exactly OfficeGrande: at 6 the
    // name goes from 12 to 18. The diners and the order number keep their size.
    EXPECT_EQ(tamano("Mesa 12 de Jardín"), 12 + grande);
    EXPECT_EQ(tamano("PRIMEROS"), 11 + grande);
    EXPECT_EQ(tamano("2  Ensalada"), 9 + grande);
    EXPECT_EQ(tamano("- Sin sal"), 9 + grande);
    EXPECT_EQ(tamano("Comensales 2"), 11);
    EXPECT_EQ(tamano("      Nº pedido 340"), 12);
  }
}

TEST_F(OfficeTest, PageWrapsALongLineOnAsManyRowsAsItNeeds) {
  // The twenty numbered words and "final" make 196 characters, far more than fit on one row in
  // this font.
  std::string largo;
  for (int i = 1; i <= 20; ++i) largo += "palabra" + std::to_string(i) + " ";
  largo += "final";
  Lineas({{largo, "1", "ART", 12}});
  const std::vector<std::string> pagina = Pagina();
  std::vector<std::string> filas;
  std::vector<double> ys;
  for (const std::string& d : pagina) {
    // Size 9 at the left margin selects the rows of the order line, continuation rows included,
    // and leaves out the course title, which is indented. The y position follows the seven
    // characters of "text 0,".
    if (d.rfind("text 0,", 0) != 0 || d.find("ARIAL 9 ") == std::string::npos) continue;
    ys.push_back(std::stod(d.substr(7)));
    filas.push_back(d.substr(d.find('"') + 1, d.size() - d.find('"') - 2));
  }
  ASSERT_GE(filas.size(), 3u) << "a text of more than 75 characters is not cut";
  // A second printer object serves only as a ruler. It needs the same font and size as the rows,
  // or its widths would say nothing about whether they fit.
  std::unique_ptr<platform::PagePrinter> medida = p().Impresoras().Open("OFFICE");
  medida->SetFontName("ARIAL");
  medida->SetFontSize(9);
  std::string junto = filas[0];
  for (size_t i = 0; i < filas.size(); ++i) {
    EXPECT_LE(medida->TextWidth(filas[i]), medida->ScaleWidth()) << filas[i];
    if (i == 0) continue;
    EXPECT_GT(ys[i], ys[i - 1]);
    // The quantity "12" and three blanks.
    ASSERT_THAT(filas[i], StartsWith("     "));
    // The indent is exactly five, so the blank at which the row broke was not carried over to the
    // next one.
    EXPECT_NE(filas[i][5], ' ');
    junto += filas[i].substr(5);
  }
  // Rows end without the blank they broke at.
  auto sin_blancos = [](std::string t) {
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    return t;
  };
  // Blanks at the breaks are gone, so both texts are compared without any. A word lost, repeated
  // or out of order would still make them differ.
  EXPECT_EQ(sin_blancos(junto), "12" + sin_blancos(largo));
  EXPECT_EQ(pagina.back(), "end doc");
}

TEST_F(OfficeTest, MarksAndDinersOnEachRoute) {
  // A mark needs table 12 to be the orders table and take-away to be offered. An empty take-away
  // text still prints its row, while an eat-in text of blanks prints none, and the raw job never
  // marks eat-in. In these cases only the take-away with a text drops the diners row; an empty or
  // zero count is printed as it stands.
  const struct Caso {
    const char* nombre;
    bool mesa_pedidos, activar, llevar;
    const char* llevar_texto;
    const char* sala;
    const char* comensales;
    // The mark's row on the port and the page ("" none), and the raw job's
    // (nullptr none).
    std::string marca;
    const char* marca_hibrido;
    bool con_comensales;
  } casos[] = {
      {"another table", false, true, true, "Para LLEVAR", "En SALA", "2", "", nullptr, true},
      {"take-away", true, true, true, "Para LLEVAR", "En SALA", "1", " Para LLEVAR", "Para LLEVAR",
       false},
      {"take-away of no text", true, true, true, "", "En SALA", "0", " ", "", true},
      {"eat-in", true, true, false, "Para LLEVAR", "En SALA", "", " En SALA", nullptr, true},
      {"eat-in of blanks", true, true, false, "Para LLEVAR", "   ", "2", "", nullptr, true},
      {"take-away not offered", true, false, true, "Para LLEVAR", "En SALA", "2", "", nullptr,
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    p().Parte<AjustesPedidos>().PedidosMesa = c.mesa_pedidos ? "12" : "999";
    p().Parte<AjustesVenta>().ActivarParaLlevar = c.activar;
    p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = c.llevar;
    p().Parte<AjustesCocinaEstacion>().CocinaLlevar = c.llevar_texto;
    p().Parte<AjustesCocinaEstacion>().CocinaSala = c.sala;
    sesion().CargaComensales(c.comensales);
    const std::string comensales = std::string("Comensales ") + c.comensales;

    const std::string puerto = Puerto();
    // The mark has mode 32 to itself, and M(21) is then sent again so that the table name below
    // keeps its usual mode.
    const std::string marca_puerto = c.marca.empty() ? "" : L("") + M(32) + L(c.marca) + M(21);
    EXPECT_THAT(puerto, StartsWith(L("") + M(21) + marca_puerto + L("Mesa 12 de Jard\xA1n")));
    EXPECT_EQ(puerto.find(L(comensales)) != std::string::npos, c.con_comensales);

    const std::string hibrido = Hibrido();
    const std::string marca_hibrido =
        c.marca_hibrido == nullptr ? "" : L("") + L(M(32) + c.marca_hibrido + M(0));
    EXPECT_THAT(hibrido,
                StartsWith(L("") + marca_hibrido + L(M(32) + "Mesa 12 de Jard\xA1n" + M(0))));
    EXPECT_EQ(hibrido.find(L(comensales)) != std::string::npos, c.con_comensales);

    const std::vector<std::string> pagina = Pagina();
    EsperaCabeceraPaginaJardin(pagina, c.marca, comensales, c.con_comensales);
  }
}

TEST_F(OfficeTest, NothingIsPrintedWhenNoLineIsForTheOffice) {
  const struct {
    const char* nombre;
    std::vector<LineaPrueba> lineas;
  } casos[] = {
      {"no lines", {}},
      {"placeless", {{"Pan", "1", "ART", 1, "0"}}},
      {"all sent", {{"Sopa", "1", "ART", 1, "COCINA", true}}},
      {"excluded places", {{"Vino", "1", "ART", 1, "BARRA"}, {"Caña", "0", "ART", 1, "BARRA"}}},
  };
  // A port that is not there: opening it would fail.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT1", base_.prueba().Fichero("no/lpt1"));
  // The excluded case has one line with a course and one without, since the two are printed in
  // different parts of the slip. In all four cases each route has to find out that nothing is due
  // before it opens its device.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Lineas(c.lineas);
    ImprimirOfficeImpresora(p(), false, "LPT1");
    EXPECT_EQ(Hibrido(), "");
    // Not a property of the page printer is touched.
    const size_t antes = base_.prueba().grabacion().Described("OFFICE").size();
    ImprimirOfficeImpresora(p(), true, "OFFICE");
    EXPECT_EQ(base_.prueba().grabacion().Described("OFFICE").size(), antes);
  }
  // Leaving early must not leave a raw printer handle behind either.
  EXPECT_EQ(p().Parte<EstadoSpooler>().HandleImpresora, 0);
  EXPECT_THAT(base_.Log(), IsEmpty());
  EXPECT_THAT(base_.Mensajes(), IsEmpty());
}

TEST_F(OfficeTest, ALineAnotherTerminalTookOffTheTableLeavesTheOthersOnTheSlip) {
  // The Menú is deleted from the store after the table was loaded.
  base_.Ejecuta("DELETE FROM mesas WHERE nmesa = '12' AND Descripcion = 'Menú'");
  // The delete went past Lineas, so the table in memory still holds the Menú. The station's usual
  // state is restored before printing, as the fixture does after its own changes.
  base_.ComoLaDejaLaEstacion();
  const std::string puerto = Puerto();
  EXPECT_THAT(puerto, HasSubstr(L("2 Ensalada")));
  EXPECT_THAT(puerto, HasSubstr(L("1 Filete")));
  // Caña has the article MENU too, but the port prints its own description, so this text could
  // only come from the deleted line.
  EXPECT_EQ(puerto.find("MENU DEL DIA"), std::string::npos) << puerto;
  EXPECT_THAT(base_.Mensajes(), IsEmpty()) << "no failure is reported";
}

// Only the control character goes and the text around it stays: ESC p in the qualifier becomes a
// plain p. On a receipt printer such pairs are commands, ESC @ being a reset and GS V a paper cut,
// so a stored name could otherwise drive the device.
TEST_F(OfficeTest, StoredTextsReachThePrinterWithoutControlCharacters) {
  base_.Ejecuta("INSERT INTO Calificadores (codigo, Descripcion) VALUES (?, ?)",
                {4, "Sin\x1bp hielo"});
  Lineas({{"Tarta\x1b@\r\nde queso", "1", "ART", 1, "COCINA", false, "N", 4}});
  base_.Ejecuta("UPDATE DefMesas SET Descripcion = ? WHERE nMesa = 12", {"Mesa\x1dV 12"});
  // The table name was changed in the store only, so the table is opened again to pick it up.
  mesa_.Abre();
  const std::string lineas = L("1 Tarta@de queso") + L("   - Sinp hielo");
  for (const std::string& bytes : {Puerto(), Hibrido()}) {
    EXPECT_THAT(bytes, HasSubstr(lineas));
    EXPECT_THAT(bytes, HasSubstr("MesaV 12 de Jard\xA1n"));
  }
  const std::vector<std::string> pagina = Pagina();
  EXPECT_THAT(pagina, Contains(HasSubstr("ARIAL 9 \"1  Tarta@de queso\"")));
  EXPECT_THAT(pagina, Contains(HasSubstr("ARIAL 9 \"- Sinp hielo\"")));
  EXPECT_THAT(pagina, Contains(HasSubstr("\"MesaV 12 de Jardín\"")));
}

TEST_F(OfficeTest, ThePageSlipGoesToItsOwnPrinterAndNeverToTheDefaultOne) {
  platform::PrinterRecording& grabacion = base_.prueba().grabacion();
  grabacion.AddPrinter("OTRA");
  grabacion.SetDefault("OTRA");
  // The first slip is printed with no current page printer, the second with the wrong one current
  // and the name in lower case. Both have to reach OFFICE, although OTRA is the default.
  p().Parte<ImpresoraPagina>().Actual.reset();
  ImprimirOfficeImpresora(p(), true, "OFFICE");
  p().Parte<ImpresoraPagina>().Actual = p().Impresoras().Open("OTRA");
  ImprimirOfficeImpresora(p(), true, "office");
  EXPECT_EQ(grabacion.DocumentsOf("OFFICE").size(), 2u);
  EXPECT_TRUE(grabacion.DocumentsOf("OTRA").empty());
  EXPECT_THAT(base_.Mensajes(), IsEmpty());
}

// The values index the names in NombreFallo, so a new one needs its name at the same position
// there.
enum class Fallo {
  kPuertoAusente,
  kColaDetenida,
  kPaginaRechazada,
  kPaginaAusente,
  kSinNumeroPedido
};

class OfficeFalloTest : public OfficeTest, public ::testing::WithParamInterface<Fallo> {};

// Whatever the route, a failure must give exactly one "Error Imprime Office:" entry in the log and
// one message naming the printer and the table. The switch sets up the fault, prints, and notes
// which printer the message should name.
TEST_P(OfficeFalloTest, IsLoggedOnceAndListedWithThePrinterAndTable) {
  std::string impresora = "LPT1";
  switch (GetParam()) {
    case Fallo::kPuertoAusente:
      p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT1", base_.prueba().Fichero("no/lpt1"));
      ImprimirOfficeImpresora(p(), false, "LPT1");
      break;
    case Fallo::kColaDetenida:
      p().Parte<MapaImpresoras>().spooler = std::make_unique<ColaDetenida>();
      ImprimirOfficeHibrido(p(), false, "OFFICE");
      impresora = "OFFICE";
      // A job that could not be queued must not stay open in the spooler state, where it would get
      // in the way of the next one.
      EXPECT_FALSE(p().Parte<EstadoSpooler>().HayTrabajo());
      break;
    case Fallo::kPaginaRechazada:
      base_.prueba().grabacion().SetRefusing("OFFICE");
      // The slip is drawn in full here and turned down only when the document ends, so the failure
      // shows up at the very last step.
      EXPECT_THAT(Pagina(), Contains("end doc refused"));
      impresora = "OFFICE";
      break;
    case Fallo::kPaginaAusente:
      // With no current printer and a name that is not installed, the default printer would be the
      // only one left to fall back on.
      p().Parte<ImpresoraPagina>().Actual.reset();
      ImprimirOfficeImpresora(p(), true, "FALTA");
      EXPECT_TRUE(base_.prueba().grabacion().documents().empty()) << "not on the default printer";
      impresora = "FALTA";
      break;
    case Fallo::kSinNumeroPedido:
      // The order number is read from the table's row in DefMesas, so deleting it makes the slip
      // fail before its first byte.
      base_.Ejecuta("DELETE FROM DefMesas WHERE nMesa = 12");
      EXPECT_EQ(Puerto(), "");
      break;
  }
  // The main window the message list loads writes lines of its own.
  const std::vector<std::string> log = base_.Log();
  // Only entries that begin with the office error are counted, as other lines in the log are
  // expected.
  EXPECT_EQ(
      std::count_if(log.begin(), log.end(),
                    [](const std::string& l) { return l.rfind("Error Imprime Office:", 0) == 0; }),
      1)
      << ::testing::PrintToString(log);
  const std::vector<std::string> mensajes = base_.Mensajes();
  ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
  EXPECT_THAT(mensajes[0], StartsWith("No se pudo imprimir en " + impresora + " la mesa 12: "));
  // The other two routes are tried after the log and the messages were read, so anything they
  // report cannot upset those counts.
  if (GetParam() == Fallo::kSinNumeroPedido) {
    // Everything is read before the first byte: no half slip anywhere.
    EXPECT_EQ(Hibrido(), "");
    EXPECT_THAT(Pagina(), IsEmpty());
  }
}

// Gives each case a readable name in the test output. The order follows Fallo, whose value is used
// as the index without a range check.
std::string NombreFallo(const ::testing::TestParamInfo<Fallo>& caso) {
  const char* const nombres[] = {"PortMissing", "QueueStopped", "PageRefused", "PageNotInstalled",
                                 "OrderNumberUnreadable"};
  return nombres[static_cast<int>(caso.param)];
}

INSTANTIATE_TEST_SUITE_P(Rutas, OfficeFalloTest,
                         ::testing::Values(Fallo::kPuertoAusente, Fallo::kColaDetenida,
                                           Fallo::kPaginaRechazada, Fallo::kPaginaAusente,
                                           Fallo::kSinNumeroPedido),
                         NombreFallo);

}  // namespace
