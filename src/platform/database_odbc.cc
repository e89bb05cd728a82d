// Sessions over the unixODBC driver manager, through its Unicode calls so
// that no driver's idea of the client character set gets in the way.

#include "platform/database_odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database_errors.h"
#include "platform/database_odbc_errors.h"
#include "platform/sql_dialect_tokens.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// ADO's ConnectionTimeout and CommandTimeout defaults.
constexpr uintptr_t kLoginTimeoutSeconds = 15;
constexpr uintptr_t kQueryTimeoutSeconds = 30;
// SQL Server's time type, as its drivers report it.
constexpr SQLSMALLINT kSqlServerTime = -154;
// Above this many characters a text is bound as a long text.
constexpr size_t kLongTextCharacters = 4000;

using WideString = std::basic_string<SQLWCHAR>;

// ODBC passes integer attributes in the pointer argument itself; the result is a number and must
// not be followed as an address.
SQLPOINTER IntegerAttribute(uintptr_t value) { return reinterpret_cast<SQLPOINTER>(value); }

// Turns UTF-8 into UTF-16 units, with U+FFFD for what does not decode. Reserving one unit per byte
// is enough, since a character takes no more UTF-16 units than UTF-8 bytes.
WideString ToWide(std::string_view text) {
  WideString out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    Utf8Char c = DecodeUtf8(text, i);
    i += c.length;
    char32_t code = c.valid ? c.code : U'\uFFFD';
    // Characters beyond U+FFFF become a surrogate pair. For U+1F600 the rest is 0xF600: its upper
    // bits 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<SQLWCHAR>(0xD800 + (code >> 10)));
      out.push_back(static_cast<SQLWCHAR>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<SQLWCHAR>(code));
    }
  }
  return out;
}

std::string FromWide(const SQLWCHAR* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    char32_t code = text[i];
    bool high = code >= 0xD800 && code <= 0xDBFF;
    // A pair is joined only when both halves are there: 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
    // 0x200 = 0x1F600. The extra step of i keeps the low half from being read again. A lone half
    // becomes U+FFFD below, as it has no valid UTF-8 form.
    if (high && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = U'\uFFFD';
    }
    AppendUtf8(out, code);
  }
  return out;
}

// Raises the first diagnostic of the handle that is not a warning (class
// 01) through OdbcError; when all are warnings (the driver manager gives
// 01000 for a driver it cannot load), the first one.
[[noreturn]] void Fail(SQLSMALLINT type, SQLHANDLE handle, const char* call) {
  struct Diagnostic {
    std::string state;
    SQLINTEGER native;
    std::string message;
  };
  std::vector<Diagnostic> diagnostics;
  // Diagnostic records are numbered from 1 and read until the manager has no more.
  for (SQLSMALLINT record = 1;; ++record) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    SQLRETURN r = SQLGetDiagRecW(type, handle, record, state, &native, message,
                                 static_cast<SQLSMALLINT>(std::size(message)), &length);
    if (!SQL_SUCCEEDED(r)) break;
    // The reported length is that of the full message, which may exceed the buffer. A text of 1500
    // units is cut to the 1023 that fit before the terminator.
    size_t chars = std::min<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(length, 0)),
                                    std::size(message) - 1);
    diagnostics.push_back({FromWide(state, 5), native, FromWide(message, chars)});
  }
  if (diagnostics.empty()) {
    throw Error(kEFail, std::string("The ODBC call ") + call + " failed without a diagnostic.");
  }
  auto error = std::find_if(diagnostics.begin(), diagnostics.end(),
                            [](const Diagnostic& d) { return d.state.rfind("01", 0) != 0; });
  if (error == diagnostics.end()) error = diagnostics.begin();
  throw OdbcError(error->state, error->native, error->message);
}

// SQL_SUCCESS_WITH_INFO passes. SQL_NO_DATA counts as a failure here, so callers for which it is a
// normal end test for it before they call Check.
void Check(SQLRETURN r, SQLSMALLINT type, SQLHANDLE handle, const char* call) {
  if (!SQL_SUCCEEDED(r)) Fail(type, handle, call);
}

// One ODBC handle, freed with the object.
class OdbcHandle {
 public:
  // An environment handle set to ODBC 3 behaviour.
  OdbcHandle() : type_(SQL_HANDLE_ENV) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle_))) {
      handle_ = SQL_NULL_HANDLE;
      // Without an environment handle there is nothing to ask for a diagnostic, hence the fixed
      // text.
      throw Error(kEFail, "The ODBC driver manager could not be started.");
    }
    // The version has to be declared before a connection handle can be allocated from this
    // environment.
    Check(SQLSetEnvAttr(handle_, SQL_ATTR_ODBC_VERSION, IntegerAttribute(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, handle_, "SQLSetEnvAttr");
  }
  // A connection or statement handle of the parent.
  OdbcHandle(SQLSMALLINT type, SQLSMALLINT parent_type, SQLHANDLE parent) : type_(type) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) {
      handle_ = SQL_NULL_HANDLE;
      // The child handle was not made, so the reason is found in the parent's diagnostics.
      Fail(parent_type, parent, "SQLAllocHandle");
    }
  }
  ~OdbcHandle() {
    if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
  }
  // A copy would free the same handle twice.
  OdbcHandle(const OdbcHandle&) = delete;
  OdbcHandle& operator=(const OdbcHandle&) = delete;

  SQLHANDLE get() const { return handle_; }

 private:
  SQLSMALLINT type_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// One statement of the program's text and the number of its markers.
struct StatementText {
  std::string sql;
  size_t markers = 0;
};

// Cuts the text at ";" tokens and not at ";" characters, so the tokenizer decides what is a
// separator. Pieces with nothing but space are dropped: "A;;B;" gives A and B. The markers are
// counted per piece, which lets Execute deal out the parameters in order.
std::vector<StatementText> SplitStatements(const std::string& sql) {
  std::vector<StatementText> out;
  std::vector<SqlToken> current;
  size_t markers = 0;
  auto flush = [&] {
    bool blank =
        std::all_of(current.begin(), current.end(), [](const SqlToken& t) { return t.IsSpace(); });
    if (!blank) out.push_back({RenderSql(current), markers});
    current.clear();
    markers = 0;
  };
  for (SqlToken& token : TokenizeSql(sql, SqlDialect::kTransactSql)) {
    if (token.IsSymbol(";")) {
      flush();
      continue;
    }
    if (token.kind == SqlTokenKind::kMarker) ++markers;
    current.push_back(std::move(token));
  }
  // The last statement need not end in ";".
  flush();
  return out;
}

// The storage a bound parameter's value lives in until the statement ran.
struct ParameterBuffer {
  // The byte length of a text, or SQL_NULL_DATA for Null. For the fixed-size types the driver goes
  // by the C type, and 0 stays.
  SQLLEN indicator = 0;
  WideString text;
  SQLBIGINT integer = 0;
  double real = 0;
  unsigned char flag = 0;
  SQL_TIMESTAMP_STRUCT timestamp{};
};

// Describes one value to the driver and stores it in b. The driver keeps the addresses and reads
// through them at SQLExecute, so b must stay alive and in place until then. The starting values
// describe a text of one character; each case changes what differs.
void Bind(SQLHSTMT statement, SQLUSMALLINT number, const Variant& value, ParameterBuffer& b) {
  SQLSMALLINT c_type = SQL_C_WCHAR;
  SQLSMALLINT sql_type = SQL_WVARCHAR;
  SQLULEN size = 1;
  SQLSMALLINT digits = 0;
  SQLPOINTER data = nullptr;
  SQLLEN length = 0;
  switch (value.type()) {
    case VariantType::kEmpty:
    case VariantType::kNull:
      // A Null has no type of its own here, so it goes as a one-character text whose indicator
      // says that there is no value.
      b.text.assign(1, 0);
      data = b.text.data();
      b.indicator = SQL_NULL_DATA;
      break;
    case VariantType::kBoolean:
      b.flag = value.AsBool() ? 1 : 0;
      c_type = SQL_C_BIT;
      sql_type = SQL_BIT;
      data = &b.flag;
      break;
    case VariantType::kInteger:
      b.integer = value.AsInt();
      c_type = SQL_C_SBIGINT;
      sql_type = SQL_BIGINT;
      // The largest 64-bit integer, 9223372036854775807, has 19 digits.
      size = 19;
      data = &b.integer;
      break;
    case VariantType::kDouble:
      b.real = value.AsDouble();
      c_type = SQL_C_DOUBLE;
      sql_type = SQL_DOUBLE;
      size = 15;
      data = &b.real;
      break;
    case VariantType::kDate: {
      DateTime d = value.AsDateTime();
      b.timestamp.year = static_cast<SQLSMALLINT>(d.Year());
      b.timestamp.month = static_cast<SQLUSMALLINT>(d.Month());
      b.timestamp.day = static_cast<SQLUSMALLINT>(d.Day());
      b.timestamp.hour = static_cast<SQLUSMALLINT>(d.Hour());
      b.timestamp.minute = static_cast<SQLUSMALLINT>(d.Minute());
      b.timestamp.second = static_cast<SQLUSMALLINT>(d.Second());
      // The fraction counts nanoseconds: 250 milliseconds become 250000000.
      b.timestamp.fraction = static_cast<SQLUINTEGER>(d.Millisecond()) * 1000000u;
      c_type = SQL_C_TYPE_TIMESTAMP;
      sql_type = SQL_TYPE_TIMESTAMP;
      // The length of "yyyy-mm-dd hh:mm:ss.fff", of which 3 digits are the fraction.
      size = 23;
      digits = 3;
      data = &b.timestamp;
      break;
    }
    case VariantType::kText:
      b.text = ToWide(value.AsText());
      // An empty text still declares a size of one character; its indicator of 0 bytes tells that
      // it is empty and not Null.
      size = std::max<size_t>(b.text.size(), 1);
      // Exactly 4000 units still go as SQL_WVARCHAR; 4001 go as the long type. SQL Server's
      // nvarchar(n) ends at 4000.
      if (b.text.size() > kLongTextCharacters) sql_type = SQL_WLONGVARCHAR;
      // Measured in bytes and before the terminator is added, which is not part of the value.
      length = static_cast<SQLLEN>(b.text.size() * sizeof(SQLWCHAR));
      b.indicator = length;
      b.text.push_back(0);
      // Taken after push_back, which may move the text to new storage.
      data = b.text.data();
      break;
  }
  Check(SQLBindParameter(statement, number, SQL_PARAM_INPUT, c_type, sql_type, size, digits, data,
                         length, &b.indicator),
        SQL_HANDLE_STMT, statement, "SQLBindParameter");
}

struct ColumnType {
  SQLSMALLINT type = 0;
  SQLSMALLINT digits = 0;
};

// Reads a fixed-size value; false for Null.
bool GetFixed(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT c_type, void* target,
              SQLLEN size) {
  SQLLEN indicator = 0;
  Check(SQLGetData(statement, column, c_type, target, size, &indicator), SQL_HANDLE_STMT, statement,
        "SQLGetData");
  // For Null the driver leaves the target unwritten, so callers must look at this result before
  // they use it.
  return indicator != SQL_NULL_DATA;
}

// Reads a value of any length in pieces, as bytes of the C type (without
// the terminator of a text); false for Null.
bool GetLong(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT c_type, std::string& bytes) {
  constexpr size_t kPiece = 8192;
  // The driver ends each piece of a text with a terminator that takes up buffer room; binary data
  // has none. Of the 8192 bytes this leaves 8192 for binary, 8191 for narrow text and, with
  // two-byte units, 8190 for wide text.
  const size_t terminator =
      c_type == SQL_C_BINARY ? 0 : (c_type == SQL_C_WCHAR ? sizeof(SQLWCHAR) : 1);
  alignas(8) char buffer[kPiece];
  bytes.clear();
  while (true) {
    SQLLEN indicator = 0;
    // Each call goes on where the last one stopped.
    SQLRETURN r = SQLGetData(statement, column, c_type, buffer, kPiece, &indicator);
    // The value had already been read to its end by the earlier pieces.
    if (r == SQL_NO_DATA) return true;
    Check(r, SQL_HANDLE_STMT, statement, "SQLGetData");
    if (indicator == SQL_NULL_DATA) return false;
    const size_t room = kPiece - terminator;
    // The indicator gives what was left before this call, or SQL_NO_TOTAL when the driver cannot
    // tell. A binary value of 10000 bytes gives 10000 first, so 8192 are taken, then 1808, which
    // fit and end the loop.
    const bool more = indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > room;
    bytes.append(buffer, more ? room : static_cast<size_t>(indicator));
    if (r == SQL_SUCCESS || !more) return true;
  }
}

// Reads the digits the driver sent as an integer when the column has no decimals, else as a
// double. from_chars ignores the locale, so the decimal sign is "." on every machine.
Variant NumberFromText(const std::string& text, bool whole) {
  const char* end = text.data() + text.size();
  if (whole && text.find_first_of(".eE") == std::string::npos) {
    int64_t n = 0;
    auto [p, ec] = std::from_chars(text.data(), end, n);
    // A whole number too large for 64 bits, such as 99999999999999999999, fails here and is read
    // as a double below, with a double's precision. Comparing p with end refuses trailing
    // characters.
    if (ec == std::errc() && p == end) return Variant(n);
  }
  double d = 0;
  auto [p, ec] = std::from_chars(text.data(), end, d);
  if (ec != std::errc() || p != end) {
    throw Error(kConversionFailed, "The number '" + text + "' cannot be read.");
  }
  return Variant(d);
}

// Chooses the C type by the column's SQL type and returns the matching Variant. Whatever type is
// not listed is fetched as Unicode text, converted by the driver.
Variant ReadValue(SQLHSTMT statement, SQLUSMALLINT column, const ColumnType& type) {
  switch (type.type) {
    case SQL_BIT: {
      unsigned char v = 0;
      if (!GetFixed(statement, column, SQL_C_BIT, &v, sizeof v)) return Variant::Null();
      return Variant(v != 0);
    }
    // All integer widths are fetched as 64 bits, so the driver does the widening and one path
    // serves them.
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: {
      SQLBIGINT v = 0;
      if (!GetFixed(statement, column, SQL_C_SBIGINT, &v, sizeof v)) return Variant::Null();
      return Variant(static_cast<int64_t>(v));
    }
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
      double v = 0;
      if (!GetFixed(statement, column, SQL_C_DOUBLE, &v, sizeof v)) return Variant::Null();
      return Variant(v);
    }
    // Fetched as text, so that a scale of 0 can keep all its digits as an integer. With a scale of
    // 2, "12.50" becomes the double 12.5.
    case SQL_DECIMAL:
    case SQL_NUMERIC: {
      std::string text;
      if (!GetLong(statement, column, SQL_C_CHAR, text)) return Variant::Null();
      return NumberFromText(text, type.digits == 0);
    }
    case SQL_DATE:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP: {
      SQL_TIMESTAMP_STRUCT t{};
      if (!GetFixed(statement, column, SQL_C_TYPE_TIMESTAMP, &t, sizeof t)) return Variant::Null();
      // Nanoseconds are cut, not rounded, to milliseconds: 123456700 gives 123.
      return Variant(DateTime::FromCivil(t.year, t.month, t.day, t.hour, t.minute, t.second,
                                         static_cast<int>(t.fraction / 1000000u)));
    }
    case SQL_TIME:
    case SQL_TYPE_TIME:
    case kSqlServerTime: {
      SQL_TIME_STRUCT t{};
      if (!GetFixed(statement, column, SQL_C_TYPE_TIME, &t, sizeof t)) return Variant::Null();
      // 30 December 1899 is day zero of OLE dates, so the value holds only a time of day.
      return Variant(DateTime::FromCivil(1899, 12, 30, t.hour, t.minute, t.second));
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
      std::string bytes;
      if (!GetLong(statement, column, SQL_C_BINARY, bytes)) return Variant::Null();
      // The bytes go into the Variant as they came, with no character conversion.
      return Variant(std::move(bytes));
    }
    default: {
      std::string bytes;
      if (!GetLong(statement, column, SQL_C_WCHAR, bytes)) return Variant::Null();
      WideString wide(bytes.size() / sizeof(SQLWCHAR), 0);
      // Copied rather than cast, because the pieces were gathered in a byte string and are needed
      // as SQLWCHAR units.
      std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(SQLWCHAR));
      return Variant(FromWide(wide.data(), wide.size()));
    }
  }
}

// Describes the columns first, then reads the rows to the end, so the record set does not depend
// on the statement handle afterwards. A result without rows still gets its field names.
Recordset FetchAll(SQLHSTMT statement, SQLSMALLINT columns) {
  std::vector<std::string> names;
  std::vector<ColumnType> types;
  for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columns); ++c) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT name_length = 0;
    ColumnType type;
    SQLULEN size = 0;
    SQLSMALLINT nullable = 0;
    Check(SQLDescribeColW(statement, c, name, static_cast<SQLSMALLINT>(std::size(name)),
                          &name_length, &type.type, &size, &type.digits, &nullable),
          SQL_HANDLE_STMT, statement, "SQLDescribeCol");
    // A longer name is cut to the 255 units that fit before the terminator.
    names.push_back(
        FromWide(name, std::min<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(name_length, 0)),
                                        std::size(name) - 1)));
    types.push_back(type);
  }
  std::vector<std::vector<Variant>> rows;
  while (true) {
    SQLRETURN r = SQLFetch(statement);
    // The normal end of the rows, tested first because Check would raise it.
    if (r == SQL_NO_DATA) break;
    Check(r, SQL_HANDLE_STMT, statement, "SQLFetch");
    std::vector<Variant> row;
    row.reserve(types.size());
    // Columns are read from left to right, the order that SQLGetData can count on with all
    // drivers. They are numbered from 1, the types from 0.
    for (SQLUSMALLINT c = 1; c <= types.size(); ++c)
      row.push_back(ReadValue(statement, c, types[c - 1]));
    rows.push_back(std::move(row));
  }
  return Recordset(std::move(names), std::move(rows));
}

// What the statements of one Execute gave.
struct Outcome {
  // Set by the first result that has columns; an empty result counts too, since what is tested is
  // whether it is set, not its rows.
  std::optional<Recordset> rows;
  int64_t affected = 0;
};

// One connection to a database. Execute splits the text and hands each statement to Run; the
// transaction calls send their own commands through Direct, which uses Run as well. depth_ decides
// whether a call concerns the real transaction or a savepoint inside it, and sql_server_ decides
// how that is said.
class OdbcSession final : public DatabaseSession {
 public:
  OdbcSession(std::shared_ptr<OdbcHandle> environment, const std::string& text)
      : environment_(std::move(environment)),
        connection_(SQL_HANDLE_DBC, SQL_HANDLE_ENV, environment_->get()) {
    SQLHDBC dbc = connection_.get();
    // Not every driver knows the login timeout; it is a wish, not a need.
    SQLSetConnectAttrW(dbc, SQL_ATTR_LOGIN_TIMEOUT, IntegerAttribute(kLoginTimeoutSeconds), 0);
    WideString wide = ToWide(text);
    try {
      // SQL_DRIVER_NOPROMPT makes an incomplete string fail instead of opening a dialog.
      Check(SQLDriverConnectW(dbc, nullptr, wide.data(), static_cast<SQLSMALLINT>(wide.size()),
                              nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
            SQL_HANDLE_DBC, dbc, "SQLDriverConnect");
    } catch (const Error& e) {
      // Whatever the driver's reason, the database cannot be opened.
      throw Error(kEFail, e.description());
    }
    connected_ = true;
    SQLWCHAR name[128] = {};
    SQLSMALLINT bytes = 0;
    // The length comes back in bytes and is turned into units. If the name cannot be had,
    // sql_server_ stays false and the standard savepoint commands are used.
    if (SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_DBMS_NAME, name, sizeof name, &bytes))) {
      sql_server_ =
          FromWide(name, std::min<size_t>(bytes / sizeof(SQLWCHAR), 127)).find("SQL Server") !=
          std::string::npos;
    }
  }

  ~OdbcSession() override {
    if (!connected_) return;
    // One rollback of the outer transaction undoes all levels. It comes before SQLDisconnect,
    // which ODBC refuses while a transaction is open.
    if (depth_ > 0) {
      try {
        if (sql_server_) {
          // The server may have ended the transaction by itself, and a rollback without one would
          // be an error.
          Direct("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION");
        } else {
          SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_ROLLBACK);
        }
      } catch (const Error&) {
        // The connection goes anyway; the server undoes what is left.
      }
    }
    SQLDisconnect(connection_.get());
  }

  Recordset Execute(const std::string& sql, const std::vector<Variant>& parameters) override {
    std::vector<StatementText> statements = SplitStatements(sql);
    size_t markers = 0;
    for (const StatementText& s : statements) markers += s.markers;
    // Compared before anything runs, so a wrong count leaves the database untouched.
    if (markers != parameters.size()) {
      throw Error(kParameterMissing, "No value given for one or more required parameters.");
    }
    Outcome outcome;
    // Walks through the parameters: with 2 markers in the first statement and 1 in the second,
    // they get values 0 to 1 and value 2.
    const Variant* next = parameters.data();
    for (const StatementText& s : statements) {
      Run(s, next, outcome);
      next += s.markers;
    }
    // Once a statement gave rows, the counts of changed rows are not passed on.
    if (outcome.rows) return std::move(*outcome.rows);
    Recordset none;
    none.set_records_affected(outcome.affected);
    return none;
  }

  // SQL Server nests with explicit T-SQL, as its own sessions do; other
  // engines take the outer level through the ODBC calls and savepoints
  // inside it.
  void BeginTransaction() override {
    if (sql_server_) {
      // The first level sends BEGIN TRANSACTION, the second SAVE TRANSACTION zov_1, the third
      // zov_2.
      Direct(depth_ == 0 ? "BEGIN TRANSACTION" : "SAVE TRANSACTION " + Savepoint(depth_));
    } else if (depth_ == 0) {
      // With autocommit off the driver begins the transaction itself at the next statement.
      SetAutocommit(false);
    } else {
      Direct("SAVEPOINT " + Savepoint(depth_));
    }
    // Counted only after the command went through, so a failed begin opens no level.
    ++depth_;
  }

  void CommitTransaction() override {
    if (depth_ == 0) throw Error(kNoTransaction, "No transaction is active.");
    if (sql_server_) {
      // T-SQL has no command to release a savepoint. An inner commit sends nothing, and its work
      // shares the fate of the outer transaction.
      if (depth_ == 1) Direct("COMMIT TRANSACTION");
    } else if (depth_ == 1) {
      EndOuter(SQL_COMMIT);
    } else {
      // The savepoint was named before depth_ rose: the level that took depth_ from 1 to 2 is
      // zov_1.
      Direct("RELEASE SAVEPOINT " + Savepoint(depth_ - 1));
    }
    --depth_;
  }

  void RollbackTransaction() override {
    if (depth_ == 0) throw Error(kNoTransaction, "No transaction is active.");
    if (sql_server_) {
      // With a savepoint's name the command goes back to that point and leaves the transaction
      // open; without one it ends everything.
      Direct(depth_ == 1 ? "ROLLBACK TRANSACTION"
                         : "ROLLBACK TRANSACTION " + Savepoint(depth_ - 1));
    } else if (depth_ == 1) {
      EndOuter(SQL_ROLLBACK);
    } else {
      Direct("ROLLBACK TO SAVEPOINT " + Savepoint(depth_ - 1));
      // Rolling back to a savepoint leaves it defined, so it is released as well to end the level.
      Direct("RELEASE SAVEPOINT " + Savepoint(depth_ - 1));
    }
    --depth_;
  }

 private:
  static std::string Savepoint(int level) { return "zov_" + std::to_string(level); }

  void SetAutocommit(bool on) {
    Check(SQLSetConnectAttrW(connection_.get(), SQL_ATTR_AUTOCOMMIT,
                             IntegerAttribute(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF),
                             SQL_IS_UINTEGER),
          SQL_HANDLE_DBC, connection_.get(), "SQLSetConnectAttr");
  }

  // The transaction has to end before autocommit returns, because switching autocommit on commits
  // whatever is still open, even work meant to be rolled back.
  void EndOuter(SQLSMALLINT completion) {
    Check(SQLEndTran(SQL_HANDLE_DBC, connection_.get(), completion), SQL_HANDLE_DBC,
          connection_.get(), "SQLEndTran");
    SetAutocommit(true);
  }

  // For commands without markers, so Run does not read the null values pointer. The text goes out
  // whole, without being split or rendered again.
  void Direct(const std::string& sql) {
    Outcome ignored;
    Run(StatementText{sql, 0}, nullptr, ignored);
  }

  // Runs one statement with its markers bound to values[0 .. markers) and
  // adds what it gave to the outcome.
  void Run(const StatementText& text, const Variant* values, Outcome& outcome) {
    // A handle for this one statement; it is freed on return and also when a check below raises.
    OdbcHandle handle(SQL_HANDLE_STMT, SQL_HANDLE_DBC, connection_.get());
    SQLHSTMT statement = handle.get();
    SQLSetStmtAttrW(statement, SQL_ATTR_QUERY_TIMEOUT, IntegerAttribute(kQueryTimeoutSeconds), 0);
    WideString wide = ToWide(text.sql);
    SQLRETURN r;
    if (text.markers == 0) {
      // Sent as a plain batch: a prepared statement would run in a scope of
      // its own on SQL Server, where a USE would not outlive it.
      r = SQLExecDirectW(statement, wide.data(), static_cast<SQLINTEGER>(wide.size()));
    } else {
      Check(SQLPrepareW(statement, wide.data(), static_cast<SQLINTEGER>(wide.size())),
            SQL_HANDLE_STMT, statement, "SQLPrepare");
      // Made at full size at once: growing the vector later would move the buffers whose addresses
      // Bind has given to the driver.
      std::vector<ParameterBuffer> buffers(text.markers);
      for (size_t i = 0; i < text.markers; ++i) {
        Bind(statement, static_cast<SQLUSMALLINT>(i + 1), values[i], buffers[i]);
      }
      r = SQLExecute(statement);
    }
    // An UPDATE or DELETE that matches no row answers SQL_NO_DATA, which is no failure.
    if (r != SQL_NO_DATA) Check(r, SQL_HANDLE_STMT, statement, "SQLExecute");
    // One statement can give several results, for instance through a procedure or trigger. All are
    // gone through, since an error in a later one shows only when SQLMoreResults reaches it.
    while (true) {
      SQLSMALLINT columns = 0;
      Check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "SQLNumResultCols");
      if (columns > 0) {
        // Later row sets are passed over unread.
        if (!outcome.rows) outcome.rows = FetchAll(statement, columns);
      } else {
        SQLLEN count = -1;
        // A driver gives -1 when it has no count, so only positive numbers are added: 3, -1 and 2
        // make 5.
        if (SQL_SUCCEEDED(SQLRowCount(statement, &count)) && count > 0) outcome.affected += count;
      }
      r = SQLMoreResults(statement);
      if (r == SQL_NO_DATA) break;
      Check(r, SQL_HANDLE_STMT, statement, "SQLMoreResults");
    }
  }

  // Declared before connection_ and so destroyed after it, as ODBC requires the connection handle
  // to be freed first. Sharing it keeps the environment alive for a session that outlives its
  // driver.
  std::shared_ptr<OdbcHandle> environment_;
  OdbcHandle connection_;
  bool connected_ = false;
  bool sql_server_ = false;
  // The number of open levels, 0 outside a transaction; also the number in the next savepoint's
  // name.
  int depth_ = 0;
};

class OdbcDriver final : public DatabaseDriver {
 public:
  std::unique_ptr<DatabaseSession> Open(const std::string& connection_text) override {
    // Started on first use, so that a driver never used costs nothing.
    if (!environment_) environment_ = std::make_shared<OdbcHandle>();
    // If connecting raises, no session is returned, but the environment stays for the next
    // attempt.
    return std::make_unique<OdbcSession>(environment_, connection_text);
  }

 private:
  std::shared_ptr<OdbcHandle> environment_;
};

}  // namespace

std::unique_ptr<DatabaseDriver> NewOdbcDatabaseDriver() { return std::make_unique<OdbcDriver>(); }

}  // namespace platform
