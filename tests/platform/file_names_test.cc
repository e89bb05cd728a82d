/*
 * Checks file name comparison and wildcard matching through tables of cases, each traced by its
 * own strings so that a failure names its row.
 */
#include "platform/file_names.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Ó and ó differ only in their second UTF-8 byte, 0x93 against 0xB3. The signs × and ÷ are the
// same 0x20 apart, so folding by that distance alone would wrongly join them.
TEST(FileNamesTest, NamesCompareIgnoringAsciiAndLatinCase) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"ParametrosLocales.mdb", "parametroslocales.MDB", true},
      {"CAMIÓN.txt", "camión.TXT", true},
      {"Ñoño", "ñOÑO", true},
      {"x×", "x÷", false},  // Multiplication and division signs are no letter pair.
      {"a.txt", "a.txt ", false},
      {"a", "b", false},
      {"\xC1", "\xE1", false},  // Stray bytes are no letters.
      {"\xC1", "\xC1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(SameFileName(c.a, c.b), c.same);
  }
}

// For "*abd" on "abcabd" the star must try again after "ab" meets "c". "*.*" also takes a name
// without a dot.
TEST(FileNamesTest, WildcardsMatchRunsAndSingleCharactersIgnoringCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"Ticket.TXT", "*.txt", true},
      {"ticket.txt", "TICKET.TXT", true},
      {"ticket.txt", "t?cket.txt", true},
      {"tcket.txt", "t?cket.txt", false},
      {"tíicket.txt", "t??cket.txt", true},  // "?" takes one character, not one byte.
      {"ticket.txt.bak", "*.txt", false},
      {"a.b.c", "*.c", true},
      {"abcabd", "*abd", true},
      {"ab", "a*b*", true},
      {"README", "*.*", true},
      {"", "*", true},
      {"x", "", false},
      {"FACTURA_12.xml", "factura_*.XML", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches);
  }
}

}  // namespace
}  // namespace platform
