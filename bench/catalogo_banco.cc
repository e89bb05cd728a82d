/*
 * Builds catalog files holding a chosen number of printed notices and gives the benchmarks a plain
 * SQLite connection to them. A request for a size goes to one cache shared by the whole run; on a
 * miss it copies the installation's template, opens the copy and fills it with one generated
 * INSERT. The same generator writes pending notices too.
 */
#include "catalogo_banco.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "comun/carpeta_temporal.h"
#include "comun/instalacion_prueba.h"
#include "platform/database_text.h"
#include "platform/sql_dialect.h"

namespace {

// SQLite passes lengths with texts that need not end in a zero, so both views are built from the
// byte counts.
int ComparaTextos(void*, int a_bytes, const void* a, int b_bytes, const void* b) {
  return platform::CompareSpanish(std::string_view(static_cast<const char*>(a), a_bytes),
                                  std::string_view(static_cast<const char*>(b), b_bytes));
}

// The prepared catalogs of this run, in a folder removed at its end.
class CatalogosPreparados {
 public:
  // The size is recorded only after its file is complete, so a build that throws leaves no entry.
  // Map nodes don't move, so returned references outlast later insertions.
  const std::string& De(int64_t impresos) {
    auto hecho = ficheros_.find(impresos);
    if (hecho != ficheros_.end()) return hecho->second;
    const std::string fichero = carpeta_.ruta() + "/" + std::to_string(impresos) + ".sqlite";
    CopiaPlantillaInstalacion(fichero);
    {
      // This block closes the connection before the path is handed out, so callers copy a file
      // nobody here holds open.
      ConexionCatalogo c(fichero);
      // Nothing here needs to survive a crash: the file is made again by
      // the next run. Written straight into the file (through a log it
      // would be written twice) with the indexes' pages in memory; then
      // back to the write-ahead log the server keeps.
      c.Ejecuta("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -500000");
      // Zero must skip the insert: the recursive query emits its first row before testing the
      // count.
      if (impresos > 0) c.Ejecuta(InsertaAvisos(impresos, 1, true));
      c.Ejecuta("PRAGMA journal_mode = WAL");
    }
    return ficheros_.emplace(impresos, fichero).first->second;
  }

 private:
  CarpetaTemporal carpeta_{"zov_banco_catalogos_"};
  std::map<int64_t, std::string> ficheros_;
};

}  // namespace

ConexionCatalogo::ConexionCatalogo(const std::string& fichero) {
  if (sqlite3_open_v2(fichero.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle, which owns the message: copy the text first, then
    // close, as no destructor runs after this throw.
    const std::string texto = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + fichero + ": " + texto);
  }
  sqlite3_busy_timeout(db_, 5000);
  sqlite3_create_collation(db_, std::string(platform::kTextCollation).c_str(), SQLITE_UTF8, nullptr,
                           ComparaTextos);
}

ConexionCatalogo::~ConexionCatalogo() { sqlite3_close(db_); }

void ConexionCatalogo::Falla(const std::string& que) {
  throw std::runtime_error(que + ": " + sqlite3_errmsg(db_));
}

void ConexionCatalogo::Ejecuta(const std::string& sql) {
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Falla(sql);
}

int64_t ConexionCatalogo::Entero(const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Falla(sql);
  const int rc = sqlite3_step(s);
  const int64_t valor = rc == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
  // Finalized before any throw, so an error doesn't leak the statement.
  sqlite3_finalize(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Falla(sql);
  return valor;
}

std::string InsertaAvisos(int64_t n, int64_t primer_pedido, bool impreso) {
  const std::string cuantos = std::to_string(n);
  const std::string lineas = std::to_string(kLineasPorPedido);
  // With n = 1000, row 500 falls 86400 s on, at 10:00 of the 13th; row 999 at 172627 s, just
  // before the end.
  const std::string fecha =
      impreso ? "strftime('%Y-%m-%d %H:%M:%S', '2026-12-12 10:00:00', '+' || (i * 172800 / " +
                    cuantos + ") || ' seconds')"
              : "'2026-12-15 10:00:00'";
  return "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i + 1 < " + cuantos +
         ") INSERT INTO avisococina (Nlinea, NMesa, Descripcion, Cantidad, Grupo, "
         "LugarPreparacion, Operador, FechaHora, TipoArticulo, DescripcionMesa, "
         "DescripcionLugar, TIPOORDEN, NLineaActualizar, NumeroPedido, Estado, Comensales, "
         "Codigo, Impreso) SELECT i % " +
         lineas + " + 1, CASE i / " + lineas +
         " % 4 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 12 ELSE 15 END, 'Ensalada', 2, '1', "
         "'COCINA', 'Ana', " +
         fecha + ", 'N', 'Mesa', 'SALON', 0, 0, " + std::to_string(primer_pedido) + " + i / " +
         lineas + ", 0, 2, 'ENS', " + (impreso ? "1" : "0") + " FROM s";
}

const std::string& CatalogoConImpresos(int64_t impresos) {
  static CatalogosPreparados catalogos;
  return catalogos.De(impresos);
}
