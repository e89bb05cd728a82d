// A loadable SQLite extension that gives outside tools the text collation
// of the embedded server, Modern_Spanish_CI_AS, which every text column of
// its catalogs declares. Without it a plain SQLite client cannot compare,
// sort or index those columns:
//
//   sqlite3 -cmd ".load build/zovcolacion" DIR/servidor/ZUPBASE.sqlite
//
// The comparison is the server's own (platform/database_text.h), so an
// index written by another process stays in the order the program reads.

#include <sqlite3ext.h>

#include <string_view>

#include "platform/database_text.h"
#include "platform/sql_dialect.h"

SQLITE_EXTENSION_INIT1

namespace {

int Compara(void*, int a_length, const void* a, int b_length, const void* b) {
  return platform::CompareSpanish(std::string_view(static_cast<const char*>(a), a_length),
                                  std::string_view(static_cast<const char*>(b), b_length));
}

}  // namespace

extern "C" int sqlite3_zovcolacion_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  const std::string nombre(platform::kTextCollation);
  return sqlite3_create_collation(db, nombre.c_str(), SQLITE_UTF8, nullptr, Compara);
}
