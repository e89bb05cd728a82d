/*
 * Chooses the back end for each connection string as it is opened. OdbcConnectionText makes the
 * decision: a text means the ODBC driver opens it, nullopt means the SQLite driver gets the
 * original string unchanged. The mapping is read from the borrowed environment on each Open, and
 * the string's catalog and credentials only fill gaps in the mapped text.
 */
#include "platform/database_router.h"

#include <cctype>

#include "platform/ascii_text.h"
#include "platform/database_connection_string.h"
#include "platform/database_odbc.h"

namespace platform {
namespace {

// The providers through which the program reaches SQL Server.
bool IsSqlServerProvider(const std::string& provider) {
  std::string p = AsciiLower(provider);
  // The dot admits versioned names such as sqloledb.1 but not sqloledbx, whereas sqlncli accepts
  // any suffix, as in sqlncli11.
  return p == "sqloledb" || p.rfind("sqloledb.", 0) == 0 || p.rfind("sqlncli", 0) == 0 ||
         p == "msoledbsql";
}

// An ODBC attribute value, braced when it could not stand bare.
std::string OdbcValue(const std::string& value) {
  bool bare = value.find_first_of(";{}") == std::string::npos &&
              (value.empty() || (value.front() != ' ' && value.back() != ' '));
  if (bare) return value;
  std::string braced = "{";
  for (char c : value) {
    // A closing brace inside is doubled so that it does not end the value: a}b becomes {a}}b}.
    braced += c;
    if (c == '}') braced += '}';
  }
  return braced + "}";
}

// Whether the ODBC text has an attribute of that name (letter case
// ignored), braced values skipped.
bool HasAttribute(const std::string& text, const std::string& name) {
  const std::string wanted = AsciiLower(name);
  size_t i = 0;
  while (i < text.size()) {
    size_t equals = text.find('=', i);
    if (equals == std::string::npos) return false;
    std::string key = text.substr(i, equals - i);
    size_t first = key.find_first_not_of(' ');
    size_t last = key.find_last_not_of(' ');
    key = first == std::string::npos ? "" : key.substr(first, last - first + 1);
    if (AsciiLower(key) == wanted) return true;
    size_t j = equals + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    if (j < text.size() && text[j] == '{') {
      // Up to the closing brace; "}}" stands for one.
      ++j;
      // Stops on the lone closing brace, so the search for ";" below starts past the value's own
      // semicolons: in PWD={a;UID=b} no UID is found.
      while (j < text.size()) {
        if (text[j] == '}') {
          if (j + 1 < text.size() && text[j + 1] == '}') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
    }
    size_t semicolon = text.find(';', j);
    if (semicolon == std::string::npos) return false;
    i = semicolon + 1;
  }
  return false;
}

class RouterDriver final : public DatabaseDriver {
 public:
  explicit RouterDriver(const DatabaseEnvironment& environment)
      : environment_(environment),
        sqlite_(NewSqliteDatabaseDriver(environment)),
        odbc_(NewOdbcDatabaseDriver()) {}

  std::unique_ptr<DatabaseSession> Open(const std::string& connection_string) override {
    // A failure to connect through ODBC propagates; there is no second try with SQLite.
    if (auto text = OdbcConnectionText(environment_, connection_string)) return odbc_->Open(*text);
    return sqlite_->Open(connection_string);
  }

 private:
  const DatabaseEnvironment& environment_;
  std::unique_ptr<DatabaseDriver> sqlite_;
  std::unique_ptr<DatabaseDriver> odbc_;
};

}  // namespace

std::optional<std::string> OdbcConnectionText(const DatabaseEnvironment& environment,
                                              const std::string& connection_string) {
  if (environment.odbc_data_sources.empty()) return std::nullopt;
  ConnectionStringItems items(connection_string);
  if (!IsSqlServerProvider(items.Value("Provider"))) return std::nullopt;
  const std::string source = AsciiLower(items.Value("Data Source"));
  for (const auto& [name, odbc] : environment.odbc_data_sources) {
    // Keys that differ only in letter case can both be in the map; the first in its order wins.
    if (AsciiLower(name) != source) continue;
    std::string text = odbc;
    // With the mapped text "Server=h;UID=app", Initial Catalog Shop and User ID ana, the result is
    // "Server=h;UID=app;DATABASE=Shop": the mapped UID stays and ana is dropped.
    auto add = [&](const char* attribute, const char* item) {
      std::optional<std::string> value = items.Get(item);
      if (!value || value->empty() || HasAttribute(odbc, attribute)) return;
      if (!text.empty() && text.back() != ';') text += ';';
      text += std::string(attribute) + "=" + OdbcValue(*value);
    };
    add("DATABASE", "Initial Catalog");
    add("UID", "User ID");
    add("PWD", "Password");
    return text;
  }
  return std::nullopt;
}

std::unique_ptr<DatabaseDriver> NewInstallationDatabaseDriver(
    const DatabaseEnvironment& environment) {
  return std::make_unique<RouterDriver>(environment);
}

}  // namespace platform
