/*
 * Checks the translation of Transact-SQL and Jet statements for SQLite, mostly by tables of input
 * and expected output. RewriteSql splits a batch into commands, each either SQL text or a typed
 * operation such as a table rename, and asks a schema for column types to tell which literals and
 * markers are dates. A fake schema with a single table stands in for the database. The tokenizer,
 * the classing of declared types and the reading of date texts are also tested on their own.
 */
#include "platform/sql_dialect.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/database_errors.h"
#include "platform/sql_dialect_dates.h"

namespace platform {
namespace {

// Documento is text while Fecha and Hora are date types, so the same literal can be tried against
// both kinds. Names are compared exactly, hence the two spellings; an unknown table has no
// columns.
class FakeSchema : public SqlSchema {
 public:
  std::vector<SqlColumn> Columns(const std::string& table) override {
    if (table == "Ventas" || table == "ventas") {
      return {{"Documento", "nvarchar(10)"}, {"Fecha", "datetime"}, {"Hora", "time(0)"}};
    }
    return {};
  }
};

// Joins the commands with " | ", so the number and order of statements show in one string. A
// command that is not SQL text appears as "<command>".
std::string Rewritten(std::string_view sql, SqlDialect dialect = SqlDialect::kTransactSql) {
  FakeSchema schema;
  SqlRewrite r = RewriteSql(sql, dialect, schema);
  std::string out;
  for (const SqlCommand& c : r.commands) {
    if (!out.empty()) out += " | ";
    out += std::holds_alternative<SqlText>(c) ? std::get<SqlText>(c).sql : "<command>";
  }
  return out;
}

TEST(SqlTokensTest, RenderGivesTheTextBackAndStringsStayWhole) {
  const char* sql = "select [a b], N'it''s -- no', \"x\" /* c */ from t where a<>b -- end";
  auto tokens = TokenizeSql(sql, SqlDialect::kTransactSql);
  EXPECT_EQ(RenderSql(tokens), sql);
  // Spaces are tokens as well: select, space, [a b], comma and space come first, which puts the
  // string at 5 and the bracketed name at 2. The value loses its N prefix and quotes, and the
  // doubled quote becomes one.
  EXPECT_EQ(StringValue(tokens[5]), "it's -- no");
  EXPECT_EQ(NameValue(tokens[2]), "a b");
  // A string left open is an error, not a token that runs to the end.
  EXPECT_THROW(TokenizeSql("select 'open", SqlDialect::kJet), Error);
}

TEST(SqlDialectTest, RewritesNeverTouchTheInsideOfAString) {
  // Plus becomes nested zov_add calls from left to right, while minus and times stay as operators
  // inside the arguments: "a - b + c * d" gives zov_add(a - b, c * d). In Jet, & binds less
  // tightly than +, so b + c is grouped first. TOP turns into a LIMIT at the end of its own
  // select, which keeps the subquery's limit inside its parentheses.
  struct {
    const char* sql;
    const char* rewritten;
    SqlDialect dialect;
  } cases[] = {
      {"select 'a + b', 'top 1', '#1/2/2020#' from t",
       "select 'a + b', 'top 1', '#1/2/2020#' from t", SqlDialect::kJet},
      {"select 'x' + nombre + 'y' from t", "select zov_add(zov_add('x', nombre), 'y') from t",
       SqlDialect::kTransactSql},
      {"select a - b + c * d, -e + f from t", "select zov_add(a - b, c * d), zov_add(-e, f) from t",
       SqlDialect::kTransactSql},
      {"select a & b + c from t", "select zov_concat(a, zov_add(b, c)) from t", SqlDialect::kJet},
      {"select case when a then b + 1 else 'x' end + 'y' from t",
       "select zov_add(case when a then zov_add(b, 1) else 'x' end, 'y') from t",
       SqlDialect::kTransactSql},
      {"select top 2 * from t where x in (select top 1 y from u order by y) order by x",
       "select  * from t where x in (select  y from u order by y LIMIT 1) order by x LIMIT 2",
       SqlDialect::kTransactSql},
      {"select convert(varchar(10), f, 103), isnull(a, 0) from [dbo].[t]",
       "select convert('varchar(10)', f, 103), ifnull(a, 0) from [t]", SqlDialect::kTransactSql},
      {"select * from 12 where impreso = true and x = \"a\"",
       "select * from \"12\" where impreso = -1 and x = 'a'", SqlDialect::kJet},
      {"select * from Ventas where Fecha = #12/15/2026# and Documento = '15/12/2026'",
       "select * from Ventas where Fecha = '2026-12-15 00:00:00' and Documento = '15/12/2026'",
       SqlDialect::kJet},
      {"select * from Ventas v where v.Fecha = '15/12/2026' and Documento = '15/12/2026'",
       "select * from Ventas v where v.Fecha = '2026-12-15 00:00:00' and Documento = '15/12/2026'",
       SqlDialect::kTransactSql},
      {"delete ventas where Hora < '9:05'", "delete FROM ventas where Hora < '09:05:00'",
       SqlDialect::kTransactSql},
      {"select 1; select 2", "select 1 |  select 2", SqlDialect::kTransactSql},
  };
  // The text '15/12/2026' is rewritten when compared with Fecha and left alone when compared with
  // Documento, since only the column's type tells a date from ordinary text. The alias v must lead
  // back to Ventas for that. Jet's #...# literals carry their own type and are read month first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(Rewritten(c.sql, c.dialect), c.rewritten);
  }
}

TEST(SqlDialectTest, MarkersAreNumberedAndDateMarkersFound) {
  FakeSchema schema;
  SqlRewrite r = RewriteSql(
      "INSERT INTO Ventas (Documento, Fecha) VALUES (?, ?); UPDATE Ventas SET Hora = ? WHERE "
      "Documento = ?",
      SqlDialect::kTransactSql, schema);
  ASSERT_EQ(r.commands.size(), 2u);
  // Numbering runs on across the batch instead of starting again at each statement, so the second
  // command uses ?3 and ?4.
  EXPECT_EQ(r.marker_count, 4);
  EXPECT_EQ(std::get<SqlText>(r.commands[0]).sql,
            "INSERT INTO Ventas (Documento, Fecha) VALUES (?1, ?2)");
  // date_markers holds marker numbers, not positions within the command: ?2 goes to Fecha and ?3
  // to Hora, while the two for Documento are left out.
  EXPECT_EQ(std::get<SqlText>(r.commands[0]).date_markers, std::vector<int>{2});
  EXPECT_EQ(std::get<SqlText>(r.commands[1]).date_markers, std::vector<int>{3});
}

TEST(SqlDialectTest, DdlBecomesSqliteFormsAndCommands) {
  FakeSchema schema;
  // For statements that must give exactly one command; the message carries the SQL, as the helper
  // serves several checks.
  auto one = [&](const char* sql, SqlDialect dialect = SqlDialect::kTransactSql) {
    SqlRewrite r = RewriteSql(sql, dialect, schema);
    EXPECT_EQ(r.commands.size(), 1u) << sql;
    return r.commands.front();
  };
  // SQLite allows AUTOINCREMENT only on an INTEGER PRIMARY KEY, and a table has one primary key.
  // The identity column takes it, so the key declared on n becomes UNIQUE.
  EXPECT_EQ(std::get<SqlText>(one("CREATE TABLE t (id int IDENTITY(1,1), n nvarchar(max) NOT NULL, "
                                  "PRIMARY KEY (n))"))
                .sql,
            "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, n nvarchar COLLATE "
            "Modern_Spanish_CI_AS NOT NULL, UNIQUE (n))");
  // SQLite takes a function call as a default only in parentheses, so getdate() gains them and the
  // plain 0 does not.
  EXPECT_EQ(std::get<SqlText>(one("create table x (a memo, b yesno default 0, c datetime default "
                                  "getdate())",
                                  SqlDialect::kJet))
                .sql,
            "CREATE TABLE x (a TEXT COLLATE Modern_Spanish_CI_AS, b yesno default 0, c datetime "
            "DEFAULT (getdate()))");
  // Operations that need more than one SQLite statement can say come back as typed commands. The
  // procedure's named arguments lose their quotes, so the table called 0 is just "0".
  auto rename = std::get<RenameTable>(one("EXEC sys.sp_rename @objname = '0', @newname = 'Mesas'"));
  EXPECT_EQ(rename.table + ">" + rename.new_name, "0>Mesas");
  auto alter = std::get<AlterColumn>(one("ALTER TABLE t ALTER COLUMN FECHA DATETIME NOT NULL"));
  // The definition keeps the column's whole text, while the type is the type word alone.
  EXPECT_EQ(alter.definition, "FECHA DATETIME NOT NULL");
  EXPECT_EQ(alter.type, "DATETIME");
  auto restore = std::get<RestoreDatabase>(
      one("RESTORE DATABASE Emer FROM DISK =  'c:\\e.Bak' WITH REPLACE ;"));
  // The file name comes without its quotes, and neither the extra spaces nor the final semicolon
  // reach the fields.
  EXPECT_EQ(restore.catalog + "|" + restore.file + "|" + (restore.replace ? "r" : ""),
            "Emer|c:\\e.Bak|r");
  EXPECT_EQ(std::get<SqlText>(one("DBCC SHRINKDATABASE(N'Zov')")).sql, "VACUUM");
  try {
    // LIMIT counts rows and cannot express a percentage, so the statement is refused rather than
    // given another meaning.
    RewriteSql("select top 10 percent * from t", SqlDialect::kTransactSql, schema);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kCommandError);
  }
}

TEST(SqlDialectTest, DeclaredTypesClassByTheirFirstWordInAnyCase) {
  // A length, a COLLATE clause or further words after the type do not change its class. Near
  // misses mark the limits: integer1 and TimeStamp are kOther although they start like known
  // types, while a long name beginning with datetime is still a date.
  const struct {
    std::string_view declared;
    SqlTypeClass type;
  } casos[] = {
      {"DATETIME", SqlTypeClass::kDate},
      {"time(0)", SqlTypeClass::kDate},
      {"smalldatetime", SqlTypeClass::kDate},
      {"datetimeoffset_with_a_long_tail", SqlTypeClass::kDate},
      {"TimeStamp", SqlTypeClass::kOther},
      {"YesNo", SqlTypeClass::kBoolean},
      {"bit", SqlTypeClass::kBoolean},
      {"Double", SqlTypeClass::kReal},
      {"decimal(10,2)", SqlTypeClass::kReal},
      {"AUTOINCREMENT", SqlTypeClass::kInteger},
      {"int identity", SqlTypeClass::kInteger},
      {"nvarchar(50)", SqlTypeClass::kText},
      {"TEXT COLLATE x", SqlTypeClass::kText},
      {"characterxxxxxxxxxxxx", SqlTypeClass::kOther},
      {"integer1", SqlTypeClass::kOther},
      {"", SqlTypeClass::kOther},
      {"blob", SqlTypeClass::kOther},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(ClassOfDeclaredType(caso.declared), caso.type) << caso.declared;
  }
}

TEST(SqlDatesTest, DateTextsReadAsTheProgramWritesThem) {
  // The default rules put the day first, so 5/1/26 is 5 January 2026. Two-digit years turn at 50:
  // 49 is 2049 and 50 is 1950. A time alone is stored without a date part. No date comes from 31
  // February, from hour 25, or from plain numbers such as 20261215 and 1.5.
  struct {
    const char* text;
    const char* stored;  // "" when it is no date
    DateTextRules rules;
  } cases[] = {
      {"15/12/2026", "2026-12-15 00:00:00", {}},
      {" 5/1/26 9:05 ", "2026-01-05 09:05:00", {}},
      {"15-12-2026 23:59:59.5", "2026-12-15 23:59:59.500", {}},
      {"2017-05-08", "2017-05-08 00:00:00", {}},
      {"2017-05-08T10:00:00", "2017-05-08 10:00:00", {}},
      {"1/2/49", "2049-02-01 00:00:00", {}},
      {"1/2/50", "1950-02-01 00:00:00", {}},
      {"12/15/2026 8:00 PM", "2026-12-15 20:00:00", {false, false, 30}},
      {"15/12/2026", "2026-12-15 00:00:00", {false, true, 30}},
      {"12:30", "12:30:00", {}},
      {"31/02/2026", "", {}},
      {"20261215", "", {}},
      {"1.5", "", {}},
      {"15/12/2026 25:00", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto date = ParseDateText(c.text, c.rules);
    // A text that is no date gives "", which matches the empty expected value, so accepted and
    // rejected texts share one check.
    EXPECT_EQ(date ? CanonicalDateText(*date) : "", c.stored);
  }
}

}  // namespace
}  // namespace platform
