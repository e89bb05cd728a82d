#ifndef ZOV_BENCH_CATALOGO_BANCO_H_
#define ZOV_BENCH_CATALOGO_BANCO_H_

#include <sqlite3.h>

#include <cstdint>
#include <string>

// The benchmarks' own access to the main catalog's file, as an outside
// SQLite client has it, and the catalogs they start from.

// The notices one cycle takes in: 100 orders of 10 lines.
inline constexpr int kAvisosPorCiclo = 1000;
inline constexpr int kLineasPorPedido = 10;

// A connection of the benchmark's own to a catalog file of the embedded
// server: the server's text collation registered (every text column
// declares it), a lock waited for up to 5 seconds. Errors raise
// std::runtime_error with SQLite's text.
class ConexionCatalogo {
 public:
  explicit ConexionCatalogo(const std::string& fichero);
  ~ConexionCatalogo();
  ConexionCatalogo(const ConexionCatalogo&) = delete;
  ConexionCatalogo& operator=(const ConexionCatalogo&) = delete;

  sqlite3* db() { return db_; }
  // Runs the statements of the text.
  void Ejecuta(const std::string& sql);
  // The first column of the query's first row; 0 for none or Null.
  int64_t Entero(const std::string& sql);
  // Raises the connection's last error, prefixed by `que`.
  [[noreturn]] void Falla(const std::string& que);

 private:
  sqlite3* db_ = nullptr;
};

// n notices (n > 0) in 10-line orders from order `primer_pedido`, over tables 1,
// 2, 12 and 15 (zones SALON and TERRAZA), place COCINA. Pending ones are
// written at 10:00 of the benchmarks' day, 15/12/2026; printed ones are
// the days before: spread over the two days up to 10:00 of the 14th, older
// than the day the station reads by time and newer than the five days the
// start-up purge keeps.
std::string InsertaAvisos(int64_t n, int64_t primer_pedido, bool impreso);

// The host path of a catalog file with the installation's schema and
// `impresos` printed notices (InsertaAvisos from order 1), made the first
// time a size is asked for and kept until the run ends, so each size is
// built once per run. Callers copy it and never write into it.
const std::string& CatalogoConImpresos(int64_t impresos);

#endif  // ZOV_BENCH_CATALOGO_BANCO_H_
