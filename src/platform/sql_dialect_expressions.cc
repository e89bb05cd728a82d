// The rewrites inside ordinary statements: date values by column type, TOP,
// and the "+" and "&" operators.

#include <optional>

#include "platform/database_text.h"
#include "platform/sql_dialect_dates.h"
#include "platform/sql_dialect_internal.h"

namespace platform::sql_internal {
namespace {

bool IsValue(const SqlToken& token) {
  return token.kind == SqlTokenKind::kString || token.kind == SqlTokenKind::kMarker;
}

// Matches whole symbol tokens; TokenizeSql has already joined pairs such as <= into one, so "<"
// cannot match the first half of "<=".
bool IsComparison(const SqlToken& token) {
  static constexpr std::string_view kOps[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
  for (std::string_view op : kOps) {
    if (token.IsSymbol(op)) return true;
  }
  return false;
}

// The dotted name that ends at index last, read backwards; empty when the
// token there is no name.
std::vector<std::string> NameEndingAt(const Tokens& t, size_t last) {
  std::vector<std::string> parts;
  // Prev gives kNone when nothing stands before an operator, so that test has to come before
  // t[last] is read.
  if (last == kNone || !t[last].IsName() || IsKeyword(t[last])) return parts;
  parts.insert(parts.begin(), NameValue(t[last]));
  size_t dot = Prev(t, last);
  while (dot != kNone && t[dot].IsSymbol(".")) {
    size_t name = Prev(t, dot);
    if (name == kNone || !t[name].IsName()) break;
    // Inserting at the front restores the written order: for Orders.Shipped the walk meets Shipped
    // first, and the result is {Orders, Shipped}.
    parts.insert(parts.begin(), NameValue(t[name]));
    dot = Prev(t, name);
  }
  return parts;
}

// Knows the tables a statement names and answers whether a column of them
// holds dates.
class DateColumns {
 public:
  // Scans the whole token list without regard to parentheses, so the tables of subqueries land in
  // the same flat list as those of the outer statement.
  DateColumns(const Tokens& t, SqlSchema& schema) : schema_(schema) {
    for (size_t i = 0; i < t.size(); ++i) {
      if (!(t[i].IsWord("from") || t[i].IsWord("join") || t[i].IsWord("update") ||
            t[i].IsWord("into"))) {
        continue;
      }
      size_t at = i + 1;
      while (true) {
        std::vector<std::string> parts;
        size_t end = ReadName(t, at, &parts);
        if (end == kNone) break;
        tables_.push_back(parts.back());
        // Of the four words, FROM alone may start a comma list; after the others one name is
        // taken.
        if (!t[i].IsWord("from")) break;
        size_t next = Next(t, end);
        // Steps over an alias, with or without AS, to reach a comma. In FROM Orders o, Items AS i
        // the o is skipped, the comma sends the loop to Items, and the missing comma after i ends
        // it. The IsKeyword test keeps a word that opens the next clause from being taken as an
        // alias.
        if (next < t.size() && t[next].IsWord("as")) next = Next(t, next + 1);
        if (next < t.size() && t[next].IsName() && !IsKeyword(t[next])) next = Next(t, next + 1);
        if (next >= t.size() || !t[next].IsSymbol(",")) break;
        at = next + 1;
      }
    }
  }

  const std::vector<std::string>& tables() const { return tables_; }

  bool IsDate(const std::vector<std::string>& path) { return ClassOf(path) == SqlTypeClass::kDate; }

  // The last part of path is the column and the one before it the table; anything further left is
  // ignored. The first candidate table that has the column decides. An empty path or an unknown
  // column yields kOther, which makes the callers leave the value as it is.
  SqlTypeClass ClassOf(const std::vector<std::string>& path) {
    if (path.empty()) return SqlTypeClass::kOther;
    std::vector<std::string> candidates;
    if (path.size() >= 2) {
      for (const auto& table : tables_) {
        if (EqualsIgnoringCase(table, path[path.size() - 2])) candidates = {table};
      }
    }
    // Aliases are not recorded, so o.Shipped matches no table name and is looked up in every table
    // of the statement, in the order they were found.
    if (candidates.empty()) candidates = tables_;  // unqualified, or qualified by an alias
    for (const auto& table : candidates) {
      for (const SqlColumn& column : schema_.Columns(table)) {
        if (EqualsIgnoringCase(column.name, path.back())) {
          return ClassOfDeclaredType(column.declared_type);
        }
      }
    }
    return SqlTypeClass::kOther;
  }

 private:
  // Held by reference, so the schema must outlive this object.
  SqlSchema& schema_;
  std::vector<std::string> tables_;
};

// Where the dates of one statement go: the markers found, and the rules
// its date texts are read with.
struct DateSink {
  // Must not be null: MarkValue writes through it without a test, unlike number_markers.
  std::vector<int>* markers;
  DateTextRules rules;
  // Where the markers of number columns go; nullptr when not wanted.
  std::vector<int>* number_markers = nullptr;
};

bool IsNumberClass(SqlTypeClass c) {
  return c == SqlTypeClass::kReal || c == SqlTypeClass::kInteger;
}

// Treats one token according to the class of the column it meets. Markers are reported by number,
// while a date string is replaced in place by its canonical form; text that does not parse as a
// date stays unchanged. The number of tokens never changes, so indexes held by the callers remain
// valid.
void MarkValue(Tokens& t, size_t i, const DateSink& sink,
               SqlTypeClass column = SqlTypeClass::kDate) {
  if (i >= t.size()) return;
  if (IsNumberClass(column)) {
    if (sink.number_markers && t[i].kind == SqlTokenKind::kMarker) {
      // Drops the "?" and reads the rest, so ?3 gives 3. std::stoi throws when no digits follow,
      // so markers have to be numbered before they get here.
      sink.number_markers->push_back(std::stoi(t[i].text.substr(1)));
    }
    return;
  }
  if (column != SqlTypeClass::kDate) return;
  if (t[i].kind == SqlTokenKind::kMarker) {
    sink.markers->push_back(std::stoi(t[i].text.substr(1)));
  } else if (t[i].kind == SqlTokenKind::kString) {
    if (auto date = ParseDateText(StringValue(t[i]), sink.rules)) {
      t[i] = StringToken(CanonicalDateText(*date));
    }
  }
}

// INSERT INTO t [(columns)] VALUES (...), (...)
void MarkInsertValues(Tokens& t, SqlSchema& schema, const DateSink& sink) {
  size_t insert = Next(t, 0);
  if (insert >= t.size() || !t[insert].IsWord("insert")) return;
  size_t into = Next(t, insert + 1);
  if (into >= t.size() || !t[into].IsWord("into")) return;
  std::vector<std::string> table;
  size_t at = ReadName(t, into + 1, &table);
  if (at == kNone) return;
  std::vector<SqlColumn> columns = schema.Columns(table.back());
  // Holds the class of each value position, numbers included, and not just whether it is a date.
  std::vector<SqlTypeClass> is_date;
  size_t next = Next(t, at);
  if (next < t.size() && t[next].IsSymbol("(")) {
    size_t close = Close(t, next);
    for (auto [b, e] : SplitCommas(t, next + 1, close)) {
      size_t first = Next(t, b);
      std::string name = first < e ? NameValue(t[first]) : "";
      SqlTypeClass kind = SqlTypeClass::kOther;
      for (const SqlColumn& c : columns) {
        if (EqualsIgnoringCase(c.name, name)) kind = ClassOfDeclaredType(c.declared_type);
      }
      // A column the schema does not know still gets an entry, kOther, because the values are
      // matched to this list by position.
      is_date.push_back(kind);
    }
    next = Next(t, close + 1);
  } else {
    // Without a column list the values follow the order in which the schema returns the columns.
    for (const SqlColumn& c : columns) {
      is_date.push_back(ClassOfDeclaredType(c.declared_type));
    }
  }
  // Other sources of rows, such as INSERT ... SELECT, are not handled here.
  if (next >= t.size() || !t[next].IsWord("values")) return;
  for (size_t group = Next(t, next + 1); group < t.size() && t[group].IsSymbol("(");) {
    size_t close = Close(t, group);
    auto values = SplitCommas(t, group + 1, close);
    // Stops at the shorter list, so surplus values, or an empty list from an unknown table, cause
    // no access past the end.
    for (size_t k = 0; k < values.size() && k < is_date.size(); ++k) {
      size_t v = Next(t, values[k].first);
      // Accepts a value only if it is a single token: the first non-blank lies inside the range
      // and the next one at or beyond its end. ?1 qualifies, ?1 + 1 does not.
      if (v < values[k].second && Next(t, v + 1) >= values[k].second) {
        MarkValue(t, v, sink, is_date[k]);
      }
    }
    size_t comma = Next(t, close + 1);
    if (comma >= t.size() || !t[comma].IsSymbol(",")) break;
    group = Next(t, comma + 1);
  }
}

// Rendering of the operator tree.
struct Node {
  // Meaningful only while group and block are both false. A group keeps no parenthesis tokens, as
  // Render writes them itself.
  SqlToken token;
  std::vector<Node> inner;
  bool group = false;  // ( inner )
  bool block = false;  // inner is CASE ... END
};

// Declared ahead because the two overloads call each other: one renders a node through its
// children, the other a range through its nodes.
std::string Render(const std::vector<Node>& seq, size_t begin, size_t end);

std::string Render(const Node& n) {
  if (n.group) return "(" + Render(n.inner, 0, n.inner.size()) + ")";
  if (n.block) return Render(n.inner, 0, n.inner.size());
  return n.token.text;
}

// Trims blanks at both ends of the range but keeps those between nodes, so the operand "b * 2 "
// becomes "b * 2".
std::string Render(const std::vector<Node>& seq, size_t begin, size_t end) {
  while (begin < end && !seq[begin].group && !seq[begin].block && seq[begin].token.IsSpace())
    ++begin;
  while (end > begin && !seq[end - 1].group && !seq[end - 1].block &&
         seq[end - 1].token.IsSpace()) {
    --end;
  }
  std::string out;
  for (size_t i = begin; i < end; ++i) out += Render(seq[i]);
  return out;
}

// Recursive descent over a shared index. It stops on a ")" without consuming it, and the call that
// saw the "(" steps over it. For f(a) the inner call returns {a} with i on the ")".
std::vector<Node> Build(const Tokens& t, size_t& i) {
  std::vector<Node> seq;
  while (i < t.size() && !t[i].IsSymbol(")")) {
    if (t[i].IsSymbol("(")) {
      Node group;
      group.group = true;
      ++i;
      group.inner = Build(t, i);
      ++i;  // the ")"; balance was checked when the statements were split
      seq.push_back(std::move(group));
    } else {
      seq.push_back({t[i++], {}, false, false});
    }
  }
  return seq;
}

// The flags are tested first because a group or block never has its token filled in.
bool IsSpaceNode(const Node& n) { return !n.group && !n.block && n.token.IsSpace(); }

size_t NextNode(const std::vector<Node>& seq, size_t i) {
  while (i < seq.size() && IsSpaceNode(seq[i])) ++i;
  return i;
}

// Leaving keywords out stops a chain of operands at the next clause or at AND.
bool IsNameNode(const Node& n) {
  return !n.group && !n.block && n.token.IsName() && !IsKeyword(n.token);
}

class OperatorRewriter {
 public:
  explicit OperatorRewriter(SqlDialect dialect) : jet_(dialect == SqlDialect::kJet) {}

  // Works from the inside out: parentheses, then CASE blocks, then the chains at this level, so
  // operands are already rewritten when a chain renders them to text. RewriteChainAt always
  // returns an index beyond i, which makes the loop end.
  void Transform(std::vector<Node>& seq) {
    for (Node& n : seq) {
      if (n.group) Transform(n.inner);
    }
    MakeCaseBlocks(seq);
    for (size_t i = NextNode(seq, 0); i < seq.size(); i = NextNode(seq, i)) {
      i = RewriteChainAt(seq, i);
    }
  }

 private:
  void MakeCaseBlocks(std::vector<Node>& seq) {
    for (size_t i = 0; i < seq.size(); ++i) {
      if (seq[i].group || !seq[i].token.IsWord("case")) continue;
      int depth = 0;
      size_t end = i;
      for (; end < seq.size(); ++end) {
        // A parenthesised CASE lives in the group's own sequence, so it must not count here.
        // Nested ones at this level do: CASE CASE END END takes depth through 1, 2, 1, 0, and the
        // last END closes the outer one.
        if (seq[end].group || seq[end].block) continue;
        if (seq[end].token.IsWord("case")) ++depth;
        if (seq[end].token.IsWord("end") && --depth == 0) break;
      }
      if (end == seq.size()) return;
      // The outer CASE and END are left out of the interior. With them in it, Transform would find
      // the same CASE again and recurse without end. Nested CASEs become blocks in that call.
      std::vector<Node> interior(seq.begin() + static_cast<ptrdiff_t>(i) + 1,
                                 seq.begin() + static_cast<ptrdiff_t>(end));
      Transform(interior);
      Node block;
      block.block = true;
      block.inner.push_back(seq[i]);
      for (Node& n : interior) block.inner.push_back(std::move(n));
      block.inner.push_back(seq[end]);
      // The whole span shrinks to one node at i, so the loop goes on with whatever followed END.
      seq.erase(seq.begin() + static_cast<ptrdiff_t>(i),
                seq.begin() + static_cast<ptrdiff_t>(end) + 1);
      seq.insert(seq.begin() + static_cast<ptrdiff_t>(i), std::move(block));
    }
  }

  bool IsSymbolNode(const Node& n, std::string_view s) const {
    return !n.group && !n.block && n.token.IsSymbol(s);
  }

  // All of these form one level. That suffices because a term is rendered as written, so the
  // precedence among them is left to whoever reads the SQL.
  bool IsMultiplicative(const Node& n) const {
    if (IsSymbolNode(n, "*") || IsSymbolNode(n, "/") || IsSymbolNode(n, "%")) return true;
    return jet_ && (IsSymbolNode(n, "\\") || IsSymbolNode(n, "^") ||
                    (!n.group && !n.block && n.token.IsWord("mod")));
  }

  // The index after the operand starting at i, or kNone.
  size_t ParseOperand(const std::vector<Node>& seq, size_t i) const {
    i = NextNode(seq, i);
    // Leading signs belong to the operand, so in a + -b the minus is not taken for an operator
    // that joins.
    while (i < seq.size() &&
           (IsSymbolNode(seq[i], "-") || IsSymbolNode(seq[i], "+") || IsSymbolNode(seq[i], "~"))) {
      i = NextNode(seq, i + 1);
    }
    if (i >= seq.size()) return kNone;
    const Node& n = seq[i];
    if (n.group || n.block) return i + 1;
    SqlTokenKind kind = n.token.kind;
    if (kind == SqlTokenKind::kString || kind == SqlTokenKind::kNumber ||
        kind == SqlTokenKind::kMarker) {
      return i + 1;
    }
    if (!IsNameNode(n)) return kNone;
    size_t end = i + 1;
    while (true) {
      size_t dot = NextNode(seq, end);
      if (dot >= seq.size() || !IsSymbolNode(seq[dot], ".")) break;
      size_t name = NextNode(seq, dot + 1);
      if (name >= seq.size() || !IsNameNode(seq[name])) break;
      end = name + 1;
    }
    // A name followed by a group is a call and its arguments are part of the operand, even with
    // blanks before the parenthesis.
    size_t call = NextNode(seq, end);
    if (call < seq.size() && seq[call].group) end = call + 1;
    return end;
  }

  // Rewrites the chain of operands starting at i when it joins with + or &;
  // returns the index to go on from.
  size_t RewriteChainAt(std::vector<Node>& seq, size_t i) {
    size_t end = ParseOperand(seq, i);
    if (end == kNone) return i + 1;
    std::vector<size_t> starts{i}, ops;
    bool joins = false;
    while (true) {
      size_t op = NextNode(seq, end);
      if (op >= seq.size()) break;
      // In Transact-SQL & is the bitwise operator, so there it ends the chain instead of joining
      // text.
      bool additive = IsSymbolNode(seq[op], "+") || IsSymbolNode(seq[op], "-") ||
                      (jet_ && IsSymbolNode(seq[op], "&"));
      if (!additive && !IsMultiplicative(seq[op])) break;
      size_t next = ParseOperand(seq, op + 1);
      // An operator without an operand after it stays outside the chain, which ends at the last
      // complete operand.
      if (next == kNone) break;
      // A chain of only -, * and the like needs no function call and keeps its nodes untouched.
      joins = joins || IsSymbolNode(seq[op], "+") || IsSymbolNode(seq[op], "&");
      ops.push_back(op);
      starts.push_back(op + 1);
      end = next;
    }
    if (!joins) return end;
    std::string text = Concatenation(seq, starts, ops, end);
    seq.erase(seq.begin() + static_cast<ptrdiff_t>(i), seq.begin() + static_cast<ptrdiff_t>(end));
    // The text had to be built before the erase, as starts and ops index the old nodes. One word
    // now stands for the whole chain.
    seq.insert(seq.begin() + static_cast<ptrdiff_t>(i),
               Node{{SqlTokenKind::kWord, text}, {}, false, false});
    return i + 1;
  }

  // Operand k spans [starts[k], next operator or end); ops[k] joins k and k+1.
  std::string Concatenation(const std::vector<Node>& seq, const std::vector<size_t>& starts,
                            const std::vector<size_t>& ops, size_t end) const {
    auto operand_end = [&](size_t k) { return k < ops.size() ? ops[k] : end; };
    std::string result, additive, term;
    size_t term_start = starts[0];
    std::string pending_op;  // the additive operator before the current term
    auto close_term = [&](size_t k) {
      term = Render(seq, term_start, operand_end(k));
      if (pending_op.empty()) {
        additive = term;
      } else if (pending_op == "+") {
        // Wrapping what has been gathered so far keeps the grouping from the left: a - b + c
        // becomes zov_add(a - b, c).
        additive = "zov_add(" + additive + ", " + term + ")";
      } else {
        additive += " - " + term;
      }
    };
    for (size_t k = 0; k <= ops.size(); ++k) {
      // Skipping without moving term_start lets the term grow across this operator.
      if (k < ops.size() && IsMultiplicative(seq[ops[k]])) continue;
      close_term(k);
      if (k == ops.size() || IsSymbolNode(seq[ops[k]], "&")) {
        result = result.empty() ? additive : "zov_concat(" + result + ", " + additive + ")";
        // With no pending operator the next term starts a fresh additive part instead of extending
        // the one just stored.
        pending_op.clear();
      } else {
        pending_op = seq[ops[k]].token.text;
      }
      if (k < ops.size()) term_start = starts[k + 1];
    }
    return result;
  }

  bool jet_;
};

}  // namespace

// Looks at INSERT values first, then at comparisons, BETWEEN and IN. Tokens are replaced but never
// added or removed, so the loop index stays good. Number markers come from INSERT and comparisons
// only; the other two forms act on date columns alone.
void MarkDateContexts(Tokens& t, SqlDialect dialect, SqlSchema& schema,
                      std::vector<int>* date_markers, std::vector<int>* number_markers) {
  DateColumns columns(t, schema);
  if (columns.tables().empty()) return;
  // The old runtime reads two-digit years below 30 as 20yy, SQL Server below 50.
  DateSink sink{date_markers, {true, false, dialect == SqlDialect::kJet ? 30 : 50}, number_markers};
  MarkInsertValues(t, schema, sink);
  for (size_t i = 0; i < t.size(); ++i) {
    if (IsComparison(t[i])) {
      size_t left = Prev(t, i), right = Next(t, i + 1);
      SqlTypeClass left_kind = SqlTypeClass::kOther;
      // The assignment in UPDATE t SET Shipped = ?1 passes through here as well, since its = is a
      // comparison symbol too.
      if (right < t.size() && IsValue(t[right])) left_kind = columns.ClassOf(NameEndingAt(t, left));
      if (left_kind == SqlTypeClass::kDate || IsNumberClass(left_kind)) {
        MarkValue(t, right, sink, left_kind);
      } else if (left != kNone && IsValue(t[left])) {
        std::vector<std::string> path;
        size_t after = ReadName(t, i + 1, &path);
        size_t call = after == kNone ? kNone : Next(t, after);
        // A name followed by "(" is a function rather than a column, so the value compared with it
        // is left alone.
        if (after != kNone && !(call < t.size() && t[call].IsSymbol("("))) {
          MarkValue(t, left, sink, columns.ClassOf(path));
        }
      }
    } else if (t[i].IsWord("between")) {
      if (!columns.IsDate(NameEndingAt(t, Prev(t, i)))) continue;
      size_t low = Next(t, i + 1), and_word = Next(t, low + 1), high = Next(t, and_word + 1);
      MarkValue(t, low, sink);
      // The AND is expected right after a single-token lower bound; otherwise the upper bound is
      // not marked.
      if (and_word < t.size() && t[and_word].IsWord("and")) MarkValue(t, high, sink);
    } else if (t[i].IsWord("in")) {
      size_t before = Prev(t, i);
      // Steps over NOT so that the column is found in Shipped NOT IN (...) too.
      if (before != kNone && t[before].IsWord("not")) before = Prev(t, before);
      size_t open = Next(t, i + 1);
      if (open >= t.size() || !t[open].IsSymbol("(") || !columns.IsDate(NameEndingAt(t, before))) {
        continue;
      }
      for (auto [b, e] : SplitCommas(t, open + 1, Close(t, open))) {
        size_t v = Next(t, b);
        // Only lone tokens count, so the contents of IN (SELECT ...) are not taken for values.
        if (v < e && Next(t, v + 1) >= e) MarkValue(t, v, sink);
      }
    }
  }
}

// Moves the count to a LIMIT at the end of the same SELECT: SELECT TOP 5 a FROM t ends up as
// SELECT a FROM t LIMIT 5. Nested SELECTs are met later in the same loop and get their own LIMIT.
void RewriteTop(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].IsWord("select")) continue;
    size_t top = Next(t, i + 1);
    if (top < t.size() && (t[top].IsWord("distinct") || t[top].IsWord("all")))
      top = Next(t, top + 1);
    if (top >= t.size() || !t[top].IsWord("top")) continue;
    size_t value = Next(t, top + 1), value_end;
    std::string count;
    if (value < t.size() && t[value].IsSymbol("(")) {
      // value_end lies after the ")", while count is the text between the parentheses, so TOP (?1)
      // gives ?1.
      value_end = Close(t, value) + 1;
      count = Text(t, value + 1, value_end - 1);
    } else if (value < t.size() &&
               (t[value].kind == SqlTokenKind::kNumber || t[value].kind == SqlTokenKind::kMarker)) {
      value_end = value + 1;
      count = t[value].text;
    } else {
      // Does not return, so value_end is set on every path that goes on.
      Unsupported("Incorrect syntax near 'TOP'.");
    }
    size_t after = Next(t, value_end);
    if (after < t.size() && (t[after].IsWord("percent") || t[after].IsWord("with"))) {
      Unsupported("TOP ... PERCENT and TOP ... WITH TIES are not supported.");
    }
    size_t end = value_end;
    for (int depth = 0; end < t.size(); ++end) {
      if (t[end].IsSymbol("(")) ++depth;
      // Finds the end of this SELECT. A ")" met at depth 0 closes the subquery around it; one met
      // at depth 1, as in f(b), only brings depth back to 0. At the outer level the scan runs to
      // the last token.
      if (t[end].IsSymbol(")") && depth-- == 0) break;
    }
    // Inserting comes before erasing because end lies at or after value_end: the insertion leaves
    // top and value_end in place, whereas erasing first would shift end.
    t.insert(
        t.begin() + static_cast<ptrdiff_t>(end),
        {SpaceToken(), WordToken("LIMIT"), SpaceToken(), SqlToken{SqlTokenKind::kNumber, count}});
    t.erase(t.begin() + static_cast<ptrdiff_t>(top), t.begin() + static_cast<ptrdiff_t>(value_end));
  }
}

// Leaves the whole statement as a single word token. Passes that look for separate tokens, such as
// MarkDateContexts and RewriteTop, therefore have to run before it.
void RewriteOperators(Tokens& t, SqlDialect dialect) {
  size_t i = 0;
  std::vector<Node> seq = Build(t, i);
  OperatorRewriter(dialect).Transform(seq);
  std::string text;
  for (const Node& n : seq) text += Render(n);
  t = {SqlToken{SqlTokenKind::kWord, text}};
}

}  // namespace platform::sql_internal
