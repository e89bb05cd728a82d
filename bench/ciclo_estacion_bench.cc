// One print-station cycle on the embedded server: 1,000 new kitchen
// notices (100 orders of 10 lines, for one kitchen printer) taken in,
// printed and marked, over a queue that already holds 100,000 or 1,000,000
// printed notices. The cycle's cost must not grow with the printed rows.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/page_printer_recording.h"
#include "station/ciclo.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"

namespace {

constexpr int kNuevos = 1000;

// Runs SQL straight on the catalog's file, as a bulk loader would.
void EjecutaEnFichero(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string texto = error ? error : "sqlite3_exec";
    sqlite3_free(error);
    throw std::runtime_error(texto);
  }
}

// n notices in 10-line orders from order `primer_pedido`, over tables 1,
// 2, 12 and 15, written now; printed or pending.
std::string InsertaAvisos(int64_t n, int64_t primer_pedido, bool impreso) {
  return "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i + 1 < " +
         std::to_string(n) +
         ") INSERT INTO avisococina (Nlinea, NMesa, Descripcion, Cantidad, Grupo, "
         "LugarPreparacion, Operador, FechaHora, TipoArticulo, DescripcionMesa, "
         "DescripcionLugar, TIPOORDEN, NLineaActualizar, NumeroPedido, Estado, Comensales, "
         "Codigo, Impreso) SELECT i % 10 + 1, CASE i / 10 % 4 WHEN 0 THEN 1 WHEN 1 THEN 2 "
         "WHEN 2 THEN 12 ELSE 15 END, 'Ensalada', 2, '1', 'COCINA', 'Ana', "
         "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'N', 'Mesa', 'SALON', 0, 0, " +
         std::to_string(primer_pedido) + " + i / 10, 0, 2, 'ENS', " + (impreso ? "1" : "0") +
         " FROM s";
}

void BM_CicloEstacion(benchmark::State& state) {
  const int64_t impresos = state.range(0);
  EstacionPrueba base;
  Programa& p = base.p();
  base.Impresoras({{"COCINA", 1}});
  base.prueba().grabacion().AddPrinter("COCINA");
  p.Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};

  sqlite3* db = nullptr;
  const std::string fichero = base.prueba().carpeta() + "/servidor/ZUPBASE.sqlite";
  if (sqlite3_open(fichero.c_str(), &db) != SQLITE_OK) {
    state.SkipWithError("cannot open the catalog");
    return;
  }
  sqlite3_busy_timeout(db, 5000);
  EjecutaEnFichero(db, InsertaAvisos(impresos, 1, true));
  // A first cycle takes the station past its first intake.
  CicloEstacion(p);

  int64_t pedido = impresos / 10 + 1;
  for (auto _ : state) {
    state.PauseTiming();
    EjecutaEnFichero(db, InsertaAvisos(kNuevos, pedido, false));
    pedido += kNuevos / 10;
    state.ResumeTiming();
    CicloEstacion(p);
  }
  // Every notice was printed: the cycles measured did the whole work.
  sqlite3_stmt* cuenta = nullptr;
  sqlite3_prepare_v2(db, "select count(*) from avisococina where impreso = 0", -1, &cuenta,
                     nullptr);
  const int pendientes = sqlite3_step(cuenta) == SQLITE_ROW ? sqlite3_column_int(cuenta, 0) : -1;
  sqlite3_finalize(cuenta);
  if (pendientes != 0) state.SkipWithError("notices left pending after the cycles");
  sqlite3_close(db);
  state.counters["avisos_por_segundo"] =
      benchmark::Counter(static_cast<double>(kNuevos) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

BENCHMARK(BM_CicloEstacion)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
