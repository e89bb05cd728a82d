/*
 * Checks the functions that turn Access-style SQL fragments, numbers and hours into the form the
 * active engine expects. One program object serves each test, and its EsSqlServer flag selects the
 * dialect, so the same call is made once with the flag on and once with it off. Most cases are
 * tables of input and exact output, where blanks and letter case count as part of the result.
 * Calls expected to fail pass through a helper that turns the raised error into its number. The
 * last test reads an hour back from a real column of each engine instead of from a literal.
 */
#include "data/dialecto_sql.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comun/base_datos_prueba.h"
#include "comun/programa_prueba.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/error.h"

namespace {

class DialectoSqlTest : public ::testing::Test {
 protected:
  // Sets the dialect and returns the program in one step, so it can stand as the first argument of
  // the call under test. Both helpers change the same object, so the last one called decides the
  // dialect, even for a reference obtained earlier.
  Programa& SqlServer() {
    prueba_.p().Nucleo().EsSqlServer = true;
    return prueba_.p();
  }
  Programa& Access() {
    prueba_.p().Nucleo().EsSqlServer = false;
    return prueba_.p();
  }

  ProgramaPrueba prueba_;
};

// The error number a call raises; 0 when it raises none.
template <class F>
int32_t NumeroError(F f) {
  // Only platform::Error is turned into a number; an exception of another type leaves the helper
  // and fails the test by itself.
  try {
    f();
  } catch (const platform::Error& e) {
    return e.number();
  }
  return 0;
}

TEST_F(DialectoSqlTest, NumeroSqlWritesADecimalPointWithoutThousandsOnSqlServer) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  // Input follows the Spanish notation, with a dot for thousands and a comma for decimals.
  // "1.234,5" loses its dot and its comma becomes a dot, giving "1234.5". Outer blanks go, and
  // "0,000" shrinks to "0", so the text is read as a number and written anew rather than edited in
  // place.
  const Caso casos[] = {{"1,5", "1.5"},       {"1.234,5", "1234.5"},  {"3", "3"},
                        {" -0,25 ", "-0.25"}, {"1234567", "1234567"}, {"0,000", "0"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(NumeroSql(SqlServer(), std::string_view(c.texto)), c.esperado);
  }
  // Numeric arguments follow the same rule as texts: a whole double prints without a decimal part,
  // so 3.0 gives "3".
  EXPECT_EQ(NumeroSql(SqlServer(), 3.0), "3");
  EXPECT_EQ(NumeroSql(SqlServer(), 1.5), "1.5");
  EXPECT_EQ(NumeroSql(SqlServer(), -1234.56), "-1234.56");
}

// The empty text counts as no number, and so does "1,5x", so a valid beginning is not enough.
// Access gives all three back unchanged, because there the text is never parsed.
TEST_F(DialectoSqlTest, NumeroSqlOfATextThatIsNoNumberIsATypeMismatchOnSqlServerOnly) {
  for (const char* texto : {"", "abc", "1,5x"}) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(NumeroError([&] { NumeroSql(SqlServer(), std::string_view(texto)); }),
              platform::kTypeMismatch);
    EXPECT_EQ(NumeroSql(Access(), std::string_view(texto)), texto);
  }
}

// A number passed on Access is written with the decimal comma, so 1.5 becomes "1,5"; a text keeps
// whatever separators it came with.
TEST_F(DialectoSqlTest, NumeroSqlOnAccessGivesTheArgumentAsText) {
  EXPECT_EQ(NumeroSql(Access(), "1,5"), "1,5");
  EXPECT_EQ(NumeroSql(Access(), "1.234,5"), "1.234,5");
  EXPECT_EQ(NumeroSql(Access(), 1.5), "1,5");
  EXPECT_EQ(NumeroSql(Access(), 3), "3");
}

// The replacement is purely textual: "1.234.5" gives "1,234,5" although that is no valid number,
// and no dot is treated as a thousands mark. A double is first turned to text, so 2.25 ends as
// "2,25".
TEST_F(DialectoSqlTest, ComaDecimalReplacesEveryDotInBothDialects) {
  for (bool sql_server : {true, false}) {
    SCOPED_TRACE(sql_server);
    Programa& p = sql_server ? SqlServer() : Access();
    EXPECT_EQ(ComaDecimal(p, "1.5"), "1,5");
    EXPECT_EQ(ComaDecimal(p, "1.234.5"), "1,234,5");
    EXPECT_EQ(ComaDecimal(p, "abc"), "abc");
    EXPECT_EQ(ComaDecimal(p, 2.25), "2,25");
  }
}

// True becomes -1 here, the value Access itself uses, and not the 1 that AdaptarSql writes. The
// match needs the blanks around "=" and lower case letters: "a=true" and "b = True" both stay as
// they are.
TEST_F(DialectoSqlTest, AdaptarBooleanoSqlKeepsMinusOneForTrue) {
  EXPECT_EQ(AdaptarBooleanoSql(SqlServer(), "where a = true and b = false"),
            "where a = -1 and b = 0");
  EXPECT_EQ(AdaptarBooleanoSql(SqlServer(), "where a=true or b = True"),
            "where a=true or b = True");
  EXPECT_EQ(AdaptarBooleanoSql(Access(), "where a = true and b = false"),
            "where a = true and b = false");
}

TEST_F(DialectoSqlTest, AdaptarSqlOnSqlServer) {
  struct Caso {
    const char* entrada;
    const char* esperado;
  };
  // A text that is exactly one flag becomes 1 or 0, while inside a longer condition only "= true"
  // and "=true" in lower case are replaced. The second form brings its own blank: "a=true" gives
  // "a= 1". Each "#" around a date becomes a quote. The row with trim also shows the side effect
  // of that rewrite, since the literal 'Ana' comes out as 'ana'. VAL( is replaced only in
  // capitals, so Val(x) survives in the same text.
  const Caso casos[] = {
      {"-1", "1"},
      {"true", "1"},
      {"0", "0"},
      {"false", "0"},
      // Not a flag: the exact words only.
      {"True", "True"},
      {"FALSE", "FALSE"},
      {"fecha = #01/02/2020#", "fecha = '01/02/2020'"},
      {"where a = true and b = false", "where a = 1 and b = 0"},
      {"where a=true and b=false", "where a= 1 and b= 0"},
      {"where a = True", "where a = True"},
      {"where trim(nombre) = 'Ana'", "where Ltrim(rtrim(nombre))  = 'ana'"},
      {"where VAL(codigo) = 3 and Val(x) = 1", "where CONVERT(INT,codigo) = 3 and Val(x) = 1"},
      {"", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entrada);
    EXPECT_EQ(AdaptarSql(SqlServer(), c.entrada), c.esperado);
  }
}

// Pins the difference between the two functions, 1 against -1, on one condition. Swapping one
// function for the other in a caller would change which rows an equality test matches.
TEST_F(DialectoSqlTest, AdaptarSqlAndAdaptarBooleanoSqlDifferOnTheSameCondition) {
  const std::string condicion = "where impreso = true";
  EXPECT_EQ(AdaptarSql(SqlServer(), condicion), "where impreso = 1");
  EXPECT_EQ(AdaptarBooleanoSql(SqlServer(), condicion), "where impreso = -1");
}

TEST_F(DialectoSqlTest, AdaptarTrimSqlRewritesEveryTrimAndLowerCasesTheWholeText) {
  struct Caso {
    const char* entrada;
    const char* esperado;
  };
  // The argument runs up to the first ")" after the word, and "Ltrim(rtrim(", the argument and "))
  // " take its place. For trim(nombre) = 'Ana' that closing blank meets the one already there,
  // hence two blanks before "=". For trim(str(x)) the argument is "str(x", and the ")" left over
  // lands after the blank: "Ltrim(rtrim(str(x)) )". The parentheses still balance.
  const Caso casos[] = {
      {"where trim(nombre) = 'Ana'", "where Ltrim(rtrim(nombre))  = 'ana'"},
      {"WHERE TRIM(Nombre) = 'Ana'", "where Ltrim(rtrim(nombre))  = 'ana'"},
      // A nested call is cut at its own ")".
      {"where trim(str(x)) = 1", "where Ltrim(rtrim(str(x)) ) = 1"},
      {"a trim(x) and trim(y)", "a Ltrim(rtrim(x))  and Ltrim(rtrim(y)) "},
      // No blank before it, or no trim: left as it was, letter case included.
      {"where ltrim(Nombre) = 'Ana'", "where ltrim(Nombre) = 'Ana'"},
      {"trim(Nombre) = 'Ana'", "trim(Nombre) = 'Ana'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entrada);
    EXPECT_EQ(AdaptarTrimSql(SqlServer(), c.entrada), c.esperado);
  }
}

// The second call has the word trim with no parenthesis at all and goes through AdaptarSql, so the
// error must also pass out of the combined function. On Access the same broken text comes back
// untouched, because nothing searches it.
TEST_F(DialectoSqlTest, AdaptarTrimSqlWithoutAClosingParenthesisIsAnInvalidArgument) {
  EXPECT_EQ(NumeroError([&] { AdaptarTrimSql(SqlServer(), "where trim(nombre = 'Ana'"); }),
            platform::kInvalidProcedureCall);
  EXPECT_EQ(NumeroError([&] { AdaptarSql(SqlServer(), "where x = 1 or trim"); }),
            platform::kInvalidProcedureCall);
  EXPECT_EQ(AdaptarTrimSql(Access(), "where trim(nombre = 'Ana'"), "where trim(nombre = 'Ana'");
}

// Two conditions work together: one looks for " val(" in either letter case, the other replaces
// VAL( in capitals. In "order by val(x)" the first holds but the second finds nothing, so the text
// stays the same.
TEST_F(DialectoSqlTest, AdaptarValSqlRewritesOnlyTheCapitalForm) {
  EXPECT_EQ(AdaptarValSql(SqlServer(), "order by VAL(codigo), val(x)"),
            "order by CONVERT(INT,codigo), val(x)");
  EXPECT_EQ(AdaptarValSql(SqlServer(), "order by val(x)"), "order by val(x)");
  // " val(" must be there in some letter case before anything changes.
  EXPECT_EQ(AdaptarValSql(SqlServer(), "(VAL(x))"), "(VAL(x))");
  EXPECT_EQ(AdaptarValSql(Access(), "order by VAL(codigo)"), "order by VAL(codigo)");
}

TEST_F(DialectoSqlTest, ExpresionSqlLowerCasesTheCallersVariableAndRewritesTheAccessForms) {
  struct Caso {
    const char* entrada;
    const char* minusculas;
    const char* esperado;
  };
  // Each row holds the input, the caller's variable afterwards and the returned text. The input is
  // lower-cased first, so "True" and "FALSE" count as flags here, unlike in AdaptarSql. The form
  // cdate(format(x,'hh:mm')) must be taken before plain cdate(, since the first gives
  // convert(varchar(5),x) and the second convert(date,x). An unqualified fecha inside
  // format(fecha,'ddd') comes out as ventas.fecha, so that rewrite also names the table.
  const Caso casos[] = {
      {"True", "true", "1"},
      {"-1", "-1", "1"},
      {"FALSE", "false", "0"},
      {"0", "0", "0"},
      // The boolean patterns need a blank after the word.
      {"impreso = true", "impreso = true", "impreso = true"},
      {"Impreso = True AND Lugar = False ", "impreso = true and lugar = false ",
       "impreso = 1 and lugar = 0 "},
      {"Fecha = #01/02/2020#", "fecha = #01/02/2020#", "fecha = '01/02/2020'"},
      {"SELECT Mid(Nombre,1,3) FROM Ventas WHERE CDate(Fecha) = #15/12/2026#",
       "select mid(nombre,1,3) from ventas where cdate(fecha) = #15/12/2026#",
       "select substring(nombre,1,3) from ventas where convert(date,fecha) = '15/12/2026'"},
      {"CDate(Format(Ventas.Hora,'hh:mm')) > CDate(Format(Hora,'hh:mm'))",
       "cdate(format(ventas.hora,'hh:mm')) > cdate(format(hora,'hh:mm'))",
       "convert(varchar(5),ventas.hora) > convert(varchar(5),hora)"},
      {"UCase(Format(Fecha,'ddd')) = 'LUN' and Format(Ventas.Fecha,'mm') = '12'",
       "ucase(format(fecha,'ddd')) = 'lun' and format(ventas.fecha,'mm') = '12'",
       "upper(substring(datename(weekday,ventas.fecha),1,3)) = 'lun' and "
       "substring(convert(varchar(10),ventas.fecha,101),1,2) = '12'"},
      {"order by Val(Pedidos.NPedido), Val(CodigoBarras), Val(MaestroArticulos.CodigoBarras)",
       "order by val(pedidos.npedido), val(codigobarras), val(maestroarticulos.codigobarras)",
       "order by convert(int,pedidos.npedido), convert(int,codigobarras), "
       "convert(int,maestroarticulos.codigobarras)"},
      {"CDate(InicioSesion) < CDate(Format(VentasSinZeta.Hora,'hh:mm'))",
       "cdate(iniciosesion) < cdate(format(ventassinzeta.hora,'hh:mm'))",
       "convert(date,iniciosesion) < convert(varchar(5),ventassinzeta.hora)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entrada);
    // The function changes its argument, so each case needs its own string; the check after the
    // call expects the lower-cased input and not the rewritten result.
    std::string variable = c.entrada;
    EXPECT_EQ(ExpresionSql(SqlServer(), variable), c.esperado);
    EXPECT_EQ(variable, c.minusculas);
  }
}

// The texts are those that SQL Server mode would rewrite, so a function that forgot to look at the
// flag would show up here. ExpresionSql must not lower-case the caller's variable either.
TEST_F(DialectoSqlTest, OnAccessTheConversionsLeaveTheirArgumentAsItIs) {
  for (const char* texto : {"-1", "true", "True", "Impreso = True ", "fecha = #01/02/2020#",
                            "where trim(Nombre) = 'Ana'", "order by VAL(x)", "Mid(Nombre,1,2)"}) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(NumeroSql(Access(), texto), texto);
    EXPECT_EQ(AdaptarBooleanoSql(Access(), texto), texto);
    EXPECT_EQ(AdaptarSql(Access(), texto), texto);
    std::string variable = texto;
    EXPECT_EQ(ExpresionSql(Access(), variable), texto);
    EXPECT_EQ(variable, texto);
  }
}

TEST_F(DialectoSqlTest, FormatoHoraSqlGivesHoursAndMinutes) {
  // The same moment in five shapes: an hour, two date orders, a date value and a bare double. Day
  // zero of an OLE date is 30/12/1899, so that last value is only the fraction of a day, 37845 /
  // 86400 or about 0.438 for 10:30:45.
  const platform::Variant valores[] = {
      "10:30:45", "2026-12-15 10:30:45", "15/12/2026 10:30:45",
      platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 45),
      platform::DateTime::FromCivil(1899, 12, 30, 10, 30, 45).ToOleDate()};
  for (const platform::Variant& v : valores) {
    SCOPED_TRACE(platform::DebugString(v));
    EXPECT_EQ(FormatoHoraSql(SqlServer(), v, "hh:mm"), "10:30");
    EXPECT_EQ(FormatoHoraSql(Access(), v, "hh:mm"), "10:30");
  }
  // A one-digit hour gains its zero, and seconds are cut rather than rounded: 23:59:59 stays 23:59
  // and does not roll over to midnight.
  EXPECT_EQ(FormatoHoraSql(SqlServer(), "9:05", "hh:mm"), "09:05");
  EXPECT_EQ(FormatoHoraSql(SqlServer(), "23:59:59", "hh:mm"), "23:59");
}

// SQL Server mode gives hours and minutes whatever format is asked for, so a caller needing
// seconds gets them on Access only.
TEST_F(DialectoSqlTest, FormatoHoraSqlUsesTheFormatOnAccessOnly) {
  EXPECT_EQ(FormatoHoraSql(SqlServer(), "10:30:45", "hh:mm:ss"), "10:30");
  EXPECT_EQ(FormatoHoraSql(Access(), "10:30:45", "hh:mm:ss"), "10:30:45");
  EXPECT_EQ(FormatoHoraSql(Access(), "10:30:45", "hh"), "10");
}

// Null and a text that is no time raise different numbers, and both dialects agree on them, so a
// handler can tell the two apart without knowing the engine.
TEST_F(DialectoSqlTest, FormatoHoraSqlOfNullOrOfNoTimeRaises) {
  for (bool sql_server : {true, false}) {
    SCOPED_TRACE(sql_server);
    Programa& p = sql_server ? SqlServer() : Access();
    EXPECT_EQ(NumeroError([&] { FormatoHoraSql(p, platform::Variant::Null(), "hh:mm"); }),
              platform::kInvalidUseOfNull);
    EXPECT_EQ(NumeroError([&] { FormatoHoraSql(p, "abc", "hh:mm"); }), platform::kTypeMismatch);
  }
}

// A time column read back from each engine: the embedded server's time(0)
// and a Jet file's date column.
TEST_F(DialectoSqlTest, FormatoHoraSqlReadsTheTimeColumnsOfBothEngines) {
  // Both tables have the same name and column, so one INSERT and one SELECT serve both engines and
  // only the column type differs.
  CreaCatalogo(prueba_, "HORAS", "CREATE TABLE Horas (Hora time(0))");
  const std::string mdb = prueba_.Fichero("horas.mdb");
  CreaFicheroAccess(prueba_, mdb, "CREATE TABLE Horas (Hora datetime)");
  struct Motor {
    std::string cadena;
    bool sql_server;
  };
  const Motor motores[] = {{CadenaServidorPrueba("HORAS"), true}, {CadenaJetPrueba(mdb), false}};
  for (const Motor& m : motores) {
    SCOPED_TRACE(m.cadena);
    // The flag is set to match the engine of this round before connecting, so the formatting
    // branch and the type read from the column belong together.
    Programa& p = m.sql_server ? SqlServer() : Access();
    ConectarBaseDatos(p, m.cadena);
    platform::Connection& c = DE(p).Connection1();
    ASSERT_EQ(c.State(), 1);
    c.Execute("INSERT INTO Horas (Hora) VALUES (?)", {"9:05:30"});
    platform::Recordset rs = c.Execute("SELECT Hora FROM Horas");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(FormatoHoraSql(p, rs["Hora"], "hh:mm"), "09:05");
    // Both rounds use Connection1 of the same program, so it is closed before the next engine
    // takes its place.
    CerrarConexion(p);
  }
}

}  // namespace
