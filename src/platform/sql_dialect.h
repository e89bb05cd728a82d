#ifndef ZOV_PLATFORM_SQL_DIALECT_H_
#define ZOV_PLATFORM_SQL_DIALECT_H_

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sql_dialect_tokens.h"

namespace platform {

// Turns the statements the program writes for Jet or SQL Server into what
// the SQLite engine runs, so they run as written. Works on tokens: nothing
// inside a string literal or a quoted name is ever changed.
//
// Both dialects:
//   - "?" markers are numbered ?1, ?2 ... in the order written, so moving a
//     clause never changes which value a marker takes.
//   - SELECT [DISTINCT] TOP n (or TOP (n)) becomes LIMIT n at the end of
//     that SELECT (for a UNION, at the end of the whole statement). TOP ...
//     PERCENT and WITH TIES raise kCommandError.
//   - "+" joining operands becomes zov_add(a, b), which adds numbers and
//     joins two texts, as both engines do; only chains whose operands the
//     rewriter can delimit (names, literals, markers, calls, parentheses,
//     CASE ... END, joined by * / %) are rewritten, others stay "+".
//   - A quoted date text (see ParseDateText, day first) or a marker that is
//     compared with, assigned to, inserted into, BETWEEN'd or IN'd against a
//     column whose declared type is a date type is turned into the stored
//     form (the marker through SqlText::date_markers). Elsewhere a text
//     that looks like a date stays text. In Jet, a marker in the same places
//     against a number column is listed in SqlText::number_markers.
//   - CREATE TABLE and ALTER TABLE ADD map the types (identity and counter
//     columns become INTEGER PRIMARY KEY AUTOINCREMENT, any other primary
//     key of that table then becomes UNIQUE; MEMO, (max) ...) and give every
//     text column the collation Modern_Spanish_CI_AS.
//   - Index names belong to their table, as in both engines: CREATE INDEX,
//     DROP INDEX n ON t, ALTER TABLE ADD [CONSTRAINT n] PRIMARY KEY | UNIQUE
//     (a unique index) come back as commands for the engine.
// SQL Server: dbo. prefixes dropped; isnull( -> ifnull(; the first argument
//   of convert, datename, datepart, dateadd, datediff becomes a text
//   ('varchar(10)', 'weekday'); DELETE t WHERE -> DELETE FROM t WHERE;
//   sp_rename, USE, CREATE DATABASE, RESTORE DATABASE come back as
//   commands; DBCC SHRINKDATABASE/SHRINKFILE becomes VACUUM.
// Jet: #m/d/yyyy# (day first when the month is impossible), #yyyy-mm-dd#
//   and #h:mm# literals become stored-form texts; "..." are strings;
//   true/false are -1/0; "/" divides as doubles; "&" joins texts with Null
//   taken as empty (zov_concat); a number written as a table name (FROM 12,
//   UPDATE 12, INTO 12, TABLE 12) is a quoted name; DELETE * FROM -> DELETE
//   FROM.
// Several statements separated by ";" come back in order.

struct SqlColumn {
  std::string name;
  std::string declared_type;
};

// The columns of a table as the engine has them, for the rewrites that
// depend on a column's type. Empty for a table that does not exist.
class SqlSchema {
 public:
  virtual ~SqlSchema() = default;
  virtual std::vector<SqlColumn> Columns(const std::string& table) = 0;
};

// The kind of value a declared column type holds.
enum class SqlTypeClass { kOther, kText, kDate, kBoolean, kReal, kInteger };
SqlTypeClass ClassOfDeclaredType(std::string_view declared_type);

// Text SQLite runs as it is.
struct SqlText {
  std::string sql;
  // Numbers (1-based) of the markers that take a value of a date column.
  std::vector<int> date_markers;
  // Jet only: the markers that take a value of a number column, whose text
  // Jet reads by the regional settings ("1,5" is 1.5).
  std::vector<int> number_markers;
};
struct RenameTable {
  std::string table, new_name;
};
struct RenameColumn {
  std::string table, column, new_name;
};
// ALTER TABLE t ALTER COLUMN: definition is the new column definition in
// SQLite form (collation included); type the declared type as written.
struct AlterColumn {
  std::string table, column, definition, type;
};
// columns: the parenthesised column list as SQLite text.
struct CreateIndex {
  std::string table, index, columns;
  bool unique = false;
};
struct DropIndex {
  std::string table, index;
};
struct CreateDatabase {
  std::string catalog;
};
struct UseCatalog {
  std::string catalog;
};
struct RestoreDatabase {
  std::string catalog, file;
  bool replace = false;
};

using SqlCommand = std::variant<SqlText, RenameTable, RenameColumn, AlterColumn, CreateIndex,
                                DropIndex, CreateDatabase, UseCatalog, RestoreDatabase>;

struct SqlRewrite {
  std::vector<SqlCommand> commands;
  int marker_count = 0;
};

// The collation every text column gets.
inline constexpr std::string_view kTextCollation = "Modern_Spanish_CI_AS";

// Raises Error(kCommandError) for text it cannot take apart (an unclosed
// string or parenthesis, a malformed command, a form it does not support).
SqlRewrite RewriteSql(std::string_view sql, SqlDialect dialect, SqlSchema& schema);

}  // namespace platform

#endif  // ZOV_PLATFORM_SQL_DIALECT_H_
