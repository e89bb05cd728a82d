/*
 * Checks the kitchen slip drawn on a page printer: its texts, fonts and positions, the result it
 * returns and what it logs. Each slip test builds a PedidoLote, changes settings in the program if
 * needed, prints through ComandaPrueba and reads the recording back as drawn items or plain texts.
 * The recording keeps growing within a test, so tests that print more than once look at the last
 * document, skip the earlier texts or search for something the earlier slips cannot contain.
 * Positions are in twips, 567 to the centimetre.
 */
#include "station/comanda.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "comanda_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "data/linea_pedido.h"
#include "platform/page_printer_wrapper.h"
#include "station/texto_impresora.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

int CuentaIguales(const std::vector<std::string>& textos, const std::string& texto) {
  return static_cast<int>(std::count(textos.begin(), textos.end(), texto));
}

// Compares whole texts, so "6  Ensalada" would not be found inside "16  Ensalada".
bool Tiene(const std::vector<std::string>& textos, const std::string& texto) {
  return std::find(textos.begin(), textos.end(), texto) != textos.end();
}

TEST_F(ComandaPrueba, TheSlipOfOneNoticeShowsTheHeadTheCourseAndTheLine) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  const ResultadoComanda r = Imprime(Pedido({Linea(77, 2, "Ensalada")}));
  EXPECT_TRUE(r.HayLineasImpresas);
  EXPECT_TRUE(r.Aceptada);
  ASSERT_EQ(grabacion().DocumentsOf("COCINA").size(), 1u);
  // Texts mostly advance by 283.5, half a centimetre. The rule under the course is at 5 cm (2835)
  // and the article at 5.3 cm (3005.1); the closing rules and the dash follow at half-centimetre
  // steps. With no head space the first rule lies above zero, at -283.5. The time 10:30 is not the
  // order's, whose own 10:00:00 stands beside the waiter.
  EXPECT_THAT(Dibujo(),
              ElementsAre("text 567,0 ARIAL 13.5 bold \"COCINA\"",  //
                          "line 0,-283.5-1701,-283.5 0",            //
                          "text 0,567 ARIAL 13.5 bold \"MESA 12(TERRAZA)\"",
                          "text 0,1134 ARIAL 9 \"Comensales 2\"",
                          "text 0,1417.5 ARIAL 9 bold \"10:30 15/12/2026\"",
                          "text 0,1701 ARIAL 9 bold \"Ana 15/12/2026 10:00:00\"",
                          "text 0,2268 ARIAL 13.5 bold \"         Nº pedido 340\"",
                          "text 283.5,2551.5 ARIAL 11.25 bold \"PRIMEROS\"",
                          "line 0,2835-5670,2835 0",  //
                          "text 0,3005.1 ARIAL 9 \"2  Ensalada\"",
                          "text 0,3288.6 ARIAL 9 \"" + std::string(kSubrayado) + "\"",
                          "text 0,3572.1 ARIAL 9 \"" + std::string(kAsteriscos) + "\"",
                          "text 0,3855.6 ARIAL 9 \"-\""));
  EXPECT_THAT(Log(), HasSubstr(std::string(kAsteriscos) + "\r\n"));
  EXPECT_THAT(Log(), HasSubstr(" Imprimircocina\r\n"));
}

TEST_F(ComandaPrueba, TheKitchenTextSizeChoosesTheFontAndItsThreeSizes) {
  struct Caso {
    int16_t tamano;
    const char* cabecera;  // the place, large and bold
    const char* titulo;    // the course heading, medium and bold
    const char* linea;     // the article line, normal
  };
  // The three sizes are the base times 1.5, 1.25 and 1: base 12 gives 18, 15 and 12. Sizes 20, 0
  // and -1 fall back to base 9, so 13.5, 11.25 and 9. With -1 the place name also changes to
  // Courier New, while the heading and the article stay in ARIAL.
  const Caso casos[] = {
      {-1, "Courier New 13.5 bold", "ARIAL 11.25 bold", "ARIAL 9"},
      {12, "ARIAL 18 bold", "ARIAL 15 bold", "ARIAL 12"},
      {8, "ARIAL 12 bold", "ARIAL 10 bold", "ARIAL 8"},
      {16, "ARIAL 24 bold", "ARIAL 20 bold", "ARIAL 16"},
      {20, "ARIAL 13.5 bold", "ARIAL 11.25 bold", "ARIAL 9"},
      {0, "ARIAL 13.5 bold", "ARIAL 11.25 bold", "ARIAL 9"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tamano);
    p().Parte<AjustesCocinaEstacion>().TamanoCocina = caso.tamano;
    // Documents of earlier cases stay in the recording, so the case checks that exactly one was
    // added and then reads the last.
    const size_t antes = grabacion().documents().size();
    Imprime(Pedido({Linea(1, 2, "Sopa")}));
    ASSERT_EQ(grabacion().documents().size(), antes + 1);
    const auto& items = grabacion().documents().back().pages.at(0).items;
    // Gives the font of the first item with exactly this text, written like the table's entries:
    // size 13.50 becomes "13.5" and 18.00 becomes "18". A text that was not printed gives
    // "(missing)", which shows plainly in the failure message.
    auto fuente = [&](const std::string& texto) {
      for (const auto& item : items) {
        if (item.kind == platform::PageItem::Kind::kText && item.text == texto) {
          return item.font.name + " " + Numero(item.font.size) + (item.font.bold ? " bold" : "");
        }
      }
      return std::string("(missing)");
    };
    EXPECT_EQ(fuente("COCINA"), caso.cabecera);
    EXPECT_EQ(fuente("PRIMEROS"), caso.titulo);
    EXPECT_EQ(fuente("2  Sopa"), caso.linea);
  }
}

TEST_F(ComandaPrueba, TheHeadSpaceMovesTheSlipDownAndTheFootSpaceTheFinalDash) {
  // Head space counts in whole centimetres: 2 moves the name from 0 to 1134 and its rule from
  // -283.5 to 850.5. Foot space counts in halves.
  Imprime(Pedido({}), /*espacio_cab=*/2, /*espacio_pie=*/4);
  const auto dibujo = Dibujo();
  ASSERT_GE(dibujo.size(), 3u);
  EXPECT_EQ(dibujo[0], "text 567,1134 ARIAL 13.5 bold \"COCINA\"");
  EXPECT_EQ(dibujo[1], "line 0,850.5-1701,850.5 0");
  // The asterisks at Y, the dash 0.5 + 4 × 0.5 cm below.
  const std::string asteriscos = dibujo[dibujo.size() - 2];
  // "text 0," takes seven characters, so the number for Y starts at position 7 and ends at the
  // next blank.
  const double y_asteriscos = std::stod(asteriscos.substr(7, asteriscos.find(' ', 7) - 7));
  const std::string guion = dibujo.back();
  const double y_guion = std::stod(guion.substr(7, guion.find(' ', 7) - 7));
  // The positions were read back from text with two decimals at most, so the distance of 1417.5 is
  // compared with a small tolerance.
  EXPECT_NEAR(y_guion - y_asteriscos, 2.5 * 567, 0.01);
}

TEST_F(ComandaPrueba, TheHeadPrintsWhatItsSettingsAndTheOrderAsk) {
  struct Caso {
    const char* nombre;
    bool nombre_lugar, lugar_mesa, pedidos;
    double comensales;
    const char* operador;
    std::vector<std::string> cabecera;
  };
  // The diners print when there is more than one, and an empty waiter drops the waiter's line
  // together with the order's own time. The 10:30 line stays in all four cases.
  const Caso casos[] = {
      {"everything",
       true,
       true,
       true,
       2,
       "Ana",
       {"COCINA", "MESA 12(TERRAZA)", "Comensales 2", "10:30 15/12/2026", "Ana 15/12/2026 10:00:00",
        "         Nº pedido 340"}},
      {"no place, no table, no order numbers",
       false,
       false,
       false,
       2,
       "Ana",
       {"Comensales 2", "10:30 15/12/2026", "Ana 15/12/2026 10:00:00"}},
      {"one diner and no waiter",
       true,
       true,
       false,
       1,
       "",
       {"COCINA", "MESA 12(TERRAZA)", "10:30 15/12/2026"}},
      {"no diners",
       true,
       true,
       false,
       0,
       "Ana",
       {"COCINA", "MESA 12(TERRAZA)", "10:30 15/12/2026", "Ana 15/12/2026 10:00:00"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto& cocina = p().Parte<AjustesCocinaEstacion>();
    cocina.CocinaNombre = caso.nombre_lugar;
    cocina.CocinaLugar = caso.lugar_mesa;
    p().Parte<AjustesGlobalesDatos>().PedidosActivos = caso.pedidos;
    PedidoLote pedido = Pedido({});
    pedido.Comensales = caso.comensales;
    pedido.Operador = caso.operador;
    const size_t antes = Textos().size();
    Imprime(pedido);
    std::vector<std::string> textos = Textos();
    textos.erase(textos.begin(), textos.begin() + static_cast<long>(antes));
    // The three extra texts are the two rules and the final dash, which an order without lines
    // still gets. They are cut off below so that just the head is compared.
    ASSERT_EQ(textos.size(), caso.cabecera.size() + 3);
    textos.resize(caso.cabecera.size());
    EXPECT_EQ(textos, caso.cabecera);
  }
}

TEST_F(ComandaPrueba, CocinaDesdeOnlyLeavesHalfACentimetreBeforeTheOrderNumber) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  p().Parte<AjustesCocinaEstacion>().CocinaDesde = false;
  Imprime(Pedido({}));
  // With CocinaDesde on, the order number is at 2268, a full centimetre below the waiter's line at
  // 1701. Turned off, it moves up to 1984.5.
  EXPECT_THAT(Dibujo(), Contains("text 0,1984.5 ARIAL 13.5 bold \"         Nº pedido 340\""));
}

// The order's own ParaLlevar is not enough for the banner. Without the window's flag the table
// moves from 567 to 850.5, half a centimetre; with it the banner prints and the table moves to
// 963.9, which is 0.7 cm.
TEST_F(ComandaPrueba, TheTakeAwayBannerNeedsTheWindowsTakeAwayFlagToo) {
  PedidoLote pedido = Pedido({});
  pedido.ParaLlevar = true;
  Imprime(pedido);
  // Without the flag only half a centimetre is left.
  EXPECT_THAT(Dibujo(), Contains("text 0,850.5 ARIAL 13.5 bold \"MESA 12(TERRAZA)\""));
  // Has to be checked before the second printing, since the recording would then hold the banner.
  EXPECT_FALSE(Tiene(Textos(), "Para LLEVAR   "));

  p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = true;
  Imprime(pedido);
  EXPECT_THAT(Dibujo(), Contains("text 1,283.5 ARIAL 11.25 bold \"Para LLEVAR   \""));
  EXPECT_THAT(Dibujo(), Contains("text 0,963.9 ARIAL 13.5 bold \"MESA 12(TERRAZA)\""));
}

TEST_F(ComandaPrueba, NewLinesPrintUnderTheirCoursesInCourseOrderEachHeadingOnce) {
  // The lines come in mixed order: the headings follow GruposPlato, and lines of one course keep
  // the order they had. Course "3" is not among the known ones, so "Flan" goes after the
  // asterisks.
  Imprime(Pedido({Linea(1, 1, "Entrecot", "2"), Linea(2, 2, "Ensalada", "1"),
                  Linea(3, 1, "Sopa", "1"), Linea(4, 1, "Flan", "3")}));
  std::vector<std::string> textos = Textos();
  // Drops the head. If the heading were missing, the whole list would be erased and the comparison
  // below would fail.
  textos.erase(textos.begin(), std::find(textos.begin(), textos.end(), "PRIMEROS"));
  EXPECT_THAT(textos, ElementsAre("PRIMEROS", "2  Ensalada", "1  Sopa", "SEGUNDOS", "1  Entrecot",
                                  kSubrayado, kAsteriscos, "1  Flan", "-"));
}

TEST_F(ComandaPrueba, ALineWithoutAKnownCourseStillPrintsAfterTheAsterisks) {
  // Type "5" with quantity 0 prints as its text alone, with no quantity before it.
  LineaLote informacion = Linea(4, 0, "Alergia al marisco", "0", "5");
  const ResultadoComanda r =
      Imprime(Pedido({Linea(1, 1, "Cafe", ""), Linea(2, 2, "Tarta", "99"), Linea(3, 1, "Agua", "0"),
                      informacion, Linea(5, 1, "Sopa", "", "0", 2)}));
  EXPECT_TRUE(r.HayLineasImpresas);
  EXPECT_THAT(TextosTrasAsteriscos(),
              ElementsAre("1  Cafe", "2  Tarta", "1  Agua", "Alergia al marisco"));
  // The cancelled one gets its change block and nothing more.
  EXPECT_THAT(TextosEntreReglas(), ElementsAre("*** ANULACION PRODUCTO", "1  Sopa"));
}

TEST_F(ComandaPrueba, ANumberNoTextCanShowPrintsAsAQuestionMarkAndTheOrderPrintsWhole) {
  const double infinito = std::numeric_limits<double>::infinity();
  // Covers the number in each place it is printed: under a course, after the asterisks, in a
  // change block and in the diners, where infinity still counts as more than one.
  PedidoLote pedido = Pedido({Linea(1, infinito, "Sopa", "1"), Linea(2, 2, "Ensalada", "1"),
                              Linea(3, std::numeric_limits<double>::quiet_NaN(), "Cafe", ""),
                              Linea(4, -infinito, "Flan", "1", "0", 2)});
  pedido.Comensales = infinito;
  const ResultadoComanda r = Imprime(pedido);
  EXPECT_TRUE(r.HayLineasImpresas);
  ASSERT_EQ(grabacion().documents().size(), 1u);
  const std::vector<std::string> textos = Textos();
  // Looks for the texts in any order; what matters is that the ordinary "2  Ensalada" still prints
  // among the odd ones.
  EXPECT_THAT(textos, IsSupersetOf({"Comensales ?", "?  Sopa", "2  Ensalada", "?  Cafe"}));
  EXPECT_THAT(TextosEntreReglas(), ElementsAre("*** ANULACION PRODUCTO", "?  Flan"));
}

TEST_F(ComandaPrueba, AModifierZeroPrintsUnderACourseButNotAfterTheAsterisks) {
  LineaLote con_curso = Linea(1, 1, "Sopa", "1");
  con_curso.Calificador1 = "0";
  LineaLote sin_curso = Linea(2, 1, "Cafe", "0");
  sin_curso.Calificador1 = "0";
  sin_curso.Calificador2 = "Solo";
  Imprime(Pedido({con_curso, sin_curso}));
  EXPECT_THAT(Dibujo(), Contains("text 567,3005.1 ARIAL 9 \"> 0\""));
  // After the asterisks a "0" counts as no modifier, but it does not end the list: the second
  // modifier still prints.
  EXPECT_THAT(TextosTrasAsteriscos(), ElementsAre("1  Cafe", "> Solo"));
}

TEST_F(ComandaPrueba, ExtrasAndModifiersPrintAtOneCentimetreUnderTheirLine) {
  LineaLote linea = Linea(1, 1, "Hamburguesa");
  // Each extra is "#", a sign, a digit and a name. "#+1Jamon" becomes " Porc.1 Con Jamon"; with
  // digit 0 the portion is left out, so "#-0Cebolla" becomes "  Sin Cebolla". Extras print before
  // modifiers, and the empty second and third modifiers take up no line.
  linea.ArticulosPonerExtras = "#+1Jamon#-0Cebolla#+2Queso";
  linea.Calificador1 = "Poco hecha";
  linea.Calificador4 = "Sin pan";
  Imprime(Pedido({linea}));
  std::vector<std::string> dibujo = Dibujo();
  dibujo.erase(dibujo.begin(),
               std::find(dibujo.begin(), dibujo.end(), "text 0,2721.6 ARIAL 9 \"1  Hamburguesa\""));
  // Guards the resize below, which would otherwise fill a short list with empty texts.
  ASSERT_GE(dibujo.size(), 6u);
  dibujo.resize(6);
  EXPECT_THAT(dibujo, ElementsAre("text 0,2721.6 ARIAL 9 \"1  Hamburguesa\"",
                                  "text 567,3005.1 ARIAL 9 \" Porc.1 Con Jamon\"",
                                  "text 567,3288.6 ARIAL 9 \"  Sin Cebolla\"",
                                  "text 567,3572.1 ARIAL 9 \" Porc.2 Con Queso\"",
                                  "text 567,3855.6 ARIAL 9 \"> Poco hecha\"",
                                  "text 567,4139.1 ARIAL 9 \"> Sin pan\""));
}

TEST_F(ComandaPrueba, AMenuDishPrintsAfterTheMenuText) {
  // The blank between the menu text and the dish comes from this setting: "1  ", "Menú " and
  // "Sopa" are simply joined.
  p().Parte<AjustesDocumentos>().TextoMenu = "Menú ";
  LineaLote plato = Linea(1, 1, "Sopa");
  plato.TipoArticulo = "P";
  Imprime(Pedido({plato}));
  EXPECT_TRUE(Tiene(Textos(), "1  Menú Sopa"));
}

TEST_F(ComandaPrueba, ATextThatDoesNotFitGoesOnUnderTheTextIndentedPastTheQuantity) {
  const std::string texto =
      "Ensalada templada de queso de cabra con nueces, miel y vinagreta de frambuesa";
  Imprime(Pedido({Linea(1, 12, texto)}));
  // The height of one ARIAL 9 line over 230.
  impresora().SetFontName("ARIAL");
  // The font must be set before measuring, because TextHeight answers for the current font.
  impresora().SetFontSize(9);
  const double alto = impresora().TextHeight("") / 230;
  EXPECT_NEAR(p().Parte<TextosImpresora>().AltoLineaImpresora, alto, 1e-6);
  // The article starts at 4.8 cm (2721.6) and its continuation lies 0.35 line heights lower. The
  // cast to float repeats single-precision rounding, so that the two decimals of the recorded
  // position agree.
  const double y = (4.8 + 0.35 * static_cast<float>(alto)) * 567;
  const std::vector<std::string> dibujo = Dibujo();
  const auto empieza = [&](const std::string& inicio) {
    return std::any_of(dibujo.begin(), dibujo.end(),
                       [&](const std::string& d) { return d.rfind(inicio, 0) == 0; });
  };
  EXPECT_TRUE(empieza("text 0,2721.6 ARIAL 9 \"12  Ensalada templada"));
  // Five blanks at the start mark a continuation line.
  EXPECT_TRUE(empieza("text 0," + Numero(y) + " ARIAL 9 \"     "));
}

// Puts the printed text together again from its lines and compares it with the original, so a word
// lost, repeated or out of order at a line break would show.
TEST_F(ComandaPrueba, ALongTextPrintsWholeOnAsManyLinesAsItNeeds) {
  // Past 75 characters, quantity included, and wider than two lines.
  const std::string texto =
      "Ensalada templada de queso de cabra con nueces, miel y vinagreta de frambuesa, sin "
      "cebolla, con picatostes aparte y la salsa de yogur en un cuenco";
  Imprime(Pedido({Linea(1, 12, texto)}));
  std::string impreso;
  int lineas = 0;
  for (const std::string& d : Dibujo()) {
    const size_t comilla = d.find(" ARIAL 9 \"");
    if (comilla == std::string::npos || d.rfind("text 0,", 0) != 0) continue;
    // The mark found is ten characters long; eleven are taken off the length to leave out the
    // closing quote too.
    std::string t = d.substr(comilla + 10, d.size() - comilla - 11);
    // Skips the head until the line with the quantity; after that, the first text without the
    // indent, the rule of underscores, ends the article.
    if (lineas == 0 && t.rfind("12  ", 0) != 0) continue;
    if (lineas > 0 && t.rfind("     ", 0) != 0) break;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    const size_t inicio = t.find_first_not_of(' ');
    // Lines break at blanks, and those were trimmed, so one blank is put back between each pair of
    // lines.
    impreso += (lineas == 0 ? "" : " ") + t.substr(lineas == 0 ? 0 : inicio);
    ++lineas;
  }
  EXPECT_GE(lineas, 3);
  // Every character of the text is printed, in order.
  EXPECT_EQ(impreso, "12  " + texto);
}

TEST_F(ComandaPrueba, GroupingMergesEqualNewLinesOnlyWhenItIsOn) {
  const PedidoLote pedido =
      Pedido({Linea(10, 2, "Ensalada"), Linea(11, 1, "Ensalada"), Linea(12, 3, "Ensalada")});
  Imprime(pedido);
  EXPECT_EQ(CuentaIguales(Textos(), "2  Ensalada"), 1);
  EXPECT_EQ(CuentaIguales(Textos(), "1  Ensalada"), 1);
  EXPECT_EQ(CuentaIguales(Textos(), "3  Ensalada"), 1);
  EXPECT_FALSE(Tiene(Textos(), "6  Ensalada"));

  // With grouping on, the three equal lines become one of 2 + 1 + 3 = 6. The first slip is still
  // in the recording, so only the presence of the sum is checked.
  p().Parte<AjustesFijadosAlLeer>().CocinaAgrupacion = true;
  Imprime(pedido);
  EXPECT_TRUE(Tiene(Textos(), "6  Ensalada"));
}

TEST_F(ComandaPrueba, GroupingNeverHidesACancellationInANewLine) {
  p().Parte<AjustesFijadosAlLeer>().CocinaAgrupacion = true;
  // Both lines have the same text and course and differ in state. Merging them would print 4 as
  // new and the kitchen would not learn of the cancellation.
  Imprime(Pedido({Linea(1, 2, "Ensalada"), Linea(2, 2, "Ensalada", "1", "0", 2)}));
  EXPECT_TRUE(Tiene(Textos(), "2  Ensalada"));
  EXPECT_FALSE(Tiene(Textos(), "4  Ensalada"));
  EXPECT_THAT(TextosEntreReglas(), ElementsAre("*** ANULACION PRODUCTO", "2  Ensalada"));
}

TEST_F(ComandaPrueba, AnOrderWithNothingToPrintGetsTheHeadTheRulesAndTheFoot) {
  LineaLote impresa = Linea(1, 1, "Sopa");
  // A line already printed is left out, yet the document still goes to the printer. That is why
  // Aceptada is true while HayLineasImpresas is false, and why the log has no "Imprimircocina"
  // entry.
  impresa.Impreso = true;
  const ResultadoComanda r = Imprime(Pedido({impresa}));
  EXPECT_FALSE(r.HayLineasImpresas);
  EXPECT_TRUE(r.Aceptada);
  EXPECT_FALSE(Tiene(Textos(), "1  Sopa"));
  EXPECT_TRUE(Tiene(Textos(), kSubrayado));
  EXPECT_TRUE(Tiene(Textos(), "-"));
  EXPECT_THAT(Log(), Not(HasSubstr("Imprimircocina")));
}

TEST_F(ComandaPrueba, ARefusedDocumentIsReportedAndLoggedAndPrintsWholeWhenTakenAgain) {
  const PedidoLote pedido = Pedido({Linea(77, 2, "Ensalada")});
  grabacion().SetRefusing("COCINA");
  const ResultadoComanda r = Imprime(pedido);
  EXPECT_FALSE(r.Aceptada);
  EXPECT_TRUE(grabacion().documents().empty());
  EXPECT_THAT(Log(), HasSubstr(" Error\r\n"));
  EXPECT_THAT(Log(), HasSubstr(" ImprimirCocinaPantallaPruebasPrinter error ("));

  grabacion().SetRefusing("COCINA", false);
  // The same order can be sent again because printing takes it as const and leaves no mark in it;
  // the refused attempt adds no second copy.
  EXPECT_TRUE(Imprime(pedido).Aceptada);
  ASSERT_EQ(grabacion().documents().size(), 1u);
  EXPECT_EQ(CuentaIguales(Textos(), "2  Ensalada"), 1);
}

// A printer whose third text fails, as a driver that drops off mid-page.
class FallaAlTercerTexto final : public platform::PagePrinterWrapper {
 public:
  using PagePrinterWrapper::PagePrinterWrapper;
  void Print(std::string_view texto) override {
    // Counts before passing the text on, so two texts are already on the page when the third
    // raises the error and is itself not printed.
    if (++textos_ == 3) platform::RaisePrinterError("COCINA: offline");
    PagePrinterWrapper::Print(texto);
  }

 private:
  int textos_ = 0;
};

TEST_F(ComandaPrueba, AFailureInsideTheSlipDropsTheDocumentSoNothingHalfComesOut) {
  // Shares the fixture's recording, so grabacion() shows what this printer did. The slip function
  // is called directly because Imprime uses the fixture's own printer.
  FallaAlTercerTexto impresora(platform::NewRecordingPagePrinter(grabacion_compartida(), "COCINA"));
  const ResultadoComanda r = ImprimirCocinaPantallaPruebas(
      p(), DatosComandaDe(p()), impresora, 0, 0, "COCINA", Pedido({Linea(77, 2, "Ensalada")}));
  EXPECT_FALSE(r.Aceptada);
  EXPECT_TRUE(grabacion().documents().empty());
  // The document must be discarded, not ended: ending it would send out the half page already
  // drawn.
  EXPECT_EQ(grabacion().Described().back(), "kill doc");
  EXPECT_THAT(Log(), HasSubstr(" ImprimirCocinaPantallaPruebasPrinter error (COCINA: offline)"));
}

TEST(SignoCalificadorTest, TurnsTheSignIntoAWord) {
  EXPECT_EQ(SignoCalificador("-"), " Sin");
  EXPECT_EQ(SignoCalificador("+"), " Con");
  // The sign has to be the entire text: a doubled sign or one after a blank gives nothing. The
  // words carry their own leading blank, ready to be joined to what goes before.
  for (const char* otro : {"", "x", "--", " -"}) EXPECT_EQ(SignoCalificador(otro), "") << otro;
}

}  // namespace
