// The statements that define tables and indexes, and the server commands
// of SQL Server, in the forms the program writes them.

#include <cctype>

#include "platform/ascii_text.h"
#include "platform/database_text.h"
#include "platform/sql_dialect_internal.h"

namespace platform::sql_internal {
namespace {

// An index past the end is allowed, so the result of Next can be passed without a check.
bool IsWordAt(const Tokens& t, size_t i, std::string_view word) {
  return i < t.size() && t[i].IsWord(word);
}

// Tells a constraint from a column, both among the definitions of CREATE TABLE and after ALTER
// TABLE ADD.
bool StartsConstraint(const SqlToken& token) {
  return token.IsWord("constraint") || token.IsWord("primary") || token.IsWord("unique") ||
         token.IsWord("foreign") || token.IsWord("check");
}

// Words that end a column's type and begin its constraints.
bool EndsType(const SqlToken& token) {
  // Without this stop the type loop of ColumnDefinition would take "int NOT NULL" as a type of
  // three words.
  return StartsConstraint(token) || token.IsWord("not") || token.IsWord("null") ||
         token.IsWord("default") || token.IsWord("identity") || token.IsWord("collate") ||
         token.IsWord("references") || token.IsWord("generated") || token.IsWord("rowguidcol") ||
         token.IsWord("clustered") || token.IsWord("nonclustered");
}

// The constraints of a column or table, with the SQL Server words SQLite
// does not take removed: CLUSTERED, COLLATE x (the layer's collation rules),
// WITH (...) and ON filegroup; a primary key becomes UNIQUE when the table
// already has its key in an identity column; DEFAULT f() gets parentheses.
std::string Constraints(const Tokens& t, size_t b, size_t e, bool key_taken) {
  std::string out;
  // Works on [b, e). A branch that takes several tokens sets i to the last of them, and the loop
  // step moves on from there. Each piece is added with a blank before it, so a result that is not
  // empty starts with one.
  for (size_t i = Next(t, b); i < e; i = Next(t, i + 1)) {
    const SqlToken& token = t[i];
    size_t next = Next(t, i + 1);
    if (token.IsWord("clustered") || token.IsWord("nonclustered") || token.IsWord("rowguidcol")) {
      continue;
    }
    if (token.IsWord("collate")) {
      // Skips the collation's name as well; the one a text column gets is written by
      // ColumnDefinition.
      i = next;
      continue;
    }
    if (token.IsWord("with") && next < e && t[next].IsSymbol("(")) {
      i = Close(t, next);
      continue;
    }
    if (token.IsWord("on") && next < e && t[next].IsName() && !t[next].IsWord("delete") &&
        !t[next].IsWord("update")) {  // ON filegroup, not ON DELETE of a foreign key
      i = next;
      continue;
    }
    // SQLite allows one primary key per table, and the identity column already holds it. UNIQUE
    // keeps the rule that the values do not repeat.
    if (token.IsWord("primary") && IsWordAt(t, next, "key") && key_taken) {
      out += " UNIQUE";
      i = next;
      continue;
    }
    // Copied whole, so that the words inside a CHECK or a column list are not taken for the ones
    // dropped above.
    if (token.IsSymbol("(")) {
      size_t close = Close(t, i);
      out += " " + Text(t, i, close + 1);
      i = close;
      continue;
    }
    // SQLite takes a call as a default only in parentheses: DEFAULT getdate() becomes DEFAULT
    // (getdate()). A plain value such as DEFAULT 0 falls through and is copied token by token.
    if (token.IsWord("default") && next < e && t[next].IsName()) {
      size_t open = Next(t, next + 1);
      if (open < e && t[open].IsSymbol("(")) {
        size_t close = Close(t, open);
        out += " DEFAULT (" + Text(t, next, close + 1) + ")";
        i = close;
        continue;
      }
    }
    out += " " + token.text;
  }
  return out;
}

bool IsIdentityDefinition(const Tokens& t, size_t b, size_t e) {
  // Searches the whole range because the words stand in different places: IDENTITY(1,1) follows a
  // type, while COUNTER is the type.
  for (size_t i = b; i < e; ++i) {
    if (t[i].IsWord("identity") || t[i].IsWord("counter") || t[i].IsWord("autoincrement")) {
      return true;
    }
  }
  return false;
}

// One column definition [b, e) in SQLite form; type receives the declared
// type as written.
std::string ColumnDefinition(const Tokens& t, size_t b, size_t e, bool key_taken,
                             std::string* type = nullptr) {
  size_t name = Next(t, b);
  if (name >= e) Unsupported("Incorrect syntax: an empty column definition.");
  // A table constraint has no name and type to convert. The substr drops the leading blank, so
  // with key_taken PRIMARY KEY (a) comes out as "UNIQUE (a)".
  if (StartsConstraint(t[name]))
    return Text(t, name, name) + Constraints(t, name, e, key_taken).substr(1);
  std::string column = t[name].text;
  // SQLite takes AUTOINCREMENT only on INTEGER PRIMARY KEY, so the declared type and the other
  // constraints are given up: id int IDENTITY(1,1) NOT NULL becomes id INTEGER PRIMARY KEY
  // AUTOINCREMENT.
  if (IsIdentityDefinition(t, name + 1, e)) return column + " INTEGER PRIMARY KEY AUTOINCREMENT";
  size_t i = Next(t, name + 1);
  std::string type_word, type_text, arguments;
  // type_word keeps the first word in lower case to find the class; type_text gathers all of them
  // as written.
  while (i < e && t[i].kind == SqlTokenKind::kWord && !EndsType(t[i])) {
    type_word = type_word.empty() ? AsciiLower(t[i].text) : type_word;
    type_text += (type_text.empty() ? "" : " ") + t[i].text;
    i = Next(t, i + 1);
  }
  if (i < e && t[i].IsSymbol("(")) {
    size_t close = Close(t, i);
    arguments = Text(t, i, close + 1);
    i = close + 1;
  }
  // Set before the changes below, so the caller gets nvarchar(max) and not the shortened form.
  if (type) *type = type_text + arguments;
  bool text = ClassOfDeclaredType(type_word) == SqlTypeClass::kText;
  // SQLite accepts only numbers as the arguments of a type, so (max) has to go.
  if (text && AsciiLower(arguments).find("max") != std::string::npos) arguments.clear();
  // SQLite derives a column's affinity from the type's name. MEMO and STRING would both count as
  // numeric and turn the text "007" into 7; TEXT keeps it.
  if (type_word == "memo" || type_word == "string") type_text = "TEXT";
  std::string out = column;
  if (!type_text.empty()) out += " " + type_text + arguments;
  // Comes before the constraints: n nvarchar(50) NOT NULL becomes n nvarchar(50) COLLATE
  // Modern_Spanish_CI_AS NOT NULL.
  if (text) out += " COLLATE " + std::string(kTextCollation);
  return out + Constraints(t, i, e, key_taken);
}

// CREATE TABLE name ( definitions ) [ON filegroup ...]
void CreateTable(const Tokens& t, size_t table_word, std::vector<SqlCommand>* out) {
  std::vector<std::string> name;
  size_t after = ReadName(t, table_word + 1, &name);
  size_t open = after == kNone ? kNone : Next(t, after);
  if (open == kNone || open >= t.size() || !t[open].IsSymbol("(")) {
    Unsupported("Incorrect syntax near 'CREATE TABLE'.");
  }
  size_t close = Close(t, open);
  auto parts = SplitCommas(t, open + 1, close);
  bool identity = false;
  // All the definitions are looked through before the first is written, because a PRIMARY KEY may
  // stand before the identity column that turns it into UNIQUE.
  for (auto [b, e] : parts) identity = identity || IsIdentityDefinition(t, b, e);
  std::string sql = "CREATE TABLE " + Text(t, table_word + 1, after) + " (";
  for (size_t k = 0; k < parts.size(); ++k) {
    sql += (k ? ", " : "") + ColumnDefinition(t, parts[k].first, parts[k].second, identity);
  }
  // What follows the closing parenthesis, such as a filegroup, is not copied.
  out->push_back(SqlText{sql + ")", {}, {}});
}

// [CONSTRAINT n] PRIMARY KEY | UNIQUE [CLUSTERED] (columns): a unique index.
void AddKey(const Tokens& t, size_t i, const std::string& table, std::vector<SqlCommand>* out) {
  // i stands on the constraint's first word. The index is unique for both kinds of key.
  CreateIndex index{table, "", "", true};
  if (t[i].IsWord("constraint")) {
    size_t n = Next(t, i + 1);
    index.index = NameValue(t[n]);
    i = Next(t, n + 1);
  }
  // FOREIGN KEY and CHECK also pass StartsConstraint and are refused here.
  if (!t[i].IsWord("primary") && !t[i].IsWord("unique")) {
    Unsupported("Only PRIMARY KEY and UNIQUE constraints can be added.");
  }
  // An index needs a name to be created, so a key written without one gets a fixed name by its
  // kind.
  if (index.index.empty()) index.index = t[i].IsWord("primary") ? "PrimaryKey" : "Unique";
  while (i < t.size() && !t[i].IsSymbol("(")) ++i;
  if (i >= t.size()) Unsupported("Incorrect syntax: the key has no columns.");
  index.columns = Text(t, i, Close(t, i) + 1);
  out->push_back(index);
}

bool AlterTable(const Tokens& t, size_t table_word, std::vector<SqlCommand>* out) {
  std::vector<std::string> name;
  size_t after = ReadName(t, table_word + 1, &name);
  if (after == kNone) return false;
  // The name as written, quotes included, goes into SQL text; the commands take name.back(), the
  // last part without its owner.
  std::string table_text = Text(t, table_word + 1, after);
  size_t verb = Next(t, after);
  if (IsWordAt(t, verb, "add")) {
    size_t first = Next(t, verb + 1);
    if (first < t.size() && StartsConstraint(t[first])) {
      AddKey(t, first, name.back(), out);
      return true;
    }
    // SQLite adds one column per statement, so ADD a int, b int becomes two ALTER TABLE statements
    // in the same order.
    for (auto [b, e] : SplitCommas(t, first, t.size())) {
      b = Next(t, b);
      // COLUMN is optional and may stand before each definition. The blank after it is skipped by
      // ColumnDefinition.
      if (IsWordAt(t, b, "column")) b = b + 1;
      out->push_back(SqlText{
          "ALTER TABLE " + table_text + " ADD COLUMN " + ColumnDefinition(t, b, e, false), {}, {}});
    }
    return true;
  }
  if (IsWordAt(t, verb, "alter") && IsWordAt(t, Next(t, verb + 1), "column")) {
    size_t column = Next(t, Next(t, verb + 1) + 1);
    if (column >= t.size() || !t[column].IsName())
      Unsupported("Incorrect syntax near 'ALTER COLUMN'.");
    AlterColumn alter{name.back(), NameValue(t[column]), "", ""};
    // The definition starts at the column's name, so it is complete and can be used in a CREATE
    // TABLE.
    alter.definition = ColumnDefinition(t, column, t.size(), false, &alter.type);
    out->push_back(alter);
    return true;
  }
  // Other forms are passed on unchanged, as ordinary statements.
  return false;
}

// CREATE [UNIQUE] [CLUSTERED] INDEX n ON t (columns) [WITH ...]
bool CreateIndexStatement(const Tokens& t, size_t i, std::vector<SqlCommand>* out) {
  CreateIndex index;
  // Only UNIQUE and the clustering words may come before INDEX. Anything else, as in CREATE VIEW,
  // is another statement and is left to the caller.
  for (; i < t.size() && !t[i].IsWord("index"); i = Next(t, i + 1)) {
    if (t[i].IsWord("unique")) {
      index.unique = true;
    } else if (!t[i].IsWord("clustered") && !t[i].IsWord("nonclustered")) {
      return false;
    }
  }
  // n is not checked here: t[n] is read only after an ON has been found behind it, which proves
  // that n is in range.
  size_t n = Next(t, i + 1), on = Next(t, n + 1);
  std::vector<std::string> table;
  size_t after = IsWordAt(t, on, "on") ? ReadName(t, on + 1, &table) : kNone;
  size_t open = after == kNone ? kNone : Next(t, after);
  if (open == kNone || open >= t.size() || !t[open].IsSymbol("(")) {
    Unsupported("Incorrect syntax near 'CREATE INDEX'.");
  }
  index.index = NameValue(t[n]);
  index.table = table.back();
  index.columns = Text(t, open, Close(t, open) + 1);
  out->push_back(index);
  return true;
}

// DROP INDEX n ON t [, n ON t] | DROP INDEX t.n [, t.n]
bool DropIndexStatement(const Tokens& t, size_t index_word, std::vector<SqlCommand>* out) {
  // Collected apart, so that a false return at a later item leaves nothing in out from the earlier
  // ones.
  std::vector<SqlCommand> drops;
  for (auto [b, e] : SplitCommas(t, index_word + 1, t.size())) {
    std::vector<std::string> name, table;
    size_t after = ReadName(t, b, &name);
    if (after == kNone) return false;
    size_t on = Next(t, after);
    if (IsWordAt(t, on, "on") && ReadName(t, on + 1, &table) != kNone) {
      drops.push_back(DropIndex{table.back(), name.back()});
    } else if (name.size() >= 2 && on >= e) {
      drops.push_back(DropIndex{name[name.size() - 2], name.back()});
    } else {
      return false;  // SQLite's own DROP INDEX n
    }
  }
  out->insert(out->end(), drops.begin(), drops.end());
  return true;
}

// [EXEC] [sys.]sp_rename [@objname =] 'old', [@newname =] 'new' [, 'COLUMN']
bool Rename(const Tokens& t, size_t i, std::vector<SqlCommand>* out) {
  std::vector<std::string> procedure;
  // Reads the procedure's name with its owner, so sys.sp_rename and sp_rename both end in the same
  // last part.
  size_t after = ReadName(t, i, &procedure);
  if (after == kNone) return false;
  if (AsciiLower(procedure.back()) != "sp_rename") {
    Unsupported("Could not find stored procedure '" + procedure.back() + "'.");
  }
  std::string old_name, new_name, kind;
  int position = 0;
  for (auto [b, e] : SplitCommas(t, after, t.size())) {
    size_t v = Next(t, b);
    std::string parameter;
    // A named parameter is a word that starts with "@"; the two Next calls step over the name and
    // the "=" to the value.
    if (v < e && t[v].kind == SqlTokenKind::kWord && t[v].text[0] == '@') {
      parameter = AsciiLower(t[v].text);
      v = Next(t, Next(t, v + 1) + 1);  // past "="
    }
    if (v >= e || t[v].kind != SqlTokenKind::kString) Unsupported("sp_rename takes texts.");
    std::string value = StringValue(t[v]);
    // A name decides where the value goes; without one its position does. position counts the
    // named ones too, so 'a', @newname = 'b', 'COLUMN' still finds the kind at 2.
    if (parameter == "@objname" || (parameter.empty() && position == 0)) old_name = value;
    if (parameter == "@newname" || (parameter.empty() && position == 1)) new_name = value;
    if (parameter == "@objtype" || (parameter.empty() && position == 2)) kind = AsciiLower(value);
    ++position;
  }
  if (old_name.empty() || new_name.empty()) Unsupported("sp_rename needs a name and a new name.");
  if (kind == "column") {
    // Split at the last dot: what stands before it is the table, and only the final part is the
    // column.
    size_t dot = old_name.rfind('.');
    if (dot == std::string::npos) Unsupported("sp_rename of a column needs table.column.");
    out->push_back(RenameColumn{old_name.substr(0, dot), old_name.substr(dot + 1), new_name});
  } else if (kind.empty() || kind == "object") {
    out->push_back(RenameTable{old_name, new_name});
  } else {
    Unsupported("sp_rename of an object of type '" + kind + "' is not supported.");
  }
  return true;
}

// Returns false for a statement that is no server command, with nothing added to out; RewriteDdl
// then tries the table and index forms.
bool ServerCommand(const Tokens& t, size_t first, std::vector<SqlCommand>* out) {
  size_t second = Next(t, first + 1);
  if (t[first].IsWord("exec") || t[first].IsWord("execute")) return Rename(t, second, out);
  if (t[first].IsWord("sp_rename")) return Rename(t, first, out);
  if (t[first].IsWord("use") && second < t.size() && t[second].IsName()) {
    out->push_back(UseCatalog{NameValue(t[second])});
    return true;
  }
  if (t[first].IsWord("dbcc")) {
    if (!IsWordAt(t, second, "shrinkdatabase") && !IsWordAt(t, second, "shrinkfile")) {
      Unsupported("DBCC " + (second < t.size() ? t[second].text : "") + " is not supported.");
    }
    // VACUUM is how SQLite gives free pages back. It works on the whole file, so the arguments of
    // DBCC are not needed.
    out->push_back(SqlText{"VACUUM", {}, {}});
    return true;
  }
  if (t[first].IsWord("create") && IsWordAt(t, second, "database")) {
    size_t n = Next(t, second + 1);
    if (n >= t.size() || !t[n].IsName()) Unsupported("Incorrect syntax near 'CREATE DATABASE'.");
    out->push_back(CreateDatabase{NameValue(t[n])});
    return true;
  }
  if (t[first].IsWord("restore") && IsWordAt(t, second, "database")) {
    size_t n = Next(t, second + 1);
    RestoreDatabase restore;
    // The options can come in different orders, so the rest of the statement is searched for them.
    // After DISK the two Next calls step over the "=" to the file's text.
    for (size_t i = n; i < t.size(); ++i) {
      if (t[i].IsWord("disk")) {
        size_t file = Next(t, Next(t, i + 1) + 1);
        if (file < t.size() && t[file].kind == SqlTokenKind::kString)
          restore.file = StringValue(t[file]);
      }
      if (t[i].IsWord("replace")) restore.replace = true;
    }
    // The file is required as well as the name: a restore without DISK = 'file' raises the error.
    if (n >= t.size() || !t[n].IsName() || restore.file.empty()) {
      Unsupported("Incorrect syntax near 'RESTORE DATABASE'.");
    }
    restore.catalog = NameValue(t[n]);
    out->push_back(restore);
    return true;
  }
  return false;
}

}  // namespace

// True means the whole statement has become commands in out. On false neither t nor out has
// changed, which RewriteStatement relies on to go on with the same tokens.
bool RewriteDdl(Tokens& t, SqlDialect dialect, SqlSchema&, std::vector<SqlCommand>* out) {
  size_t first = Next(t, 0);
  if (first >= t.size()) return false;
  size_t second = Next(t, first + 1);
  if (dialect == SqlDialect::kTransactSql && ServerCommand(t, first, out)) return true;
  if (t[first].IsWord("create") && IsWordAt(t, second, "table")) {
    CreateTable(t, second, out);
    return true;
  }
  // Every other CREATE goes here; CreateIndexStatement itself turns away those that make no index.
  if (t[first].IsWord("create")) return CreateIndexStatement(t, second, out);
  if (t[first].IsWord("alter") && IsWordAt(t, second, "table")) return AlterTable(t, second, out);
  if (t[first].IsWord("drop") && IsWordAt(t, second, "index")) {
    return DropIndexStatement(t, second, out);
  }
  return false;
}

}  // namespace platform::sql_internal
