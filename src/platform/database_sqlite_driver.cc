// Connection strings to SQLite sessions, and the embedded server's catalogs.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ascii_text.h"
#include "platform/database_connection_string.h"
#include "platform/database_sqlite.h"
#include "platform/database_sqlite_engine.h"
#include "platform/database_text.h"

namespace platform {
namespace sqlite_internal {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kCatalogExtension = ".sqlite";
}  // namespace

std::vector<std::string> ListCatalogs(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string file = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || file.size() <= kCatalogExtension.size()) continue;
    std::string stem = file.substr(0, file.size() - kCatalogExtension.size());
    if (file.substr(stem.size()) != kCatalogExtension || EqualsIgnoringCase(stem, "master"))
      continue;
    names.push_back(stem);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CompareSpanish(a, b) < 0; });
  return names;
}

std::optional<std::string> FindCatalog(const std::string& folder, const std::string& name) {
  for (const std::string& catalog : ListCatalogs(folder)) {
    if (EqualsIgnoringCase(catalog, name)) return catalog;
  }
  return std::nullopt;
}

std::string CatalogPath(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / (name + std::string(kCatalogExtension))).string();
}

void ValidateCatalogName(const std::string& name) {
  bool valid = !name.empty() && name.size() <= 128 && name[0] != '.' &&
               name.find_first_of("/\\:*?\"<>|") == std::string::npos &&
               std::none_of(name.begin(), name.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (!valid) throw Error(kCommandError, "'" + name + "' is not a valid database name.");
}

void PrepareCatalogFile(const std::string& path, bool create) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  std::string message = db ? sqlite3_errmsg(db) : "out of memory";
  sqlite3_close_v2(db);
  if (rc != SQLITE_OK)
    throw Error(kEFail, "Cannot prepare the database file '" + path + "': " + message);
}

namespace {

bool IsJetProvider(const std::string& provider) {
  return provider.rfind("microsoft.jet.oledb", 0) == 0;
}

bool IsSqlServerProvider(const std::string& provider) {
  return provider == "sqloledb" || provider.rfind("sqloledb.", 0) == 0 ||
         provider.rfind("sqlncli", 0) == 0 || provider == "msoledbsql";
}

// The sessions on catalog files that callers gave up only until their next
// statement (DatabaseSession::KeepForNextOpen), kept open for the next
// session on the same file: a session opened afresh costs a handle, the
// schema's parse and every statement's preparation, and the print station
// gives its connection up so at the end of every cycle. A session closed
// for good closes its handle, and the last one on a file folds its
// write-ahead log back into the catalog, as ever. A kept session
// serves again only while it is idle as one just opened and its file is
// as it left it (SqliteSession::Park, Resume); otherwise it is closed and
// a new one opened, as without keeping.
class IdleSessions {
 public:
  static constexpr size_t kKept = 8;

  std::unique_ptr<SqliteSession> Take(const SessionTarget& target) {
    for (auto it = idle_.begin(); it != idle_.end(); ++it) {
      const SessionTarget& held = (*it)->target();
      if (held.dialect != target.dialect || held.path != target.path ||
          held.server_folder != target.server_folder) {
        continue;
      }
      std::unique_ptr<SqliteSession> session = std::move(*it);
      idle_.erase(it);
      if (session->Resume()) return session;
      return nullptr;
    }
    return nullptr;
  }

  void Keep(std::unique_ptr<SqliteSession> session) {
    if (!session->Park()) return;
    idle_.push_back(std::move(session));
    if (idle_.size() > kKept) idle_.erase(idle_.begin());
  }

 private:
  // Oldest first.
  std::vector<std::unique_ptr<SqliteSession>> idle_;
};

// A session handed out by the driver: given back to the kept ones when its
// caller lets it go, while the driver lives.
class KeptSession final : public DatabaseSession {
 public:
  KeptSession(std::unique_ptr<SqliteSession> session, std::weak_ptr<IdleSessions> idle)
      : session_(std::move(session)), idle_(std::move(idle)) {}
  ~KeptSession() override {
    if (!keep_) return;
    if (std::shared_ptr<IdleSessions> idle = idle_.lock()) idle->Keep(std::move(session_));
  }
  KeptSession(const KeptSession&) = delete;
  KeptSession& operator=(const KeptSession&) = delete;

  Recordset Execute(const std::string& sql, const std::vector<Variant>& parameters) override {
    return session_->Execute(sql, parameters);
  }
  void BeginTransaction() override { session_->BeginTransaction(); }
  void CommitTransaction() override { session_->CommitTransaction(); }
  void RollbackTransaction() override { session_->RollbackTransaction(); }
  void BeginUnsyncedTransaction() override { session_->BeginUnsyncedTransaction(); }
  void SyncCommitted() override { session_->SyncCommitted(); }
  void KeepForNextOpen() override { keep_ = true; }

 private:
  std::unique_ptr<SqliteSession> session_;
  std::weak_ptr<IdleSessions> idle_;
  bool keep_ = false;
};

class SqliteDriver final : public DatabaseDriver {
 public:
  explicit SqliteDriver(const DatabaseEnvironment& environment) : environment_(environment) {}

  std::unique_ptr<DatabaseSession> Open(const std::string& connection_string) override {
    ConnectionStringItems items(connection_string);
    std::string provider = AsciiLower(items.Value("Provider"));
    if (IsJetProvider(provider)) return OpenJet(items.Value("Data Source"));
    if (IsSqlServerProvider(provider)) {
      return OpenServer(items.Value("Data Source"), items.Value("Initial Catalog"));
    }
    if (provider.empty() && connection_string.find_first_not_of(" ;") == std::string::npos) {
      throw Error(kEFail, "Data source name not found and no default driver specified");
    }
    throw Error(kProviderNotFound, "Provider cannot be found. It may not be properly installed.");
  }

 private:
  std::unique_ptr<DatabaseSession> OpenJet(const std::string& data_source) {
    std::string path = environment_.paths.ToHost(data_source);
    std::error_code ec;
    if (data_source.empty() || !fs::is_regular_file(path, ec)) {
      throw Error(kEFail, "Could not find file '" + data_source + "'.");
    }
    return std::make_unique<SqliteSession>(environment_, SessionTarget{SqlDialect::kJet, path, ""});
  }

  std::unique_ptr<DatabaseSession> OpenServer(const std::string& data_source,
                                              const std::string& catalog) {
    for (const auto& [name, odbc] : environment_.odbc_data_sources) {
      if (EqualsIgnoringCase(name, data_source)) {
        throw Error(kEFail, "There is no ODBC back end for the data source '" + data_source + "'.");
      }
    }
    const std::string& folder = environment_.embedded_server_folder;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
      throw Error(
          kEFail,
          "[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied.");
    }
    std::string path;
    if (!catalog.empty() && !EqualsIgnoringCase(catalog, "master")) {
      auto found = FindCatalog(folder, catalog);
      if (!found) {
        throw Error(kEFail, "Cannot open database \"" + catalog +
                                "\" requested by the login. The login failed.");
      }
      path = CatalogPath(folder, *found);
    }
    SessionTarget target{SqlDialect::kTransactSql, path, folder};
    // The master catalog lives in the session's memory: each session has
    // its own.
    if (path.empty()) return std::make_unique<SqliteSession>(environment_, std::move(target));
    std::unique_ptr<SqliteSession> session = idle_->Take(target);
    if (!session) session = std::make_unique<SqliteSession>(environment_, std::move(target));
    return std::make_unique<KeptSession>(std::move(session), idle_);
  }

  const DatabaseEnvironment& environment_;
  const std::shared_ptr<IdleSessions> idle_ = std::make_shared<IdleSessions>();
};

}  // namespace
}  // namespace sqlite_internal

std::unique_ptr<DatabaseDriver> NewSqliteDatabaseDriver(const DatabaseEnvironment& environment) {
  return std::make_unique<sqlite_internal::SqliteDriver>(environment);
}

}  // namespace platform
