// Each statement form of a dialect, run as the program writes it, against
// the rows it must give.

#include <gtest/gtest.h>

#include "database_test_support.h"

namespace platform {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// One statement with the rows it must return, each cell as text. The parameters come last and
// default to none, so a case without markers can leave them out.
struct DialectCase {
  const char* sql;
  Rows rows;
  std::vector<Variant> parameters = {};
};

class DialectTest : public ::testing::Test {
 protected:
  // Runs the cases in turn on one connection. An error raised by a case is reported as a failure
  // of that case, with its number and description, and the remaining cases still run.
  void Check(Connection& db, const std::vector<DialectCase>& cases) {
    for (const DialectCase& c : cases) {
      SCOPED_TRACE(c.sql);
      try {
        Recordset rs = db.Execute(c.sql, c.parameters);
        // Compares the whole result, so the number of rows, their order and the text form of each
        // cell all count.
        EXPECT_EQ(AllRows(rs), c.rows);
      } catch (const Error& e) {
        ADD_FAILURE() << "raised " << e.number() << ": " << e.description();
      }
    }
  }

  DatabaseFixture fx_;
};

// The expected rows take the present moment to be 15 December 2026 at 10:30. Two rows are set up,
// one from literals and one from parameters, chosen so that text order and number order of Codigo
// differ: '12' sorts before '7' as text but after it as a number.
TEST_F(DialectTest, SqlServerStatementsRunAsWritten) {
  auto db = fx_.Open(fx_.NewCatalog());
  db->Execute(
      "CREATE TABLE Ventas (Id int IDENTITY(1,1) PRIMARY KEY, Documento nvarchar(10), Fecha "
      "datetime, Hora time(0), Importe money, Codigo nvarchar(10), Marcado bit)");
  db->Execute(
      "INSERT INTO Ventas (Documento, Fecha, Hora, Importe, Codigo, Marcado) VALUES "
      "('A1', '15/12/2026', '9:05', 10.5, '12', 1)");
  // The bound date text is read day first and carries a time, so converting it to varchar gives
  // "Dic 16 2026  8:00PM", with two spaces because the hour is padded to two places.
  db->Execute(
      "INSERT INTO Ventas (Documento, Fecha, Hora, Importe, Codigo, Marcado) VALUES (?, ?, ?, ?, "
      "?, ?)",
      {"b2", "16/12/2026 20:00", "20:00:00", 3, "7", false});
  // Some results need working out. Position 11 of the current time's text is the space before the
  // hour, hence " 10:30:00". Weekday 2 for a Tuesday means the week starts on Monday. Two months
  // after 31 December is 28 February, the last day there is. From 15 December to 1 January are 17
  // days. The plus sign adds when one side is a number, so '12' + 1 is 13, but joins two texts.
  // LEN ignores trailing spaces, and CHARINDEX finds 'DAD' at 5 without regard to case.
  Check(
      *db,
      {
          {"SELECT getdate(), sysdatetime()",
           {{"2026-12-15 10:30:00", "2026-12-15 10:30:00.0000000"}}},
          {"SELECT substring(Convert(VarChar, sysdatetime()), 11, 9)", {{" 10:30:00"}}},
          {"SELECT convert(varchar(10), Fecha, 103), convert(varchar(10), Fecha, 101), "
           "CONVERT(VARCHAR(8), Fecha, 112) FROM Ventas WHERE Id = 1",
           {{"15/12/2026", "12/15/2026", "20261215"}}},
          {"SELECT convert(varchar(8), Fecha, 108), convert(varchar(5), Hora), "
           "convert(varchar(20), "
           "Fecha) FROM Ventas WHERE Id = 2",
           {{"20:00:00", "20:00", "Dic 16 2026  8:00PM"}}},
          {"SELECT Codigo FROM Ventas ORDER BY CONVERT(INT,codigo)", {{"7"}, {"12"}}},
          {"SELECT Codigo FROM Ventas ORDER BY Codigo", {{"12"}, {"7"}}},
          {"SELECT Documento FROM Ventas WHERE convert(date, Fecha) = CONVERT(date, getdate())",
           {{"A1"}}},
          {"SELECT convert(money, '1.5'), convert(int, 7.9), convert(datetime, '31/12/2026 23:59')",
           {{"1.5", "7", "2026-12-31 23:59:00"}}},
          {"SELECT datename(weekday, Fecha), datename(month, Fecha), datepart(weekday, Fecha), "
           "datepart(dd, Fecha) FROM Ventas WHERE Id = 1",
           {{"martes", "Diciembre", "2", "15"}}},
          {"SELECT upper(substring(datename(weekday,ventas.fecha),1,3)) FROM Ventas WHERE Id = 1",
           {{"MAR"}}},
          {"SELECT dateadd(day, 1, Fecha), dateadd(month, 2, '31/12/2026'), datediff(day, "
           "'15/12/2026', '01/01/2027') FROM Ventas WHERE Id = 1",
           {{"2026-12-16 00:00:00", "2027-02-28 00:00:00", "17"}}},
          {"SELECT substring('Zovedadoz', 2, 3), isnull(NULL, 'x'), len('ab  '), "
           "Ltrim(rtrim('  a  ')), charindex('DAD', 'zovedadoz')",
           {{"ove", "x", "2", "a", "5"}}},
          {"SELECT upper('ñandú'), lower(N'ÑANDÚ'), replace('Caña caña', 'CAÑA', 'x')",
           {{"ÑANDÚ", "ñandú", "x x"}}},
          {"SELECT TOP 1 Documento FROM Ventas ORDER BY Fecha DESC", {{"b2"}}},
          {"SELECT (SELECT TOP 1 Documento FROM Ventas ORDER BY Id) AS primero", {{"A1"}}},
          {"select top (?) Documento from Ventas order by Id", {{"A1"}}, {1}},
          {"SELECT 'Mesa ' + Codigo, Codigo + 1, Documento + '-' + Codigo, Importe + 1 FROM Ventas "
           "WHERE Id = 1",
           {{"Mesa 12", "13", "A1-12", "11.5"}}},
          {"SELECT 'it''s + not' + 'x', '%' + ? + '%'", {{"it's + notx", "%a%"}}, {"a"}},
          {"SELECT [Documento] FROM [dbo].[Ventas] WHERE Id = 2", {{"b2"}}},
          {"SELECT Documento FROM Ventas WHERE Fecha = '15/12/2026'", {{"A1"}}},
          {"SELECT Documento FROM Ventas WHERE Fecha >= '16/12/26'", {{"b2"}}},
          {"SELECT Documento FROM Ventas v WHERE v.Fecha BETWEEN '01/12/2026' AND '15/12/2026 "
           "23:59'",
           {{"A1"}}},
          {"SELECT Documento FROM Ventas WHERE Fecha = ? AND Hora < ?",
           {{"A1"}},
           {"15/12/2026", "12:00"}},
          {"SELECT Documento FROM Ventas WHERE Hora = '9:05:00'", {{"A1"}}},
          {"SELECT Documento FROM Ventas WHERE Documento = 'a1' AND Marcado = 1", {{"A1"}}},
          {"SELECT @@IDENTITY", {{"2"}}},
      });
  // Transact-SQL allows DELETE without FROM.
  EXPECT_EQ(db->Execute("DELETE Ventas WHERE Id = 1").RecordsAffected(), 1);
}

// Covers what Jet writes differently: dates between # signs, true and false, the & operator and
// functions such as val, nz, iif and format.
TEST_F(DialectTest, JetStatementsRunAsWritten) {
  auto db = fx_.Open(fx_.NewJetDatabase());
  db->Execute(
      "CREATE TABLE Ventas (Id COUNTER, Documento TEXT(10), Fecha DATETIME, Hora DATETIME, "
      "Importe DOUBLE, Codigo TEXT(10), Marcado YESNO, Nota MEMO)");
  db->Execute(
      "INSERT INTO Ventas (Documento, Fecha, Hora, Importe, Codigo, Marcado) VALUES ('A1', "
      "#12/15/2026#, #9:05:00#, 10.5, '12', true)");
  // The time is given as plain text here and between # signs in the first row; the comparison with
  // #20:00# needs both to be stored alike.
  db->Execute(
      "INSERT INTO Ventas (Documento, Fecha, Hora, Importe, Codigo, Marcado) VALUES ('b2', "
      "#12/16/2026 8:00 PM#, '20:00:00', 3, '7', false)");
  // A # date is month first unless that is impossible: #15/12/2026# has no month 15, so it is read
  // day first. val skips spaces and stops at the first letter, giving 12 for ' 1 2abc'. In format,
  // mm after hh: means minutes, but alone it means the month. The & operator treats Null as an
  // empty text and binds looser than +, so "dq" & 1 + 1 is dq2. Dividing whole numbers keeps the
  // fraction: 5 / 2 is 2.5.
  Check(
      *db,
      {
          {"SELECT Documento FROM Ventas WHERE Fecha = #12/15/2026#", {{"A1"}}},
          {"SELECT Documento FROM Ventas WHERE Fecha = #15/12/2026#", {{"A1"}}},
          {"SELECT Documento FROM Ventas WHERE Fecha > #2026-12-15# AND Hora = #20:00#", {{"b2"}}},
          {"SELECT Documento FROM Ventas WHERE Marcado = true", {{"A1"}}},
          {"SELECT Documento FROM Ventas WHERE NOT Marcado", {{"b2"}}},
          {"SELECT Codigo FROM Ventas ORDER BY val(Codigo)", {{"7"}, {"12"}}},
          {"SELECT val(' 1 2abc'), val('x'), mid('Zovedadoz', 2, 3), mid('Zovedadoz', 8), "
           "ucase('ñu')",
           {{"12", "0", "ove", "oz", "ÑU"}}},
          {"SELECT format(Fecha, 'dd/mm/yyyy'), format(Hora, 'hh:mm'), ucase(format(fecha,'ddd')), "
           "format(ventas.fecha,'mm') FROM Ventas WHERE Id = 1",
           {{"15/12/2026", "09:05", "MAR", "12"}}},
          {"SELECT Documento FROM Ventas WHERE cdate(format(hora,'hh:mm')) = #9:05#", {{"A1"}}},
          {"SELECT count(*) FROM Ventas WHERE cdate('15/12/2026') = Fecha", {{"1"}}},
          {"SELECT iif(Importe > 5, 'alto', 'bajo'), nz(Nota, 'x'), nz(Nota) FROM Ventas ORDER BY "
           "Id",
           {{"alto", "x", ""}, {"bajo", "x", ""}}},
          {"SELECT Documento & '-' & Codigo, Null & 'x', Documento + Codigo, \"dq\" & 1 + 1 FROM "
           "Ventas WHERE Id = 1",
           {{"A1-12", "x", "A112", "dq2"}}},
          {"SELECT 5 / 2, 7 - 4 / 2", {{"2.5", "5"}}},
          {"SELECT TOP 1 Documento FROM Ventas ORDER BY Fecha DESC", {{"b2"}}},
          {"SELECT Documento FROM Ventas WHERE Documento = 'B2'", {{"b2"}}},
          {"SELECT @@Identity AS n", {{"2"}}},
      });
}

// The same text goes into a text column and a date column, so what it means has to come from the
// column and not from how the text looks.
TEST_F(DialectTest, ADateTextIsOnlyADateWhereItsColumnHoldsDates) {
  auto db = fx_.Open(fx_.NewCatalog());
  db->Execute("CREATE TABLE Cadena (Fecha nvarchar(10), Dia datetime)");
  db->Execute("insert into Cadena (Fecha, Dia) VALUES ('15/12/2026', '15/12/2026')");
  // With no column list, each marker can be matched to its column only by position.
  db->Execute("insert into Cadena VALUES (?, ?)", {"16/12/2026", "16/12/2026"});
  // Fecha holds text, so the literal must be compared as written; turned into a date it would no
  // longer equal the stored characters.
  Recordset rs = db->Execute("SELECT Fecha, Dia FROM Cadena WHERE Fecha = '15/12/2026'");
  EXPECT_EQ(rs["Fecha"], Variant("15/12/2026"));
  EXPECT_EQ(rs["Dia"], Variant(DateTime::FromCivil(2026, 12, 15)));
  EXPECT_EQ(AllRows(rs).size(), 1u);
  // The row was stored from a day-first text and is found by a year-first one, because Dia holds a
  // date.
  Recordset second = db->Execute("SELECT Fecha FROM Cadena WHERE Dia = '2026-12-16'");
  EXPECT_EQ(second["Fecha"], Variant("16/12/2026"));
}

}  // namespace
}  // namespace platform
