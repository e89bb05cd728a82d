#include "platform/database_sqlite_engine.h"
#include "platform/regional_numbers.h"

#include <algorithm>
#include <cctype>
#include <string_view>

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

// "sys." or "sys\"." in any case, in one pass: every text prepared is
// looked at.
bool MentionsSys(const std::string& sql) {
  // Only an ASCII letter's two cases give its lower case with 0x20 set.
  const auto letra = [&sql](size_t i, char minuscula) { return (sql[i] | 0x20) == minuscula; };
  for (size_t i = 0; i + 4 <= sql.size(); ++i) {
    if (!letra(i, 's') || !letra(i + 1, 'y') || !letra(i + 2, 's')) continue;
    if (sql[i + 3] == '.') return true;
    if (sql[i + 3] == '"' && i + 4 < sql.size() && sql[i + 4] == '.') return true;
  }
  return false;
}

bool IsBlank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (!std::isspace(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

// A statement that reads or writes rows and never changes the schema.
bool IsDataStatement(const std::string& sql) {
  std::string word = FirstWord(sql);
  return word == "select" || word == "insert" || word == "update" || word == "delete" ||
         word == "with" || word == "values" || word == "replace";
}

// Resets a kept statement on every way out of its run, so that a failed run
// leaves it ready for the next and no finished run holds a lock.
class ResetAfterRun {
 public:
  explicit ResetAfterRun(sqlite3_stmt* statement, bool* in_use = nullptr)
      : statement_(statement), in_use_(in_use) {}
  ~ResetAfterRun() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    if (in_use_ != nullptr) *in_use_ = false;
  }
  ResetAfterRun(const ResetAfterRun&) = delete;
  ResetAfterRun& operator=(const ResetAfterRun&) = delete;

 private:
  sqlite3_stmt* statement_;
  bool* in_use_;
};

// A text in the stored form with both a date and a time: what an expression
// column without a declared type gives for a date (getdate(), max(Fecha)).
bool IsStoredDateTime(const std::string& text) {
  if (text.size() != 19 && text.size() != 23) return false;
  auto date = ParseDateText(text);
  return date && CanonicalDateText(*date) == text;
}

}  // namespace

std::string FirstWord(const std::string& sql) {
  size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  std::string word;
  while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i]))) {
    word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(sql[i++]))));
  }
  return word;
}

SqliteSession::SqliteSession(const DatabaseEnvironment& environment, SessionTarget target,
                             std::shared_ptr<SchemaHandOver> hand_over)
    : environment_(environment),
      target_(std::move(target)),
      functions_(
          std::make_unique<FunctionContext>(FunctionContext{environment.clock, target_.dialect})),
      hand_over_(std::move(hand_over)) {
  OpenHandle();
  TakeLearned();
}

SqliteSession::~SqliteSession() {
  LeaveLearned();
  CloseHandle();
}

std::string SqliteSession::HandOverKey(const SessionTarget& target) {
  return std::to_string(static_cast<int>(target.dialect)) + ":" + target.path;
}

void SqliteSession::TakeLearned() {
  if (!hand_over_ || target_.path.empty()) return;
  auto found = hand_over_->learned_.find(HandOverKey(target_));
  if (found == hand_over_->learned_.end()) return;
  std::unique_ptr<Learned> learned = std::move(found->second);
  hand_over_->learned_.erase(found);
  try {
    // The first look at the version: the caches are empty either way.
    SchemaChanged();
  } catch (const Error&) {
    return;
  }
  if (schema_version_ != learned->version) return;
  schema_cache_ = std::move(learned->columns);
  rewrites_ = std::move(learned->rewrites);
}

void SqliteSession::LeaveLearned() {
  if (!hand_over_ || target_.path.empty() || db_ == nullptr || depth_ != 0 ||
      sqlite3_get_autocommit(db_) == 0) {
    return;
  }
  try {
    // The version as committed now: what was learned inside a transaction
    // that rolled back is not handed on.
    if (SchemaChanged()) return;
  } catch (const Error&) {
    return;
  }
  if (!schema_version_ || rewrites_->size() == 0) return;
  auto learned = std::make_unique<Learned>();
  learned->version = *schema_version_;
  learned->columns = std::move(schema_cache_);
  learned->rewrites = std::move(rewrites_);
  rewrites_ = std::make_unique<TextCache<KeptRewrite>>(kKeptTexts);
  schema_cache_.clear();
  hand_over_->learned_[HandOverKey(target_)] = std::move(learned);
}

void SqliteSession::CloseHandle() {
  // Every statement is finalized first, so the handle closes at once.
  statements_.Clear();
  for (auto& [text, statement] : control_) sqlite3_finalize(statement);
  control_.clear();
  sqlite3_finalize(schema_version_statement_);
  schema_version_statement_ = nullptr;
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  ForgetSchema();
  schema_version_.reset();
  schema_checked_ = false;
  depth_ = 0;
  aborted_ = false;
  wal_ = false;
  unsynced_ = false;
  lowered_ = false;
  to_sync_ = false;
}

void SqliteSession::OpenHandle() {
  bool memory = target_.path.empty();
  // A session runs on one thread: its handle needs no lock of its own
  // around every call (each column read took one).
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (memory ? SQLITE_OPEN_CREATE : 0);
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
      if (!memory) wal_ = QueryText("PRAGMA journal_mode=WAL") == std::optional<std::string>("wal");
      synchronous_ = QueryText("PRAGMA synchronous").value_or("2");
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
  // A failure may have ended the transaction the schema was checked in.
  schema_checked_ = false;
  throw SqliteError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), target_.dialect);
}

void SqliteSession::Exec(const std::string& sql) {
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) RaiseLast();
}

void SqliteSession::ExecControl(const std::string& sql) {
  auto found = control_.find(sql);
  if (found == control_.end()) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) RaiseLast();
    found = control_.emplace(sql, raw).first;
  }
  sqlite3_stmt* statement = found->second;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    sqlite3_reset(statement);
    return;
  }
  // The error as the step gave it, before the reset that readies the
  // statement for its next run.
  const int code = sqlite3_extended_errcode(db_);
  const std::string message = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  schema_checked_ = false;
  throw SqliteError(code, message, target_.dialect);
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
  if (aborted_) RaiseAborted();
  try {
    return ExecuteStatement(sql, parameters);
  } catch (const Error& e) {
    AbortOnLock(e);
    throw;
  }
}

void SqliteSession::AbortOnLock(const Error& failure) {
  if (depth_ == 0 || aborted_) return;
  // A lock comes as kEFail (SqliteError); the code tells it from the rest.
  const int code = sqlite3_extended_errcode(db_) & 0xFF;
  const bool locked = failure.number() == kEFail && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
  if (!locked) return;
  // A statement run again after a lock, or the statements after it, would
  // otherwise commit without the ones before it (SQLite may have rolled the
  // transaction back already) or beside them twice.
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  aborted_ = true;
  schema_checked_ = false;
  EndUnsynced();
  RaiseAborted();
}

void SqliteSession::RaiseAborted() const {
  throw Error(kTransactionAborted,
              "The transaction has aborted: the database is locked by another process.");
}

Recordset SqliteSession::ExecuteStatement(const std::string& sql,
                                          const std::vector<Variant>& parameters) {
  // A statement outside any transaction commits on its own, at the
  // connection's own level.
  if (depth_ == 0) RestoreSynchronous();
  std::shared_ptr<KeptRewrite> kept = rewrites_->Find(sql);
  // A query run before goes without a look at the schema: a schema change
  // makes its statement prepare itself again in its run, and the query is
  // then run again on a new rewrite. It changes nothing, so a second run is
  // safe.
  if (kept && kept->query) {
    try {
      Result result;
      Run(kept->rewrite, parameters, &result);
      if ((!result.reprepared && !result.prepared) || !SchemaChanged()) return result.Take();
    } catch (const Error&) {
      // A lock held elsewhere is no schema change, and a look would wait
      // for it as long again.
      int code = sqlite3_extended_errcode(db_) & 0xFF;
      if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw;
      bool changed = false;
      try {
        changed = SchemaChanged();
      } catch (const Error&) {
        // the first failure is the one to report
      }
      if (!changed) throw;
    }
    kept = nullptr;
  }
  if ((!schema_checked_ || sqlite3_get_autocommit(db_) != 0) && SchemaChanged()) kept = nullptr;
  if (!kept) {
    kept = std::make_shared<KeptRewrite>(KeptRewrite{RewriteSql(sql, target_.dialect, *this)});
    rewrites_->Insert(sql, kept);
  }
  Result result;
  Run(kept->rewrite, parameters, &result);
  // Changed in the run: the rewrite may be of the old schema (the change
  // has emptied the caches).
  if (!result.reprepared || !SchemaChanged()) kept->query = result.query;
  return result.Take();
}

bool SqliteSession::SchemaChanged() {
  if (schema_version_statement_ == nullptr &&
      sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &schema_version_statement_, nullptr) !=
          SQLITE_OK) {
    RaiseLast();
  }
  std::optional<int64_t> version;
  {
    ResetAfterRun reset(schema_version_statement_);
    int rc = sqlite3_step(schema_version_statement_);
    if (rc == SQLITE_ROW) {
      version = sqlite3_column_int64(schema_version_statement_, 0);
    } else if (rc != SQLITE_DONE) {
      RaiseLast();
    }
  }
  schema_checked_ = sqlite3_get_autocommit(db_) == 0;
  if (!version || version == schema_version_) return false;
  ForgetSchema();
  schema_version_ = version;
  return true;
}

void SqliteSession::ForgetSchema() {
  schema_cache_.clear();
  rewrites_->Clear();
}

void SqliteSession::Run(const SqlRewrite& rewrite, const std::vector<Variant>& parameters,
                        Result* result) {
  if (static_cast<size_t>(rewrite.marker_count) != parameters.size()) {
    throw Error(kParameterMissing, "No value given for one or more required parameters.");
  }
  for (const SqlCommand& command : rewrite.commands) {
    std::visit(Overloaded{[&](const SqlText& text) { Run(text, parameters, result); },
                          [&](const auto& other) {
                            Run(other);
                            ForgetSchema();
                            schema_checked_ = false;
                          }},
               command);
  }
  result->query = result->query && rewrite.commands.size() == 1;
}

void SqliteSession::Run(const SqlText& text, const std::vector<Variant>& parameters,
                        Result* result) {
  // A kept text was looked at when it was kept: it is no database
  // statement, and what it is does not change. A look at every run cost a
  // marking statement a tenth of its run.
  std::shared_ptr<KeptStatement> kept = statements_.Find(text.sql);
  if (kept && !kept->in_use) {
    if (kept->mentions_sys) RefreshSysDatabases();
    if (!kept->data) schema_checked_ = false;
    return RunKept(*kept, text, parameters, result);
  }
  if (RunDatabaseStatement(text)) return;
  const bool mentions_sys = target_.dialect == SqlDialect::kTransactSql && MentionsSys(text.sql);
  if (mentions_sys) RefreshSysDatabases();
  // DDL or transaction control: the schema may change, or other
  // connections may change it, after this.
  const bool data = IsDataStatement(text.sql);
  if (!data) schema_checked_ = false;
  const char* tail = text.sql.c_str();
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, tail, -1, &raw, &tail) != SQLITE_OK) RaiseLast();
  result->prepared = true;
  if (raw != nullptr && !kept && IsBlank(tail)) {
    kept = std::make_shared<KeptStatement>(raw);
    kept->mentions_sys = mentions_sys;
    kept->data = data;
    statements_.Insert(text.sql, kept);
    return RunKept(*kept, text, parameters, result);
  }
  // Several statements in one text, or a run inside a run of the same
  // text: prepared for this run only.
  while (true) {
    if (raw != nullptr) {
      Statement statement(raw);
      Step(raw, text, parameters, result);
    }
    if (*tail == '\0') break;
    raw = nullptr;
    if (sqlite3_prepare_v2(db_, tail, -1, &raw, &tail) != SQLITE_OK) RaiseLast();
  }
}

void SqliteSession::RunKept(KeptStatement& kept, const SqlText& text,
                            const std::vector<Variant>& parameters, Result* result) {
  sqlite3_stmt* statement = kept.statement;
  kept.in_use = true;
  ResetAfterRun reset(statement, &kept.in_use);
  int prepared = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
  Step(statement, text, parameters, result, &kept);
  if (sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0) != prepared) {
    result->reprepared = true;
  }
  result->query = sqlite3_stmt_readonly(statement) != 0 && sqlite3_column_count(statement) > 0;
}

void SqliteSession::Step(sqlite3_stmt* statement, const SqlText& text,
                         const std::vector<Variant>& parameters, Result* result,
                         KeptStatement* kept) {
  Bind(statement, text, parameters);
  sqlite3_int64 changes_before = sqlite3_total_changes64(db_);
  int rc = sqlite3_step(statement);
  // Asked after the first step, which prepares a kept statement again when
  // the schema changed: a table may have new columns.
  int columns = sqlite3_column_count(statement);
  bool keep_rows = columns > 0 && !result->has_rows;
  std::vector<ColumnType> own_types;
  const std::vector<ColumnType>* types = &own_types;
  if (keep_rows) {
    const int prepared =
        kept != nullptr ? sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0) : -1;
    if (kept == nullptr || !kept->names || kept->columns_prepared != prepared) {
      own_types.reserve(static_cast<size_t>(columns));
      for (int i = 0; i < columns; ++i) {
        const char* declared = sqlite3_column_decltype(statement, i);
        own_types.push_back(
            {declared != nullptr, declared ? ClassOfDeclaredType(declared) : SqlTypeClass::kOther});
      }
      if (kept != nullptr) {
        auto names = std::make_shared<std::vector<std::string>>();
        names->reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i) names->emplace_back(sqlite3_column_name(statement, i));
        kept->names = std::move(names);
        kept->types = std::move(own_types);
        kept->columns_prepared = prepared;
      }
    }
    if (kept != nullptr) types = &kept->types;
  }
  std::vector<std::vector<Variant>> rows;
  for (; rc == SQLITE_ROW; rc = sqlite3_step(statement)) {
    if (!keep_rows) continue;
    std::vector<Variant> row;
    row.reserve(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) Read(statement, i, (*types)[i], row);
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) RaiseLast();
  if (keep_rows && kept != nullptr) {
    result->rows = Recordset(kept->names, std::move(rows));
    result->has_rows = true;
  } else if (keep_rows) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) names.emplace_back(sqlite3_column_name(statement, i));
    result->rows = Recordset(std::move(names), std::move(rows));
    result->has_rows = true;
  } else if (columns == 0) {
    // Rows inserted, changed or deleted; a CREATE or DROP adds none.
    result->affected += sqlite3_total_changes64(db_) - changes_before;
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
        // The value itself, copied only when it is made a stored date.
        const std::string* value = &v.StoredText();
        std::string stored;
        if (date) {
          if (auto parsed = ParseDateText(*value, rules)) {
            stored = CanonicalDateText(*parsed);
            value = &stored;
          }
        }
        // Jet reads a text given for a number column by the regional
        // settings; a text that is no number is left for the engine.
        if (jet_number && IsNumeric(*value)) {
          sqlite3_bind_double(statement, i, CDbl(*value));
          break;
        }
        sqlite3_bind_text(statement, i, value->data(), static_cast<int>(value->size()),
                          SQLITE_TRANSIENT);
        break;
      }
    }
  }
}

void SqliteSession::Read(sqlite3_stmt* statement, int column, ColumnType column_type,
                         std::vector<Variant>& row) {
  const SqlTypeClass type = column_type.type;
  // The column's value looked up once: each sqlite3_column_ call looks it
  // up again, and a read of many rows asks three of them per text. Each
  // value is made in its place in the row.
  sqlite3_value* const value = sqlite3_column_value(statement, column);
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
      row.emplace_back(Variant::Null());
      return;
    case SQLITE_INTEGER: {
      int64_t v = sqlite3_value_int64(value);
      if (type == SqlTypeClass::kBoolean) {
        row.emplace_back(v != 0);
      } else if (type == SqlTypeClass::kReal) {
        row.emplace_back(static_cast<double>(v));
      } else if (type == SqlTypeClass::kDate && DateTime::IsOleDate(static_cast<double>(v))) {
        // A number no date can be is read as the number: one such value
        // must not make its whole query fail.
        row.emplace_back(DateTime::FromOleDate(static_cast<double>(v)));
      } else {
        row.emplace_back(v);
      }
      return;
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_value_double(value);
      if (type == SqlTypeClass::kBoolean) {
        row.emplace_back(v != 0);
      } else if (type == SqlTypeClass::kDate && DateTime::IsOleDate(v)) {
        row.emplace_back(DateTime::FromOleDate(v));
      } else {
        row.emplace_back(v);
      }
      return;
    }
    default: {
      const unsigned char* raw = sqlite3_value_text(value);
      std::string text(reinterpret_cast<const char*>(raw),
                       static_cast<size_t>(sqlite3_value_bytes(value)));
      if (type == SqlTypeClass::kDate) {
        DateTextRules rules;
        rules.two_digit_pivot = target_.dialect == SqlDialect::kJet ? 30 : 50;
        if (auto date = ParseDateText(text, rules)) {
          row.emplace_back(*date);
          return;
        }
      } else if (type == SqlTypeClass::kBoolean) {
        std::optional<bool> flag;
        try {
          flag = Variant(text).AsBool();
        } catch (const std::exception&) {
          // not a flag: the text as stored
        }
        if (flag) {
          row.emplace_back(*flag);
          return;
        }
      } else if (!column_type.declared && IsStoredDateTime(text)) {
        row.emplace_back(*ParseDateText(text));
        return;
      }
      row.emplace_back(std::move(text));
      return;
    }
  }
}

void SqliteSession::BeginTransaction() {
  if (aborted_) RaiseAborted();
  if (depth_ == 0) {
    schema_checked_ = false;
    if (!unsynced_) RestoreSynchronous();
  }
  ExecControl(depth_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT zov_" + std::to_string(depth_));
  ++depth_;
}

void SqliteSession::BeginUnsyncedTransaction() {
  if (depth_ > 0 || !wal_) {
    BeginTransaction();
    return;
  }
  // The level can only change outside a transaction. It stays lowered
  // after the commit until a statement or transaction that must wait for
  // the disk comes (RestoreSynchronous): a run of unsynced transactions,
  // one per printed slip, sets it once, not twice for each.
  if (!lowered_) {
    ExecControl("PRAGMA synchronous=NORMAL");
    lowered_ = true;
  }
  unsynced_ = true;
  try {
    BeginTransaction();
  } catch (...) {
    EndUnsynced();
    throw;
  }
}

void SqliteSession::EndUnsynced() {
  if (!unsynced_ || depth_ > 0) return;
  unsynced_ = false;
}

void SqliteSession::RestoreSynchronous() {
  if (!lowered_) return;
  ExecControl("PRAGMA synchronous=" + synchronous_);
  lowered_ = false;
}

void SqliteSession::CommitTransaction() {
  if (depth_ == 0) throw Error(kNoTransaction, "No transaction is active.");
  if (aborted_) RaiseAborted();
  try {
    ExecControl(depth_ == 1 ? "COMMIT" : "RELEASE zov_" + std::to_string(depth_ - 1));
  } catch (const Error& e) {
    AbortOnLock(e);
    throw;
  }
  --depth_;
  if (unsynced_ && depth_ == 0) to_sync_ = true;
  EndUnsynced();
}

void SqliteSession::RollbackTransaction() {
  if (depth_ == 0) throw Error(kNoTransaction, "No transaction is active.");
  if (aborted_) {
    // Rolled back already: only its levels are left.
    if (--depth_ == 0) aborted_ = false;
    return;
  }
  std::string level = "zov_" + std::to_string(depth_ - 1);
  schema_checked_ = false;  // the schema as it was may come back
  Exec(depth_ == 1 ? "ROLLBACK" : "ROLLBACK TO " + level + "; RELEASE " + level);
  --depth_;
  EndUnsynced();
}

void SqliteSession::SyncCommitted() {
  // A sync with nothing to write still costs the disk a flush.
  if (!to_sync_) return;
  // The log as SQLite holds it open; none before the first transaction.
  sqlite3_file* log = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK ||
      log == nullptr || log->pMethods == nullptr) {
    return;
  }
  const int rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
  if (rc == SQLITE_OK) to_sync_ = false;
  if (rc != SQLITE_OK) {
    throw SqliteError(rc, "cannot sync the write-ahead log of '" + target_.path + "'",
                      target_.dialect);
  }
}

}  // namespace platform::sqlite_internal
