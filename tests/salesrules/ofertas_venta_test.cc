/*
 * Checks how an offer is found for an article and applied to the lines of a table. A typical case
 * loads offers into the shared program memory, builds order lines from short rows, calls the
 * engine and compares amounts, marks and descriptions. Lines and offers both keep an empty element
 * 0, so positions start at 1, and an offer's position travels as text. Cases in a loop share one
 * program object, so each loads its own offers first. The price level tests add a database, since
 * the new prices come from the article table.
 */
#include "salesrules/ofertas_venta.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "core/formato.h"
#include "core/programa.h"
#include "masterdata/maestros_prueba.h"
#include "platform/datetime.h"
#include "platform/error.h"

namespace {

// One line of a table: article, family, description, quantity, unit price
// and line amount.
struct L {
  // The tables fill these fields by position: {"C1", "F1", "Cana", 1, 2, 0} is one unit priced at
  // 2 whose amount is 0, a line already free. A new field belongs at the end, or the values shift.
  std::string codigo, familia, descripcion;
  double cantidad = 1, punitario = 0, precio = 0;
  // Rows that omit it start outside any offer; true stands for a line that an earlier offer has
  // already taken.
  bool en_oferta = false;
};

// Turns rows into order lines, the first row becoming element 1 with Nlinea "1". Amounts are
// copied as given, not worked out from quantity and unit price, so a case can hold a free line.
std::vector<LineaPedido> LineasDeFilas(const std::vector<L>& filas) {
  // The single default element is the unused position 0; without it, a start line of 1 would point
  // at the second row.
  std::vector<LineaPedido> lineas(1);
  int n = 0;
  for (const L& f : filas) {
    LineaPedido l;
    l.Nlinea = std::to_string(++n);
    l.Codigo = f.codigo;
    l.CodigoFamilia = f.familia;
    l.Descripcion = f.descripcion;
    l.Cantidad = f.cantidad;
    l.Punitario = f.punitario;
    l.Precio = f.precio;
    l.EnOferta = f.en_oferta;
    lineas.push_back(l);
  }
  return lineas;
}

// Collects the line amounts without element 0, so a case can compare the whole table with one
// vector.
std::vector<double> Precios(const std::vector<LineaPedido>& lineas) {
  std::vector<double> r;
  for (size_t i = 1; i < lineas.size(); ++i) r.push_back(lineas[i].Precio);
  return r;
}

std::string Marcas(const std::vector<LineaPedido>& lineas) {
  std::string r;
  for (size_t i = 1; i < lineas.size(); ++i) r += lineas[i].EnOferta ? 'O' : '-';
  return r;
}

// The table's customer offers: element 0 stays empty.
void OfertasDelCliente(Programa& p, const std::vector<Oferta>& ofertas) {
  std::vector<Oferta>& cliente = p.Parte<OfertasMemoria>().OfertasCliente;
  // Drops the offers of the previous case as well as making the empty element, so the first offer
  // given is found under index "1".
  cliente.assign(1, Oferta{});
  cliente.insert(cliente.end(), ofertas.begin(), ofertas.end());
}

class OfertasVentaTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  void Cliente(const std::vector<Oferta>& ofertas) { OfertasDelCliente(p(), ofertas); }

  // GoogleTest builds a new fixture for each test, so memory and log start fresh there but carry
  // over between the cases of one loop.
  ProgramaPrueba prueba_;
};

TEST_F(OfertasVentaTest, TakeNPayMFreesTheLatestLinesOfTheGroup) {
  // Four kinds of line decide who joins a group: an ordinary one, one already in an offer, one
  // with amount 0 and one of another family. After the start line, the engine passes over the last
  // three.
  const L c{"C1", "F1", "Cana", 1, 2, 2};
  const L c_en_oferta{"C1", "F1", "Cana", 1, 2, 2, true};
  const L gratis{"C1", "F1", "Cana", 1, 2, 0};
  const L otra{"V1", "F2", "Vino", 1, 3, 3};
  struct Caso {
    const char* tipo;
    std::vector<L> mesa;
    int desde;
    std::vector<double> precios;
    const char* marcas;
  };
  const Caso casos[] = {
      {"3X2", {c, c, c}, 1, {2, 2, 0}, "OOO"},
      {"3X2", {c, c}, 1, {2, 2}, "--"},  // too few: nothing
      {"3X2", {c, otra, c, c, c}, 1, {2, 3, 2, 0, 2}, "O-OO-"},
      {"3X2", {c, c_en_oferta, gratis, c, c}, 1, {2, 2, 0, 2, 0}, "OO-OO"},
      {"3X2", {c, c, c}, 2, {2, 2, 2}, "---"},  // from line 2: two lines left
      {"2X1", {c, c, c}, 2, {2, 2, 0}, "-OO"},
      {"3X1", {c, c, c}, 1, {2, 0, 0}, "OOO"},
      {"3X3", {c, c, c}, 1, {2, 2, 2}, "OOO"},  // none free, all in the offer
      {"2X1", {otra, c}, 1, {3, 0}, "OO"},      // the start line is not tested
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.tipo) + " desde " + std::to_string(k.desde) + " " + k.marcas);
    Cliente({OfertaTodoElDia("1", "3X2 CANAS", "F1", "", k.tipo, true, 0)});
    std::vector<LineaPedido> lineas = LineasDeFilas(k.mesa);
    AplicaOfertaFamilia(p(), lineas, k.desde, "1");
    EXPECT_EQ(Precios(lineas), k.precios);
    EXPECT_EQ(Marcas(lineas), k.marcas);
  }
}

TEST_F(OfertasVentaTest, TakeThreePayTwoAppliesOnceAndRewritesTheFreeLine) {
  Cliente({OfertaTodoElDia("1", "3X2 CANAS", "F1", "", "3X2", true, 0)});
  std::vector<LineaPedido> lineas = LineasDeFilas({{"C1", "F1", "Cana", 1, 2, 2},
                                                   {"C1", "F1", "Cana", 1, 2, 2},
                                                   {"C1", "F1", "Cana grande", 1, 2, 2}});
  AplicaOfertaFamilia(p(), lineas, 1, "1");
  EXPECT_EQ(lineas[3].Descripcion, "3X2 CANAS Cana grande");
  EXPECT_EQ(lineas[1].Descripcion, "Cana");
  const std::vector<LineaPedido> tras_primera = lineas;
  AplicaOfertaFamilia(p(), lineas, 2, "1");
  EXPECT_EQ(Precios(lineas), Precios(tras_primera));
  EXPECT_EQ(lineas[3].Descripcion, "3X2 CANAS Cana grande");
}

TEST_F(OfertasVentaTest, PercentageOffTheNthUnitIsNotRounded) {
  struct Caso {
    const char* tipo;
    double dto;
    std::vector<L> mesa;
    std::vector<double> precios;
    const char* marcas;
  };
  const L a{"A1", "F1", "Agua", 1, 4, 4};
  const L medio{"A1", "F1", "Agua", 1, 2.25, 2.25};
  const L b{"B1", "F1", "Zumo", 1, 3, 3};
  // The leading number N picks the Nth matching line, which loses the percentage, while the whole
  // group is marked. "2U" with 50 turns 4 and 4 into 4 and 2; "3%" with 10 turns the third line
  // into 1.15 - 0.115 = 1.035. The article has to match, so Zumo is skipped in the fourth row.
  const Caso casos[] = {
      {"2U", 50, {a, a}, {4, 2}, "OO"},
      {"2U", 50, {a}, {4}, "-"},
      {"1U", 10, {a, a}, {3.6, 4}, "O-"},               // n = 1: the start line itself
      {"2U", 50, {a, b, medio}, {4, 3, 1.125}, "O-O"},  // a half cent, left as it is
      {"3%", 10, {a, a, {"A1", "F1", "Agua", 1, 1.15, 1.15}}, {4, 4, 1.035}, "OOO"},
      {"2U", 100, {a, a}, {4, 0}, "OO"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.tipo) + " " + k.marcas);
    Cliente({OfertaTodoElDia("4", "2A -50%", "", "A1", k.tipo, false, k.dto)});
    std::vector<LineaPedido> lineas = LineasDeFilas(k.mesa);
    AplicaOfertaArticulo(p(), lineas, 1, "1");
    const std::vector<double> precios = Precios(lineas);
    // A size mismatch has to stop the test, because the loop below indexes both vectors with the
    // same i.
    ASSERT_EQ(precios.size(), k.precios.size());
    // Values such as 3.6 and 1.035 have no exact double, so the comparison allows a few units in
    // the last place.
    for (size_t i = 0; i < precios.size(); ++i) EXPECT_DOUBLE_EQ(precios[i], k.precios[i]) << i;
    EXPECT_EQ(Marcas(lineas), k.marcas);
  }
  // The amount is rounded where it is shown: 1.125 and 1.035 half up.
  EXPECT_EQ(FormatoImporte(2.25 - 50.0 / 100 * 2.25), "1,13");
  // The argument repeats the subtraction instead of using a literal, so the formatter is tried on
  // a computed double that need not be exactly 1.035.
  EXPECT_EQ(FormatoImporte(1.15 - 10.0 / 100 * 1.15), "1,04");
}

TEST_F(OfertasVentaTest, DescriptionsOfReducedLinesStayWithinFiftyCharacters) {
  const std::string larga(60, 'x');
  struct Caso {
    bool familia;
    const char* tipo;
    std::string oferta, linea, descripcion;
  };
  // The offer's text has priority within the limit. A family "1U" appends it after a space: "-10%"
  // takes 5 characters and leaves 45 for the line. An offer text of 49 leaves room for the space
  // alone, and one of 55 is itself cut to 49. The article engine and a family NXM put the text in
  // front: "OFERTA " takes 7 and leaves 43.
  const Caso casos[] = {
      {true, "1U", "-10%", "Cerveza", "Cerveza -10%"},
      {true, "1U", "-10%", larga, std::string(45, 'x') + " -10%"},
      {true, "1U", std::string(49, 'o'), "Cerveza", " " + std::string(49, 'o')},
      {true, "1U", std::string(55, 'o'), "Cerveza", " " + std::string(49, 'o')},
      {false, "1U", "OFERTA", "Cerveza", "OFERTA Cerveza"},
      {false, "1U", "OFERTA", larga, "OFERTA " + std::string(43, 'x')},
      {true, "1X0", "GRATIS", larga, "GRATIS " + std::string(43, 'x')},
      {true, "1U", "-10%", "Caña ñoña", "Caña ñoña -10%"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.oferta + " / " + k.linea);
    Cliente({OfertaTodoElDia("2", k.oferta, "F1", "A1", k.tipo, k.familia, 10)});
    std::vector<LineaPedido> lineas = LineasDeFilas({{"A1", "F1", k.linea, 1, 2, 2}});
    if (k.familia) {
      AplicaOfertaFamilia(p(), lineas, 1, "1");
    } else {
      AplicaOfertaArticulo(p(), lineas, 1, "1");
    }
    EXPECT_EQ(lineas[1].Descripcion, k.descripcion);
  }
}

TEST_F(OfertasVentaTest, FamilyGlobalDiscountReducesEachLineItStartsFrom) {
  Cliente({OfertaTodoElDia("3", "DTO 10%", "F1", "", "DTO GLOBAL", true, 10)});
  std::vector<LineaPedido> lineas = LineasDeFilas({{"A1", "F1", "Agua", 1, 2.05, 2.05},
                                                   {"V1", "F2", "Vino", 1, 3, 3},
                                                   {"B1", "F1", "Zumo", 1, 1.25, 1.25}});
  AplicaOfertaFamilia(p(), lineas, 1, "1");
  EXPECT_DOUBLE_EQ(lineas[1].Precio, 1.845);
  EXPECT_EQ(lineas[1].Descripcion, "Agua DTO 10%");
  EXPECT_EQ(Marcas(lineas), "O--");
}

TEST_F(OfertasVentaTest, MalformedPercentageOfferIsLoggedAndChangesNothing) {
  struct Caso {
    bool familia;
    const char* tipo;
    double dto;
    const char* dto_texto;
  };
  // For a percentage offer 0, -5 and 150 are refused, while 100 is accepted in the test of the Nth
  // unit. The unit count must be a number from 1 up, so "AU", "0U" and an empty type fail. "N PVP"
  // is malformed in the family engine even though its 2.5 is within range.
  const Caso casos[] = {
      {false, "2U1", 0, "0"},  // no percentage: would read as take 2 pay 1
      {false, "2U0", -5, "-5"},     {false, "2U", 150, "150"},  // would pay the customer
      {false, "AU", 50, "50"},      {false, "0U", 50, "50"},     {false, "", 20, "20"},
      {true, "DTO GLOBAL", 0, "0"}, {true, "N PVP", 2.5, "2,5"}, {true, "2+0", 0, "0"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.tipo) + " " + k.dto_texto);
    Cliente({OfertaTodoElDia("12", "MAL", "F1", "A1", k.tipo, k.familia, k.dto)});
    std::vector<LineaPedido> lineas =
        LineasDeFilas({{"A1", "F1", "Agua", 1, 2, 2}, {"A1", "F1", "Agua", 1, 2, 2}});
    // The log keeps growing through the loop, so each case counts from here and expects one more
    // entry.
    const size_t antes = prueba_.Log().size();
    if (k.familia) {
      AplicaOfertaFamilia(p(), lineas, 1, "1");
    } else {
      AplicaOfertaArticulo(p(), lineas, 1, "1");
    }
    EXPECT_EQ(Precios(lineas), (std::vector<double>{2, 2}));
    EXPECT_EQ(Marcas(lineas), "--");
    EXPECT_EQ(lineas[2].Descripcion, "Agua");
    const std::vector<std::string> log = prueba_.Log();
    ASSERT_EQ(log.size(), antes + 1);
    // The entry names the engine that was called, then the offer's number, type and percentage,
    // written with a decimal comma: 2.5 appears as 2,5.
    EXPECT_EQ(log.back(), std::string(k.familia ? "AplicaOfertaFamilia" : "AplicaOfertaArticulo") +
                              ": oferta 12 mal formada (Tipo " + k.tipo + ", DTo " + k.dto_texto +
                              ")");
  }
}

TEST_F(OfertasVentaTest, OffersThatApplyNothingAndBadPositions) {
  const std::vector<L> mesa = {{"A1", "F1", "Agua", 1, 2, 2}, {"A1", "F1", "Agua", 1, 2, 2}};
  struct Caso {
    Oferta oferta;
    bool familia;
  };
  // These offers are passed over in silence, which the empty log after the loop confirms. The
  // description "NO" switches an offer off in both engines, the article engine leaves DTO GLOBAL
  // alone, and an N PVP row with 0 names no price level.
  const Caso casos[] = {
      {OfertaTodoElDia("1", "NO", "F1", "A1", "2X1", true, 0), true},
      {OfertaTodoElDia("1", "NO", "F1", "A1", "2X1", false, 0), false},
      {OfertaTodoElDia("1", "TODO", "F1", "XXX", "2X1", true, 0),
       true},  // not for the family engine
      {OfertaTodoElDia("1", "GLOBAL", "F1", "A1", "DTO GLOBAL", false, 10), false},
      {OfertaTodoElDia("1", "NIVEL", "F1", "A1", "N PVP", false, 0), false},  // no tariff
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.oferta.Descripcion + " " + k.oferta.Tipo);
    Cliente({k.oferta});
    std::vector<LineaPedido> lineas = LineasDeFilas(mesa);
    if (k.familia) {
      AplicaOfertaFamilia(p(), lineas, 1, "1");
    } else {
      AplicaOfertaArticulo(p(), lineas, 1, "1");
    }
    EXPECT_EQ(Precios(lineas), (std::vector<double>{2, 2}));
    EXPECT_EQ(Marcas(lineas), "--");
  }
  EXPECT_TRUE(prueba_.Log().empty());

  Cliente({OfertaTodoElDia("1", "2X1", "F1", "A1", "2X1", false, 0)});
  struct Fallo {
    int linea;
    const char* indice;
    int32_t numero;
  };
  const Fallo errores[] = {{1, "2", platform::kSubscriptOutOfRange},
                           {1, "0", platform::kSubscriptOutOfRange},
                           {3, "1", platform::kSubscriptOutOfRange},
                           {0, "1", platform::kSubscriptOutOfRange},
                           {1, "uno", platform::kTypeMismatch}};
  for (const Fallo& e : errores) {
    SCOPED_TRACE(std::to_string(e.linea) + " " + e.indice);
    std::vector<LineaPedido> lineas = LineasDeFilas(mesa);
    try {
      AplicaOfertaArticulo(p(), lineas, e.linea, e.indice);
      // Reached when nothing was thrown; it records a failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE();
    } catch (const platform::Error& error) {
      EXPECT_EQ(error.number(), e.numero);
    }
  }
  // An NXM type whose N or M is missing or not a number throws, unlike the malformed percentage
  // types, which are logged. The amounts are checked after the catch because the error must leave
  // the lines as they were.
  for (const char* tipo : {"3X", "3XY", "ZX1"}) {
    SCOPED_TRACE(tipo);
    Cliente({OfertaTodoElDia("1", "MAL", "F1", "A1", tipo, false, 0)});
    std::vector<LineaPedido> lineas = LineasDeFilas(mesa);
    try {
      AplicaOfertaArticulo(p(), lineas, 1, "1");
      ADD_FAILURE();
    } catch (const platform::Error& error) {
      EXPECT_EQ(error.number(), platform::kTypeMismatch);
    }
    EXPECT_EQ(Precios(lineas), (std::vector<double>{2, 2}));
  }
}

TEST_F(OfertasVentaTest, LookUpStopsAtTheFirstRowThatConcernsTheArticle) {
  struct Caso {
    std::vector<Oferta> ofertas;
    const char* codigo;
    const char* familia;
    bool por_familia;
    const char* norden;
    bool sin_oferta;
    const char* indice;
  };
  // The rows differ in how they match. Article "XXX" and the N PVP row fit any article, a row
  // without the by-family flag compares the code and ignores its own family (F9 here), and a row
  // with the flag needs the family to match.
  const Oferta todos = OfertaTodoElDia("007", "TODO", "", "XXX", "2X1", false, 0);
  const Oferta nivel = OfertaTodoElDia("9", "NIVEL", "", "N PVP", "N PVP", false, 2);
  const Oferta art = OfertaTodoElDia("3", "AGUA", "F9", "A1", "2X1", false, 0);
  const Oferta art_fam = OfertaTodoElDia("4", "AGUA F", "F1", "A1", "2X1", true, 0);
  const Oferta fam = OfertaTodoElDia("5", "BEBIDAS", "F1", "", "3X2", true, 0);
  const Oferta no = OfertaTodoElDia("6", "NO", "F1", "", "3X2", true, 0);
  // List order decides, not the kind of row: for A1, {fam, art} gives offer 5 and {art, fam} gives
  // offer 3. Norden comes back without leading zeros, so "007" gives "7". When no row matches,
  // Norden and Indice are both "0" and SinOferta is true.
  const Caso casos[] = {
      {{todos, art, fam}, "Z9", "F7", false, "7", false, "1"},
      {{art, fam}, "A1", "F1", false, "3", false, "1"},
      {{fam, art}, "A1", "F1", true, "5", false, "1"},
      {{art_fam, fam}, "A1", "F2", false, "0", true, "0"},  // by family, other family
      {{art_fam, fam}, "A1", "F1", true, "4", false, "1"},
      {{art, no, fam}, "B2", "F1", true, "6", false, "2"},  // "NO" still stops the scan
      {{art, nivel}, "B2", "F8", false, "9", false, "2"},
      {{art, fam}, "B2", "F8", false, "0", true, "0"},
      {{}, "A1", "F1", false, "0", true, "0"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.codigo) + " " + k.familia + " " + k.indice);
    Cliente(k.ofertas);
    // Indice is the position in the customer list as text, the form in which the apply functions
    // take it.
    const ResultadoOferta r = BuscaOfertaArticulo(p(), k.codigo, k.familia);
    EXPECT_EQ(r.PorFamilia, k.por_familia);
    EXPECT_EQ(r.Norden, k.norden);
    EXPECT_EQ(r.SinOferta, k.sin_oferta);
    EXPECT_EQ(r.Indice, k.indice);
  }
}

TEST(OfertasUnidadesTest, LinesOfSeveralWholeUnitsAreSplitIntoSingleUnits) {
  // A whole quantity above 1 is split, so 3 Agua at 7.5 become three lines of 2.5. Fractions,
  // negatives, 0 and 1 stay as they are. Cafe has a unit price of 1.2 but amount 0, and both of
  // its units stay free.
  std::vector<LineaPedido> lineas = LineasDeFilas({{"A1", "F1", "Agua", 3, 2.5, 7.5},
                                                   {"Q1", "F3", "Queso", 1.5, 10, 15},
                                                   {"C1", "F1", "Cafe", 2, 1.2, 0},
                                                   {"V1", "F2", "Vino", 1, 3, 3},
                                                   {"D1", "F2", "Dev", -2, 3, -6},
                                                   {"Z1", "F2", "Nada", 0, 3, 0}});
  DesglosaLineasUnidades(lineas);
  struct Esperada {
    const char* nlinea;
    const char* codigo;
    double cantidad, precio;
  };
  // The original line keeps its place with quantity 1 and the extra units go to the end, so
  // positions 1 to 6 do not shift. Copies keep the Nlinea they came from: elements 7 and 8 carry
  // "1" and element 9 carries "3".
  const Esperada esperadas[] = {
      {"1", "A1", 1, 2.5}, {"2", "Q1", 1.5, 15}, {"3", "C1", 1, 0},
      {"4", "V1", 1, 3},   {"5", "D1", -2, -6},  {"6", "Z1", 0, 0},
      {"1", "A1", 1, 2.5}, {"1", "A1", 1, 2.5},  {"3", "C1", 1, 0},
  };
  ASSERT_EQ(lineas.size(), std::size(esperadas) + 1);
  for (size_t i = 0; i < std::size(esperadas); ++i) {
    SCOPED_TRACE(i + 1);
    const LineaPedido& l = lineas[i + 1];
    EXPECT_EQ(l.Nlinea, esperadas[i].nlinea);
    EXPECT_EQ(l.Codigo, esperadas[i].codigo);
    EXPECT_EQ(l.Cantidad, esperadas[i].cantidad);
    EXPECT_EQ(l.Precio, esperadas[i].precio);
  }
  EXPECT_EQ(lineas[7].Punitario, 2.5);
  EXPECT_EQ(lineas[7].Descripcion, "Agua");

  struct Cantidad {
    double q;
    bool decimales;
  };
  // Whole numbers have no decimals whatever their sign or size, while a fraction as small as 0.001
  // counts.
  const Cantidad cantidades[] = {{1, false},  {3, false},    {0, false},   {-2, false}, {1.5, true},
                                 {2.5, true}, {0.001, true}, {-0.5, true}, {1e9, false}};
  for (const Cantidad& c : cantidades) EXPECT_EQ(TieneDecimales(c.q), c.decimales) << c.q;
}

class OfertasTarifaTest : public ::testing::Test {
 protected:
  // The three prices of an article differ, so an amount shows which level was used: AG gives 1.5,
  // 1.35 or 1.
  OfertasTarifaTest() {
    base_.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, PVP1, PVP2, PVP3) VALUES ('AG', 1.5, 1.35, 1)");
    base_.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, PVP1, PVP2, PVP3) VALUES ('VI', 3, 2.65, 2)");
  }
  Programa& p() { return base_.p(); }
  void Cliente(const std::vector<Oferta>& ofertas) { OfertasDelCliente(p(), ofertas); }

  BaseMaestros base_;
};

TEST_F(OfertasTarifaTest, PriceLevelRepricesEachLineOnce) {
  std::vector<LineaPedido> lineas = LineasDeFilas({{"AG", "F1", "Agua", 1, 1.5, 1.5},
                                                   {"VI", "F2", "Vino", 3, 3, 9},
                                                   {"AG", "F1", "Invitacion", 1, 1.5, 0}});
  std::string texto = "Promo";
  // Level 2 selects PVP2, so three VI cost 3 x 2.65 = 7.95. The text is passed by reference and
  // comes back with a full stop added, unless it is empty.
  AplicaTarifaOfertaLineas(p(), lineas, 2, texto, 99);
  EXPECT_EQ(texto, "Promo.");
  EXPECT_EQ(lineas[1].Descripcion, "Promo.Agua");
  EXPECT_EQ(lineas[1].Punitario, 1.35);
  EXPECT_DOUBLE_EQ(lineas[2].Precio, 7.95);
  EXPECT_EQ(lineas[2].MarcaProceso, "PROCESADO");
  EXPECT_EQ(lineas[3].Descripcion, "Invitacion");  // no price: left alone
  EXPECT_EQ(lineas[3].MarcaProceso, "");
  const std::vector<LineaPedido> una_vez = lineas;
  // Level 3 would give 1 and 6, but the PROCESADO mark left by the first run keeps the amounts and
  // prevents a second prefix.
  AplicaTarifaOfertaLineas(p(), lineas, 3, texto, 99);
  EXPECT_EQ(lineas[1].Descripcion, "Promo.Agua");
  EXPECT_EQ(Precios(lineas), Precios(una_vez));

  std::vector<LineaPedido> pocas = LineasDeFilas({{"AG", "F1", "Agua", 1, 1.5, 1.5},
                                                  {"AG", "F1", "Agua", 1, 1.5, 1.5},
                                                  {"AG", "F1", std::string(48, 'a'), 1, 1.5, 1.5}});
  std::string vacio;
  AplicaTarifaOfertaLineas(p(), pocas, 3, vacio, 1);
  EXPECT_EQ(vacio, "");
  EXPECT_EQ(Precios(pocas), (std::vector<double>{1, 1.5, 1.5}));
  std::string largo = "Dto.Entrada ";
  AplicaTarifaOfertaLineas(p(), pocas, 2, largo, 0);
  // With its full stop the prefix takes 13 characters, which leaves 37 of the line's 48 within the
  // limit of fifty.
  EXPECT_EQ(pocas[3].Descripcion, "Dto.Entrada ." + std::string(37, 'a'));
  EXPECT_EQ(Precios(pocas), (std::vector<double>{1, 1.35, 1.35}));
}

TEST_F(OfertasTarifaTest, PriceLevelInForceIsTheFirstRowRoundedHalfToEven) {
  struct Caso {
    std::vector<Oferta> ofertas;
    int16_t tarifa;
  };
  // The level is the DTo of the first N PVP row: the 7 of the 2X1 row is ignored and the later 5
  // is not used. A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Without such a
  // row the level is 0.
  const Caso casos[] = {
      {{}, 0},
      {{OfertaTodoElDia("1", "2X1", "F1", "AG", "2X1", false, 0)}, 0},
      {{OfertaTodoElDia("1", "N", "", "N PVP", "N PVP", false, 2.5)}, 2},
      {{OfertaTodoElDia("1", "N", "", "N PVP", "N PVP", false, 3.5)}, 4},
      {{OfertaTodoElDia("1", "2X1", "F1", "AG", "2X1", false, 7),
        OfertaTodoElDia("2", "N", "", "N PVP", "N PVP", false, 3),
        OfertaTodoElDia("3", "N", "", "N PVP", "N PVP", false, 5)},
       3},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.tarifa);
    Cliente(k.ofertas);
    EXPECT_EQ(DameTarifaOfertaNPvp(p()), k.tarifa);
  }
}

TEST_F(OfertasTarifaTest, AnArticleRowOfThePriceLevelRepricesItsLine) {
  Cliente({OfertaTodoElDia("5", "NIVEL", "", "N PVP", "N PVP", false, 0),
           OfertaTodoElDia("6", "NIVEL 3", "", "VI", "N PVP", false, 3)});
  std::vector<LineaPedido> lineas =
      LineasDeFilas({{"AG", "F1", "Agua", 1, 1.5, 1.5}, {"VI", "F2", "Vino", 1, 3, 3}});
  AplicaOfertaArticulo(p(), lineas, 2, "2");
  EXPECT_EQ(Precios(lineas), (std::vector<double>{1, 2}));
  EXPECT_EQ(lineas[1].Descripcion, "Agua");
}

TEST_F(OfertasTarifaTest, GlobalDiscountIsTheLastValidRow) {
  // The discount is taken from rows with article "XXXX"; the case with "XXX" shows that such a row
  // is ignored even when it comes last.
  auto Global = [](const std::string& norden, double dto, const std::string& articulo = "XXXX") {
    return OfertaTodoElDia(norden, "DTO", "", articulo, "DTO GLOBAL", false, dto);
  };
  Oferta manana = Global("3", 20);
  manana.HoraInicio = "11:00";
  manana.HoraFin = "12:00";
  Oferta rota = Global("4", 30);
  rota.HoraInicio = "nunca";
  rota.HoraFin = "jamas";
  Oferta fechas = Global("5", 15);
  fechas.Dias = "";
  fechas.DiasFijos = "15/12";
  struct Caso {
    std::vector<Oferta> ofertas;
    bool usar;
    double descuento;
  };
  // A later row wins if its days and hours include the present moment, so the 20 that starts at
  // 11:00 loses to the 5 before it. Unreadable hours do not throw here, but they also cancel a
  // valid earlier row.
  const Caso casos[] = {
      {{Global("1", 5), Global("2", 10)}, true, 10},
      {{Global("1", 10), Global("2", 5)}, true, 5},
      {{Global("1", 5), Global("2", 10)}, false, 0},
      {{Global("1", 5), manana}, true, 5},  // 10:30 now: not yet
      {{Global("1", 5), Global("2", 40, "XXX")}, true, 5},
      {{Global("1", 5), fechas}, true, 15},
      {{Global("1", 5), rota}, true, 0},  // an error gives 0
      {{}, true, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.descuento);
    // This discount reads the working list, not the customer list that the other tests fill.
    std::vector<Oferta>& memoria = p().Parte<OfertasMemoria>().OfertasEnMemoria;
    memoria.assign(1, Oferta{});
    memoria.insert(memoria.end(), k.ofertas.begin(), k.ofertas.end());
    // The setting stays in the shared program, so each case writes it; false gives 0 whatever the
    // rows say.
    p().Parte<AjustesOfertasBonos>().UsarOfertas = k.usar;
    EXPECT_EQ(DameDescuentoGlobalOferta(p()), k.descuento);
  }
}

}  // namespace
