/*
 * Checks the rounding of amounts and quantities and the texts made from them, with a dot for
 * thousands and a comma for decimals. The Bd formats and the functions that reformat a typed text
 * follow EsSqlServer, which removes the thousands separator from what they write. ImporteSql
 * writes a decimal point instead, for use inside a statement. A text that is no number raises an
 * error in TextoImporte, but ValorEntreLlaves logs it and returns zero.
 */
#include "core/formato.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "platform/error.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"

namespace {

class FormatoTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  // The dialect is a flag in the program's shared state, read at the time of formatting, so it has
  // to be set before the call under test.
  void Dialecto(bool sql_server) { p().Nucleo().EsSqlServer = sql_server; }
  std::string LogDeHoy() { return prueba_.TextoLog(); }

  ProgramaPrueba prueba_;
};

TEST(RedondeoTest, RoundsAsShownWithHalvesAwayFromZero) {
  // Rounding goes by the decimal digits a person sees, not by the binary value: 2.675 is stored
  // slightly below itself and still gives 2.68. Amounts keep two decimals and quantities three, so
  // 1.0005 becomes 1.0 and 1.001.
  const struct {
    double valor;
    double importe;
    double cantidad;
  } casos[] = {
      {0.125, 0.13, 0.125},  {-0.125, -0.13, -0.125},  {2.675, 2.68, 2.675},
      {1.0005, 1.0, 1.001},  {-1.0005, -1.0, -1.001},  {1234.565, 1234.57, 1234.565},
      {0.1 + 0.2, 0.3, 0.3}, {999.999, 1000, 999.999}, {0, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(RedondeaImporte(c.valor), c.importe);
    EXPECT_EQ(RedondeaCantidad(c.valor), c.cantidad);
  }
}

TEST(RedondeoTest, ANegativeThatRoundsToZeroGivesZero) {
  EXPECT_EQ(RedondeaImporte(-0.001), 0);
  // Negative zero compares equal to zero, so the sign bit needs a check of its own.
  EXPECT_FALSE(std::signbit(RedondeaImporte(-0.001)));
}

// Whole cents, halves, binary near-misses and sums as a table's total makes
// them: every one rounds as the amount mask shows and reads it back.
TEST(RedondeoTest, EveryAmountRoundsAsItsMaskReadsBack) {
  std::vector<double> valores = {-0.0,  1e13 - 0.01, -1e13 + 0.01, 1e13, 123456789012.34,
                                 0.005, -0.005,      1e-300};
  // Steps of 7 cents from -300.00 to 299.97 pass through every last digit, and each step adds a
  // few variants that carry different binary errors.
  for (int centimos = -30000; centimos <= 30000; centimos += 7) {
    valores.push_back(centimos / 100.0);
    valores.push_back(centimos * 0.01);
    valores.push_back(centimos / 100.0 + 0.005);
    valores.push_back(centimos / 1000.0);
    valores.push_back(centimos / 100.0 * 1.21);
  }
  double suma = 0;
  // Each partial sum is kept, so the error of adding 0.1 repeatedly builds up from value to value.
  for (int i = 0; i < 2000; ++i) valores.push_back(suma += 0.1);
  for (const double v : valores) {
    SCOPED_TRACE(v);
    // Adding 0.0 turns a negative zero into a positive one, so the sign comparison below requires
    // a plain zero from RedondeaImporte.
    const double leido = platform::CDbl(platform::FormatNumber(v, "##,##0.00")) + 0.0;
    const double redondeado = RedondeaImporte(v);
    EXPECT_EQ(redondeado, leido);
    EXPECT_EQ(std::signbit(redondeado), std::signbit(leido));
  }
}

TEST(RedondeoTest, DivideEntre412) {
  EXPECT_EQ(DivideEntre412(412), 1);
  // 1000 / 412 is 2.427..., so the quotient is rounded as an amount.
  EXPECT_EQ(DivideEntre412(1000), 2.43);
  EXPECT_EQ(DivideEntre412(0), 0);
}

TEST(FormatoImporteTest, AlwaysWithAThousandsSeparator) {
  EXPECT_EQ(FormatoImporte(0), "0,00");
  EXPECT_EQ(FormatoImporte(-1234.5), "-1.234,50");
  EXPECT_EQ(FormatoImporte(1234567.891), "1.234.567,89");
  EXPECT_EQ(FormatoImporte(0.125), "0,13");
}

TEST_F(FormatoTest, TheDatabaseFormatsDropTheThousandsOnSqlServerOnly) {
  const struct {
    bool sql_server;
    const char* importe;
    const char* cantidad;
  } casos[] = {{false, "1.234,50", "1.234,568"}, {true, "1234,50", "1234,568"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql_server);
    Dialecto(c.sql_server);
    EXPECT_EQ(FormatoImporteBd(p(), 1234.5), c.importe);
    EXPECT_EQ(FormatoCantidadBd(p(), 1234.5678), c.cantidad);
    EXPECT_EQ(FormatoCantidadBd2(p(), 1234.5678), c.cantidad);
    // A value below a thousand has no separator to drop and reads the same in both dialects.
    EXPECT_EQ(FormatoImporteBd(p(), -0.125), "-0,13");
  }
}

TEST_F(FormatoTest, TextsAreReadWithADecimalComma) {
  // Reading is the same in both dialects: an empty text is zero, a dot separates thousands and
  // outer spaces are ignored. Only the writing differs, so "1.234,50" comes back as "1234,50" for
  // SQL Server.
  const struct {
    bool sql_server;
    const char* texto;
    const char* importe;
    const char* cantidad;
  } casos[] = {
      {false, "", "0,00", "0,000"},
      {true, "", "0,00", "0,000"},
      {false, "5", "5,00", "5,000"},
      {true, "5", "5,00", "5,000"},
      {false, "1234,5", "1.234,50", "1.234,500"},
      {true, "1234,5", "1234,50", "1234,500"},
      {false, "1.234,50", "1.234,50", "1.234,500"},
      {true, "1.234,50", "1234,50", "1234,500"},
      {false, "0,125", "0,13", "0,125"},
      {true, "-0,125", "-0,13", "-0,125"},
      {false, " 2,5 ", "2,50", "2,500"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + (c.sql_server ? " sql server" : " access"));
    Dialecto(c.sql_server);
    EXPECT_EQ(TextoImporte(p(), c.texto), c.importe);
    EXPECT_EQ(TextoCantidad(p(), c.texto), c.cantidad);
    EXPECT_EQ(TextoCantidad2(p(), c.texto), c.cantidad);
  }
}

TEST_F(FormatoTest, ATextThatIsNoNumberReachesTheCallerAsATypeMismatch) {
  try {
    TextoImporte(p(), "abc");
    ADD_FAILURE() << "sin error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kTypeMismatch);
  }
}

TEST(ImporteSqlTest, NumberWithADecimalPointAndNoThousands) {
  const struct {
    const char* texto;
    const char* sql;
  } casos[] = {{"1234,5", "1234.50"},
               {"0", "0.00"},
               {"1.234,5", "1234.50"},
               {"-1234567,891", "-1234567.89"},
               {"0,125", "0.13"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(ImporteSql(c.texto), c.sql);
  }
}

TEST(TextoTest, PadsWithoutEverCutting) {
  EXPECT_EQ(RellenaDerecha("ABC", 5), "ABC  ");
  EXPECT_EQ(RellenaIzquierda("ABC", 5), "  ABC");
  // A width shorter than the text, even a negative one, returns the text whole.
  EXPECT_EQ(RellenaIzquierda("ABC", 2), "ABC");
  EXPECT_EQ(RellenaDerecha("ABC", 3), "ABC");
  EXPECT_EQ(RellenaDerecha("ABC", -1), "ABC");
  // Width counts characters, not bytes: this word has five, though its accented letters take two
  // bytes each in UTF-8, so two spaces are added.
  EXPECT_EQ(RellenaDerecha("Peñón", 7), "Peñón  ");
}

TEST(TextoTest, RepiteTexto) {
  EXPECT_EQ(RepiteTexto("-", 0), "");
  EXPECT_EQ(RepiteTexto("-", -3), "");
  EXPECT_EQ(RepiteTexto("ab", 3), "ababab");
}

// The number runs from the second character to the closing brace, whatever the first character is,
// which is why "ñ3}ñ" gives 3. Without a closing brace the value is 0 and the text comes back
// untouched, its trailing space included, and nothing is logged.
TEST_F(FormatoTest, ValueInBracesAndTextAfterTheBrace) {
  const struct {
    const char* texto;
    double valor;
    const char* resto;
  } casos[] = {
      {"{12,5}extra", 12.5, "extra"},
      {"{12,5} extra ", 12.5, "extra"},
      {"{1.234,5}  dos  palabras", 1234.5, "dos  palabras"},
      {"{-2}x", -2, "x"},
      {"sin llaves ", 0, "sin llaves "},
      {"ñ3}ñ", 3, "ñ"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(ValorEntreLlaves(p(), c.texto), c.valor);
    EXPECT_EQ(TextoTrasLlave(c.texto), c.resto);
  }
  EXPECT_EQ(LogDeHoy(), "");
}

// "{}x" leaves an empty number, which is an error here although TextoImporte reads an empty text
// as zero. "}x" fails differently because no character stands before the brace.
TEST_F(FormatoTest, AnUnreadableNumberInBracesGivesZeroAndIsLogged) {
  const struct {
    const char* texto;
    const char* linea;
  } casos[] = {
      {"{abc}x", "ValorEntreLlaves: Type mismatch ({abc}x)"},
      {"{}x", "ValorEntreLlaves: Type mismatch ({}x)"},
      {"}x", "ValorEntreLlaves: Invalid procedure call or argument (}x)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(ValorEntreLlaves(p(), c.texto), 0);
    EXPECT_NE(LogDeHoy().find(c.linea), std::string::npos) << LogDeHoy();
  }
  EXPECT_EQ(TextoTrasLlave("}x"), "x");
}

}  // namespace
