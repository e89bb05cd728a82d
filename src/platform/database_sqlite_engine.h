#ifndef ZOV_PLATFORM_DATABASE_SQLITE_ENGINE_H_
#define ZOV_PLATFORM_DATABASE_SQLITE_ENGINE_H_

// The SQLite session behind both engines, for the SQLite back end
// (database_sqlite*.cc) only.

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/database_sqlite_functions.h"
#include "platform/sql_dialect.h"

namespace platform::sqlite_internal {

// Where a session's database lives.
struct SessionTarget {
  SqlDialect dialect = SqlDialect::kJet;
  // Host path of the database file; empty for the embedded server's master
  // catalog, which lives in memory.
  std::string path;
  // The embedded server's folder; empty for Jet.
  std::string server_folder;
};

class SqliteSession final : public DatabaseSession, private SqlSchema {
 public:
  // Opens the target; raises kEFail when it is no database.
  SqliteSession(const DatabaseEnvironment& environment, SessionTarget target);
  ~SqliteSession() override;
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  Recordset Execute(const std::string& sql, const std::vector<Variant>& parameters) override;
  void BeginTransaction() override;
  void CommitTransaction() override;
  void RollbackTransaction() override;

 private:
  std::vector<SqlColumn> Columns(const std::string& table) override;

  void OpenHandle();
  void CloseHandle();
  [[noreturn]] void RaiseLast();
  // Runs SQL that returns no rows the caller needs.
  void Exec(const std::string& sql);
  // The first column of the first row, or nullopt.
  std::optional<std::string> QueryText(const std::string& sql, const std::string& argument = "");

  struct Result {
    Recordset rows;
    bool has_rows = false;
    int64_t affected = 0;
  };
  void Run(const SqlText& text, const std::vector<Variant>& parameters, Result* result);
  void Bind(sqlite3_stmt* statement, const SqlText& text, const std::vector<Variant>& parameters);
  Variant Read(sqlite3_stmt* statement, int column);

  // database_sqlite_commands.cc
  void Run(const RenameTable& command);
  void Run(const RenameColumn& command);
  void Run(const AlterColumn& command);
  void Run(const CreateIndex& command);
  void Run(const DropIndex& command);
  void Run(const CreateDatabase& command);
  void Run(const UseCatalog& command);
  void Run(const RestoreDatabase& command);
  // BACKUP DATABASE and ALTER DATABASE, which the rewriter passes on as
  // text; true when the statement was one of them and has run.
  bool RunDatabaseStatement(const SqlText& text);
  void BackupDatabase(const std::vector<SqlToken>& tokens, size_t database_word);
  void AlterDatabase(const std::vector<SqlToken>& tokens, size_t database_word);
  void RequireServer(const char* statement) const;
  void RefreshSysDatabases();

  const DatabaseEnvironment& environment_;
  SessionTarget target_;
  std::unique_ptr<FunctionContext> functions_;
  sqlite3* db_ = nullptr;
  std::map<std::string, std::vector<SqlColumn>> schema_cache_;
  std::string schema_version_;
  int depth_ = 0;
};

// The embedded server's catalogs: one <name>.sqlite file each.
std::vector<std::string> ListCatalogs(const std::string& folder);
// The catalog's name as its file spells it, letter case aside; nullopt when
// there is none.
std::optional<std::string> FindCatalog(const std::string& folder, const std::string& name);
std::string CatalogPath(const std::string& folder, const std::string& name);
// A catalog name must be a plain file name: raises kCommandError otherwise.
void ValidateCatalogName(const std::string& name);
// Sets WAL mode on a catalog file, creating it when asked.
void PrepareCatalogFile(const std::string& path, bool create);

}  // namespace platform::sqlite_internal

#endif  // ZOV_PLATFORM_DATABASE_SQLITE_ENGINE_H_
