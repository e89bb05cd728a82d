#ifndef ZOV_PLATFORM_DATABASE_SQLITE_ENGINE_H_
#define ZOV_PLATFORM_DATABASE_SQLITE_ENGINE_H_

// The SQLite session behind both engines, for the SQLite back end
// (database_sqlite*.cc) only.

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/database_sqlite_cache.h"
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

// Keeps the rewrites of the texts it runs and their prepared statements (up
// to kKeptTexts of each), so a text run again is neither rewritten nor
// prepared again; a schema change, by this connection or another, is still
// seen by the next statement.
class SqliteSession final : public DatabaseSession, private SqlSchema {
 public:
  static constexpr size_t kKeptTexts = 256;

  // What the sessions that closed learned of their files' schemas (the
  // rewrites of their texts, the columns of their tables), handed on to
  // the next session opened on the same file, which takes it while the
  // file's schema version is still the one it was learned on: a station
  // that opens its connection in every cycle rewrites its texts once, not
  // in every cycle. One per driver; its sessions run on one thread.
  class SchemaHandOver;

  // Opens the target; raises kEFail when it is no database. With
  // `hand_over`, takes what a closed session on the same file left there,
  // and leaves there what it learned when it closes.
  SqliteSession(const DatabaseEnvironment& environment, SessionTarget target,
                std::shared_ptr<SchemaHandOver> hand_over = nullptr);
  ~SqliteSession() override;
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  Recordset Execute(const std::string& sql, const std::vector<Variant>& parameters) override;
  void BeginTransaction() override;
  void CommitTransaction() override;
  void RollbackTransaction() override;
  // On a file in write-ahead-log mode the outer transaction commits at
  // synchronous NORMAL (the log is not synced; a power loss may undo the
  // transaction, whole); elsewhere as BeginTransaction.
  void BeginUnsyncedTransaction() override;
  // Syncs the write-ahead log, where the unsynced commits wait.
  void SyncCommitted() override;

 private:
  std::vector<SqlColumn> Columns(const std::string& table) override;

  void OpenHandle();
  void CloseHandle();
  Recordset ExecuteStatement(const std::string& sql, const std::vector<Variant>& parameters);
  // After `failure` inside a transaction: a lock met rolls the transaction
  // back whole and raises kTransactionAborted; otherwise nothing, and the
  // caller raises its own error. Outside a transaction nothing: the failed
  // statement did nothing and may be run again.
  void AbortOnLock(const Error& failure);
  [[noreturn]] void RaiseAborted() const;
  // Marks the unsynced outer transaction ended; the level stays lowered.
  void EndUnsynced();
  // Back to the level of synchronous_ when it was lowered; outside a
  // transaction only.
  void RestoreSynchronous();
  [[noreturn]] void RaiseLast();
  // Runs SQL that returns no rows the caller needs.
  void Exec(const std::string& sql);
  // The first column of the first row, or nullopt.
  std::optional<std::string> QueryText(const std::string& sql, const std::string& argument = "");

  struct Result {
    Recordset rows;
    bool has_rows = false;
    int64_t affected = 0;
    // A kept statement was prepared again in its run: the schema changed
    // since it was last run.
    bool reprepared = false;
    // A statement was prepared for this run: on the schema as it is now,
    // which may be newer than the rewrite.
    bool prepared = false;
    // The text was one kept statement that reads rows and changes nothing.
    bool query = false;

    Recordset Take() {
      if (!has_rows) rows.set_records_affected(affected);
      return std::move(rows);
    }
  };
  // How a result column's values are read.
  struct ColumnType {
    bool declared = false;
    SqlTypeClass type = SqlTypeClass::kOther;
  };
  // A statement kept prepared for the next run of its text; finalized when
  // the cache drops it or the handle closes.
  struct KeptStatement {
    explicit KeptStatement(sqlite3_stmt* s) : statement(s) {}
    ~KeptStatement() { sqlite3_finalize(statement); }
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;
    sqlite3_stmt* const statement;
    // Being run: a run of the same text inside this one prepares its own.
    bool in_use = false;
    // Its text names the server's sys tables, refreshed before each run.
    bool mentions_sys = false;
    // It reads or writes rows and never changes the schema.
    bool data = true;
    // Its result columns' names and how their values are read, the same in
    // every run until the statement is prepared again (a schema change):
    // made at the first run after each preparation, at the count of
    // preparations it had then.
    std::shared_ptr<const std::vector<std::string>> names;
    std::vector<ColumnType> types;
    int columns_prepared = -1;
  };
  // The rewrite of a text as the program wrote it, kept while the schema it
  // was made on stands.
  struct KeptRewrite {
    SqlRewrite rewrite;
    // Runs without a look at the schema first (see Execute).
    bool query = false;
  };

  // What one session learned of its file's schema.
  struct Learned {
    int64_t version = 0;
    std::map<std::string, std::vector<SqlColumn>> columns;
    std::unique_ptr<TextCache<KeptRewrite>> rewrites;
  };
  static std::string HandOverKey(const SessionTarget& target);
  // The constructor's take and the destructor's leaving (SchemaHandOver).
  void TakeLearned();
  void LeaveLearned();

  // Reads the schema version; true, with the caches that follow the schema
  // emptied, when it changed since the last look.
  bool SchemaChanged();
  void ForgetSchema();
  void Run(const SqlRewrite& rewrite, const std::vector<Variant>& parameters, Result* result);
  void Run(const SqlText& text, const std::vector<Variant>& parameters, Result* result);
  void RunKept(KeptStatement& kept, const SqlText& text, const std::vector<Variant>& parameters,
               Result* result);
  // `kept` is the statement's own when it is a kept one.
  void Step(sqlite3_stmt* statement, const SqlText& text, const std::vector<Variant>& parameters,
            Result* result, KeptStatement* kept = nullptr);
  void Bind(sqlite3_stmt* statement, const SqlText& text, const std::vector<Variant>& parameters);
  // Appends the column's value to `row`.
  void Read(sqlite3_stmt* statement, int column, ColumnType type, std::vector<Variant>& row);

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
  // The schema version schema_cache_ and rewrites_ were made on.
  std::optional<int64_t> schema_version_;
  // The version was read inside the transaction still open, which no other
  // connection can change the schema under.
  bool schema_checked_ = false;
  sqlite3_stmt* schema_version_statement_ = nullptr;
  std::unique_ptr<TextCache<KeptRewrite>> rewrites_ =
      std::make_unique<TextCache<KeptRewrite>>(kKeptTexts);
  const std::shared_ptr<SchemaHandOver> hand_over_;
  // By the text after the rewrite.
  TextCache<KeptStatement> statements_{kKeptTexts};
  int depth_ = 0;
  // The transaction open was rolled back by AbortOnLock; its levels wait
  // for the caller's rollbacks.
  bool aborted_ = false;
  // The file is in write-ahead-log mode.
  bool wal_ = false;
  // The connection's synchronous level, as it was opened.
  std::string synchronous_ = "2";
  // The outer transaction open now commits unsynced.
  bool unsynced_ = false;
  // The connection runs at synchronous NORMAL, lowered for an unsynced
  // transaction and not yet set back.
  bool lowered_ = false;
  // An unsynced transaction committed since the last SyncCommitted.
  bool to_sync_ = false;
  // Kept statements of the fixed texts of transaction control, by text.
  std::map<std::string, sqlite3_stmt*, std::less<>> control_;
  // Runs one of those texts, prepared once per handle.
  void ExecControl(const std::string& sql);
};

class SqliteSession::SchemaHandOver {
 private:
  friend class SqliteSession;
  // By HandOverKey; at most one entry a file, the last session's.
  std::map<std::string, std::unique_ptr<Learned>> learned_;
};

// The embedded server's catalogs: one <name>.sqlite file each.
std::vector<std::string> ListCatalogs(const std::string& folder);
// The catalog's name as its file spells it, letter case aside; nullopt when
// there is none.
std::optional<std::string> FindCatalog(const std::string& folder, const std::string& name);
std::string CatalogPath(const std::string& folder, const std::string& name);
// A catalog name must be a plain file name: raises kCommandError otherwise.
void ValidateCatalogName(const std::string& name);
// The first word of the text, lower-cased: a cheap look before the
// statement is taken apart.
std::string FirstWord(const std::string& sql);
// Sets WAL mode on a catalog file, creating it when asked.
void PrepareCatalogFile(const std::string& path, bool create);

}  // namespace platform::sqlite_internal

#endif  // ZOV_PLATFORM_DATABASE_SQLITE_ENGINE_H_
