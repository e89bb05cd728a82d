// The benchmarks' main: Google Benchmark's own, but a run in which a case
// stops with an error, or that runs no case at all, ends with exit code 1,
// so that the suite's smoke test fails when a cycle leaves work undone.

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The display the options ask for, counting the runs and their errors.
class ReporteVigilado final : public benchmark::BenchmarkReporter {
 public:
  explicit ReporteVigilado(benchmark::BenchmarkReporter& pantalla) : pantalla_(pantalla) {}

  bool ReportContext(const Context& contexto) override { return pantalla_.ReportContext(contexto); }
  void ReportRuns(const std::vector<Run>& corridas) override {
    for (const Run& corrida : corridas) {
      ++corridas_;
      if (corrida.error_occurred) ++errores_;
    }
    pantalla_.ReportRuns(corridas);
  }
  void Finalize() override { pantalla_.Finalize(); }

  bool Bien() const { return corridas_ > 0 && errores_ == 0; }

 private:
  benchmark::BenchmarkReporter& pantalla_;
  int corridas_ = 0;
  int errores_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ReporteVigilado reporte(*benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporte);
  benchmark::Shutdown();
  return reporte.Bien() ? 0 : 1;
}
