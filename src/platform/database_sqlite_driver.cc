// Connection strings to SQLite sessions, and the embedded server's catalogs.

#include <algorithm>
#include <filesystem>
#include <memory>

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
    return std::make_unique<SqliteSession>(environment_, SessionTarget{SqlDialect::kJet, path, ""},
                                           hand_over_);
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
    // The server's folder gone is answered as a lost network drive, which
    // the start-up takes to the secondary path; unset, or there but no
    // folder, it is a server that does not answer.
    if (!folder.empty() && !fs::exists(folder, ec) && !ec) {
      throw Error(kErr80040200, "The network drive of the data source '" + data_source +
                                    "' is lost: '" + folder + "' cannot be reached.");
    }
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
    return std::make_unique<SqliteSession>(
        environment_, SessionTarget{SqlDialect::kTransactSql, path, folder}, hand_over_);
  }

  const DatabaseEnvironment& environment_;
  const std::shared_ptr<SqliteSession::SchemaHandOver> hand_over_ =
      std::make_shared<SqliteSession::SchemaHandOver>();
};

}  // namespace
}  // namespace sqlite_internal

std::unique_ptr<DatabaseDriver> NewSqliteDatabaseDriver(const DatabaseEnvironment& environment) {
  // SQLite's tally of the memory it holds takes a process-wide lock around
  // every allocation, and preparing a statement allocates hundreds of times;
  // nothing here reads the tally. It can be turned off only before SQLite
  // starts: once started, the call is refused and changes nothing.
  // Nor does a sort take a page-sized buffer before its first row: the
  // station's queries sort rows they rarely have, and each such request
  // made the allocator sweep its freed small blocks first.
  static const bool kTallyOff = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_config(SQLITE_CONFIG_SMALL_MALLOC, 1);
    return true;
  }();
  (void)kTallyOff;
  return std::make_unique<sqlite_internal::SqliteDriver>(environment);
}

}  // namespace platform
