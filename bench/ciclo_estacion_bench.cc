// One print-station cycle on the embedded server against the bare limits
// of its work, in the same run: 1,000 new kitchen notices (100 orders of 10
// lines, for one kitchen printer) taken in, printed and marked, over a
// queue that already holds N printed notices, with the recording printer
// and with a file printer writing real PDFs. The time is the program's
// cycle; limite_ms is the bare limit of the same work with the program's
// syncs and limite_ligero_ms with the lean ones (limite_ciclo.h: even the
// lean limit puts each slip on disk before its rows are marked, a promise
// the program must keep, so it is now the same work as limite_ms), each
// measured on the same rows just after it; razon and razon_ligera are the
// cycle over each. The cycle's cost must stay near its limits and not grow
// with N. The smoke cases (Humo) run one round at the smallest size, so
// the suite sees at once a cycle that stops printing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/programa.h"
#include "estacion_banco.h"
#include "limite_ciclo.h"
#include "platform/sql_dialect_dates.h"
#include "station/ciclo.h"

namespace {

// One round: a fresh set of pending notices, the program's cycle over
// them, then the same rows back to pending and each bare limit over them.
struct Ronda {
  double ciclo_ms = 0;
  double limite_ms = 0;
  double ligero_ms = 0;
};

Ronda UnaRonda(EstacionBanco& estacion, LimiteCiclo& limite) {
  const int64_t antes = estacion.NuevaRonda();
  Ronda r;
  const auto inicio = std::chrono::steady_clock::now();
  CicloEstacion(estacion.p());
  r.ciclo_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
  if (!estacion.RondaTerminada()) throw std::runtime_error("the cycle left work undone");
  const std::string ayer = platform::CanonicalDateText(estacion.p().Reloj().Now().AddDays(-1));
  // The intake's id window: 200 below the last id the station saw, the
  // last row of the round before.
  estacion.DevuelvePendientes();
  r.limite_ms = limite.Mide(antes - 200, ayer, Sincronia::kSegura);
  estacion.DevuelvePendientes();
  r.ligero_ms = limite.Mide(antes - 200, ayer, Sincronia::kLigera);
  return r;
}

// `calienta`: a round unmeasured first, the station past its first intake
// (which reads by time alone), the fonts loaded, the files' pages cached.
void MideCiclos(benchmark::State& state, Impresora impresora, bool calienta) {
  try {
    EstacionBanco estacion(impresora, state.range(0));
    LimiteCiclo limite(estacion.Catalogo(), impresora == Impresora::kFicheros
                                                ? ComandasDeReferencia()
                                                : std::vector<platform::PrintedDocument>{});
    if (calienta) UnaRonda(estacion, limite);
    Ronda total;
    for (auto _ : state) {
      const Ronda r = UnaRonda(estacion, limite);
      total.ciclo_ms += r.ciclo_ms;
      total.limite_ms += r.limite_ms;
      total.ligero_ms += r.ligero_ms;
      state.SetIterationTime(r.ciclo_ms / 1000);
    }
    const double rondas = static_cast<double>(state.iterations());
    state.counters["limite_ms"] = total.limite_ms / rondas;
    state.counters["limite_ligero_ms"] = total.ligero_ms / rondas;
    state.counters["razon"] = total.ciclo_ms / total.limite_ms;
    state.counters["razon_ligera"] = total.ciclo_ms / total.ligero_ms;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

void BM_CicloEstacion(benchmark::State& state, Impresora impresora) {
  MideCiclos(state, impresora, true);
}

void BM_HumoEstacion(benchmark::State& state, Impresora impresora) {
  MideCiclos(state, impresora, false);
}

constexpr int64_t kTamanoMenor = 10'000;

// The sizes of the printed queue. CI never runs the largest: its catalog
// alone takes minutes to build.
void Tamanos(benchmark::internal::Benchmark* b) {
  for (int64_t n : {kTamanoMenor, int64_t{100'000}, int64_t{1'000'000}}) b->Arg(n);
  const char* ci = std::getenv("CI");
  if (ci == nullptr || std::string(ci) != "true") b->Arg(10'000'000);
}

BENCHMARK_CAPTURE(BM_CicloEstacion, grabacion, Impresora::kGrabacion)
    ->Apply(Tamanos)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_CicloEstacion, ficheros, Impresora::kFicheros)
    ->Apply(Tamanos)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_HumoEstacion, grabacion, Impresora::kGrabacion)
    ->Arg(kTamanoMenor)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_HumoEstacion, ficheros, Impresora::kFicheros)
    ->Arg(kTamanoMenor)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
