/*
 * Checks the change blocks of a printed kitchen slip: cancellations, modifications, claims and
 * next courses. Tests build lines, print them through the ComandaPrueba fixture and read back the
 * recorded drawing, either with positions and fonts or as bare texts. A rule of underscores opens
 * the part with the blocks and a rule of asterisks closes it, so the drawing is cut at these two
 * marks. New lines of a known course come above the blocks, those without one after the asterisks.
 */
#include "station/comanda_bloques.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comanda_prueba.h"
#include "config/ajustes_globales.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The drawing from the rule of underscores to the rule of asterisks, both
// included.
std::vector<std::string> EntreReglas(const std::vector<std::string>& dibujo) {
  auto desde = std::find_if(dibujo.begin(), dibujo.end(), [](const std::string& d) {
    return d.find(kSubrayado) != std::string::npos;
  });
  // Starts at the first mark, so asterisks above it do not count. Without underscores both
  // iterators are at the end and the result is empty.
  auto hasta = std::find_if(desde, dibujo.end(), [](const std::string& d) {
    return d.find(kAsteriscos) != std::string::npos;
  });
  // The range is half open, so it must step past the asterisks to include them. If they are
  // missing, the rest of the drawing is returned; stepping beyond the end would be undefined.
  if (hasta != dibujo.end()) ++hasta;
  return {desde, hasta};
}

// Builds an update, order type 1, that turns 1 salad without salt into 3 with salt. The two
// courses are parameters because they decide whether a heading stands above the article before and
// after the change.
LineaLote Modificacion(const std::string& grupo_anterior, const std::string& grupo) {
  LineaLote linea = Linea(30, 3, "Ensalada", grupo, "1");
  linea.NLineaActualizar = 20;
  linea.CantidadAnterior = "1";
  linea.GrupoAnterior = grupo_anterior;
  linea.Calificador1Anterior = "Sin sal";
  linea.Calificador1 = "Con sal";
  return linea;
}

TEST_F(ComandaPrueba, ACancellationPrintsItsBlockWithQuantityTextAndModifiers) {
  LineaLote anulada = Linea(40, 2, "Ensalada", "1", "0", 2);
  anulada.Calificador2 = "Sin sal";
  const ResultadoComanda r = Imprime(Pedido({anulada}));
  EXPECT_TRUE(r.HayLineasImpresas);
  // Rows are 283.5 apart, half a centimetre in twips: 2268, 2551.5, 2835 and so on. The modifier
  // is indented by 567, two such steps.
  EXPECT_THAT(
      EntreReglas(Dibujo()),
      ElementsAre("text 0,2268 ARIAL 9 \"" + std::string(kSubrayado) + "\"",
                  "text 0,2551.5 ARIAL 11.25 \"*** ANULACION PRODUCTO\"",
                  "text 0,2835 ARIAL 9 \"2  Ensalada\"", "text 567,3118.5 ARIAL 9 \"> Sin sal\"",
                  "text 0,3402 ARIAL 9 \"" + std::string(kAsteriscos) + "\""));
}

// The order is accepted although the line draws nothing and HayLineasImpresas stays false. Both
// rules are still drawn, and back() below relies on that, as it needs a vector that is not empty.
TEST_F(ComandaPrueba, ACancelledMenuDishGetsNoBlockWhileTheMenuTextHasNoMen) {
  p().Parte<AjustesDocumentos>().TextoMenuSinMen = true;
  LineaLote plato = Linea(40, 1, "Sopa", "1", "0", 2);
  plato.TipoArticulo = "P";
  const ResultadoComanda r = Imprime(Pedido({plato}));
  EXPECT_FALSE(r.HayLineasImpresas);
  EXPECT_TRUE(r.Aceptada);
  EXPECT_THAT(TextosEntreReglas(), IsEmpty());
  EXPECT_THAT(TextosTrasAsteriscos(), IsEmpty());
  // Only the half centimetre is left.
  EXPECT_THAT(EntreReglas(Dibujo()).back(),
              "text 0,2835 ARIAL 9 \"" + std::string(kAsteriscos) + "\"");
}

TEST_F(ComandaPrueba, AModificationShowsTheArticleBeforeAndAfterUnderTheirCourses) {
  Imprime(Pedido({Modificacion("1", "2")}));
  // An update prints as a new line of its course too, with its modifiers.
  EXPECT_THAT(Dibujo(), testing::Contains("text 0,2721.6 ARIAL 9 \"3  Ensalada\""));
  // The underscores start at 3288.6 because the same line was first printed as a new one at
  // 2721.6, two rows higher. A course heading leaves one row free below the title (3855.6 + 567 =
  // 4422.6), and its line is drawn at the y of the article that follows.
  EXPECT_THAT(
      EntreReglas(Dibujo()),
      ElementsAre("text 0,3288.6 ARIAL 9 \"" + std::string(kSubrayado) + "\"",
                  "text 0,3572.1 ARIAL 11.25 \"*** MODIFICACION PRODUCTO \"",
                  "text 0,3855.6 ARIAL 11.25 \"*** Articulo Original \"",
                  "text 283.5,4422.6 ARIAL 11.25 bold \"PRIMEROS\"",
                  "line 0,4706.1-5670,4706.1 0",  //
                  "text 0,4706.1 ARIAL 9 \"1  Ensalada\"", "text 567,4989.6 ARIAL 9 \"> Sin sal\"",
                  "text 0,5273.1 ARIAL 11.25 \"*** Articulo modificado \"",
                  "text 283.5,5840.1 ARIAL 11.25 bold \"SEGUNDOS\"",
                  "line 0,6123.6-5670,6123.6 0",  //
                  "text 0,6123.6 ARIAL 9 \"3  Ensalada\"", "text 567,6407.1 ARIAL 9 \"> Con sal\"",
                  "text 0,6690.6 ARIAL 9 \"" + std::string(kAsteriscos) + "\""));
}

// Neither the empty course nor 77 yields a heading, and the line is not printed above the blocks:
// the underscores stand at 2268, as for a lone cancellation.
TEST_F(ComandaPrueba, WithoutCoursesTheChangedArticlePrintsRightUnderItsTitleInTheMediumSize) {
  Imprime(Pedido({Modificacion("", "77")}));
  // The font has to be set before TextHeight, which measures with the current one. The changed
  // article follows its title by that measured height, not by the fixed row of 283.5, while its
  // modifier is back on the grid at 3685.5 + 567 = 4252.5.
  impresora().SetFontName("ARIAL");
  impresora().SetFontSize(11.25);
  const std::string y_modificado = Numero(3685.5 + impresora().TextHeight(""));
  EXPECT_THAT(
      EntreReglas(Dibujo()),
      ElementsAre("text 0,2268 ARIAL 9 \"" + std::string(kSubrayado) + "\"",
                  "text 0,2551.5 ARIAL 11.25 \"*** MODIFICACION PRODUCTO \"",
                  "text 0,2835 ARIAL 11.25 \"*** Articulo Original \"",
                  "text 0,3118.5 ARIAL 9 \"1  Ensalada\"", "text 567,3402 ARIAL 9 \"> Sin sal\"",
                  "text 0,3685.5 ARIAL 11.25 \"*** Articulo modificado \"",
                  "text 0," + y_modificado + " ARIAL 11.25 \"3  Ensalada\"",
                  "text 567,4252.5 ARIAL 9 \"> Con sal\"",
                  "text 0,4536 ARIAL 9 \"" + std::string(kAsteriscos) + "\""));
}

TEST_F(ComandaPrueba, EachChangeGetsItsBlockByTipoOrdenAndEstado) {
  // With no previous quantity stored, the original article prints without a number and its text
  // begins with the two separating blanks.
  const std::vector<std::string> kModificacionSinAnterior = {"*** MODIFICACION PRODUCTO ",
                                                             "*** Articulo Original ", "  Flan",
                                                             "*** Articulo modificado ", "1  Flan"};
  struct Caso {
    const char* tipo;
    int16_t estado;
    std::vector<std::string> bloques;
    std::vector<std::string> sin_curso;
    const char* grupo = "0";
  };
  // State 2 makes types 0 and 5 a cancellation but leaves types 6 and 7 without output, both
  // between the rules and after the asterisks.
  const Caso casos[] = {
      {"0", 2, {"*** ANULACION PRODUCTO", "1  Flan"}, {}},
      {"5", 2, {"*** ANULACION PRODUCTO", "1  Flan"}, {}},
      {"6", 0, {"*** Reclamacion PRODUCTO", "1  Flan"}, {}},
      {"7", 1, {"*** Siguientes Platos", "1  Flan"}, {}},
      {"6", 2, {}, {}},
      {"7", 2, {}, {}},
      // A plain new line of no known course has no block: it prints last.
      {"0", 0, {}, {"1  Flan"}},
      // A TIPOORDEN that is no number (a Null one stores as "") is shown
      // as a modification, whatever its Estado, so the line is not lost.
      {"x", 0, kModificacionSinAnterior, {}},
      {"", 2, kModificacionSinAnterior, {}},
      {"",
       0,
       {"*** MODIFICACION PRODUCTO ", "*** Articulo Original ", "  Flan",
        "*** Articulo modificado ", "PRIMEROS", "1  Flan"},
       {},
       "1"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.tipo) + "/" + std::to_string(caso.estado) + "/" + caso.grupo);
    // The cases share one recording, so the count taken before printing shows that this case added
    // exactly one document and that back() is its own.
    const size_t antes = grabacion().documents().size();
    Imprime(Pedido({Linea(50, 1, "Flan", caso.grupo, caso.tipo, caso.estado)}));
    ASSERT_EQ(grabacion().documents().size(), antes + 1);
    std::vector<std::string> entre, tras;
    bool en_bloques = false, en_ultima = false;
    // Sorts the texts by the last mark seen: underscores open the blocks, asterisks end them and
    // open the last section, and a lone "-" ends that. Texts outside both parts are ignored.
    for (const std::string& texto : grabacion().documents().back().Texts()) {
      if (texto == kSubrayado) {
        en_bloques = true;
      } else if (texto == kAsteriscos) {
        en_bloques = false;
        en_ultima = true;
      } else if (texto == "-") {
        en_ultima = false;
      } else if (en_bloques) {
        entre.push_back(texto);
      } else if (en_ultima) {
        tras.push_back(texto);
      }
    }
    EXPECT_EQ(entre, caso.bloques);
    EXPECT_EQ(tras, caso.sin_curso);
  }
}

TEST_F(ComandaPrueba, AClaimLogsItsSteps) {
  LineaLote reclamada = Linea(60, 2, "Entrecot", "2", "6");
  reclamada.Calificador1 = "Al punto";
  Imprime(Pedido({Linea(59, 1, "Sopa", "1"), reclamada}));
  const std::string log = Log();
  const char* esperado[] = {"empiezo reclamaciones", "imprime reclamacion", "#59#60", "Entrecot",
                            "2  Entrecot",           "calificador1"};
  // Each search goes on from the previous match, so the steps must appear in this order. The blank
  // before and the line end after tie a match to the end of a log line.
  size_t desde = 0;
  for (const char* linea : esperado) {
    SCOPED_TRACE(linea);
    const size_t en = log.find(std::string(" ") + linea + "\r\n", desde);
    ASSERT_NE(en, std::string::npos);
    desde = en;
  }
  EXPECT_THAT(TextosEntreReglas(),
              ElementsAre("*** Reclamacion PRODUCTO", "2  Entrecot", "> Al punto"));
}

TEST_F(ComandaPrueba, TheChangeBlocksFollowTheNewLinesOfALongOrder) {
  std::vector<LineaLote> lineas;
  for (int i = 1; i <= 300; ++i) lineas.push_back(Linea(i, 1, "Plato " + std::to_string(i)));
  lineas.push_back(Linea(301, 2, "Ensalada", "1", "0", 2));
  lineas.push_back(Modificacion("", "1"));
  const ResultadoComanda r = Imprime(Pedido(lineas));
  EXPECT_TRUE(r.Aceptada);
  const std::vector<std::string> textos = Textos();
  // A count of exactly 1 fails both when the dish is lost and when it is repeated in a long order.
  EXPECT_EQ(std::count(textos.begin(), textos.end(), "1  Plato 150"), 1);
  // The cancellation comes before the modification. The previous course is empty, so the heading
  // stands above the article after the change alone.
  EXPECT_THAT(TextosEntreReglas(),
              ElementsAre("*** ANULACION PRODUCTO", "2  Ensalada", "*** MODIFICACION PRODUCTO ",
                          "*** Articulo Original ", "1  Ensalada", "> Sin sal",
                          "*** Articulo modificado ", "PRIMEROS", "3  Ensalada", "> Con sal"));
}

// Code 1 is listed twice and the later entry wins, ENTRANTES over PRIMEROS. An unknown or empty
// code gives an empty name.
TEST_F(ComandaPrueba, TheCourseNameOfACodeIsThatOfTheLastCourseTypeWithIt) {
  p().Parte<GruposPlatoDatos>().GruposPlato = {
      {"1", "PRIMEROS", "0"}, {"2", "SEGUNDOS", "0"}, {"1", "ENTRANTES", "0"}};
  EXPECT_EQ(DameNombreGrupoPlato(p().Parte<GruposPlatoDatos>(), "1"), "ENTRANTES");
  EXPECT_EQ(DameNombreGrupoPlato(p().Parte<GruposPlatoDatos>(), "2"), "SEGUNDOS");
  EXPECT_EQ(DameNombreGrupoPlato(p().Parte<GruposPlatoDatos>(), "3"), "");
  EXPECT_EQ(DameNombreGrupoPlato(p().Parte<GruposPlatoDatos>(), ""), "");
}

}  // namespace
