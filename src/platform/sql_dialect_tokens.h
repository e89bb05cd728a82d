#ifndef ZOV_PLATFORM_SQL_DIALECT_TOKENS_H_
#define ZOV_PLATFORM_SQL_DIALECT_TOKENS_H_

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The two SQL dialects the program writes: Access (Jet) and SQL Server.
enum class SqlDialect { kJet, kTransactSql };

enum class SqlTokenKind {
  kSpace,       // blanks, line ends and comments, kept so text reads as written
  kWord,        // a bare name or keyword: letters, digits, _, @, #, $ and any non-ASCII byte
  kIdentifier,  // a quoted name: [x], "x" (SQL Server), `x`
  kString,      // '...' (N'...' too); in Jet also "..."
  kNumber,      // 12, 1.5, .5, 1e-3, 0x1F
  kJetDate,     // Jet only: #...#
  kMarker,      // ? or ?N
  kSymbol,      // punctuation and operators; <=, >=, <>, !=, || are one token
};

struct SqlToken {
  SqlTokenKind kind;
  std::string text;  // exactly as written

  bool IsSpace() const { return kind == SqlTokenKind::kSpace; }
  // A word equal, ASCII case aside, to the lower-case keyword.
  bool IsWord(std::string_view lower_keyword) const;
  bool IsSymbol(std::string_view symbol) const {
    return kind == SqlTokenKind::kSymbol && text == symbol;
  }
  // A bare or quoted name.
  bool IsName() const { return kind == SqlTokenKind::kWord || kind == SqlTokenKind::kIdentifier; }
};

// Splits SQL text into tokens; RenderSql of the result gives the text back.
// Never looks inside a string, a quoted name, a comment or a Jet date.
// An unclosed string, quoted name or Jet date raises Error(kCommandError).
std::vector<SqlToken> TokenizeSql(std::string_view sql, SqlDialect dialect);
std::string RenderSql(const std::vector<SqlToken>& tokens);

// The value of a string token ('It''s' gives It's; N'x' gives x).
std::string StringValue(const SqlToken& token);
// The name a name token stands for ([Año] and Año both give Año).
std::string NameValue(const SqlToken& token);
// SQL text of a string literal, quotes doubled.
std::string QuoteString(std::string_view value);
// SQL text of a quoted name ("x"), quotes doubled.
std::string QuoteName(std::string_view name);

SqlToken StringToken(std::string_view value);
SqlToken SymbolToken(std::string_view text);
SqlToken WordToken(std::string_view text);
SqlToken SpaceToken();

}  // namespace platform

#endif  // ZOV_PLATFORM_SQL_DIALECT_TOKENS_H_
