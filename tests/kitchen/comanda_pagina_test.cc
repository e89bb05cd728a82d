/*
 * Draws kitchen slips on a recording page printer through imprimirCocina and compares the drawn
 * items, as text, with the expected ones. A test sets the settings and the table's lines, calls
 * Imprime(), then reads Dibujo() for the whole drawing or Textos() for the texts alone. Settings,
 * lines and recorded documents live on through a test, so the loops over cases set again what a
 * case depends on and compare document counts before and after. Printing leaves the lines unsent,
 * which lets a loop print the same lines again and again. The last test calls PartirTextoEnLineas
 * directly, without the fixture.
 */
#include "kitchen/comanda_pagina.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "kitchen/cocina_prueba.h"
#include "kitchen/entregas_cocina.h"
#include "kitchen/estado_envio.h"
#include "kitchen/pagina_cocina_prueba.h"
#include "platform/page_printer_document.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/para_llevar.h"
#include "station/impresoras_lotes.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A drawn text without its vertical position: "x font "text"".
std::string SinAltura(const std::string& d) {
  // The 5 skips "text ", so the item must be a text and not a line. For "text 567,1134 ARIAL 10
  // "Pan"" the comma is at 8: the first part gives "567", the second starts at the blank after
  // 1134, and the result is "567 ARIAL 10 "Pan"". The horizontal position stays in because it
  // shows the indent.
  const size_t coma = d.find(',');
  const size_t blanco = d.find(' ', coma);
  return d.substr(5, coma - 5) + d.substr(blanco);
}

// The vertical position of a drawn text, in twips.
double Altura(const std::string& d) {
  // The number runs from the comma to the next blank: "text 0,1984.5 ARIAL" gives 1984.5. Half a
  // centimetre is 283.5 twips, and multiples of it are exact in a double, so the tests can compare
  // heights with EXPECT_EQ.
  const size_t coma = d.find(',');
  return std::stod(d.substr(coma + 1, d.find(' ', coma) - coma - 1));
}

class ComandaPaginaTest : public PaginaCocinaPrueba {
 protected:
  // COCINA takes next courses unless a test says otherwise, so a table with nothing left to send
  // still gives a slip. A test that needs another list assigns its own before printing.
  ComandaPaginaTest() { p().Parte<AjustesImpresion>().SiguientesPlatos = {"COCINA"}; }

  // The printer is COCINA whatever the place: lugar changes only the place whose lines are picked.
  // The result tells whether an order slip was made, not whether anything was drawn, since a
  // next-course slip is drawn and still returns false.
  bool Imprime(int16_t cab = 0, int16_t pie = 0, const std::string& lugar = "COCINA") {
    // Must come before the printing: from here on Dibujo() and Textos() show just this slip. A
    // case that prints nothing after one that did relies on it to find an empty drawing.
    Marca();
    return imprimirCocina(Comanda(lugar, reenvio_), servicios(), "COCINA", cab, pie);
  }
  // The slip is handed as a re-send.
  bool reenvio_ = false;
  // The drawing of the first item after the asterisk rule.
  std::string PrimeraSinCurso() {
    // Lines without a known course are drawn after the asterisk rule, so a test with one such line
    // finds it here. The bound i + 1 keeps the look-ahead inside the list when the rule is the
    // last item; without a rule the result is empty.
    const std::vector<std::string> d = Dibujo();
    for (size_t i = 0; i + 1 < d.size(); ++i) {
      if (d[i].find(kAsteriscos) != std::string::npos) return d[i + 1];
    }
    return "";
  }
  // The slip's failure reached the message list once, naming the printer
  // and the table, and the log once.
  void EsperaUnFalloInformado() {
    const std::vector<std::string> mensajes = base_.Mensajes();
    // ASSERT_EQ leaves this helper at once, which keeps mensajes[0] from being read on an empty
    // list, but the calling test goes on after it.
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_THAT(mensajes[0], HasSubstr("No se pudo imprimir en COCINA la mesa 12: "));
    const std::vector<std::string> log = base_.Log();
    // rfind with position 0 is a starts-with test, so a log line that merely mentions
    // imprimirCocina further on is not counted.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("imprimirCocina", 0) == 0; }),
              1);
  }
};

// Golden slip of an order. Sopa comes before Ensalada because its course comes first, though it
// was entered second; Pan, with course 0, goes below the asterisks. Vino belongs to BARRA and
// Croquetas is already sent, so neither is drawn. The title stands 567 twips (1 cm) from the left,
// and most steps down are 283.5.
TEST_F(ComandaPaginaTest, TheSlipPrintsTheHeaderAndTheLinesCourseByCourse) {
  p().Parte<AjustesCocinaEstacion>().TamanoCocina = 10;
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  AgregaLineas({{"Ensalada", "2"},
                {"Sopa", "1", "N", "COCINA", false, "ART", 2},
                {"Vino", "1", "N", "BARRA"},
                {"Croquetas", "1", "N", "COCINA", true},
                {"Pan", "0"}});
  EXPECT_TRUE(Imprime());
  EXPECT_THAT(
      Dibujo(),
      ElementsAre("text 567,0 ARIAL 10 bold \"COCINA\"", "line 0,-283.5-1701,-283.5 0",
                  "text 0,283.5 ARIAL 10 bold \"MESA 12 de Terraza\"",
                  "text 0,567 ARIAL 10 \"Íñigo 10:30 15/12/26\"",
                  "text 0,1134 ARIAL 10 bold \"         Nº pedido 340\"",
                  "text 283.5,1701 ARIAL 11 bold \"PRIMEROS\"", "line 0,1984.5-5670,1984.5 0",
                  "text 0,1984.5 ARIAL 10 \"2  Sopa\"",
                  "text 283.5,2268 ARIAL 11 bold \"SEGUNDOS\"", "line 0,2551.5-5670,2551.5 0",
                  "text 0,2551.5 ARIAL 10 \"1  Ensalada\"",
                  "text 0,2835 ARIAL 10 \"" + kAsteriscos + "\"",
                  "text 0,3118.5 ARIAL 10 \"1  Pan\"", "text 0,3402 ARIAL 10 \"-\"", "end doc"));
  // The slip only reads: the send marks the lines later.
  EXPECT_FALSE(sesion().LineasMesa[1].Cocina);
  // The copy covers the whole table, including the wine of the bar and the croquettes already
  // sent, and not just the three lines drawn.
  EXPECT_EQ(p().Parte<EstadoEnvioCocina>().CopiaLineasMesa.size(), sesion().LineasMesa.size());
  EXPECT_THAT(base_.Log(), Not(Contains(HasSubstr("imprimirCocina"))));
}

// Covers the choice between an order slip (foot "-", result true), a next-course slip (foot ">",
// result false) and nothing at all. Places are compared as whole codes, so 1 does not match 12,
// while "1#3" is a list holding 1 and 3. The next-course list ignores case, and COCINA2 in it does
// not stand for COCINA. Vino still unsent at the bar blocks the next-course slip even for a listed
// printer: that slip needs a table with no line left to send.
TEST_F(ComandaPaginaTest, WhichSlipIsPrinted) {
  struct Caso {
    const char* nombre;
    std::vector<LineaPaginaPrueba> lineas;
    std::vector<std::string> siguientes;
    std::string lugar;
    // "" nothing at all, else the last text before the end of document.
    std::string final;
    bool resultado;
  };
  const Caso casos[] = {
      {"unsent line of the place", {{"Sopa"}}, {"COCINA"}, "COCINA", "-", true},
      {"only another place is new", {{"Vino", "1", "N", "BARRA"}}, {"COCINA"}, "COCINA", "", false},
      {"place 1 never takes 12", {{"Vino", "1", "N", "12"}}, {"COCINA"}, "1", "", false},
      {"place 3 of a list", {{"Sopa", "1", "N", "1#3"}}, {}, "3", "-", true},
      {"all sent, next courses",
       {{"Sopa", "1", "N", "COCINA", true}},
       {"cocina"},
       "COCINA",
       ">",
       false},
      {"all sent, printer not listed",
       {{"Sopa", "1", "N", "COCINA", true}},
       {"COCINA2", "BARRA"},
       "COCINA",
       "",
       false},
      {"empty table, next courses", {}, {"COCINA"}, "COCINA", ">", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CambiaLineas(c.lineas);
    p().Parte<AjustesImpresion>().SiguientesPlatos = c.siguientes;
    // Documents add up over the cases, so the count is taken before printing and compared with the
    // one after it. This also tells "no document" from "a document with nothing in it".
    const size_t antes = Documentos();
    EXPECT_EQ(Imprime(0, 0, c.lugar), c.resultado);
    if (c.final.empty()) {
      EXPECT_TRUE(Dibujo().empty());
      EXPECT_EQ(Documentos(), antes);
      continue;
    }
    EXPECT_EQ(Documentos(), antes + 1);
    EXPECT_EQ(Textos().back(), c.final);
  }
}

// The next-course list names the place CALIENTE, not the printer COCINA. The batch entry ties the
// two, and it spells the printer in lower case, so the names have to match without regard to case.
TEST_F(ComandaPaginaTest, APrinterTakesNextCoursesByThePlaceOfItsKitchenPrinter) {
  LoteImpresora lote;
  lote.Codigo = "CALIENTE";
  lote.Impresora = "cocina";
  p().Parte<ImpresorasLotes>().Lista = {lote};
  p().Parte<AjustesImpresion>().SiguientesPlatos = {"CALIENTE"};
  AgregaLineas({{"Sopa", "1", "N", "CALIENTE", true}});
  EXPECT_FALSE(Imprime(0, 0, "CALIENTE"));
  EXPECT_THAT(Textos(), Contains("SIGUIENTES PLATOS"));
}

// Turns on the things an order slip would show, a re-send and a preparation time, to prove that
// this slip leaves them out. The foot is three full centimetres under the rule: 1814.4 + 3 x 567 =
// 3515.4. An order slip with the same bottom space of 3 would add only half of it, 850.5.
TEST_F(ComandaPaginaTest, TheNextCourseRequestSlip) {
  p().Parte<AjustesPedidos>().PedidosMesa = "12";
  p().Parte<AjustesVenta>().ActivarParaLlevar = true;
  p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = true;
  reenvio_ = true;
  AgregaLineas({{"Sopa", "1", "N", "COCINA", true}});
  sesion().HoraPedida("13:00");
  EXPECT_FALSE(Imprime(0, 3));
  // No re-send title, the banner without its advance, no preparation time;
  // the bottom space in whole centimetres.
  EXPECT_THAT(
      Dibujo(),
      ElementsAre("text 567,0 ARIAL 9 bold \"COCINA\"", "line 0,-283.5-1701,-283.5 0",
                  "text 1,0 ARIAL 9 bold \"   Para LLEVAR\"",
                  "text 0,396.9 ARIAL 9 bold \"MESA 12 de Terraza\"",
                  "text 0,680.4 ARIAL 9 \"Íñigo 10:30 15/12/26\"",
                  "text 0,1247.4 ARIAL 10 \"SIGUIENTES PLATOS\"", "line 0,1814.4-5670,1814.4 0",
                  "text 5670,3515.4 ARIAL 10 \">\"", "end doc"));
}

// Each case fixes all the settings a header line depends on, then names texts that must and must
// not appear. The take-away or eat-in banner needs both the orders table and the offer to be on;
// diners print from two upwards, and a value that is no number prints nothing. The re-send title
// appears even with CocinaNombre off.
TEST_F(ComandaPaginaTest, HeaderLinesFollowTheirSettings) {
  struct Caso {
    const char* nombre;
    bool mesa_pedidos, activar, llevar, reenvio, nombre_cocina, comensales_on;
    const char* comensales;
    const char* hora;
    std::vector<std::string> tiene;
    std::vector<std::string> falta;
  };
  const Caso casos[] = {
      {"take-away",
       true,
       true,
       true,
       false,
       true,
       false,
       "2",
       "",
       {"   Para LLEVAR", "COCINA"},
       {"   En SALA", "Comensales 2"}},
      {"eat-in",
       true,
       true,
       false,
       false,
       true,
       false,
       "2",
       "",
       {"   En SALA"},
       {"   Para LLEVAR"}},
      {"not the orders table",
       false,
       true,
       true,
       false,
       true,
       false,
       "2",
       "",
       {},
       {"   Para LLEVAR", "   En SALA"}},
      {"take-away not offered",
       true,
       false,
       true,
       false,
       true,
       false,
       "2",
       "",
       {},
       {"   Para LLEVAR"}},
      {"re-send",
       false,
       false,
       false,
       true,
       false,
       false,
       "2",
       "",
       {"REENVIO para COCINA"},
       {"COCINA"}},
      {"no place title", false, false, false, false, false, false, "2", "", {}, {"COCINA"}},
      {"two diners", false, false, false, false, true, true, "2", "", {"Comensales 2"}, {}},
      {"one diner", false, false, false, false, true, true, "1", "", {}, {"Comensales 1"}},
      {"diners not a number",
       false,
       false,
       false,
       false,
       true,
       true,
       "x",
       "",
       {},
       {"Comensales x"}},
      {"preparation time",
       false,
       false,
       false,
       false,
       true,
       false,
       "2",
       " 12:15",
       {"Hora Prepara  12:15"},
       {}},
      {"blank preparation time",
       false,
       false,
       false,
       false,
       true,
       false,
       "2",
       "  ",
       {},
       {"Hora Prepara   "}},
  };
  // Added once for all the cases: the slip does not mark the line as sent, so it is still new when
  // the next case prints.
  AgregaLineas({{"Sopa"}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The fixture's table is 12, so 99 makes the orders table a different one.
    p().Parte<AjustesPedidos>().PedidosMesa = c.mesa_pedidos ? "12" : "99";
    p().Parte<AjustesVenta>().ActivarParaLlevar = c.activar;
    p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = c.llevar;
    reenvio_ = c.reenvio;
    p().Parte<AjustesCocinaEstacion>().CocinaNombre = c.nombre_cocina;
    p().Parte<AjustesImpresion>().ImprimirComensales = c.comensales_on;
    sesion().CargaComensales(c.comensales);
    sesion().HoraPedida(c.hora);
    EXPECT_TRUE(Imprime());
    const std::vector<std::string> textos = Textos();
    // Contains compares whole texts, not parts of them. That is why the re-send case can demand
    // "REENVIO para COCINA" and at the same time the absence of "COCINA". It also pins the blanks:
    // " 12:15" keeps its own leading blank after the label, giving two.
    for (const std::string& t : c.tiene) EXPECT_THAT(textos, Contains(t));
    for (const std::string& t : c.falta) EXPECT_THAT(textos, Not(Contains(t)));
  }
}

// With CocinaLugar off the "MESA 12 de Terraza" line is gone and the operator text moves up to
// 283.5, the height that line had. It starts at 1701, the right end of the rule under the title,
// and stays bold like the title, instead of starting at 0 in regular weight.
TEST_F(ComandaPaginaTest, TheOperatorLineStartsWhereTheTitleRuleEndsWhenNothingCameBetween) {
  p().Parte<AjustesCocinaEstacion>().CocinaLugar = false;
  AgregaLineas({{"Sopa"}});
  Imprime();
  EXPECT_EQ(Texto("Íñigo"), "text 1701,283.5 ARIAL 9 bold \"Íñigo 10:30 15/12/26\"");
}

// The top space moves the whole slip down by full centimetres and the bottom space moves the foot
// by halves; negative values count as 0. Seven steps of 283.5 put the foot at 1984.5. A top space
// of 2 adds 2 x 567 = 1134, giving 3118.5; a bottom space of 3 adds 3 x 567 / 2 = 850.5, giving
// 2835.
TEST_F(ComandaPaginaTest, TopAndBottomSpace) {
  struct Caso {
    int16_t cab, pie;
    double titulo;
    std::string regla;
    double pie_y;
  };
  // The foot: the header (title, table, operator, gap, end), the asterisk
  // rule and one line, 0.5 cm each, then 0.5 cm and half the bottom space.
  const Caso casos[] = {{0, 0, 0, "line 0,-283.5-1701,-283.5 0", 1984.5},
                        {2, 0, 1134, "line 0,850.5-1701,850.5 0", 3118.5},
                        {0, 3, 0, "line 0,-283.5-1701,-283.5 0", 2835},
                        {-1, -2, 0, "line 0,-283.5-1701,-283.5 0", 1984.5}};
  AgregaLineas({{"Pan", "0"}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.cab) + "/" + std::to_string(c.pie));
    Imprime(c.cab, c.pie);
    const std::vector<std::string> d = Dibujo();
    // Guards the fixed positions read below: title, rule, and the foot, which is next to last
    // because "end doc" closes the drawing.
    ASSERT_GE(d.size(), 3u);
    EXPECT_EQ(Altura(d[0]), c.titulo);
    EXPECT_EQ(d[1], c.regla);
    EXPECT_EQ(Altura(d[d.size() - 2]), c.pie_y);
    EXPECT_EQ(Textos().back(), "-");
  }
}

// An ordinary line always shows its quantity, followed by two blanks. A component (type W) is
// indented 1 cm and turns bold when its quantity is not 1: 2 is written before the text, while -1
// shows only through the weight. The article's kitchen text replaces the description, except for a
// menu course (type P) or when that text is Varios.
TEST_F(ComandaPaginaTest, ArticleLinesByTypeAndQuantity) {
  struct Caso {
    const char* nombre;
    LineaPaginaPrueba linea;
    std::string dibujo;  // without its vertical position
  };
  const Caso casos[] = {
      {"quantity 1", {"Pan", "0"}, "0 ARIAL 10 \"1  Pan\""},
      {"quantity 2 in regular weight",
       {"Pan", "0", "N", "COCINA", false, "ART", 2},
       "0 ARIAL 10 \"2  Pan\""},
      {"decimal comma", {"Pan", "0", "N", "COCINA", false, "ART", 0.5}, "0 ARIAL 10 \"0,5  Pan\""},
      {"component of quantity 2",
       {"Pan", "0", "W", "COCINA", false, "ART", 2},
       "567 ARIAL 10 bold \"2 Pan\""},
      {"component of quantity -1",
       {"Pan", "0", "W", "COCINA", false, "ART", -1},
       "567 ARIAL 10 bold \"Pan\""},
      {"component of quantity 1",
       {"Pan", "0", "W", "COCINA", false, "ART", 1},
       "567 ARIAL 10 \"Pan\""},
      {"kitchen text",
       {"Menú", "0", "N", "COCINA", false, "MENU"},
       "0 ARIAL 10 \"1  MENÚ DEL DÍA\""},
      {"menu course keeps its own text",
       {"Ensalada", "0", "P", "COCINA", false, "MENU"},
       "0 ARIAL 10 \"1  Ensalada\""},
      {"kitchen text Varios",
       {"Sopa del día", "0", "N", "COCINA", false, "SOPA"},
       "0 ARIAL 10 \"1  Sopa del día\""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Replaces the lines of the case before, so the only line of the table is the one under test.
    // Its course 0 puts it right below the asterisks, where PrimeraSinCurso() looks.
    CambiaLineas({c.linea});
    EXPECT_TRUE(Imprime());
    EXPECT_EQ(SinAltura(PrimeraSinCurso()), c.dibujo);
  }
}

// Modifiers are drawn 1 cm in, directly under their own article and before the next one,
// calificador1 ahead of calificador2. A modifier that is not set draws no line: Sopa has just one.
TEST_F(ComandaPaginaTest, ModifiersFollowTheirLine) {
  LineaPaginaPrueba sopa{"Sopa", "0"};
  sopa.calificador2 = 3;
  LineaPaginaPrueba pan{"Pan", "0"};
  pan.calificador1 = 9;
  pan.calificador2 = 4;
  AgregaLineas({sopa, pan});
  Imprime();
  const std::vector<std::string> d = Dibujo();
  std::vector<std::string> lineas;
  // The header also draws texts, so collecting starts after the asterisk rule. The foot "-" is
  // collected too and has to be in the expected list.
  bool tras_asteriscos = false;
  for (const std::string& item : d) {
    if (item.find(kAsteriscos) != std::string::npos)
      tras_asteriscos = true;
    else if (tras_asteriscos && item.rfind("text ", 0) == 0)
      lineas.push_back(SinAltura(item));
  }
  // A code without a row prints what the look-up gives for it.
  EXPECT_THAT(lineas, ElementsAre("0 ARIAL 10 \"1  Sopa\"", "567 ARIAL 10 \"> Sin sal\"",
                                  "0 ARIAL 10 \"1  Pan\"", "567 ARIAL 10 \">  ...\"",
                                  "567 ARIAL 10 \"> Poco hecho\"", "0 ARIAL 10 \"-\""));
}

// Courses follow the order of GruposPlato, not of their codes, and lines keep the order of entry
// within a course. Codes are compared as text: "000" is a course of its own here, while "0" means
// none. Course 9 has no row, so Postre is not lost but goes below the asterisks with Pan.
TEST_F(ComandaPaginaTest, CoursesPrintInTheirOrderAndEveryLineOnce) {
  p().Parte<GruposPlatoDatos>().GruposPlato = {
      {"1", "PRIMEROS", "0"}, {"000", "SIN PLATO", "0"}, {"2", "SEGUNDOS", "0"}};
  AgregaLineas({{"Filete", "2"},
                {"Sopa", "1"},
                {"Postre", "9"},
                {"Tarta", "2"},
                {"Pan", "0"},
                {"Agua", "000"}});
  EXPECT_TRUE(Imprime());
  const std::vector<std::string> textos = Textos();
  const auto desde = std::find(textos.begin(), textos.end(), "PRIMEROS");
  // Without PRIMEROS the range built from desde would be empty and the comparison would say little
  // about the cause.
  ASSERT_NE(desde, textos.end());
  EXPECT_EQ(
      std::vector<std::string>(desde, textos.end()),
      (std::vector<std::string>{"PRIMEROS", "1  Sopa", "SIN PLATO", "1  Agua", "SEGUNDOS",
                                "1  Filete", "1  Tarta", kAsteriscos, "1  Postre", "1  Pan", "-"}));
}

// Sizes 8 and 16 apply to title and lines alike. Size 20 reaches only the lines: the title stays
// at 9 points. The last check makes sure that none of these sizes, -1 included, counts as a failed
// step.
TEST_F(ComandaPaginaTest, TheKitchenSizeChoosesTheFonts) {
  struct Caso {
    int16_t tamano;
    const char* titulo;
    const char* linea;
  };
  // The header's own font, then the size the lines apply as it stands: 0
  // and -1 keep the 10 points of the header's gap.
  const Caso casos[] = {{-1, "Courier New 9 bold", "Courier New 10"},
                        {0, "ARIAL 9 bold", "ARIAL 10"},
                        {8, "ARIAL 8 bold", "ARIAL 8"},
                        {16, "ARIAL 16 bold", "ARIAL 16"},
                        {20, "ARIAL 9 bold", "ARIAL 20"}};
  AgregaLineas({{"Pan", "0"}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tamano);
    p().Parte<AjustesCocinaEstacion>().TamanoCocina = c.tamano;
    Imprime();
    EXPECT_EQ(SinAltura(Dibujo().front()), std::string("567 ") + c.titulo + " \"COCINA\"");
    EXPECT_EQ(SinAltura(PrimeraSinCurso()), std::string("0 ") + c.linea + " \"1  Pan\"");
  }
  EXPECT_THAT(base_.Log(), Not(Contains(HasSubstr("imprimirCocina"))));
}

// Tries both ways of cutting: a text with blanks, broken between words, and a word of 110 letters,
// which has to be cut inside. At least three pieces are demanded so that cutting a continuation
// line again is tested as well.
TEST_F(ComandaPaginaTest, ALongTextGoesOnAsManyLinesAsItNeeds) {
  const std::string largo =
      "Ensalada templada de la casa con queso de cabra, nueces caramelizadas, tomate seco, "
      "brotes tiernos, piñones tostados y vinagreta de frambuesa con un toque de miel";
  const std::string palabra(110, 'x');
  for (const std::string& texto : {largo, palabra}) {
    SCOPED_TRACE(texto);
    CambiaLineas({{texto, "0", "N", "COCINA", false, "ART", 12}});
    Imprime();
    std::vector<std::string> partes;
    bool tras_asteriscos = false;
    for (const std::string& item : Dibujo()) {
      if (item.find(kAsteriscos) != std::string::npos) {
        tras_asteriscos = true;
      } else if (tras_asteriscos && item.rfind("text ", 0) == 0) {
        partes.push_back(item);
      }
    }
    ASSERT_FALSE(partes.empty());
    partes.pop_back();  // the foot
    ASSERT_GE(partes.size(), 3u);
    std::string junto;
    for (size_t i = 0; i < partes.size(); ++i) {
      const std::string t = TextoDibujado(partes[i]);
      // Every further line is lower and indented under the article text.
      if (i > 0) {
        EXPECT_EQ(t.substr(0, 5), "     ") << t;
        EXPECT_GT(Altura(partes[i]), Altura(partes[i - 1]));
      }
      junto += t;
    }
    // Cutting drops and adds blanks, so both sides are compared without any. What remains must be
    // the quantity 12 followed by the complete text, which shows that no letter was lost, doubled
    // or moved.
    junto.erase(std::remove(junto.begin(), junto.end(), ' '), junto.end());
    std::string esperado = "12" + texto;
    esperado.erase(std::remove(esperado.begin(), esperado.end(), ' '), esperado.end());
    EXPECT_EQ(junto, esperado);
  }
}

// Without the table's row the order number cannot be read. PedidosActivos has to be on, or the
// slip would not ask for it. The number is left out and the failure logged, but no message is
// listed and the result stays true, because the kitchen still gets its lines.
TEST_F(ComandaPaginaTest, AFailingStepIsLoggedAndTheSlipGoesOn) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  AgregaLineas({{"Sopa"}});
  base_.Ejecuta("DELETE FROM DefMesas WHERE nMesa = 12");
  EXPECT_TRUE(Imprime());
  EXPECT_THAT(Textos(), Not(Contains(HasSubstr("pedido"))));
  EXPECT_THAT(Textos(), Contains("1  Sopa"));
  EXPECT_EQ(Documentos(), 1u);
  EXPECT_THAT(base_.Log(), Contains(HasSubstr("imprimirCocina")));
  EXPECT_TRUE(base_.Mensajes().empty());
}

TEST_F(ComandaPaginaTest, ARefusedSlipIsReportedOnceWithThePrinterAndTheTable) {
  // The main window of the message list is loaded first: its load makes
  // the default table current.
  p().Parte<VentanaPrincipal>().Frm();
  mesa_.Prepara("Terraza");
  grabacion().SetRefusing("COCINA");
  AgregaLineas({{"Sopa"}});
  // The deliveries are opened before printing and closed by MarcaEntregadas() after it; in between
  // the refusal is recorded, so the marking can pass over the line.
  EmpiezaEntregas(p());
  // True even though the printer refused: there were lines to send for this place. Callers cannot
  // take the result as proof of delivery.
  EXPECT_TRUE(Imprime());
  EsperaUnFalloInformado();
  // The send leaves the refused slip's line unsent.
  MarcaEntregadas(p());
  // One line was added and the list has two entries, so index 1 is the first line of the order.
  // The assertion protects that access.
  ASSERT_EQ(sesion().LineasMesa.size(), 2u);
  EXPECT_FALSE(sesion().LineasMesa[1].Cocina);
  EXPECT_EQ(base_.Consulta("SELECT Cocina FROM mesas"), (Filas{{"False"}}));
  // The next slip starts a document of its own.
  grabacion().SetRefusing("COCINA", false);
  Imprime();
  // The refused slip left no document and no leftover text behind: the count is 1 and the new
  // drawing begins with its own title.
  EXPECT_EQ(Documentos(), 1u);
  EXPECT_EQ(Textos().front(), "COCINA");
}

// Starts once with no current printer and once with OTRA current, which is also the default. Both
// times the slip must reach COCINA, so neither the default nor the printer used last may stand in
// for the one asked for.
TEST_F(ComandaPaginaTest, TheSlipGoesToItsOwnPrinterAndNeverToTheDefaultOne) {
  grabacion().AddPrinter("OTRA");
  grabacion().SetDefault("OTRA");
  AgregaLineas({{"Sopa"}});
  const struct Caso {
    const char* como;
    bool otra_actual;
  } casos[] = {{"no printer chosen yet", false}, {"another printer current", true}};
  size_t documentos = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    if (c.otra_actual) {
      p().Parte<ImpresoraPagina>().Actual = p().Impresoras().Open("OTRA");
    } else {
      p().Parte<ImpresoraPagina>().Actual.reset();
    }
    EXPECT_TRUE(Imprime());
    EXPECT_EQ(Documentos(), ++documentos);
    EXPECT_TRUE(grabacion().DocumentsOf("OTRA").empty());
  }
  // A printer that is not installed gets nothing, and no other does.
  const size_t todos = grabacion().documents().size();
  // Unlike a refusal by an installed printer, a name that cannot be opened gives false. The single
  // message at the end also proves that the two slips before it reported nothing.
  EXPECT_FALSE(imprimirCocina(Comanda(), servicios(), "FALTA", 0, 0));
  EXPECT_EQ(grabacion().documents().size(), todos);
  const std::vector<std::string> mensajes = base_.Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_THAT(mensajes[0], HasSubstr("No se pudo imprimir en FALTA la mesa 12: "));
}

// The width holds ten letters and the indent counts against it, so a continuation line has room
// for eight: 21 letters split into 10, 8 and 3. In "uno dos tres cuatro", "uno dos" takes 7 and "
// tres" would make 12, so the break falls there. Outer blanks are trimmed, and an empty text still
// gives one empty line.
TEST(PartirTextoEnLineasTest, EveryLineFitsAndNothingIsLost) {
  auto grabacion = std::make_shared<platform::PrinterRecording>();
  std::unique_ptr<platform::PagePrinter> imp = platform::NewRecordingPagePrinter(grabacion, "P");
  // Every character as wide as the next, so the cuts can be told.
  imp->SetFontName("Courier New");
  const double ancho = imp->TextWidth("abcdefghij");
  struct Caso {
    std::string texto;
    std::vector<std::string> lineas;
  };
  const Caso casos[] = {
      {"", {""}},
      {"  corto  ", {"corto"}},
      {"abcdefghijklmnopqrstu", {"abcdefghij", "  klmnopqr", "  stu"}},
      {"uno dos tres cuatro", {"uno dos", "  tres", "  cuatro"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    std::vector<std::string> lineas = PartirTextoEnLineas(*imp, c.texto, ancho, "  ");
    // The pieces come back without the indent, though it was allowed for in the width; drawing it
    // is left to the caller, as done here.
    for (size_t i = 1; i < lineas.size(); ++i) lineas[i] = "  " + lineas[i];
    EXPECT_EQ(lineas, c.lineas);
  }
  // Even narrower than one character, each line takes one.
  EXPECT_EQ(PartirTextoEnLineas(*imp, "abc", 1, "").size(), 3u);
}

}  // namespace
