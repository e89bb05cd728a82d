// The statements SQLite has no form for: ALTER COLUMN (a rebuild of the
// table), index names per table, renames, and the embedded server's own
// commands (sys.databases, CREATE DATABASE, USE, RESTORE, BACKUP, ALTER
// DATABASE).

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/database_sqlite_engine.h"
#include "platform/database_sqlite_errors.h"
#include "platform/database_text.h"
#include "platform/durable_file.h"
#include "platform/file_privacy.h"
#include "platform/sql_dialect_internal.h"

namespace platform::sqlite_internal {
namespace {

namespace fs = std::filesystem;
using sql_internal::Close;
using sql_internal::Next;
using sql_internal::SplitCommas;
using sql_internal::Text;

// The constraints of an old column definition that ALTER COLUMN keeps
// (DEFAULT, keys, checks): everything after the type except NULL, NOT NULL
// and COLLATE x, which the new definition gives.
std::string KeptConstraints(const std::vector<SqlToken>& t, size_t b, size_t e) {
  size_t i = Next(t, Next(t, b) + 1);  // past the name
  while (i < e && t[i].kind == SqlTokenKind::kWord && !t[i].IsWord("not") && !t[i].IsWord("null") &&
         !t[i].IsWord("default") && !t[i].IsWord("primary") && !t[i].IsWord("unique") &&
         !t[i].IsWord("check") && !t[i].IsWord("references") && !t[i].IsWord("collate") &&
         !t[i].IsWord("constraint")) {
    i = Next(t, i + 1);
  }
  if (i < e && t[i].IsSymbol("(")) i = Close(t, i) + 1;
  std::string kept;
  for (i = Next(t, i); i < e; i = Next(t, i + 1)) {
    size_t next = Next(t, i + 1);
    if (t[i].IsWord("not") && next < e && t[next].IsWord("null")) {
      i = next;
    } else if (t[i].IsWord("collate")) {
      i = next;
    } else if (!t[i].IsWord("null")) {
      size_t end = t[i].IsSymbol("(") ? Close(t, i) + 1 : i + 1;
      kept += " " + Text(t, i, end);
      i = end - 1;
    }
  }
  return kept;
}

}  // namespace

void SqliteSession::RequireServer(const char* statement) const {
  if (target_.server_folder.empty()) {
    throw Error(kCommandError, std::string(statement) + " is not supported by this database.");
  }
}

void SqliteSession::Run(const RenameTable& c) {
  Exec("ALTER TABLE " + QuoteName(c.table) + " RENAME TO " + QuoteName(c.new_name));
}

void SqliteSession::Run(const RenameColumn& c) {
  Exec("ALTER TABLE " + QuoteName(c.table) + " RENAME COLUMN " + QuoteName(c.column) + " TO " +
       QuoteName(c.new_name));
}

// SQLite cannot change a column: the table is built anew with the new
// definition and its rows converted into it, all or nothing, as SQL Server
// refuses the whole ALTER when one value does not convert.
void SqliteSession::Run(const AlterColumn& c) {
  auto sql = QueryText(
      "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", c.table);
  auto name = QueryText(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", c.table);
  if (!sql || !name) throw SqliteError(SQLITE_ERROR, "no such table: " + c.table, target_.dialect);
  std::vector<SqlToken> t = TokenizeSql(*sql, SqlDialect::kTransactSql);
  size_t open = 0;
  while (open < t.size() && !t[open].IsSymbol("(")) ++open;
  size_t close = Close(t, open);
  std::string definitions;
  bool found = false;
  for (auto [b, e] : SplitCommas(t, open + 1, close)) {
    size_t first = Next(t, b);
    std::string definition = Text(t, b, e);
    if (first < e && t[first].IsName() && EqualsIgnoringCase(NameValue(t[first]), c.column)) {
      definition = c.definition + KeptConstraints(t, b, e);
      found = true;
    }
    definitions += (definitions.empty() ? "" : ", ") + definition;
  }
  if (!found) throw Error(kCommandError, "Invalid column name '" + c.column + "'.");
  std::string columns, converted;
  for (const SqlColumn& column : Columns(*name)) {
    std::string quoted = QuoteName(column.name);
    columns += (columns.empty() ? "" : ", ") + quoted;
    converted += (converted.empty() ? "" : ", ") +
                 (EqualsIgnoringCase(column.name, c.column)
                      ? "zov_alter_value(" + QuoteString(c.type) + ", " + quoted + ")"
                      : quoted);
  }
  std::vector<std::string> dependents;
  {
    sqlite3_stmt* raw = nullptr;
    std::string q =
        "SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND "
        "sql IS NOT NULL AND tbl_name = ?1 COLLATE NOCASE";
    if (sqlite3_prepare_v2(db_, q.c_str(), -1, &raw, nullptr) != SQLITE_OK) RaiseLast();
    sqlite3_bind_text(raw, 1, name->c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(raw) == SQLITE_ROW) {
      dependents.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    }
    sqlite3_finalize(raw);
  }
  const std::string rebuilt = QuoteName("zov_rebuild"), table = QuoteName(*name);
  Exec("SAVEPOINT zov_alter");
  try {
    Exec("PRAGMA legacy_alter_table = ON");
    Exec("CREATE TABLE " + rebuilt + " (" + definitions + ")" + Text(t, close + 1, t.size()));
    Exec("INSERT INTO " + rebuilt + " (" + columns + ") SELECT " + converted + " FROM " + table);
    Exec("DROP TABLE " + table);
    Exec("ALTER TABLE " + rebuilt + " RENAME TO " + table);
    for (const std::string& s : dependents) Exec(s);
    Exec("PRAGMA legacy_alter_table = OFF");
    Exec("RELEASE zov_alter");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK TO zov_alter; RELEASE zov_alter; PRAGMA legacy_alter_table = OFF",
                 nullptr, nullptr, nullptr);
    throw;
  }
}

// Index names belong to their table, as in both original engines; SQLite's
// are the database's, so an index is stored as "<name>@<table>".
void SqliteSession::Run(const CreateIndex& c) {
  std::string stored = c.index + "@" + c.table;
  for (int n = 2;
       QueryText("SELECT name FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", stored); ++n) {
    stored = c.index + "@" + c.table + "#" + std::to_string(n);
  }
  Exec(std::string("CREATE ") + (c.unique ? "UNIQUE " : "") + "INDEX " + QuoteName(stored) +
       " ON " + QuoteName(c.table) + " " + c.columns);
}

void SqliteSession::Run(const DropIndex& c) {
  sqlite3_stmt* raw = nullptr;
  std::string q =
      "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE";
  if (sqlite3_prepare_v2(db_, q.c_str(), -1, &raw, nullptr) != SQLITE_OK) RaiseLast();
  sqlite3_bind_text(raw, 1, c.table.c_str(), -1, SQLITE_TRANSIENT);
  std::string found;
  while (found.empty() && sqlite3_step(raw) == SQLITE_ROW) {
    std::string stored = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    size_t at = stored.find('@');
    if (EqualsIgnoringCase(stored.substr(0, at), c.index)) found = stored;
  }
  sqlite3_finalize(raw);
  if (found.empty()) {
    throw Error(kCommandError, "Cannot drop the index '" + c.table + "." + c.index +
                                   "', because it does not exist or you do not have permission.");
  }
  Exec("DROP INDEX " + QuoteName(found));
}

void SqliteSession::RefreshSysDatabases() {
  Exec("DELETE FROM sys.databases");
  std::string insert = "INSERT INTO sys.databases (name, database_id) VALUES ('master', 1)";
  int id = 5;  // after master, tempdb, model and msdb, as on the server
  for (const std::string& catalog : ListCatalogs(target_.server_folder)) {
    insert += ", (" + QuoteString(catalog) + ", " + std::to_string(id++) + ")";
  }
  Exec(insert);
}

void SqliteSession::Run(const CreateDatabase& c) {
  RequireServer("CREATE DATABASE");
  ValidateCatalogName(c.catalog);
  if (EqualsIgnoringCase(c.catalog, "master") || FindCatalog(target_.server_folder, c.catalog)) {
    throw Error(kCommandError,
                "Database '" + c.catalog + "' already exists. Choose a different database name.");
  }
  PrepareCatalogFile(CatalogPath(target_.server_folder, c.catalog), true);
}

void SqliteSession::Run(const UseCatalog& c) {
  RequireServer("USE");
  if (depth_ > 0) throw Error(kCommandError, "USE is not allowed in a transaction.");
  std::string path;
  if (!EqualsIgnoringCase(c.catalog, "master")) {
    auto found = FindCatalog(target_.server_folder, c.catalog);
    if (!found) {
      throw Error(kEFail, "Database '" + c.catalog +
                              "' does not exist. Make sure that the name is entered correctly.");
    }
    path = CatalogPath(target_.server_folder, *found);
  }
  CloseHandle();
  target_.path = path;
  OpenHandle();
}

// A backup here is an SQLite file; it is copied page by page into the
// catalog, so connections of other processes never see half a file.
void SqliteSession::Run(const RestoreDatabase& c) {
  RequireServer("RESTORE DATABASE");
  ValidateCatalogName(c.catalog);
  std::string source_path = environment_.paths.ToHost(c.file);
  std::error_code ec;
  if (!fs::is_regular_file(source_path, ec)) {
    throw Error(kEFail,
                "Cannot open backup device '" + c.file +
                    "'. Operating system error 2(The system cannot find the file specified.).");
  }
  auto existing = FindCatalog(target_.server_folder, c.catalog);
  if (existing && !c.replace) {
    throw Error(kEFail, "The backup set holds a backup of a database other than the existing '" +
                            c.catalog + "' database.");
  }
  std::string target_path = CatalogPath(target_.server_folder, existing.value_or(c.catalog));
  PrepareCatalogFile(target_path, true);
  // A copy of a database, as private as the installation's own catalog,
  // before any of the backup's pages are in it.
  KeepPrivate(target_path, environment_.file_group);
  sqlite3 *source = nullptr, *target = nullptr;
  auto finish = [&] {
    sqlite3_close_v2(source);
    sqlite3_close_v2(target);
  };
  std::string failure;
  if (sqlite3_open_v2(source_path.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_exec(source, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
          SQLITE_OK) {
    failure = "The media family on device '" + c.file + "' is incorrectly formed.";
  } else if (sqlite3_open_v2(target_path.c_str(), &target, SQLITE_OPEN_READWRITE, nullptr) !=
             SQLITE_OK) {
    failure = sqlite3_errmsg(target);
  } else {
    sqlite3_busy_timeout(target, environment_.busy_timeout_ms);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
      failure = "RESTORE DATABASE failed: " + std::string(sqlite3_errmsg(target));
  }
  finish();
  if (!failure.empty()) throw Error(kEFail, failure);
  PrepareCatalogFile(target_path, false);
}

namespace {

[[noreturn]] void BackupFails(const std::string& why) {
  throw Error(kEFail, why + "\nBACKUP DATABASE is terminating abnormally.");
}

}  // namespace

bool SqliteSession::RunDatabaseStatement(const SqlText& text) {
  std::string word = FirstWord(text.sql);
  if (word != "backup" && word != "alter") return false;
  std::vector<SqlToken> t = TokenizeSql(text.sql, SqlDialect::kTransactSql);
  size_t first = Next(t, 0);
  size_t second = first < t.size() ? Next(t, first + 1) : t.size();
  if (second >= t.size() || !t[second].IsWord("database")) return false;
  if (t[first].IsWord("backup")) {
    BackupDatabase(t, second);
  } else {
    AlterDatabase(t, second);
  }
  return true;
}

// BACKUP DATABASE <name> TO DISK = '<file>' [WITH ...]. The backup is an
// SQLite file, as RESTORE DATABASE reads one: the catalog is copied page by
// page (the online backup, so other processes may go on writing) into a
// file beside the target, which then replaces the target whole; a failed
// backup leaves the old file as it was. The file is in rollback-journal
// mode, one file that can be copied on its own. Every backup replaces the
// file: the options of the WITH clause (FORMAT, INIT, ...) all come to
// that here, a backup set is never appended.
void SqliteSession::BackupDatabase(const std::vector<SqlToken>& t, size_t database_word) {
  RequireServer("BACKUP DATABASE");
  size_t name = Next(t, database_word + 1);
  size_t to = name < t.size() ? Next(t, name + 1) : t.size();
  size_t disk = to < t.size() ? Next(t, to + 1) : t.size();
  size_t equals = disk < t.size() ? Next(t, disk + 1) : t.size();
  size_t file = equals < t.size() ? Next(t, equals + 1) : t.size();
  size_t rest = file < t.size() ? Next(t, file + 1) : t.size();
  if (file >= t.size() || !t[name].IsName() || !t[to].IsWord("to") || !t[disk].IsWord("disk") ||
      !t[equals].IsSymbol("=") || t[file].kind != SqlTokenKind::kString ||
      (rest < t.size() && !t[rest].IsWord("with"))) {
    throw Error(kCommandError, "Incorrect syntax near 'BACKUP DATABASE'.");
  }
  if (depth_ > 0) {
    throw Error(kCommandError,
                "The BACKUP DATABASE statement is not allowed within a multi-statement "
                "transaction.");
  }
  const std::string catalog = NameValue(t[name]);
  const std::string device = StringValue(t[file]);
  ValidateCatalogName(catalog);
  if (EqualsIgnoringCase(catalog, "master")) {
    throw Error(kCommandError, "BACKUP DATABASE of master is not supported by this server.");
  }
  auto found = FindCatalog(target_.server_folder, catalog);
  if (!found) {
    BackupFails("Database '" + catalog +
                "' does not exist. Make sure that the name is entered correctly.");
  }
  const std::string source_path = CatalogPath(target_.server_folder, *found);
  const fs::path target_path = environment_.paths.ToHost(device);
  std::error_code ec;
  if (!fs::is_directory(target_path.parent_path().empty() ? "." : target_path.parent_path(), ec)) {
    BackupFails("Cannot open backup device '" + device +
                "'. Operating system error 3(The system cannot find the path specified.).");
  }
  if (fs::is_directory(target_path, ec)) {
    BackupFails("Cannot open backup device '" + device +
                "'. Operating system error 5(Access is denied.).");
  }
  const std::string partial = target_path.string() + ".zov_backup";
  fs::remove(partial, ec);
  fs::remove(partial + "-journal", ec);
  sqlite3 *source = nullptr, *copy = nullptr;
  std::string failure;
  // The copy holds the whole database: it is made its owner's before its
  // first page, whatever the umask, and so are the journals SQLite makes
  // beside it, which take its mode.
  const int made = CreatePrivateFile(partial);
  const bool own = made >= 0;
  const int made_error = errno;
  if (made >= 0) ::close(made);
  if (!own) {
    failure = "Cannot open backup device '" + device + "'. " + std::strerror(made_error);
  } else if (sqlite3_open_v2(source_path.c_str(), &source, SQLITE_OPEN_READWRITE, nullptr) !=
             SQLITE_OK) {
    failure = "Cannot open database '" + catalog + "': " + sqlite3_errmsg(source);
  } else if (sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    failure = "Cannot open backup device '" + device + "'. " + sqlite3_errmsg(copy);
  } else {
    sqlite3_busy_timeout(source, environment_.busy_timeout_ms);
    sqlite3_busy_timeout(copy, environment_.busy_timeout_ms);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
      failure = "Write on \"" + device + "\" failed: " + sqlite3_errmsg(copy);
    } else if (sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) !=
               SQLITE_OK) {
      failure = "Write on \"" + device + "\" failed: " + sqlite3_errmsg(copy);
    }
  }
  sqlite3_close_v2(source);
  if (sqlite3_close(copy) != SQLITE_OK && failure.empty()) {
    failure = "Write on \"" + device + "\" failed.";
  }
  if (failure.empty()) {
    // Done, the group may read it; then it is on the disk under its name
    // before the statement returns, as the program then says it is made.
    KeepCopyPrivate(partial, environment_.file_group);
    try {
      PublishDurably(partial, target_path.string());
    } catch (const Error& e) {
      failure = "Write on \"" + device + "\" failed: " + e.description();
    }
  }
  if (!failure.empty()) {
    fs::remove(partial, ec);
    fs::remove(partial + "-journal", ec);
    BackupFails(failure);
  }
}

// ALTER DATABASE <name> SET RECOVERY SIMPLE | FULL | BULK_LOGGED. The
// embedded server keeps no recovery model (its catalogs always log ahead),
// so the statement changes nothing, whatever database it names: a batch
// that sets the model before its backup goes on to the backup, as on the
// server, where a refused ALTER DATABASE ends only that statement. Other
// forms are refused.
void SqliteSession::AlterDatabase(const std::vector<SqlToken>& t, size_t database_word) {
  RequireServer("ALTER DATABASE");
  size_t name = Next(t, database_word + 1);
  size_t set = name < t.size() ? Next(t, name + 1) : t.size();
  size_t recovery = set < t.size() ? Next(t, set + 1) : t.size();
  size_t model = recovery < t.size() ? Next(t, recovery + 1) : t.size();
  size_t rest = model < t.size() ? Next(t, model + 1) : t.size();
  if (model >= t.size() || !t[name].IsName() || !t[set].IsWord("set") ||
      !t[recovery].IsWord("recovery") || rest < t.size()) {
    throw Error(kCommandError, "ALTER DATABASE is supported by this server only as SET RECOVERY.");
  }
  if (!t[model].IsWord("simple") && !t[model].IsWord("full") && !t[model].IsWord("bulk_logged")) {
    throw Error(kCommandError, "Incorrect syntax near '" + t[model].text + "'.");
  }
  ValidateCatalogName(NameValue(t[name]));
}

}  // namespace platform::sqlite_internal
