#ifndef ZOV_BENCH_VENTAS_DEL_DIA_H_
#define ZOV_BENCH_VENTAS_DEL_DIA_H_

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Programa;

#include <benchmark/benchmark.h>

#include <exception>
#include <stdexcept>

#include "catalogo_banco.h"
#include "comun/carpeta_temporal.h"
#include "data/linea_pedido.h"

// What the money roads' benchmarks share: a till's day filled with earlier
// sales, and the bare work a sale must do at the least, written by hand.

using RelojBanco = std::chrono::steady_clock;

// Milliseconds since `inicio`.
double MsTranscurridos(RelojBanco::time_point inicio);

// The four lines of the table a measured sale collects or closes.
const std::vector<LineaPedido>& LineasDeLaVenta();

// Copies the sale `documento` (its header and lines) `ventas` times under
// the codes TB0000000000001 on (series B), in one transaction.
void LlenaDiaDeVentas(ConexionCatalogo& catalogo, const std::string& documento, int ventas);

// Writes `bytes` bytes to a new file of the folder as a durable printer
// publishes a document: synced under a temporary name, renamed, the folder
// synced.
void PublicaTicket(const std::string& carpeta, int numero, size_t bytes);

// Writes `cuantos` earlier documents of a ticket's size into `carpeta`,
// named `prefijo` followed by their number from 1 on (four digits at
// least) and `extension`, as a day leaves them in a printer's folder.
void LlenaCarpetaDelDia(const std::string& carpeta, const std::string& prefijo,
                        const std::string& extension, int cuantos);

// The SQL that copies the lines of `documento` under the code `copia`
// (inside a transaction the caller opened).
std::string CopiaLineasDeVenta(const std::string& documento, const std::string& copia);

// The bare work of a sale, timed, on a handle of the catalog `fichero`
// opened just before: in one transaction the document's number taken (the
// tills' lock and the counter's rows), the sale `documento` (header and
// lines) copied under the code `copia`, its owed print noted, the road's
// own statements `propias` and the table's header touched; then a ticket
// of `bytes` bytes published durably in `carpeta` as its `numero`th, and
// the owed print forgotten. Milliseconds.
double LimiteDeVenta(const std::string& fichero, const std::string& documento,
                     const std::string& copia, const std::string& propias,
                     const std::string& carpeta, int numero, size_t bytes);

// `fallo` followed by the daily log's lines, for a benchmark that must
// stop.
std::runtime_error FalloConRegistro(const std::string& fallo,
                                    const std::vector<std::string>& registro);

// The program's ticket printer made a folder printer of the raw spooler, as
// the demo's is, so that the sale's ticket lands on the disk durably (its
// bytes synced, renamed, the folder synced), as the limit writes its own.
class TicketsEnDisco {
 public:
  // The printer's name, the demo's ticket printer's.
  static constexpr char kImpresora[] = "TICKET CAJA";

  explicit TicketsEnDisco(Programa& p);
  // Fills the printer's folder with `tickets` earlier tickets, as the
  // printer names them.
  void LlenaDia(int tickets);
  // The bytes of the newest ticket; raises std::runtime_error when none was
  // printed since the last call.
  size_t Nuevo();
  // When the printer's last job was published in its folder.
  RelojBanco::time_point Publicado() const { return *publicado_; }

 private:
  CarpetaTemporal carpeta_{"zov_banco_impresoras_"};
  size_t vistos_ = 0;
  std::shared_ptr<RelojBanco::time_point> publicado_ = std::make_shared<RelojBanco::time_point>();
};

// The middle value of `ms` (the mean of the two middle ones when even).
double Mediana(std::vector<double> ms);

// One money road measured against its limit on two days in the same run,
// taken in turn: a `Dia` of 10 earlier sales and one of 10,000, each with as
// many tickets already in the printer's folder and as many documents in the
// limit's; each iteration one sale of each by `venta` (which gives its
// milliseconds) and the bare work of the same sale (`Limite`). Reports, for
// each day, the road's mean (`ms_10`, `ms_10000`) and its limit's, the
// road's median over its limit's (`razon_10`, `razon_10000`), and how the
// day's size weighs on the road: `plano`, the median at 10,000 over the
// median at 10 (goal: flat, 1). Medians, because both sides wait for two
// or three disk syncs, and one sync a hundred times slower than the rest
// moves a mean of twenty by more than the road's own cost.
template <class Dia>
void MideVentaContraLimite(benchmark::State& state, std::string (Dia::*venta)(double*)) {
  try {
    constexpr int kDias[] = {10, 10'000};
    Dia pequeno(kDias[0]);
    Dia grande(kDias[1]);
    Dia* dias[] = {&pequeno, &grande};
    std::vector<double> ventas[2];
    std::vector<double> limites[2];
    for (auto _ : state) {
      double total = 0;
      for (int i = 0; i < 2; ++i) {
        Dia& dia = *dias[i];
        double ms = 0;
        const std::string documento = (dia.*venta)(&ms);
        ventas[i].push_back(ms);
        total += ms;
        limites[i].push_back(dia.Limite(documento));
      }
      state.SetIterationTime(total / 1000);
    }
    const auto media = [](const std::vector<double>& v) {
      double suma = 0;
      for (double x : v) suma += x;
      return suma / static_cast<double>(v.size());
    };
    for (int i = 0; i < 2; ++i) {
      const std::string dia = std::to_string(kDias[i]);
      state.counters["ms_" + dia] = media(ventas[i]);
      state.counters["limite_ms_" + dia] = media(limites[i]);
      state.counters["razon_" + dia] = Mediana(ventas[i]) / Mediana(limites[i]);
    }
    state.counters["plano"] = Mediana(ventas[1]) / Mediana(ventas[0]);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

#endif  // ZOV_BENCH_VENTAS_DEL_DIA_H_
