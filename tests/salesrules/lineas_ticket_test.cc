/*
 * Checks the rules that work on an order's line array: sorting a copy for printing, looking for
 * line types, places and the gift text, clearing and adding group totals, and deleting parked
 * orders. Arrays count from 1, so entry 0 exists but is not a line, and several tests put a
 * misleading value there to prove it is ignored. An array without even entry 0 stands for one
 * never dimensioned, and most rules answer it with a subscript error. The rules that need the
 * database run once per SQL dialect, on family rows inserted by the fixture.
 */
#include "salesrules/lineas_ticket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/errores_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "masterdata/maestros_prueba.h"
#include "platform/error.h"

namespace {

// A line array as the runtime holds it: entry 0 unused, then one line per
// text "codigo:familia:tipo:precio" (tipo and precio may be left out).
std::vector<LineaPedido> LineasDeTextos(const std::vector<std::string>& textos) {
  std::vector<LineaPedido> lineas(1);
  for (const std::string& t : textos) {
    LineaPedido l;
    std::vector<std::string> partes;
    size_t desde = 0;
    // The loop takes the pieces that end in a colon, and the last piece is added after it. Filling
    // up to four pieces then gives empty texts for what was left out: "a:3" becomes code "a",
    // family "3", no type and price 0.
    for (size_t hasta; (hasta = t.find(':', desde)) != std::string::npos; desde = hasta + 1) {
      partes.push_back(t.substr(desde, hasta - desde));
    }
    partes.push_back(t.substr(desde));
    partes.resize(4);
    l.Codigo = partes[0];
    l.CodigoFamilia = partes[1];
    l.TipoArticulo = partes[2];
    l.Precio = partes[3].empty() ? 0 : std::stod(partes[3]);
    lineas.push_back(l);
  }
  return lineas;
}

std::vector<std::string> Codigos(const std::vector<LineaPedido>& lineas) {
  std::vector<std::string> codigos;
  // Starting at 1 skips the unused entry, and an array with no entries at all simply gives an
  // empty list.
  for (size_t i = 1; i < lineas.size(); ++i) codigos.push_back(lineas[i].Codigo);
  return codigos;
}

TEST(LineasTicketTest, PrintCopyIsSortedByFamilyNumberWithTheOldExchangeSort) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> lineas;
    std::vector<std::string> orden;
  };
  // A line with code 0098, or a W line whose price is not 0, leaves the whole array in its given
  // order, not just that line. In the swap case, comparing positions 1 and 3 exchanges x with z,
  // which gives z, y, x; y and x are then equal and stay as they are, so their first order is
  // lost.
  const Caso casos[] = {
      {"families 3 1 2 1", {"a:3", "b:1", "c:2", "d:1"}, {"b", "d", "c", "a"}},
      // The exchange sort is not stable: x and y, both of family 2, swap.
      {"equal families may swap", {"x:2", "y:2", "z:1"}, {"z", "y", "x"}},
      // The leading number only; a text without one is 0, before family 1.
      {"not a number sorts as 0", {"a:12abc", "b:1", "c:BEB", "d:3"}, {"c", "b", "d", "a"}},
      {"code 0098 keeps the order", {"a:3", "b:1", "0098:2"}, {"a", "b", "0098"}},
      {"a priced W line keeps it", {"a:3", "w:1:W:2.5", "c:2"}, {"a", "w", "c"}},
      {"a negative W line keeps it", {"a:3", "w:1:W:-1", "c:2"}, {"a", "w", "c"}},
      {"a W line at 0 sorts", {"a:3", "w:1:W:0", "c:2"}, {"w", "c", "a"}},
      {"no lines", {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<LineaPedido> lineas = LineasDeTextos(c.lineas);
    OrdenaLineasPorFamilia(lineas);
    EXPECT_EQ(Codigos(lineas), c.orden);
  }

  // Whole lines move, and entry 0 is never a line.
  std::vector<LineaPedido> lineas = LineasDeTextos({"a:3:M:1.5", "b:1:L:2.25"});
  // Were entry 0 treated as a line, its code 0098 would prevent the sort and its family 9 would
  // send it to the end.
  lineas[0].CodigoFamilia = "9";
  lineas[0].Codigo = "0098";
  OrdenaLineasPorFamilia(lineas);
  EXPECT_EQ(Codigos(lineas), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(lineas[1].TipoArticulo, "L");
  EXPECT_EQ(lineas[1].Precio, 2.25);
  EXPECT_EQ(lineas[2].CodigoFamilia, "3");
  EXPECT_EQ(lineas[0].Codigo, "0098");

  // Unlike the "no lines" case, which still has entry 0, this array has no entries at all, and
  // that is an error.
  std::vector<LineaPedido> nunca;
  EXPECT_EQ(ErrorDe([&] { OrdenaLineasPorFamilia(nunca); }), platform::kSubscriptOutOfRange);
}

TEST(LineasTicketTest, TypeTestsMatchTheUpperCaseLetterExactly) {
  struct Caso {
    std::vector<std::string> tipos;
    bool dj, d, g;
  };
  // A D line satisfies both the D test and the DJ test, while a J line satisfies only the second.
  // The letter must be the whole type text, so "DJ", "GG" and " D" match nothing, and neither do
  // lower-case letters.
  const Caso casos[] = {
      {{}, false, false, false},        {{"M", "d", "j", "g"}, false, false, false},
      {{"M", "J"}, true, false, false}, {{"D", "M"}, true, true, false},
      {{"M", "G"}, false, false, true}, {{"DJ", "GG", " D"}, false, false, false},
  };
  for (const Caso& c : casos) {
    std::vector<std::string> textos;
    // Each type goes into the third piece of the line text, so "J" becomes "c:1:J".
    for (const std::string& t : c.tipos) textos.push_back("c:1:" + t);
    SCOPED_TRACE(::testing::PrintToString(c.tipos));
    std::vector<LineaPedido> lineas = LineasDeTextos(textos);
    lineas[0].TipoArticulo = "D";  // entry 0 is not examined
    EXPECT_EQ(HayLineaTipoDJ(lineas), c.dj);
    EXPECT_EQ(HayLineaTipoD(lineas), c.d);
    EXPECT_EQ(HayLineaTipoG(lineas), c.g);
  }
  // Dimensioning is checked before any search: with no entry 0 the answer is an error and not
  // false.
  const std::vector<LineaPedido> nunca;
  EXPECT_EQ(ErrorDe([&] { HayLineaTipoDJ(nunca); }), platform::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorDe([&] { HayLineaTipoG(nunca); }), platform::kSubscriptOutOfRange);
}

TEST(LineasTicketTest, GiftTicketLineIsFoundInAnyLetterCase) {
  ProgramaPrueba prueba;
  prueba.p().Parte<AjustesParametrosGlobales>().TextoTicketRegalo = "Ticket Regalo";
  struct Caso {
    const char* descripcion;
    bool regalo;
  };
  // Letter case is ignored but the whole text must agree, so a trailing space or only the first
  // word is not enough.
  const Caso casos[] = {
      {"Ticket Regalo", true},   {"tICKET rEGALO", true}, {"TICKET REGALO", true},
      {"Ticket Regalo ", false}, {"Ticket", false},       {"", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descripcion);
    std::vector<LineaPedido> lineas = LineasDeTextos({"1:1", "2:1"});
    // The text goes on the last line, so the search has to reach the end of the array.
    lineas[2].Descripcion = c.descripcion;
    EXPECT_EQ(HayLineaTicketRegalo(prueba.p(), lineas), c.regalo);
  }
}

TEST(LineasTicketTest, PlacesKeptOffTheOfficeSlipAreASubstringOfTheList) {
  ProgramaPrueba prueba;
  // A reference into the program's settings: assigning to lista in the loops below changes what
  // the rules read.
  std::string& lista = prueba.p().Parte<AjustesImpresion>().PuertoOfficeExclu;
  struct Caso {
    const char* lista;
    const char* lugar;
    bool listado;
  };
  // The place is searched as plain text inside the list, without regard to case, so "1" is found
  // in "12" and "arr" in "barra". Place "0" is not listed even when the list contains it. An empty
  // place is found in a list with text, but not in an empty list.
  const Caso casos[] = {
      {"", "1", false},     {"", "", false},        {"0,3", "0", false}, {"3,5", "3", true},
      {"3,5", "4", false},  {"12", "1", true},      {"12", "", true},    {"bar,coc", "COC", true},
      {"BAR", "bar", true}, {"barra", "arr", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.lista) + " / " + c.lugar);
    lista = c.lista;
    EXPECT_EQ(EstaEnListaLugares(prueba.p(), c.lugar), c.listado);
  }

  struct CasoLineas {
    const char* lista;
    std::vector<std::string> lugares;
    bool hay;
  };
  // The answer is yes as soon as one line has a place that is neither "0" nor in the list: with
  // list "3", the places 0, 3 and 4 give yes because of 4. With an empty list, place 3 is enough.
  // With "13", the places 1, 3 and 13 are all substrings, so the answer is no.
  const CasoLineas mesas[] = {
      {"3", {}, false},         {"3", {"0", "0"}, false},
      {"3", {"0", "3"}, false}, {"3", {"0", "3", "4"}, true},
      {"", {"0", "3"}, true},   {"13", {"1", "3", "13"}, false},
  };
  for (const CasoLineas& c : mesas) {
    SCOPED_TRACE(std::string(c.lista) + " / " + ::testing::PrintToString(c.lugares));
    lista = c.lista;
    std::vector<LineaPedido> lineas(1);
    for (const std::string& lugar : c.lugares) {
      lineas.emplace_back();
      lineas.back().LugarPreparacion = lugar;
    }
    // Place 9 is in none of the lists above, so examining entry 0 would turn every expected no
    // into a yes.
    lineas[0].LugarPreparacion = "9";  // entry 0 is not a line
    EXPECT_EQ(HayLineasLugarNoListado(prueba.p(), lineas), c.hay);
  }
}

TEST(LineasTicketTest, ClearingTheGroupsStopsQuietlyAtAShortArray) {
  auto grupos_con = [](size_t entradas) {
    std::vector<LineaPedido> grupos(entradas);
    for (size_t i = 0; i < entradas; ++i) {
      grupos[i].Descripcion = "G" + std::to_string(i);
      grupos[i].Cantidad = 2;
      grupos[i].Precio = 7.5;
    }
    return grupos;
  };
  // Six entries are the unused one plus groups 1 to 5, the full range that is cleared. The
  // descriptions must survive.
  std::vector<LineaPedido> grupos = grupos_con(6);
  LimpiaTotalesGrupos(grupos);
  for (size_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(grupos[i].Cantidad, 0);
    EXPECT_EQ(grupos[i].Precio, 0);
    EXPECT_EQ(grupos[i].Descripcion, "G" + std::to_string(i));
  }
  EXPECT_EQ(grupos[0].Cantidad, 2);

  // Quantities go first, so a short array keeps all its amounts.
  grupos = grupos_con(4);
  // With entries 0 to 3, the pass over the quantities clears 1, 2 and 3 and stops at the missing
  // group 4, before the pass over the prices has begun. No error reaches the caller.
  LimpiaTotalesGrupos(grupos);
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(grupos[i].Cantidad, 0);
    EXPECT_EQ(grupos[i].Precio, 7.5);
  }
  std::vector<LineaPedido> nunca;
  // Here, unlike in the sort and the type tests, an array without entries is accepted and left as
  // it is.
  LimpiaTotalesGrupos(nunca);
  EXPECT_TRUE(nunca.empty());
}

// The rules that read or write the installation's main database, in the
// dialect of the test's parameter; the families carry print-group marks.
class ReglasBaseTest : public ::testing::TestWithParam<bool> {
 protected:
  ReglasBaseTest() : base_(GetParam()) {
    const char* familias[][2] = {
        {"01", "Bebidas#2"}, {"02", "Carnes"},       {"03", "Postres#6"}, {"04", "Pan#"},
        {"05", "#1#3"},      {"06", "Vino #5 Rosa"}, {"07", "Cafe#a#3"},  {"08", "#4"},
    };
    for (const auto& f : familias) {
      // The third column, DTactil, carries the group mark; the description in the second has no
      // "#" and so cannot supply a group by accident.
      base_.Ejecuta("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES (?, ?, ?)",
                    {f[0], std::string("F") + f[0], f[1]});
    }
  }

  Programa& p() { return base_.p(); }

  BaseMaestros base_;
};

TEST_P(ReglasBaseTest, TheDigitAfterTheFirstHashOfTheTouchTextNamesTheGroup) {
  struct Caso {
    const char* familia;
    size_t grupo;  // 0: no group
  };
  // Only the character right after the first "#" counts and it must be 1 to 5. "#1#3" therefore
  // gives group 1, "Cafe#a#3" gives none although a digit follows the second "#", and "#6" and a
  // final "#" give none either.
  const Caso casos[] = {
      {"01", 2}, {"02", 0}, {"03", 0}, {"04", 0}, {"05", 1},
      {"06", 5}, {"07", 0}, {"08", 4}, {"99", 0},  // no row: "Familia No Codificada"
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.familia);
    std::vector<LineaPedido> grupos(6);
    // The two calls add up to quantity 2 - 1 = 1 and amount 3.25 - 1.5 = 1.75. The amount is added
    // as given and is not multiplied by the quantity. These values are exact in binary, so they
    // can be compared for equality.
    SumaTotalGrupoFamilia(p(), grupos, 2, c.familia, 3.25);
    SumaTotalGrupoFamilia(p(), grupos, -1, c.familia, -1.5);
    for (size_t i = 0; i <= 5; ++i) {
      // Group 0 in the table means no group, so entry 0 must stay at zero as well.
      EXPECT_EQ(grupos[i].Cantidad, i == c.grupo && i != 0 ? 1 : 0) << i;
      EXPECT_EQ(grupos[i].Precio, i == c.grupo && i != 0 ? 1.75 : 0) << i;
    }
  }
  // A group the array does not hold is an error of the caller's.
  std::vector<LineaPedido> corto(3);
  // Three entries hold groups 1 and 2 only. Family 06 names group 5 and fails, while family 01
  // names group 2 and still fits.
  EXPECT_EQ(ErrorDe([&] { SumaTotalGrupoFamilia(p(), corto, 1, "06", 1); }),
            platform::kSubscriptOutOfRange);
  SumaTotalGrupoFamilia(p(), corto, 1, "01", 1);
  EXPECT_EQ(corto[2].Precio, 1);
}

TEST_P(ReglasBaseTest, ParkedOrdersOfTheListAreDeletedOneStatementEach) {
  // Puts the same five rows back before each case. Number 12 is there twice, to show that one
  // statement removes every row with that number.
  auto aparca = [&] {
    base_.Ejecuta("DELETE FROM AparcadosPedidos");
    for (int numero : {12, 12, 15, 20, 1}) {
      base_.Ejecuta("INSERT INTO AparcadosPedidos (Aparcado, Codigo) VALUES (?, 'X')", {numero});
    }
    // Reading the statement log also empties it, so the count that follows covers only the rule
    // being tested.
    base_.Sentencias();
  };
  auto borrados = [&] {
    size_t n = 0;
    for (const std::string& sql : base_.Sentencias()) {
      if (sql.find("DELETE") != std::string::npos) ++n;
    }
    return n;
  };
  struct Caso {
    const char* lista;
    size_t sentencias;
    Filas quedan;
  };
  // Empty pieces between commas are skipped without a statement, so ",,20," sends one delete. "1
  // OR 1=1" is a single piece, sends one statement and removes nothing, not even row 1, because it
  // is compared as a value and not run as SQL.
  const Caso casos[] = {
      {"12,15", 2, {{"1"}, {"20"}}},
      {"12,", 1, {{"1"}, {"15"}, {"20"}}},
      {"", 0, {{"1"}, {"12"}, {"12"}, {"15"}, {"20"}}},
      {",,20,", 1, {{"1"}, {"12"}, {"12"}, {"15"}}},
      {"1", 1, {{"12"}, {"12"}, {"15"}, {"20"}}},
      {"1 OR 1=1", 1, {{"1"}, {"12"}, {"12"}, {"15"}, {"20"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    aparca();
    BorraAparcadosPedidos(p(), c.lista);
    EXPECT_EQ(borrados(), c.sentencias);
    EXPECT_EQ(base_.Consulta("SELECT Aparcado FROM AparcadosPedidos ORDER BY Aparcado"), c.quedan);
  }

  // The second delete fails: the first stands, the third never runs.
  aparca();
  int intentos = 0;
  // The counter goes up only for statements containing DELETE, so the failure hits the second
  // delete whatever else is sent. It is captured by reference and has to outlive the hook.
  base_.FallaSi([&](const std::string& sql) {
    return sql.find("DELETE") != std::string::npos && ++intentos == 2;
  });
  EXPECT_EQ(ErrorDe([&] { BorraAparcadosPedidos(p(), "12,15,20"); }), platform::kEFail);
  base_.FallaSi(nullptr);
  // Both rows with number 12 stay deleted, because the error does not undo the work done before
  // it.
  EXPECT_EQ(base_.Consulta("SELECT Aparcado FROM AparcadosPedidos ORDER BY Aparcado"),
            (Filas{{"1"}, {"15"}, {"20"}}));
}

// Runs each database test twice, once for each value of the parameter and so once per dialect.
INSTANTIATE_TEST_SUITE_P(Dialectos, ReglasBaseTest, ::testing::Bool(), NombreDialectoSqlServer);

}  // namespace
