/*
 * Runs the four change chits (kitchen and office, cancellation and modification) drawn on a page
 * printer, and compares the recorded drawing entry by entry. Each entry holds position, font size
 * and text, so a shifted line fails as surely as a wrong word. The fixture puts the line's former
 * state in the editor, while a test passes the present course, quantity and product as arguments
 * and the present modifiers through the session. Settings decide the rest: order numbers,
 * take-away, kitchen and office sizes and footer height. Positions are in twips, 567 to the
 * centimetre, and many rows stand 283.5 apart.
 */
#include "kitchen/cambios_pagina.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "comun/errores_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "data/sesion_venta.h"
#include "keyboard/clic_linea.h"
#include "kitchen/pagina_cocina_prueba.h"
#include "platform/error.h"
#include "station/grupos_plato.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using Chit = void (*)(Programa&, const std::string&, std::string&, const std::string&,
                      const std::string&);

// The editor has line "Sopa" of table 12 open for Ana; modifiers as each
// test sets them, none to start with. The line was "2 Sopa" of SEGUNDOS
// with "Poco hecho".
class CambiosPaginaTest : public PaginaCocinaPrueba {
 protected:
  // The former state (course 2, quantity 2, modifier 4) differs from the course 1 that the tests
  // pass by default, so a chit that mixed up the two would print SEGUNDOS where PRIMEROS is
  // expected. Kitchen size 10 differs from the 9 of the article line, which shows where each size
  // applies.
  CambiosPaginaTest() {
    DatosModificarLinea& editor = p().Parte<DatosModificarLinea>();
    editor.CamareroActual = "Ana";
    editor.AuxDefinicionMesaActual = "Mesa 12";
    editor.AuxLugarServicio = "Terraza";
    editor.LineaOriginal.Grupo = "2";
    editor.LineaOriginal.Cantidad = 2;
    editor.LineaOriginal.Calificador1 = 4;
    p().Parte<AjustesCocinaEstacion>().TamanoCocina = 10;
  }

  // Shorter lists are filled up to five with zeros, and zero means no modifier in that slot: {3}
  // becomes {3, 0, 0, 0, 0}. The indexing below relies on that resize.
  void Calificadores(std::vector<int16_t> codigos) {
    codigos.resize(5);
    sesion().EligeCalificadores({codigos[0], codigos[1], codigos[2], codigos[3], codigos[4]});
  }
  // The group is taken by value because the chits receive it by reference and may write to it.
  // What they write is lost here, so a test that checks the caller's variable calls the chit
  // directly.
  std::vector<std::string> Imprime(Chit chit, const std::string& lugar = "COCINA",
                                   std::string grupo = "1", const std::string& cantidad = "2",
                                   const std::string& producto = "Sopa") {
    Marca();
    chit(p(), lugar, grupo, cantidad, producto);
    return Dibujo();
  }
};

// With order numbers on, the header starts at 623.7, a tenth of a centimetre below the rule at
// 567, and goes down by 283.5 a row to 1474.2. The course and the article each come a full
// centimetre further down, at 2041.2 and 2608.2. The course is the one passed in, not the editor's
// former one.
TEST_F(CambiosPaginaTest, KitchenCancellation) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  Calificadores({3});
  EXPECT_THAT(
      Imprime(ImprimirAnulacionCocinaImpresora),
      ElementsAre("text 567,0 ARIAL 12 bold \"COCINA\"",
                  "text 0,283.5 ARIAL 11 bold \"Anulación del siguiente Producto\"",
                  "line 0,567-5670,567 0", "text 1,623.7 ARIAL 12 bold \"      Nº pedido 340\"",
                  "text 0,907.2 ARIAL 12 bold \"Mesa 12 de Terraza\"",
                  "text 0,1190.7 ARIAL 12 bold \"Responsable Ana\"",
                  "text 0,1474.2 ARIAL 12 bold \"10:30   15/12/26\"",
                  "text 283.5,2041.2 ARIAL 11 bold \"PRIMEROS\"",
                  "text 0,2608.2 ARIAL 9 \"2 Sopa\"", "text 567,2891.7 ARIAL 10 \"- Sin sal\"",
                  "end doc"));
}

// Without the place heading each row moves up 283.5: the article goes from 2608.2 to 2324.7.
// Article and modifiers are both in size 11 here, with OfficeGrande at 2 and the kitchen size
// still 10.
TEST_F(CambiosPaginaTest, OfficeCancellationStandsHalfACentimetreHigher) {
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  p().Parte<AjustesImpresion>().OfficeGrande = 2;
  Calificadores({3});
  EXPECT_THAT(
      Imprime(ImprimirAnulacionOfficeImpresora),
      ElementsAre("text 0,0 ARIAL 11 bold \"Anulación del siguiente Producto\"",
                  "line 0,283.5-5670,283.5 0", "text 1,340.2 ARIAL 12 bold \"      Nº pedido 340\"",
                  "text 0,623.7 ARIAL 12 bold \"Mesa 12 de Terraza\"",
                  "text 0,907.2 ARIAL 12 bold \"Responsable Ana\"",
                  "text 0,1190.7 ARIAL 12 bold \"10:30   15/12/26\"",
                  "text 283.5,1757.7 ARIAL 11 bold \"PRIMEROS\"",
                  "text 0,2324.7 ARIAL 11 \"2 Sopa\"", "text 567,2608.2 ARIAL 11 \"- Sin sal\"",
                  "end doc"));
}

// The present line (3, PRIMEROS, Sin sal) comes from the arguments and the session, the former one
// (2, SEGUNDOS, Poco hecho) from LineaOriginal. The product name is the same argument in both
// blocks. Footer 3 puts the end mark three half centimetres below the last modifier: 3345.3 +
// 850.5 = 4195.8.
TEST_F(CambiosPaginaTest, KitchenModificationShowsTheLineNowAndAsItWas) {
  p().Parte<AjustesImpresion>().PieAltoFactura = 3;
  Calificadores({3});
  const std::vector<std::string> d =
      Imprime(ImprimirModificacionCocinaImpresora, "COCINA", "1", "3");
  // Has to stop the test when it fails, since the slices and d[9] below would otherwise reach past
  // the end.
  ASSERT_EQ(d.size(), 14u);
  EXPECT_THAT(
      std::vector<std::string>(d.begin(), d.begin() + 10),
      ElementsAre("text 567,0 ARIAL 12 bold \"COCINA\"",
                  "text 0,283.5 ARIAL 11 bold \"Modificación del siguiente Producto\"",
                  "line 0,567-5670,567 0", "text 0,567 ARIAL 11 bold \"Mesa 12 de Terraza\"",
                  "text 0,850.5 ARIAL 11 bold \"Ana 10:30  15/12/26\"",
                  "text 283.5,1417.5 ARIAL 11 bold \"PRIMEROS\"",
                  "text 0,1814.4 ARIAL 9 \"3 Sopa\"", "text 567,2097.9 ARIAL 10 \"- Sin sal\"",
                  "text 0,2381.4 ARIAL 10 bold \"Articulo Original\"",
                  // The former course on the printer's next line.
                  d[9]));
  // The list above compares d[9] with itself, so that slot passes whatever it holds. Its text and
  // left edge are checked here, and its height is left open.
  EXPECT_THAT(d[9], HasSubstr(" ARIAL 10 bold \"SEGUNDOS\""));
  EXPECT_EQ(d[9].rfind("text 283.5,", 0), 0u);
  EXPECT_THAT(
      std::vector<std::string>(d.begin() + 10, d.end()),
      ElementsAre("text 0,3061.8 ARIAL 9 \"2 Sopa\"", "text 567,3345.3 ARIAL 10 \"- Poco hecho\"",
                  "text 567,4195.8 ARIAL 10 \"- \"", "end doc"));
}

// The title keeps the 283.5 it has on the kitchen chit although no place stands above it, unlike
// the office cancellation, which moves up. Kitchen size 14 is set to show that it has no effect:
// modifiers and headings come out in 11.
TEST_F(CambiosPaginaTest, OfficeModificationHasNoHeadingAndItsOwnSizes) {
  p().Parte<AjustesImpresion>().OfficeGrande = 2;
  p().Parte<AjustesCocinaEstacion>().TamanoCocina = 14;
  Calificadores({3});
  const std::vector<std::string> d =
      Imprime(ImprimirModificacionOfficeImpresora, "COCINA", "1", "3", "Sopa de cebolla");
  ASSERT_EQ(d.size(), 13u);
  EXPECT_EQ(d[0], "text 0,283.5 ARIAL 11 bold \"Modificación del siguiente Producto\"");
  EXPECT_EQ(d[1], "line 0,567-5670,567 0");
  EXPECT_EQ(d[6], "text 567,2097.9 ARIAL 11 \"- Sin sal\"");
  EXPECT_EQ(d[7], "text 0,2381.4 ARIAL 11 bold \"Articulo Original\"");
  EXPECT_THAT(d[8], HasSubstr(" ARIAL 11 bold \"SEGUNDOS\""));
  // Never split, whatever the kitchen size.
  EXPECT_EQ(d[9], "text 0,3061.8 ARIAL 9 \"2 Sopa de cebolla\"");
  EXPECT_EQ(d[10], "text 567,3345.3 ARIAL 11 \"- Poco hecho\"");
  // No footer height: the end mark stands on the last line.
  EXPECT_EQ(d[11], "text 567,3345.3 ARIAL 11 \"- \"");
}

TEST_F(CambiosPaginaTest, APlaceOfTheOfficeGetsNoKitchenCancellation) {
  const struct {
    Chit chit;
    bool imprime;
  } casos[] = {{ImprimirAnulacionCocinaImpresora, false},
               {ImprimirAnulacionOfficeImpresora, true},
               {ImprimirModificacionCocinaImpresora, true},
               {ImprimirModificacionOfficeImpresora, true}};
  for (const auto& c : casos) {
    // Documents add up over the loop, so each chit is judged by the increase: none for the kitchen
    // cancellation, one for each of the others.
    const size_t antes = Documentos();
    Imprime(c.chit, "BAR_Office");
    EXPECT_EQ(Documentos(), antes + (c.imprime ? 1 : 0));
  }
}

TEST_F(CambiosPaginaTest, TheCourseLine) {
  p().Parte<GruposPlatoDatos>().GruposPlato.push_back({"P", "POSTRES", "0"});
  struct Caso {
    const char* grupo;
    const char* queda;  // the caller's variable afterwards
    bool linea;
    const char* nombre;
    double articulo;  // where the article line stands, kitchen cancellation
  };
  // An empty group is turned into "0" in the caller's variable and prints no course. Other groups
  // take a course line even without a name: "07" is not zero and matches no course, so its line is
  // empty. Codes are compared as text, which lets "P" find POSTRES.
  const Caso casos[] = {
      {"", "0", false, "", 2041.2},         {"0", "0", false, "", 2041.2},
      {"1", "1", true, "PRIMEROS", 2608.2}, {"07", "07", true, "", 2608.2},
      {"P", "P", true, "POSTRES", 2608.2},
  };
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.grupo);
    for (Chit chit : {ImprimirAnulacionCocinaImpresora, ImprimirAnulacionOfficeImpresora,
                      ImprimirModificacionCocinaImpresora, ImprimirModificacionOfficeImpresora}) {
      std::string grupo = c.grupo;
      Marca();
      chit(p(), "COCINA", grupo, "2", "Sopa");
      EXPECT_EQ(grupo, c.queda);
      const std::string curso = Texto(" 11 bold \"" + std::string(c.nombre) + "\"");
      EXPECT_EQ(curso.rfind("text 283.5,", 0) == 0, c.linea) << curso;
    }
    // A course line costs one centimetre: the article stands at 2041.2 without it and at 2608.2
    // with it. Both heights assume the header with the order number, hence the setting above.
    Imprime(ImprimirAnulacionCocinaImpresora, "COCINA", c.grupo);
    const std::string articulo = Texto("\"2 Sopa\"");
    EXPECT_EQ(articulo, "text 0," + std::string(c.articulo == 2041.2 ? "2041.2" : "2608.2") +
                            " ARIAL 9 \"2 Sopa\"");
  }
}

TEST_F(CambiosPaginaTest, CancellationHeaderBySettings) {
  struct Caso {
    bool pedidos, llevar;
    std::vector<std::string> esperado;  // the lines between the rule and the course
  };
  // A Null order number prints as 0 instead of failing the chit.
  base_.Ejecuta("UPDATE DefMesas SET NPedido = NULL WHERE nMesa = 12");
  const Caso casos[] = {
      {true,
       false,
       {"text 1,623.7 ARIAL 12 bold \"      Nº pedido 0\"",
        "text 0,907.2 ARIAL 12 bold \"Mesa 12 de Terraza\"",
        "text 0,1190.7 ARIAL 12 bold \"Responsable Ana\"",
        "text 0,1474.2 ARIAL 12 bold \"10:30   15/12/26\""}},
      // The operator at the left edge, not where the rule ended.
      {false,
       true,
       {"text 0,567 ARIAL 11 bold \"Responsable Ana\"",
        "text 0,850.5 ARIAL 11 bold \"10:30   15/12/26\""}},
      {false,
       false,
       {"text 0,567 ARIAL 11 bold \"Mesa 12 de Terraza\"",
        "text 0,850.5 ARIAL 11 bold \"Responsable Ana\"",
        "text 0,1134 ARIAL 11 bold \"10:30   15/12/26\""}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.pedidos) + std::to_string(c.llevar));
    p().Parte<AjustesGlobalesDatos>().PedidosActivos = c.pedidos;
    p().Parte<AjustesVenta>().ActivarParaLlevar = c.llevar;
    const std::vector<std::string> d = Imprime(ImprimirAnulacionCocinaImpresora, "COCINA", "0");
    // Five lines surround the header: place, title and rule before it, article and end of document
    // after it. Group "0" and the lack of modifiers keep it at five.
    ASSERT_EQ(d.size(), c.esperado.size() + 5);
    EXPECT_EQ(std::vector<std::string>(d.begin() + 3, d.end() - 2), c.esperado);
  }
}

TEST_F(CambiosPaginaTest, ModifiersOfTheChits) {
  struct Caso {
    std::vector<int16_t> codigos;
    std::vector<std::string> anulacion;  // after the article line
    std::string original;                // "Articulo Original" as printed
  };
  // Empty slots are skipped and leave no gap, so {0, 3} prints one modifier. Code 9 has no stored
  // description and still takes a line, with dots in place of the name.
  const Caso casos[] = {
      {{}, {}, "ARIAL 9 bold"},
      {{0, 3}, {"567 ARIAL 10 \"- Sin sal\""}, "ARIAL 10 bold"},
      {{9, 0, 0, 0, 4},
       {"567 ARIAL 10 \"-  ...\"", "567 ARIAL 10 \"- Poco hecho\""},
       "ARIAL 10 bold"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigos.size());
    Calificadores(c.codigos);
    std::vector<std::string> tras;
    bool articulo = false;
    for (const std::string& d : Imprime(ImprimirAnulacionCocinaImpresora)) {
      // Keeps the left edge and everything from the font on, dropping the height: "text 567,2891.7
      // ARIAL 10 ..." becomes "567 ARIAL 10 ...". The flag is set after this check, so the article
      // line itself is not collected.
      if (articulo && d.rfind("text ", 0) == 0) {
        tras.push_back(d.substr(5, d.find(',') - 5) + d.substr(d.find(' ', d.find(','))));
      }
      if (d.find("\"2 Sopa\"") != std::string::npos) articulo = true;
    }
    EXPECT_EQ(tras, c.anulacion);
    // The heading has no size of its own: it stays at the article's 9 when no modifier was printed
    // and takes 10 after one.
    Imprime(ImprimirModificacionCocinaImpresora);
    EXPECT_THAT(Texto("Articulo Original"), HasSubstr(c.original + " \"Articulo Original\""));
  }
}

// The size in force is the 9 of the article line, so modifiers and the former heading all stay at
// 9.
TEST_F(CambiosPaginaTest, AKitchenSizeBelowOneKeepsTheSizeInForce) {
  Calificadores({3});
  for (int16_t tamano : {0, -1}) {
    SCOPED_TRACE(tamano);
    p().Parte<AjustesCocinaEstacion>().TamanoCocina = tamano;
    Imprime(ImprimirAnulacionCocinaImpresora);
    EXPECT_THAT(Texto("Sin sal"), HasSubstr(" ARIAL 9 \"- Sin sal\""));
    Imprime(ImprimirModificacionCocinaImpresora);
    EXPECT_THAT(Texto("Sin sal"), HasSubstr(" ARIAL 9 \"- Sin sal\""));
    EXPECT_THAT(Texto("Articulo Original"), HasSubstr(" ARIAL 9 bold \"Articulo Original\""));
    EXPECT_THAT(Texto("Poco hecho"), HasSubstr(" ARIAL 9 \"- Poco hecho\""));
  }
}

TEST_F(CambiosPaginaTest, TheFormerArticleSplitsBeyondTheKitchenWidth) {
  struct Caso {
    int16_t tamano;
    std::string producto;
    std::vector<std::string> lineas;  // x and text of the former article
  };
  // The limit depends on the kitchen size although the text itself is drawn in 9. At size 10 the
  // 11 characters of "2 Sopa de 9" stay whole and the 12 of "2 Sopa de 10" break at the last
  // space. At 14 even "2 Sopa" breaks.
  const Caso casos[] = {
      {10, "Sopa de 9", {"0 \"2 Sopa de 9\""}},
      {10, "Sopa de 10", {"0 \"2 Sopa de \"", "56.7 \"10\""}},
      {14, "Sopa", {"0 \"2 \"", "56.7 \"Sopa\""}},
      {16, "Sopa", {"0 \"2 \"", "56.7 \"Sopa\""}},
      {14, "S", {"0 \"2 S\""}},
  };
  p().Parte<AjustesImpresion>().PieAltoFactura = 1;
  // A former course would put its own line between the heading and the article, where the loop
  // below expects the first piece.
  p().Parte<DatosModificarLinea>().LineaOriginal.Grupo = "0";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.producto);
    p().Parte<AjustesCocinaEstacion>().TamanoCocina = c.tamano;
    const std::vector<std::string> d =
        Imprime(ImprimirModificacionCocinaImpresora, "COCINA", "0", "2", c.producto);
    std::vector<std::string> lineas;
    double y = 0;
    for (size_t i = 0; i < d.size(); ++i) {
      if (d[i].find("Articulo Original") == std::string::npos) continue;
      // The pieces of the article are the entries in size 9 right after the heading; the former
      // modifier, in the kitchen size, ends the run.
      for (size_t j = i + 1; j < d.size() && d[j].find(" ARIAL 9 ") != std::string::npos; ++j) {
        const size_t coma = d[j].find(',');
        lineas.push_back(d[j].substr(5, coma - 5) + d[j].substr(d[j].find('"') - 1));
        const double nueva = std::stod(d[j].substr(coma + 1));
        // The first piece has nothing to be measured against; a second one must stand half a
        // centimetre lower.
        if (j > i + 1) {
          EXPECT_DOUBLE_EQ(nueva - y, 283.5);
        }
        y = nueva;
      }
    }
    EXPECT_EQ(lineas, c.lineas);
  }
}

TEST_F(CambiosPaginaTest, TheFooterHeightFeedsTheEndMark) {
  struct Caso {
    double pie;
    double baja;  // twips below the last line
  };
  // The height counts half centimetres, rounded with halves to even: 2.5 gives 2 (567) and 3.5
  // gives 4 (1134). A negative height counts as 0.
  const Caso casos[] = {{3, 850.5}, {0, 0}, {-2, 0}, {2.5, 567}, {3.5, 1134}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pie);
    p().Parte<AjustesImpresion>().PieAltoFactura = c.pie;
    const std::vector<std::string> d = Imprime(ImprimirModificacionOfficeImpresora);
    ASSERT_GE(d.size(), 3u);
    // From the end backwards: end of document, end mark, last modifier.
    const std::string& ultima = d[d.size() - 3];
    const std::string& marca = d[d.size() - 2];
    EXPECT_THAT(marca, HasSubstr("\"- \""));
    EXPECT_EQ(marca.rfind("text 567,", 0), 0u);
    EXPECT_DOUBLE_EQ(std::stod(marca.substr(marca.find(',') + 1)) -
                         std::stod(ultima.substr(ultima.find(',') + 1)),
                     c.baja);
  }
}

TEST_F(CambiosPaginaTest, FailuresReachTheCallerAndTheDocumentIsEnded) {
  // A quantity that is no number: nothing printed.
  std::string grupo = "1";
  EXPECT_EQ(ErrorDe([&] { ImprimirAnulacionCocinaImpresora(p(), "COCINA", grupo, "dos", "Sopa"); }),
            platform::kTypeMismatch);
  EXPECT_EQ(Documentos(), 0u);
  // A look-up that fails midway: the begun chit still goes out, ended.
  p().Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  base_.Ejecuta("DELETE FROM DefMesas WHERE nMesa = 12");
  // With order numbers on, the cancellation needs the table's row for its number, and that row is
  // now gone.
  EXPECT_NE(ErrorDe([&] { ImprimirAnulacionOfficeImpresora(p(), "COCINA", grupo, "2", "Sopa"); }),
            0);
  EXPECT_EQ(Documentos(), 1u);
  // A printer that refuses the chit.
  grabacion().SetRefusing("COCINA");
  EXPECT_EQ(
      ErrorDe([&] { ImprimirModificacionCocinaImpresora(p(), "COCINA", grupo, "2", "Sopa"); }),
      platform::kPrinterError);
  grabacion().SetRefusing("COCINA", false);
  Marca();
  // The table's row is still missing, but a change chit has no order number line and prints.
  // Starting with "COCINA" shows that nothing of the refused chit was left over.
  ImprimirModificacionCocinaImpresora(p(), "COCINA", grupo, "2", "Sopa");
  EXPECT_EQ(Textos().front(), "COCINA");
  // The page chits raise their errors and write no "Imprimir" line to the log, so reporting is up
  // to the caller.
  EXPECT_THAT(base_.Log(), Not(Contains(HasSubstr("Imprimir"))));
}

}  // namespace
