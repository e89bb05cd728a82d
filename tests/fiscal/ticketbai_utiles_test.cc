/*
 * Checks the helpers that turn a sale into declared TicketBAI values: the VAT breakdown, taking
 * VAT out of a price, number and XML text formatting, and the checks on document ids, tax ids and
 * file paths. Most tests walk a table of cases and name the case with SCOPED_TRACE. The breakdown
 * tests go through Desglosa, which hands over rows and lines that begin at index 1 and amounts
 * left over from earlier use, so that a missing reset is noticed.
 */
#include "fiscal/ticketbai_utiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "data/linea_pedido.h"
#include "masterdata/tipos_iva.h"
#include "platform/error.h"

namespace {

TotalesIva Tipo(double codigo, double recargo = 0) {
  TotalesIva t;
  t.CodigoIva = codigo;
  t.Descripcion = "IVA " + std::to_string(static_cast<int>(codigo));
  t.CodigoRecargo = recargo;
  t.Base = t.Cuota = t.Total = 99;  // what an earlier document left
  return t;
}

LineaPedido Linea(double iva, double precio, double recargo_importe = 0, double recargo = 0) {
  LineaPedido l;
  l.IvaArticulo = iva;
  l.Precio = precio;
  l.RecargoImporte = recargo_importe;
  l.Recargo = recargo;
  return l;
}

// Keeps the rows and the totals record together after the call, since the breakdown changes both
// in place.
struct Desglose {
  std::vector<TotalesIva> tipos;
  TotalesIva totales;
};

// The vectors are taken by value, so the helper can add to them and each call starts from fresh
// rows.
Desglose Desglosa(std::vector<TotalesIva> tipos, std::vector<LineaPedido> lineas, bool incluido) {
  Desglose d{std::move(tipos), {}};
  // Leftovers that the breakdown has to clear.
  d.totales.Base = d.totales.Total = 5;
  // Real lines start at index 1, so an empty one goes in front; callers likewise put an empty
  // TotalesIva at the front of the rows.
  lineas.insert(lineas.begin(), LineaPedido{});
  DesgloseIvaTicketBai(d.tipos, d.totales, lineas, incluido);
  return d;
}

TEST(DesgloseIvaTicketBaiTest, EachRateSumsItsLinesAndRoundsOnlyTheDerivedAmount) {
  struct Caso {
    const char* nombre;
    bool incluido;
    std::vector<LineaPedido> lineas;
    double base, cuota, total;
  };
  // With VAT included the base is derived and the VAT is the rest: 2.02 / 1.1 = 1.836, rounded to
  // 1.84, leaves 0.18. With VAT not included the amount is the base, and 21 % of 10 adds 2.1.
  const Caso casos[] = {
      {"included, 5.50 + 5.50 at 10", true, {Linea(10, 5.5), Linea(10, 5.5)}, 10, 1, 11},
      {"not included, 10 at 21", false, {Linea(21, 10)}, 10, 2.1, 12.1},
      {"included, 1.01 + 1.01 at 10", true, {Linea(10, 1.01), Linea(10, 1.01)}, 1.84, 0.18, 2.02},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Desglose d = Desglosa({TotalesIva{}, Tipo(4), Tipo(10), Tipo(21)}, c.lineas, c.incluido);
    // The lines of a case share one rate, so the first line tells which row to look at: index 2
    // holds rate 10 and index 3 rate 21.
    const TotalesIva& fila = d.tipos[c.lineas[0].IvaArticulo == 10 ? 2 : 3];
    EXPECT_DOUBLE_EQ(fila.Base, c.base);
    EXPECT_DOUBLE_EQ(fila.Cuota, c.cuota);
    EXPECT_DOUBLE_EQ(fila.Total, c.total);
    // No line has rate 4, yet its row must drop from the leftover 99 to 0.
    EXPECT_EQ(d.tipos[1].Base, 0);
    EXPECT_EQ(d.tipos[1].Total, 0);
    // The totals record is cleared and not filled: it ends at 0 although the lines add up to 11 in
    // the first case.
    EXPECT_EQ(d.totales.Base, 0);
    EXPECT_EQ(d.totales.Total, 0);
    EXPECT_EQ(d.totales.Descripcion, "0");
  }
}

// The line at 10 % goes to the first of the two rows with that rate, and the line's surcharge rate
// replaces the 0 that row had. The second such row has its amounts cleared but keeps its own
// surcharge rate and description.
TEST(DesgloseIvaTicketBaiTest, ARateWithoutARowIsDeclaredAtARowOfItsOwnAndARepeatedRateAtItsFirst) {
  Desglose d = Desglosa({TotalesIva{}, Tipo(10), Tipo(10, 1.4), Tipo(21, 5.2)},
                        {Linea(7, 100), Linea(10, 11, 0.14, 1.4), Linea(21, 10, 0.52, 5.2)}, true);
  EXPECT_DOUBLE_EQ(d.tipos[1].Total, 11);
  EXPECT_DOUBLE_EQ(d.tipos[1].CuotaRecargo, 0.14);
  EXPECT_DOUBLE_EQ(d.tipos[1].TotalConRecargo, 0.14);
  EXPECT_DOUBLE_EQ(d.tipos[1].CodigoRecargo, 1.4);
  EXPECT_EQ(d.tipos[1].BaseRecargo, 0);
  EXPECT_EQ(d.tipos[2].Total, 0);
  EXPECT_DOUBLE_EQ(d.tipos[2].CodigoRecargo, 1.4);
  EXPECT_EQ(d.tipos[2].Descripcion, "IVA 10");
  // 10 with VAT included at 21 %: 10 / 1.21 = 8.264, rounded to 8.26.
  EXPECT_DOUBLE_EQ(d.tipos[3].Base, 8.26);
  // 100 at 7 %, which has no row, is declared: 93.46 and 6.54.
  ASSERT_EQ(d.tipos.size(), 5u);
  EXPECT_EQ(d.tipos[4].CodigoIva, 7);
  EXPECT_EQ(d.tipos[4].Total, 100);
  EXPECT_EQ(d.tipos[4].Base, 93.46);
  EXPECT_EQ(d.tipos[4].Cuota, 6.54);
}

// Without even the empty row at index 0 the breakdown raises a subscript error instead of adding
// rows to an empty table.
TEST(DesgloseIvaTicketBaiTest, RowsNeverLoadedRaise) {
  std::vector<TotalesIva> ninguno;
  TotalesIva totales;
  try {
    DesgloseIvaTicketBai(ninguno, totales, {LineaPedido{}}, true);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kSubscriptOutOfRange);
  }
}

TEST(ImporteSinIvaTest, TakesTheVatOutOnlyWhenAskedExactToTheEighthDecimal) {
  struct Caso {
    double importe;
    bool quitar;
    double tipo;
    const char* declarado;
  };
  // The quotient keeps its decimals: 1.005 / 1.21 gives 0.83057851, while rounding to 1.01 first
  // would give 0.83471074. A negative amount keeps its sign.
  const Caso casos[] = {
      {121, true, 21, "100.00000000"},
      {121, false, 21, "121.00000000"},
      {10, true, 10, "9.09090909"},
      {-3, true, 10, "-2.72727273"},
      // Not rounded to cents first.
      {1.005, true, 21, "0.83057851"},
      // 456856.1322314049...: the double quotient declares ...41.
      {552795.92, true, 21, "456856.13223140"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.declarado);
    EXPECT_EQ(ConPuntoDecimal(FormateaPrecioUnitario(ImporteSinIva(c.importe, c.quitar, c.tipo))),
              c.declarado);
  }
  // A price that is not a number raises an overflow error, so it cannot reach a declaration as
  // text.
  try {
    ImporteSinIva(std::nan(""), true, 10);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kOverflow);
  }
}

TEST(NumerosTicketBaiTest, TwoAndEightDecimalsWithADecimalPoint) {
  struct Caso {
    double valor;
    const char* dos;
    const char* ocho;
  };
  // 1234567.125 is exact in binary, so it is a true half: it goes up to .13, where rounding to
  // even would give .12.
  const Caso casos[] = {{1234.5, "1234.50", "1234.50000000"},
                        {0.1, "0.10", "0.10000000"},
                        {-0.5, "-0.50", "-0.50000000"},
                        {10 / 1.1, "9.09", "9.09090909"},
                        {1234567.125, "1234567.13", "1234567.12500000"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dos);
    EXPECT_EQ(ConPuntoDecimal(FormateaImporte(c.valor)), c.dos);
    EXPECT_EQ(ConPuntoDecimal(FormateaPrecioUnitario(c.valor)), c.ocho);
  }
  // The formatter itself writes a dot for thousands and a comma for decimals; ConPuntoDecimal
  // removes the one and turns the other into a point.
  EXPECT_EQ(FormateaImporte(1234.5), "1.234,50");
}

TEST(EscapaTextoXmlTest, EscapesMarkupAsEntitiesAndDropsWhatXmlForbids) {
  struct Caso {
    std::string texto;
    std::string escapado;
    // Nothing of it is left out.
    bool cabe;
  };
  // Text that already looks like an entity is escaped again, so "&amp;" reads back as typed. Tab,
  // CR and LF stay, while other control characters, U+FFFF and broken UTF-8 are dropped without a
  // replacement, which is why two blanks can meet. The NUL case gives its length of 8, because a
  // plain literal would end at the NUL.
  const Caso casos[] = {
      {"Cafe & <leche>", "Cafe &amp; &lt;leche&gt;", true},
      {"Dice \"hola\"", "Dice &quot;hola&quot;", true},
      {"L'Ametlla", "L&apos;Ametlla", true},
      {"&amp;", "&amp;amp;", true},
      {"12345678Z</NIF><X/>", "12345678Z&lt;/NIF&gt;&lt;X/&gt;", true},
      {"Tab\tsalto\r\n", "Tab\tsalto\r\n", true},
      {"Niño 🍺", "Niño 🍺", true},
      {"Tab\tno\x01 bell\x07 fin\r\n", "Tab\tno bell fin\r\n", false},
      {"Niño \xEF\xBF\xBF ok", "Niño  ok", false},
      {"roto \xC3 x", "roto  x", false},
      {std::string("nulo \0 x", 8), "nulo  x", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(EscapaTextoXml(c.texto), c.escapado);
    // The answer is false as soon as one character would be dropped; escaping alone does not count
    // as a loss.
    EXPECT_EQ(CabeEnTextoXml(c.texto), c.cabe);
  }
}

TEST(EsIdDocumentoValidoTest, LongEnoughLettersFirstAndANumberThatIsNotZero) {
  struct Caso {
    const char* id;
    bool valido;
  };
  // The number may follow one letter or two. Blanks before it and text after it do not spoil it,
  // but a third letter in its place does, and so does a value of zero.
  const Caso casos[] = {{"TA0000000000123", true},
                        {"TA000000000", false},
                        {"TA0000000000000", false},
                        {"1A0000000000123", false},
                        {"T10000000000123", false},
                        {"TA000000000012", true},
                        {"TAX000000000012", false},
                        {"TA 00000000001 x", true},
                        // A till without a series: the number begins second.
                        {"T0000000000123", true},
                        {"F0000000000001", true},
                        {"T0000000000000", false},
                        {"T000000000012", true},
                        {"T00000000001", false},
                        {"10000000000123", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(EsIdDocumentoValido(c.id), c.valido);
  }
  // 400 nines are beyond the range of a double, and the answer must be false, not an error.
  EXPECT_FALSE(EsIdDocumentoValido("TA" + std::string(400, '9')));
}

// The check character of a Spanish tax id in its plain form: a person's
// letter is the number modulo 23 (an NIE's X, Y, Z standing for 0, 1, 2;
// K, L and M the 7 digits alone), a legal entity's its digits' control,
// as a letter, a digit or either by its first letter.
TEST(ControlNifTest, TheCheckCharacterIsTheOneTheNumberGives) {
  const struct {
    const char* nif;
    bool correcto;
    bool entidad;
  } casos[] = {
      {"12345678Z", true, false},
      {"12345678A", false, false},
      {"00000000T", true, false},
      {"99999999R", true, false},
      {"99999999T", false, false},
      {"X1234567L", true, false},
      {"X1234567A", false, false},
      {"Y1234567X", true, false},
      {"Y1234567L", false, false},
      {"Z1234567R", true, false},
      {"Z1234567Z", false, false},
      {"K1234567L", true, false},
      {"M1234567A", false, false},
      // Digits 1234567: control 4, written as digit or as the letter D.
      {"B12345674", true, true},
      {"B12345675", false, true},
      {"B1234567D", false, true},
      {"A58818501", true, true},
      {"P1234567D", true, true},
      {"P12345674", false, true},
      {"Q2826000H", true, true},
      {"Q2826000J", false, true},
      {"G12345674", true, true},
      {"G1234567D", true, true},
      {"G1234567E", false, true},
      // The issuer's NIF of the tests' installations is its setting, no
      // recipient's: its control is not the one its digits give.
      {"B95123456", false, true},
      // Forms no NIF has.
      {"I1234567D", false, false},
      {"123456789", false, false},
      {"X12345678", false, false},
      {"1234567Z", false, false},
      {"", false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nif);
    EXPECT_EQ(ControlNifCorrecto(c.nif), c.correcto);
    // Whether it is an entity depends on the form and not on the control: B12345675 has a wrong
    // check digit and is still one.
    EXPECT_EQ(EsNifEntidad(c.nif), c.entidad);
  }
}

TEST(DameRutaCortaTest, AnExistingFileKeepsItsPathAMissingOneGivesNothing) {
  ProgramaPrueba prueba;
  // The file has to exist before the call, because the path comes back only for a file that is
  // found.
  EscribirTodo(prueba.Fichero("firmador.exe"), "x");
  const std::string ruta = prueba.carpeta() + "\\firmador.exe";
  EXPECT_EQ(DameRutaCorta(prueba.p(), ruta), ruta);
  EXPECT_EQ(DameRutaCorta(prueba.p(), prueba.carpeta() + "\\no_esta.exe"), "");
  EXPECT_EQ(DameRutaCorta(prueba.p(), ""), "");
  EXPECT_EQ(DameRutaCorta(prueba.p(), prueba.carpeta() + "\\" + std::string(170, 'a')), "");
}

}  // namespace
