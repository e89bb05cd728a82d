#ifndef ZOV_PLATFORM_SQL_DIALECT_INTERNAL_H_
#define ZOV_PLATFORM_SQL_DIALECT_INTERNAL_H_

// Helpers shared by the parts of the SQL rewriter (sql_dialect*.cc). Not
// for use outside them.

#include <string>
#include <utility>
#include <vector>

#include "platform/sql_dialect.h"
#include "platform/sql_dialect_tokens.h"

namespace platform::sql_internal {

using Tokens = std::vector<SqlToken>;

inline constexpr size_t kNone = static_cast<size_t>(-1);

[[noreturn]] void Unsupported(const std::string& what);

// Index of the first token at or after i that is not a space; size() if none.
size_t Next(const Tokens& t, size_t i);
// Index of the last token before i that is not a space; kNone if none.
size_t Prev(const Tokens& t, size_t i);
// Index of the ")" closing the "(" at open; raises when there is none.
size_t Close(const Tokens& t, size_t open);
// Ranges [begin, end) between the commas at the top level of [begin, end).
std::vector<std::pair<size_t, size_t>> SplitCommas(const Tokens& t, size_t begin, size_t end);
// The tokens of [begin, end) as text, blanks around removed.
std::string Text(const Tokens& t, size_t begin, size_t end);
// A copy of [begin, end).
Tokens Slice(const Tokens& t, size_t begin, size_t end);

// A word that ends an expression (SELECT, FROM, AND, AS ...).
bool IsKeyword(const SqlToken& token);

// Reads a dotted name at i (a.b.c); returns the index after it, kNone when
// there is no name at i. parts receives the names.
size_t ReadName(const Tokens& t, size_t i, std::vector<std::string>* parts);

// The statement forms of sql_dialect_ddl.cc. Each returns false when the
// statement is not of its kind.
bool RewriteDdl(Tokens& t, SqlDialect dialect, SqlSchema& schema, std::vector<SqlCommand>* out);

// The expression rewrites of sql_dialect_expressions.cc, on a DML statement.
void MarkDateContexts(Tokens& t, SqlDialect dialect, SqlSchema& schema,
                      std::vector<int>* date_markers, std::vector<int>* number_markers);
void RewriteTop(Tokens& t);
void RewriteOperators(Tokens& t, SqlDialect dialect);

}  // namespace platform::sql_internal

#endif  // ZOV_PLATFORM_SQL_DIALECT_INTERNAL_H_
