/*
 * Cuts a text of SQL into statements and rewrites each one, as a vector of tokens edited in place,
 * into SQLite text or a command for the engine. RewriteSql tokenizes the whole text, numbers its
 * markers and splits it at the semicolons outside parentheses. RewriteStatement then runs the
 * passes in a fixed order: token fixes first, then DDL, and for what is not DDL the dates, TOP and
 * operators before rendering. The passes share no state but the tokens and find their way by
 * index, with Next, Prev and Close. A form that cannot be handled leaves through the exception
 * Unsupported throws, and no partial result is returned.
 */
#include "platform/sql_dialect.h"

#include <algorithm>
#include <cctype>

#include "platform/database_errors.h"
#include "platform/sql_dialect_dates.h"
#include "platform/sql_dialect_internal.h"

namespace platform {
namespace sql_internal {

void Unsupported(const std::string& what) { throw Error(kCommandError, what); }

// Token i itself counts, so a non-blank i comes back unchanged. When only blanks are left the
// result is t.size(), not kNone: compare it with the size before indexing.
size_t Next(const Tokens& t, size_t i) {
  while (i < t.size() && t[i].IsSpace()) ++i;
  return i;
}

// Looks strictly before i, unlike Next, which may return i itself.
size_t Prev(const Tokens& t, size_t i) {
  while (i > 0) {
    --i;
    if (!t[i].IsSpace()) return i;
  }
  return kNone;
}

// Expects t[open] to be the "(" itself. In "(a(b)c)" the depth runs 1, 2, 1, 0, so the index of
// the last ")" is returned and the inner one is passed over.
size_t Close(const Tokens& t, size_t open) {
  int depth = 0;
  for (size_t i = open; i < t.size(); ++i) {
    if (t[i].IsSymbol("(")) ++depth;
    if (t[i].IsSymbol(")") && --depth == 0) return i;
  }
  Unsupported("Incorrect syntax: a parenthesis is not closed.");
}

// Half-open ranges that still hold their blanks. A comma inside parentheses does not split: "a,
// f(b, c)" gives two parts. There is at least one part, so an empty range comes back as one empty
// part.
std::vector<std::pair<size_t, size_t>> SplitCommas(const Tokens& t, size_t begin, size_t end) {
  std::vector<std::pair<size_t, size_t>> parts;
  int depth = 0;
  size_t start = begin;
  for (size_t i = begin; i < end; ++i) {
    if (t[i].IsSymbol("(")) ++depth;
    if (t[i].IsSymbol(")")) --depth;
    if (depth == 0 && t[i].IsSymbol(",")) {
      parts.emplace_back(start, i);
      start = i + 1;
    }
  }
  parts.emplace_back(start, end);
  return parts;
}

// Drops the blanks at both ends and keeps those between tokens as written. A range of blanks alone
// gives an empty string.
std::string Text(const Tokens& t, size_t begin, size_t end) {
  while (begin < end && t[begin].IsSpace()) ++begin;
  while (end > begin && t[end - 1].IsSpace()) --end;
  std::string out;
  for (size_t i = begin; i < end; ++i) out += t[i].text;
  return out;
}

Tokens Slice(const Tokens& t, size_t begin, size_t end) {
  return Tokens(t.begin() + static_cast<ptrdiff_t>(begin), t.begin() + static_cast<ptrdiff_t>(end));
}

bool IsKeyword(const SqlToken& token) {
  static constexpr std::string_view kKeywords[] = {
      "select", "distinct", "all",    "top",    "from",       "where",   "group",     "by",
      "having", "order",    "asc",    "desc",   "union",      "except",  "intersect", "join",
      "inner",  "outer",    "full",   "cross",  "on",         "using",   "and",       "or",
      "not",    "is",       "in",     "like",   "escape",     "between", "exists",    "case",
      "when",   "then",     "else",   "end",    "insert",     "into",    "values",    "update",
      "set",    "delete",   "create", "table",  "alter",      "add",     "column",    "drop",
      "index",  "primary",  "key",    "unique", "constraint", "default", "collate",   "as"};
  // A quoted identifier is of another kind, so a table quoted because it is called "order" is not
  // refused by ReadName.
  if (token.kind != SqlTokenKind::kWord) return false;
  return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                     [&](std::string_view k) { return token.IsWord(k); });
}

// Appends the parts of a dotted name and returns the index just after the last one, with trailing
// blanks not skipped. On kNone nothing has been appended. Only the first part is tested against
// the keywords: after a dot a keyword can only be a name.
size_t ReadName(const Tokens& t, size_t i, std::vector<std::string>* parts) {
  i = Next(t, i);
  if (i >= t.size() || !t[i].IsName() || IsKeyword(t[i])) return kNone;
  parts->push_back(NameValue(t[i]));
  size_t after = i + 1;
  while (true) {
    size_t dot = Next(t, after);
    if (dot >= t.size() || !t[dot].IsSymbol(".")) return after;
    size_t name = Next(t, dot + 1);
    // A dot with no name behind it is not taken: the result points before the dot and the caller
    // meets it.
    if (name >= t.size() || !t[name].IsName()) return after;
    parts->push_back(NameValue(t[name]));
    after = name + 1;
  }
}

namespace {

// ?, ?, ? -> ?1, ?2, ?3 across the whole text.
int NumberMarkers(Tokens& t) {
  int n = 0;
  for (SqlToken& token : t) {
    if (token.kind == SqlTokenKind::kMarker) token.text = "?" + std::to_string(++n);
  }
  return n;
}

void RewriteJetTokens(Tokens& t) {
  // Month first, day first when that is impossible, and two-digit years split at 30: #3/4/29# is
  // the 4th of March 2029, while #3/4/30# falls in 1930.
  static const DateTextRules kJetLiteral{false, true, 30};
  for (size_t i = 0; i < t.size(); ++i) {
    SqlToken& token = t[i];
    if (token.kind == SqlTokenKind::kJetDate) {
      // The token's text still has its delimiters, one character at each end, which substr leaves
      // out.
      auto date =
          ParseDateText(std::string_view(token.text).substr(1, token.text.size() - 2), kJetLiteral);
      if (!date) Unsupported("Syntax error in date in query expression '" + token.text + "'.");
      token = StringToken(CanonicalDateText(*date));
    } else if (token.kind == SqlTokenKind::kString && token.text[0] == '"') {
      // SQLite takes a text in double quotes for a name first, so the value is taken out and
      // quoted again as a string.
      token = StringToken(StringValue(token));
    } else if (token.IsWord("true") || token.IsWord("false")) {
      // As a member (t.true) or a call (true(...)) the word is a name and must stay. Jet's true is
      // -1, not SQLite's 1, so comparisons with stored values depend on this number.
      size_t before = Prev(t, i), after = Next(t, i + 1);
      bool member = before != kNone && t[before].IsSymbol(".");
      bool call = after < t.size() && t[after].IsSymbol("(");
      if (!member && !call) token = {SqlTokenKind::kNumber, token.IsWord("true") ? "-1" : "0"};
    } else if (token.kind == SqlTokenKind::kNumber) {
      // Only a number directly after one of these words is a table name: in FROM 12 WHERE a = 12
      // the first becomes a quoted name and the second stays a number.
      size_t before = Prev(t, i);
      if (before != kNone &&
          (t[before].IsWord("from") || t[before].IsWord("into") || t[before].IsWord("update") ||
           t[before].IsWord("table") || t[before].IsWord("join"))) {
        token = {SqlTokenKind::kIdentifier, QuoteName(token.text)};
      }
    }
  }
  // a / b divides as doubles: a * 1.0 / b, which keeps the precedence.
  Tokens divided;
  // SQLite divides two integers as integers, 7 / 2 giving 3; written 7 * 1.0 / 2 it gives 3.5.
  // Each slash adds four tokens, so the result is built in a second vector, and the loop above can
  // rely on replacing tokens one for one.
  for (SqlToken& token : t) {
    if (token.IsSymbol("/")) {
      for (const SqlToken& part :
           {SymbolToken("*"), SpaceToken(), SqlToken{SqlTokenKind::kNumber, "1.0"}, SpaceToken()}) {
        divided.push_back(part);
      }
    }
    divided.push_back(std::move(token));
  }
  t = std::move(divided);
}

// convert(varchar(10), x) -> convert('varchar(10)', x), and the same for
// the date functions whose first argument is a keyword.
void QuoteKeywordArgument(Tokens& t, size_t open) {
  // open is the index of the call's "(". SplitCommas passes over nested parentheses, so
  // decimal(10, 2) is one argument and not two.
  size_t close = Close(t, open);
  auto parts = SplitCommas(t, open + 1, close);
  if (parts.size() < 2) return;
  std::string keyword;
  // Joins the tokens of the argument without blanks and in lower case: VARCHAR (10) becomes
  // 'varchar(10)'.
  for (size_t i = parts[0].first; i < parts[0].second; ++i) {
    if (t[i].IsSpace()) continue;
    if (t[i].kind == SqlTokenKind::kString) return;  // already a text
    for (char c : t[i].text)
      keyword.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // Erasing shifts the tokens behind, so the other ranges in parts are stale from here on;
  // parts[0].first still marks the place to insert.
  t.erase(t.begin() + static_cast<ptrdiff_t>(parts[0].first),
          t.begin() + static_cast<ptrdiff_t>(parts[0].second));
  t.insert(t.begin() + static_cast<ptrdiff_t>(parts[0].first), StringToken(keyword));
}

void RewriteTransactSqlTokens(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    size_t after = Next(t, i + 1);
    bool call = after < t.size() && t[after].IsSymbol("(");
    if ((t[i].IsWord("dbo") ||
         (t[i].kind == SqlTokenKind::kIdentifier && NameValue(t[i]) == "dbo")) &&
        after < t.size() && t[after].IsSymbol(".")) {
      // Erases up to and including the dot. The next token then sits at i, and --i makes the loop
      // look at it; at i == 0 the unsigned index wraps round and ++i brings it back to 0.
      t.erase(t.begin() + static_cast<ptrdiff_t>(i), t.begin() + static_cast<ptrdiff_t>(after + 1));
      --i;
    } else if (t[i].kind == SqlTokenKind::kString && t[i].text[0] != '\'') {
      t[i] = StringToken(StringValue(t[i]));  // N'...': every SQLite text is Unicode
    } else if (call && t[i].IsWord("isnull")) {
      t[i].text = "ifnull";
    } else if (call &&
               (t[i].IsWord("convert") || t[i].IsWord("datename") || t[i].IsWord("datepart") ||
                t[i].IsWord("dateadd") || t[i].IsWord("datediff"))) {
      // Changes only tokens after i, so the loop goes on and reaches a convert nested in a later
      // argument in its turn.
      QuoteKeywordArgument(t, after);
    }
  }
}

// @@IDENTITY, the identity the session's last insert gave, in both
// dialects -> last_insert_rowid(): an identity column is the row id.
void RewriteIdentity(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].IsWord("@@identity")) continue;
    t[i] = WordToken("last_insert_rowid");
    t.insert(t.begin() + static_cast<ptrdiff_t>(i) + 1, {SymbolToken("("), SymbolToken(")")});
  }
}

// DELETE t WHERE (SQL Server) and DELETE * FROM t (Jet) -> DELETE FROM t.
void AddDeleteFrom(Tokens& t) {
  size_t del = Next(t, 0);
  if (del >= t.size() || !t[del].IsWord("delete")) return;
  size_t next = Next(t, del + 1);
  // Once the star is gone, next is looked up again. In DELETE * FROM t it is then the FROM and the
  // test below leaves it alone; in DELETE t WHERE it is t, and FROM goes in before it.
  if (next < t.size() && t[next].IsSymbol("*")) {
    t.erase(t.begin() + static_cast<ptrdiff_t>(next));
    next = Next(t, del + 1);
  }
  if (next < t.size() && t[next].IsName() && !t[next].IsWord("from")) {
    t.insert(t.begin() + static_cast<ptrdiff_t>(next), {WordToken("FROM"), SpaceToken()});
  }
}

// The order matters. The token passes come before RewriteDdl, so CREATE TABLE dbo.t is read as t,
// and before MarkDateContexts, so Jet date literals are plain strings by then.
void RewriteStatement(Tokens& t, SqlDialect dialect, SqlSchema& schema,
                      std::vector<SqlCommand>* out) {
  AddDeleteFrom(t);
  RewriteIdentity(t);
  if (dialect == SqlDialect::kJet) {
    RewriteJetTokens(t);
  } else {
    RewriteTransactSqlTokens(t);
  }
  // True means the commands are already in out. On false RewriteDdl has added nothing and the
  // statement goes on as an ordinary one.
  if (RewriteDdl(t, dialect, schema, out)) return;
  SqlText text;
  MarkDateContexts(t, dialect, schema, &text.date_markers,
                   dialect == SqlDialect::kJet ? &text.number_markers : nullptr);
  RewriteTop(t);
  RewriteOperators(t, dialect);
  text.sql = RenderSql(t);
  out->push_back(std::move(text));
}

}  // namespace
}  // namespace sql_internal

SqlTypeClass ClassOfDeclaredType(std::string_view declared_type) {
  // Asked for every column of every result: the first word, lowered, in a
  // buffer on the stack. A longer word than the buffer holds is no type
  // named below, and only its start is looked at.
  char buffer[16];
  size_t length = 0;
  for (char c : declared_type) {
    const auto u = static_cast<unsigned char>(c);
    const bool lower = u >= 'a' && u <= 'z';
    const bool upper = u >= 'A' && u <= 'Z';
    // The first character that is no letter or digit ends the word: "varchar(10)" is looked up as
    // "varchar".
    if (!lower && !upper && !(u >= '0' && u <= '9')) break;
    // A 17th character sets length to 17 without being stored, which makes whole false below while
    // word keeps the first 16.
    if (length == sizeof buffer) {
      ++length;
      break;
    }
    buffer[length++] = upper ? static_cast<char>(u - 'A' + 'a') : c;
  }
  const std::string_view word(buffer, std::min(length, sizeof buffer));
  const bool whole = length <= sizeof buffer;
  // An empty type, or one that starts with a symbol, ends here; word[0] below needs at least one
  // character.
  if (word.empty()) return SqlTypeClass::kOther;
  auto in = [&](std::initializer_list<std::string_view> names) {
    return whole && std::find(names.begin(), names.end(), word) != names.end();
  };
  // Must come before the prefix test, which would take "timestamp" for a date because it starts
  // with "time".
  if (in({"timestamp"})) return SqlTypeClass::kOther;  // SQL Server's row version
  // The prefixes cover date, datetime, datetime2 and time at once, and work for a cut-off word
  // too. smalldatetime starts otherwise and needs its full name.
  if (word.rfind("date", 0) == 0 || word.rfind("time", 0) == 0 || in({"smalldatetime"})) {
    return SqlTypeClass::kDate;
  }
  constexpr auto kBoolean = SqlTypeClass::kBoolean;
  constexpr auto kReal = SqlTypeClass::kReal;
  constexpr auto kInteger = SqlTypeClass::kInteger;
  constexpr auto kText = SqlTypeClass::kText;
  // By the first letter, so that a word is compared with a few names only.
  struct Name {
    std::string_view name;
    SqlTypeClass type;
  };
  auto among = [&](std::initializer_list<Name> names) {
    for (const Name& n : names) {
      if (whole && n.name == word) return n.type;
    }
    return SqlTypeClass::kOther;
  };
  switch (word[0]) {
    case 'a':
      return among({{"autoincrement", kInteger}});
    case 'b':
      return among({{"bit", kBoolean},
                    {"boolean", kBoolean},
                    {"bool", kBoolean},
                    {"bigint", kInteger},
                    {"byte", kInteger}});
    case 'c':
      return among({{"currency", kReal},
                    {"counter", kInteger},
                    {"char", kText},
                    {"character", kText},
                    {"clob", kText}});
    case 'd':
      return among({{"double", kReal}, {"decimal", kReal}});
    case 'f':
      return among({{"float", kReal}});
    case 'i':
      return among({{"int", kInteger}, {"integer", kInteger}});
    case 'l':
      return among(
          {{"logical", kBoolean}, {"long", kInteger}, {"longtext", kText}, {"longchar", kText}});
    case 'm':
      return among({{"money", kReal}, {"memo", kText}});
    case 'n':
      return among({{"numeric", kReal}, {"nchar", kText}, {"nvarchar", kText}, {"ntext", kText}});
    case 'r':
      return among({{"real", kReal}});
    case 's':
      return among({{"smallmoney", kReal},
                    {"single", kReal},
                    {"smallint", kInteger},
                    {"short", kInteger},
                    {"string", kText}});
    case 't':
      return among({{"tinyint", kInteger}, {"text", kText}});
    case 'v':
      return among({{"varchar", kText}});
    case 'y':
      return among({{"yesno", kBoolean}});
    default:
      return SqlTypeClass::kOther;
  }
}

SqlRewrite RewriteSql(std::string_view sql, SqlDialect dialect, SqlSchema& schema) {
  // Within the function only: a directive at file scope would reach the
  // files compiled after this one in the same unit.
  using namespace sql_internal;
  Tokens all = TokenizeSql(sql, dialect);
  SqlRewrite result;
  // Numbered before the split, so the count runs on from one statement to the next: a = ?; b = ?
  // gives ?1 in the first and ?2 in the second.
  result.marker_count = NumberMarkers(all);
  int depth = 0;
  size_t start = 0;
  // Goes one step past the last token, so that a last statement without a semicolon is cut off by
  // the same code.
  for (size_t i = 0; i <= all.size(); ++i) {
    if (i < all.size()) {
      if (all[i].IsSymbol("(")) ++depth;
      if (all[i].IsSymbol(")") && --depth < 0) Unsupported("Incorrect syntax near ')'.");
      if (!(depth == 0 && all[i].IsSymbol(";"))) continue;
    }
    Tokens statement = Slice(all, start, i);
    start = i + 1;
    // Blank statements are dropped, so ";;" or a semicolon at the end of the text adds no command.
    if (Next(statement, 0) < statement.size()) {
      RewriteStatement(statement, dialect, schema, &result.commands);
    }
  }
  if (depth != 0) Unsupported("Incorrect syntax: a parenthesis is not closed.");
  return result;
}

}  // namespace platform
