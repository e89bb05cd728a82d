// The whole program as it runs, the real binary on a demo installation
// (tests/e2e/instalacion_real.h), against the machine's limits measured
// beside it in the same run.
//
// BM_AvisoAComanda: a kitchen notice committed into the queue, as a sales
// station writes it, until its slip is a file of the kitchen's file
// printer; each notice comes after a pause drawn afresh every run, evenly
// over the poll, so that among its 200 notices some come just after a poll
// has looked and wait for the next: the longest wait is then a whole poll
// plus what the station takes beyond it, and a station late on every poll
// shows as late. The goal is that no notice waits more than one poll plus
// 50 ms.
//   sondeo_ms   the time from one poll of the demo's station to the next
//   media_ms    the mean wait
//   max_ms      the longest wait
//   exceso_ms   max_ms over sondeo_ms, the worst wait over the poll (goal:
//               at most 50)
//
// BM_ArranqueAVentana: from the program's start until the web door shows
// its main window, the sales screen, visible. limite_ms is the bare work
// a start cannot do without, on the same installation just after: a
// process started and waited for, and every row of every table of the main
// catalog read once; razon is the start over it.
//
// BM_ArranqueConCola: the same start on two installations in one run, whose
// kitchen queues hold 10,000 and 1,000,000 notices printed in the last hour
// (none old enough for the start-up's purge), taken in turn. The goal is
// that neither the start nor its memory grows with the recent queue: both
// ratios of the larger queue to the smaller within 1.2.
//   ms_10000, ms_1000000   the mean start to the visible sales screen
//   mb_10000, mb_1000000   the program's peak resident memory by then
//                          (VmHWM), the largest of the run's starts
//   razon_tiempo           ms_1000000 over ms_10000
//   razon_memoria          mb_1000000 over mb_10000

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "catalogo_banco.h"
#include "e2e/instalacion_real.h"

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

double MsDesde(Reloj::time_point inicio) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

// The station's poll on the demo: its one-second timer counts the panel's
// seconds between polls (2) down to 0 and runs the cycle on the tick
// after, so a cycle starts every third second.
constexpr double kSondeoMs = 3000;

size_t ComandasEn(const std::string& carpeta) {
  size_t n = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(carpeta, ec)) {
    if (e.path().extension() == ".pdf") ++n;
  }
  return n;
}

// One pending notice of table 12 for the kitchen, order `pedido`, written
// in one transaction as a sales station writes it.
void EscribeAviso(ConexionCatalogo& c, int pedido) {
  c.Ejecuta(
      "INSERT INTO avisococina (Nlinea, NMesa, Descripcion, Cantidad, Grupo, LugarPreparacion, "
      "Operador, FechaHora, Calificador1, TipoArticulo, DescripcionMesa, DescripcionLugar, "
      "TIPOORDEN, NLineaActualizar, NumeroPedido, Estado, Comensales, Codigo, Impreso) VALUES "
      "(1, 12, 'Ensalada', 2, '1', 'COCINA', 'ANA', datetime('now', 'localtime'), '', 'N', "
      "'Mesa 12', 'TERRAZA', 0, 0, " +
      std::to_string(pedido) + ", 0, 2, '101', 0)");
}

// Waits, polling every millisecond, until the folder holds `cuantas`
// slips; false when the time is up.
bool EsperaComandas(const std::string& carpeta, size_t cuantas, std::chrono::seconds plazo) {
  const auto fin = Reloj::now() + plazo;
  while (ComandasEn(carpeta) < cuantas) {
    if (Reloj::now() > fin) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void BM_AvisoAComanda(benchmark::State& state) {
  try {
    InstalacionReal inst;
    ProcesoHijo programa = inst.Inicia({"--desatendido"});
    ConexionCatalogo catalogo(inst.BaseDatos());
    const std::string cocina = inst.carpeta() + "/impresoras/COCINA";
    fs::create_directories(cocina);
    size_t comandas = ComandasEn(cocina);
    int pedido = 900;
    // The first notice unmeasured: the program starts and takes it.
    EscribeAviso(catalogo, pedido++);
    if (!EsperaComandas(cocina, ++comandas, std::chrono::seconds(60))) {
      throw std::runtime_error("the first notice printed no slip");
    }
    // A fixed seed would draw the same pauses every run, and a run whose
    // shortest pause is long never sees a notice just after a poll.
    std::mt19937 azar(std::random_device{}());
    std::uniform_int_distribution<int> pausa_ms(0, static_cast<int>(kSondeoMs) - 1);
    double total = 0;
    double peor = 0;
    for (auto _ : state) {
      std::this_thread::sleep_for(std::chrono::milliseconds(pausa_ms(azar)));
      EscribeAviso(catalogo, pedido++);
      const auto escrito = Reloj::now();
      if (!EsperaComandas(cocina, ++comandas, std::chrono::seconds(30))) {
        state.SkipWithError("a notice printed no slip within 30 s");
        return;
      }
      const double ms = MsDesde(escrito);
      state.SetIterationTime(ms / 1000);
      total += ms;
      peor = std::max(peor, ms);
    }
    if (!programa.Vivo()) {
      state.SkipWithError("the program ended on its own");
      return;
    }
    state.counters["sondeo_ms"] = kSondeoMs;
    state.counters["media_ms"] = total / static_cast<double>(state.iterations());
    state.counters["max_ms"] = peor;
    state.counters["exceso_ms"] = peor - kSondeoMs;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_AvisoAComanda)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// Whether the door's state shows the sales screen visible.
bool VentanaVisible(httplib::Client& cliente) {
  httplib::Result r = cliente.Get("/api/forms");
  if (!r || r->status != 200) return false;
  const nlohmann::json estado = nlohmann::json::parse(r->body, nullptr, false);
  if (estado.is_discarded()) return false;
  for (const nlohmann::json& f : estado.value("forms", nlohmann::json::array())) {
    if (f.value("name", "") == "FrmVentasTactilSuper" && f.value("visible", false)) return true;
  }
  return false;
}

// The peak resident memory of a running process (VmHWM of /proc), in MB;
// 0 when it cannot be read.
double PicoMemoriaMb(pid_t pid) {
  std::ifstream estado("/proc/" + std::to_string(pid) + "/status");
  std::string linea;
  while (std::getline(estado, linea)) {
    if (linea.rfind("VmHWM:", 0) == 0) return std::stod(linea.substr(6)) / 1024;
  }
  return 0;
}

// From the start until the sales screen is visible through the door; the
// program is then stopped with SIGTERM and waited for, untimed. With
// `pico_mb`, the program's peak memory by then.
double UnArranque(InstalacionReal& inst, double* pico_mb = nullptr) {
  const std::regex linea(R"(Ventanas en http://127\.0\.0\.1:([0-9]+)/\n)");
  const auto inicio = Reloj::now();
  ProcesoHijo programa = inst.Inicia({"--puerto-web", "0", "--desatendido"});
  const auto plazo = inicio + std::chrono::seconds(60);
  int puerto = 0;
  while (puerto == 0) {
    std::smatch m;
    const std::string salida = programa.Salida();
    if (std::regex_search(salida, m, linea)) {
      puerto = std::stoi(m[1]);
      break;
    }
    if (Reloj::now() > plazo || !programa.Vivo()) {
      throw std::runtime_error("the program opened no door: " + salida);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  httplib::Client cliente("127.0.0.1", puerto);
  cliente.set_connection_timeout(10, 0);
  cliente.set_read_timeout(30, 0);
  while (!VentanaVisible(cliente)) {
    if (Reloj::now() > plazo) throw std::runtime_error("the sales screen never showed");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const double ms = MsDesde(inicio);
  if (pico_mb != nullptr) *pico_mb = PicoMemoriaMb(programa.pid());
  ::kill(programa.pid(), SIGTERM);
  if (programa.Espera(60).codigo != 0) throw std::runtime_error("the program did not end well");
  return ms;
}

// The bare limit of a start: a process started and waited for, then every
// row of every table of the catalog read once, each column's value taken.
double LimiteArranque(const std::string& catalogo) {
  const auto inicio = Reloj::now();
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::execl("/bin/true", "true", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int estado = 0;
  if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo) throw std::runtime_error("no process");
  ConexionCatalogo c(catalogo);
  std::vector<std::string> tablas;
  {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c.db(), "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &s,
                       nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
      tablas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }
    sqlite3_finalize(s);
  }
  size_t bytes = 0;
  for (const std::string& tabla : tablas) {
    sqlite3_stmt* s = nullptr;
    const std::string sql = "SELECT * FROM \"" + tabla + "\"";
    if (sqlite3_prepare_v2(c.db(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK) c.Falla(sql.c_str());
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        bytes += static_cast<size_t>(sqlite3_column_bytes(s, i));
      }
    }
    sqlite3_finalize(s);
  }
  benchmark::DoNotOptimize(bytes);
  return MsDesde(inicio);
}

void BM_ArranqueAVentana(benchmark::State& state) {
  try {
    InstalacionReal inst;
    // A start unmeasured first: the installation's first start does its
    // one-time upkeep.
    UnArranque(inst);
    double arranques = 0;
    double limites = 0;
    for (auto _ : state) {
      const double ms = UnArranque(inst);
      state.SetIterationTime(ms / 1000);
      arranques += ms;
      limites += LimiteArranque(inst.BaseDatos());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["limite_ms"] = limites / n;
    state.counters["razon"] = arranques / limites;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_ArranqueAVentana)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// `n` kitchen notices printed in the last hour, spread over it, in one
// transaction: the queue a busy service leaves.
void LlenaColaReciente(const std::string& catalogo, int64_t n) {
  ConexionCatalogo c(catalogo);
  const std::string cuantos = std::to_string(n);
  c.Ejecuta(
      "BEGIN; WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i + 1 < " +
      cuantos +
      ") INSERT INTO avisococina (Nlinea, NMesa, Descripcion, Cantidad, Grupo, LugarPreparacion, "
      "Operador, FechaHora, TipoArticulo, DescripcionMesa, DescripcionLugar, TIPOORDEN, "
      "NLineaActualizar, NumeroPedido, Estado, Comensales, Codigo, Impreso) SELECT i % " +
      std::to_string(kLineasPorPedido) +
      " + 1, 12, 'Ensalada', 2, '1', 'COCINA', 'ANA', datetime('now', 'localtime', '-' || (i * "
      "3600 / " +
      cuantos + ") || ' seconds'), 'N', 'Mesa 12', 'TERRAZA', 0, 0, 1000 + i / " +
      std::to_string(kLineasPorPedido) + ", 0, 2, '101', 1 FROM s; COMMIT;");
}

void BM_ArranqueConCola(benchmark::State& state) {
  try {
    constexpr int64_t kTamanos[] = {10'000, 1'000'000};
    InstalacionReal instalaciones[2];
    double ms[2] = {0, 0};
    double mb[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      LlenaColaReciente(instalaciones[i].BaseDatos(), kTamanos[i]);
      // Unmeasured: the installation's first start does its one-time upkeep.
      UnArranque(instalaciones[i]);
    }
    for (auto _ : state) {
      double total = 0;
      for (int i = 0; i < 2; ++i) {
        double pico = 0;
        const double t = UnArranque(instalaciones[i], &pico);
        ms[i] += t;
        total += t;
        mb[i] = std::max(mb[i], pico);
      }
      state.SetIterationTime(total / 1000);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_10000"] = ms[0] / n;
    state.counters["ms_1000000"] = ms[1] / n;
    state.counters["mb_10000"] = mb[0];
    state.counters["mb_1000000"] = mb[1];
    state.counters["razon_tiempo"] = ms[1] / ms[0];
    state.counters["razon_memoria"] = mb[0] > 0 ? mb[1] / mb[0] : 0;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_ArranqueConCola)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
