/*
 * Cuts SQL text into tokens and turns tokens back into text, plain values and quoted literals.
 * TokenizeSql tries the token forms in a fixed order, and each push advances the position by
 * exactly the length it stores, so RenderSql on an unchanged list gives the input back. Comments
 * become space tokens, which lets later passes skip them like blanks. The dialect decides what a
 * double quote, a # and an N before a quote mean. StringValue and NameValue remove quoting, while
 * QuoteString and QuoteName add it.
 */
#include "platform/sql_dialect_tokens.h"

#include <cctype>

#include "platform/ascii_text.h"
#include "platform/database_errors.h"
#include "platform/database_text.h"

namespace platform {
namespace {

// In Jet a # opens a date, so it is no part of a name there.
bool IsWordChar(char c, SqlDialect dialect) {
  // The cast keeps bytes from 0x80 up from reaching isalnum as negative values, which is
  // undefined. Those bytes count as word characters, so UTF-8 names stay in one piece.
  unsigned char u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '@' || c == '$' || u >= 0x80 ||
         (c == '#' && dialect == SqlDialect::kTransactSql);
}

[[noreturn]] void Unclosed(std::string_view rest) {
  throw Error(kCommandError, "Unclosed quotation mark after the character string '" +
                                 std::string(rest.substr(0, 40)) + "'.");
}

// Length of a quoted run starting at i with the given closing character,
// where a doubled closing character stands for itself.
size_t QuotedLength(std::string_view s, size_t i, char close) {
  size_t k = i + 1;
  while (true) {
    size_t end = s.find(close, k);
    if (end == std::string_view::npos) Unclosed(s.substr(i));
    if (end + 1 < s.size() && s[end + 1] == close) {
      // Jumps past both characters of a doubled quote. For 'it''s' the search stops at offset 3,
      // resumes at 5, finds the end at 6 and returns 7.
      k = end + 2;
      continue;
    }
    return end + 1 - i;
  }
}

size_t NumberLength(std::string_view s, size_t i) {
  size_t k = i;
  if (s[k] == '0' && k + 1 < s.size() && (s[k + 1] == 'x' || s[k + 1] == 'X')) {
    k += 2;
    while (k < s.size() && std::isxdigit(static_cast<unsigned char>(s[k]))) ++k;
    return k - i;
  }
  while (k < s.size() && IsAsciiDigit(s[k])) ++k;
  if (k < s.size() && s[k] == '.') {
    ++k;
    while (k < s.size() && IsAsciiDigit(s[k])) ++k;
  }
  if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
    size_t e = k + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    // The exponent is taken only if a digit follows: 1e+5 is one number, while 12em gives 12 and
    // leaves em for the next token.
    if (e < s.size() && IsAsciiDigit(s[e])) {
      k = e;
      while (k < s.size() && IsAsciiDigit(s[k])) ++k;
    }
  }
  return k - i;
}

}  // namespace

// Only the token's side is lowered, so the argument must be in lower case. Quoted names such as
// [from] are of another kind and never match a keyword.
bool SqlToken::IsWord(std::string_view lower_keyword) const {
  if (kind != SqlTokenKind::kWord || text.size() != lower_keyword.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != lower_keyword[i]) return false;
  }
  return true;
}

std::vector<SqlToken> TokenizeSql(std::string_view s, SqlDialect dialect) {
  std::vector<SqlToken> out;
  size_t i = 0;
  auto push = [&](SqlTokenKind kind, size_t length) {
    out.push_back({kind, std::string(s.substr(i, length))});
    i += length;
  };
  while (i < s.size()) {
    char c = s[i];
    char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (std::isspace(static_cast<unsigned char>(c))) {
      size_t k = i;
      while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
      push(SqlTokenKind::kSpace, k - i);
    } else if (c == '-' && next == '-') {
      // The line feed is left for the next token, so a rendered comment still ends where it did.
      size_t end = s.find('\n', i);
      push(SqlTokenKind::kSpace, (end == std::string_view::npos ? s.size() : end) - i);
    } else if (c == '/' && next == '*') {
      size_t end = s.find("*/", i + 2);
      if (end == std::string_view::npos) Unclosed(s.substr(i));
      push(SqlTokenKind::kSpace, end + 2 - i);
    } else if (c == '\'') {
      push(SqlTokenKind::kString, QuotedLength(s, i, '\''));
    } else if ((c == 'N' || c == 'n') && next == '\'' && dialect == SqlDialect::kTransactSql) {
      push(SqlTokenKind::kString, 1 + QuotedLength(s, i + 1, '\''));
    } else if (c == '"') {
      push(dialect == SqlDialect::kJet ? SqlTokenKind::kString : SqlTokenKind::kIdentifier,
           QuotedLength(s, i, '"'));
    } else if (c == '[') {
      size_t end = s.find(']', i);
      if (end == std::string_view::npos) Unclosed(s.substr(i));
      push(SqlTokenKind::kIdentifier, end + 1 - i);
    } else if (c == '`') {
      push(SqlTokenKind::kIdentifier, QuotedLength(s, i, '`'));
    } else if (c == '#' && dialect == SqlDialect::kJet) {
      size_t end = s.find('#', i + 1);
      if (end == std::string_view::npos) Unclosed(s.substr(i));
      push(SqlTokenKind::kJetDate, end + 1 - i);
    } else if (IsAsciiDigit(c) || (c == '.' && IsAsciiDigit(next))) {
      push(SqlTokenKind::kNumber, NumberLength(s, i));
    } else if (c == '?') {
      size_t k = i + 1;
      while (k < s.size() && IsAsciiDigit(s[k])) ++k;
      push(SqlTokenKind::kMarker, k - i);
    } else if (IsWordChar(c, dialect)) {
      size_t k = i;
      while (k < s.size() && IsWordChar(s[k], dialect)) ++k;
      push(SqlTokenKind::kWord, k - i);
    } else {
      // Two-character operators are tried first; otherwise <> would split into < and >.
      std::string_view two = s.substr(i, 2);
      bool pair = two == "<=" || two == ">=" || two == "<>" || two == "!=" || two == "||" ||
                  two == "!<" || two == "!>";
      push(SqlTokenKind::kSymbol, pair ? 2 : 1);
    }
  }
  return out;
}

std::string RenderSql(const std::vector<SqlToken>& tokens) {
  std::string out;
  for (const SqlToken& t : tokens) out += t.text;
  return out;
}

std::string StringValue(const SqlToken& token) {
  std::string_view t = token.text;
  // A leading N can only be the prefix here, since quoted text otherwise starts with its quote.
  if (!t.empty() && (t[0] == 'N' || t[0] == 'n')) t.remove_prefix(1);
  if (t.size() < 2) return std::string(t);
  char quote = t[0];
  std::string out;
  for (size_t i = 1; i + 1 < t.size(); ++i) {
    out.push_back(t[i]);
    // Skips the second of two doubled quotes, so 'it''s' gives it's. The quote is taken from the
    // text itself, which makes this work for double quotes and backticks too.
    if (t[i] == quote) ++i;
  }
  return out;
}

std::string NameValue(const SqlToken& token) {
  if (token.kind != SqlTokenKind::kIdentifier) return token.text;
  // Brackets are cut off without undoubling; the other quoted forms go through StringValue.
  if (token.text[0] == '[') return token.text.substr(1, token.text.size() - 2);
  return StringValue(token);
}

std::string QuoteString(std::string_view value) { return "'" + DoubleSingleQuotes(value) + "'"; }

std::string QuoteName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out.push_back(c);
    // Doubles inner quotes so that they do not end the name: a"b becomes "a""b".
    if (c == '"') out.push_back('"');
  }
  return out + "\"";
}

SqlToken StringToken(std::string_view value) { return {SqlTokenKind::kString, QuoteString(value)}; }
SqlToken SymbolToken(std::string_view text) { return {SqlTokenKind::kSymbol, std::string(text)}; }
SqlToken WordToken(std::string_view text) { return {SqlTokenKind::kWord, std::string(text)}; }
SqlToken SpaceToken() { return {SqlTokenKind::kSpace, " "}; }

}  // namespace platform
