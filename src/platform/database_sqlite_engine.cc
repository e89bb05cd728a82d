#include "platform/database_sqlite_engine.h"
#include "platform/regional_numbers.h"

#include <algorithm>
#include <cctype>

#include "platform/database_sqlite_errors.h"
#include "platform/database_text.h"
#include "platform/regional_text.h"
#include "platform/sql_dialect_dates.h"

namespace platform::sqlite_internal {
namespace {

class Statement {
 public:
  explicit Statement(sqlite3_stmt* s) : s_(s) {}
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

bool MentionsSys(const std::string& sql) {
  std::string lower = sql;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("sys.") != std::string::npos || lower.find("sys\".") != std::string::npos;
}

// A text in the stored form with both a date and a time: what an expression
// column without a declared type gives for a date (getdate(), max(Fecha)).
bool IsStoredDateTime(const std::string& text) {
  if (text.size() != 19 && text.size() != 23) return false;
  auto date = ParseDateText(text);
  return date && CanonicalDateText(*date) == text;
}

}  // namespace

SqliteSession::SqliteSession(const DatabaseEnvironment& environment, SessionTarget target)
    : environment_(environment),
      target_(std::move(target)),
      functions_(
          std::make_unique<FunctionContext>(FunctionContext{environment.clock, target_.dialect})) {
  OpenHandle();
}

SqliteSession::~SqliteSession() { CloseHandle(); }

void SqliteSession::CloseHandle() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  schema_cache_.clear();
  schema_version_.clear();
  depth_ = 0;
}

void SqliteSession::OpenHandle() {
  bool memory = target_.path.empty();
  int flags = SQLITE_OPEN_READWRITE | (memory ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(memory ? ":memory:" : target_.path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    CloseHandle();
    throw Error(kEFail, "Cannot open the database '" + target_.path + "': " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, environment_.busy_timeout_ms);
  RegisterSqlFunctions(db_, functions_.get());
  try {
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
      int code = sqlite3_extended_errcode(db_);
      if ((code & 0xFF) == SQLITE_NOTADB) {
        throw Error(kEFail, "Unrecognized database format '" + target_.path + "'.");
      }
      RaiseLast();
    }
    if (target_.dialect == SqlDialect::kTransactSql) {
      if (!memory) QueryText("PRAGMA journal_mode=WAL");
      Exec("ATTACH ':memory:' AS sys");
      Exec("CREATE TABLE sys.databases (name TEXT COLLATE " + std::string(kTextCollation) +
           ", database_id INTEGER)");
    }
  } catch (...) {
    CloseHandle();
    throw;
  }
}

void SqliteSession::RaiseLast() {
  throw SqliteError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), target_.dialect);
}

void SqliteSession::Exec(const std::string& sql) {
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) RaiseLast();
}

std::optional<std::string> SqliteSession::QueryText(const std::string& sql,
                                                    const std::string& argument) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) RaiseLast();
  Statement statement(raw);
  if (sqlite3_bind_parameter_count(raw) > 0) {
    sqlite3_bind_text(raw, 1, argument.c_str(), -1, SQLITE_TRANSIENT);
  }
  int rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(raw, 0);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
  }
  if (rc != SQLITE_DONE) RaiseLast();
  return std::nullopt;
}

std::vector<SqlColumn> SqliteSession::Columns(const std::string& table) {
  std::string key = LCase(table);
  auto found = schema_cache_.find(key);
  if (found != schema_cache_.end()) return found->second;
  std::vector<SqlColumn> columns;
  sqlite3_stmt* raw = nullptr;
  std::string sql = "PRAGMA table_info(" + QuoteName(table) + ")";
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) == SQLITE_OK) {
    Statement statement(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
      auto text = [&](int i) {
        const unsigned char* t = sqlite3_column_text(raw, i);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      columns.push_back({text(1), text(2)});
    }
  }
  schema_cache_[key] = columns;
  return columns;
}

Recordset SqliteSession::Execute(const std::string& sql, const std::vector<Variant>& parameters) {
  if (auto version = QueryText("PRAGMA schema_version"); version && *version != schema_version_) {
    schema_cache_.clear();
    schema_version_ = *version;
  }
  SqlRewrite rewrite = RewriteSql(sql, target_.dialect, *this);
  if (static_cast<size_t>(rewrite.marker_count) != parameters.size()) {
    throw Error(kParameterMissing, "No value given for one or more required parameters.");
  }
  Result result;
  for (const SqlCommand& command : rewrite.commands) {
    std::visit(Overloaded{[&](const SqlText& text) { Run(text, parameters, &result); },
                          [&](const auto& other) {
                            Run(other);
                            schema_cache_.clear();
                          }},
               command);
  }
  if (!result.has_rows) result.rows.set_records_affected(result.affected);
  return std::move(result.rows);
}

void SqliteSession::Run(const SqlText& text, const std::vector<Variant>& parameters,
                        Result* result) {
  if (RunDatabaseStatement(text)) return;
  if (target_.dialect == SqlDialect::kTransactSql && MentionsSys(text.sql)) RefreshSysDatabases();
  const char* tail = text.sql.c_str();
  while (*tail != '\0') {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, tail, -1, &raw, &tail) != SQLITE_OK) RaiseLast();
    if (raw == nullptr) continue;
    Statement statement(raw);
    Bind(raw, text, parameters);
    int columns = sqlite3_column_count(raw);
    sqlite3_int64 changes_before = sqlite3_total_changes64(db_);
    std::vector<std::vector<Variant>> rows;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
      if (result->has_rows) continue;
      std::vector<Variant> row;
      row.reserve(static_cast<size_t>(columns));
      for (int i = 0; i < columns; ++i) row.push_back(Read(raw, i));
      rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) RaiseLast();
    if (columns > 0 && !result->has_rows) {
      std::vector<std::string> names;
      for (int i = 0; i < columns; ++i) names.emplace_back(sqlite3_column_name(raw, i));
      result->rows = Recordset(std::move(names), std::move(rows));
      result->has_rows = true;
    } else if (columns == 0) {
      // Rows inserted, changed or deleted; a CREATE or DROP adds none.
      result->affected += sqlite3_total_changes64(db_) - changes_before;
    }
  }
}

void SqliteSession::Bind(sqlite3_stmt* statement, const SqlText& text,
                         const std::vector<Variant>& parameters) {
  DateTextRules rules;
  rules.two_digit_pivot = target_.dialect == SqlDialect::kJet ? 30 : 50;
  for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
    const char* name = sqlite3_bind_parameter_name(statement, i);
    size_t number = name ? static_cast<size_t>(std::atoi(name + 1)) : static_cast<size_t>(i);
    if (number < 1 || number > parameters.size()) continue;
    const Variant& v = parameters[number - 1];
    bool date = std::find(text.date_markers.begin(), text.date_markers.end(),
                          static_cast<int>(number)) != text.date_markers.end();
    bool jet_number = std::find(text.number_markers.begin(), text.number_markers.end(),
                                static_cast<int>(number)) != text.number_markers.end();
    switch (v.type()) {
      case VariantType::kEmpty:
      case VariantType::kNull:
        sqlite3_bind_null(statement, i);
        break;
      case VariantType::kBoolean:
        sqlite3_bind_int(statement, i,
                         v.AsBool() ? (target_.dialect == SqlDialect::kJet ? -1 : 1) : 0);
        break;
      case VariantType::kInteger:
        sqlite3_bind_int64(statement, i, v.AsInt());
        break;
      case VariantType::kDouble:
        sqlite3_bind_double(statement, i, v.AsDouble());
        break;
      case VariantType::kDate: {
        std::string stored = CanonicalDateText(v.AsDateTime());
        sqlite3_bind_text(statement, i, stored.c_str(), -1, SQLITE_TRANSIENT);
        break;
      }
      case VariantType::kText: {
        std::string value = v.AsText();
        if (date) {
          if (auto parsed = ParseDateText(value, rules)) value = CanonicalDateText(*parsed);
        }
        // Jet reads a text given for a number column by the regional
        // settings; a text that is no number is left for the engine.
        if (jet_number && IsNumeric(value)) {
          sqlite3_bind_double(statement, i, CDbl(value));
          break;
        }
        sqlite3_bind_text(statement, i, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        break;
      }
    }
  }
}

Variant SqliteSession::Read(sqlite3_stmt* statement, int column) {
  const char* declared = sqlite3_column_decltype(statement, column);
  SqlTypeClass type = declared ? ClassOfDeclaredType(declared) : SqlTypeClass::kOther;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return Variant::Null();
    case SQLITE_INTEGER: {
      int64_t v = sqlite3_column_int64(statement, column);
      if (type == SqlTypeClass::kBoolean) return Variant(v != 0);
      if (type == SqlTypeClass::kReal) return Variant(static_cast<double>(v));
      // A number no date can be is read as the number: one such value must
      // not make its whole query fail.
      if (type == SqlTypeClass::kDate && DateTime::IsOleDate(static_cast<double>(v)))
        return Variant(DateTime::FromOleDate(static_cast<double>(v)));
      return Variant(v);
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_column_double(statement, column);
      if (type == SqlTypeClass::kBoolean) return Variant(v != 0);
      if (type == SqlTypeClass::kDate && DateTime::IsOleDate(v))
        return Variant(DateTime::FromOleDate(v));
      return Variant(v);
    }
    default: {
      const unsigned char* raw = sqlite3_column_text(statement, column);
      std::string text(reinterpret_cast<const char*>(raw),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
      if (type == SqlTypeClass::kDate) {
        DateTextRules rules;
        rules.two_digit_pivot = target_.dialect == SqlDialect::kJet ? 30 : 50;
        if (auto date = ParseDateText(text, rules)) return Variant(*date);
      } else if (type == SqlTypeClass::kBoolean) {
        try {
          return Variant(Variant(text).AsBool());
        } catch (const std::exception&) {
          // not a flag: the text as stored
        }
      } else if (!declared && IsStoredDateTime(text)) {
        return Variant(*ParseDateText(text));
      }
      return Variant(std::move(text));
    }
  }
}

void SqliteSession::BeginTransaction() {
  Exec(depth_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT zov_" + std::to_string(depth_));
  ++depth_;
}

void SqliteSession::CommitTransaction() {
  if (depth_ == 0) throw Error(kNoTransaction, "No transaction is active.");
  Exec(depth_ == 1 ? "COMMIT" : "RELEASE zov_" + std::to_string(depth_ - 1));
  --depth_;
}

void SqliteSession::RollbackTransaction() {
  if (depth_ == 0) throw Error(kNoTransaction, "No transaction is active.");
  std::string level = "zov_" + std::to_string(depth_ - 1);
  Exec(depth_ == 1 ? "ROLLBACK" : "ROLLBACK TO " + level + "; RELEASE " + level);
  --depth_;
}

}  // namespace platform::sqlite_internal
