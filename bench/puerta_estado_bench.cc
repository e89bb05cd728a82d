// An article code typed on the sales screen through the web door, as a
// tablet's page sends it (the code and Enter into TxtCodigo, naming the
// version of the state it holds), with N lines already on the table's
// ticket grid Prueba: the time of the answer, and what the door sends a
// page that follows the stream. The goal is that the answer at 1,000 lines
// costs at most 1.5 times the answer at 10, and that one entry sends the
// stream under 10 KB at 1,000 lines. BM_EntradaSinPuerta is the same entry
// given to the screen's loop directly, without the door: what the entry
// itself costs at each size; BM_LecturaTrasEntrada the door's reading of the
// forms after such an entry (the change set it makes, `changes_bytes`).
//   answer_bytes   the answer's length
//   stream_bytes   what the stream sent for one entry, past its first state
//   whole_kb       the whole state's length

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/lineas_prueba.h"
#include "comun/programa_prueba.h"
#include "config/horarios_tarifa.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "entry/entre_ciclos.h"
#include "platform/event_loop.h"
#include "platform/screen.h"
#include "platform/web_crudo.h"
#include "platform/web_door.h"
#include "platform/web_events.h"
#include "platform/web_snapshot.h"

namespace {

using Reloj = std::chrono::steady_clock;

// The article typed, in the catalogue.
constexpr char kCodigo[] = "101";

// A page's stream: a connection of its own that reads everything the door
// sends and counts it, event by event.
class FlujoContado {
 public:
  explicit FlujoContado(int puerto) : cliente_(puerto) {
    cliente_.Envia("GET /api/stream HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(puerto) +
                   "\r\n\r\n");
    hilo_ = std::thread([this] { Lee(); });
  }
  ~FlujoContado() {
    fin_ = true;
    cliente_.Corta();
    hilo_.join();
  }
  // Bytes of the events after the first, and the version of the last one.
  size_t Bytes() const { return bytes_; }
  long long Version() const { return version_; }
  bool Primero() const { return primero_; }

 private:
  void Lee() {
    std::string pendiente;
    while (!fin_) {
      const std::string trozo = cliente_.Lee();
      if (trozo.empty()) break;
      pendiente += trozo;
      for (size_t fin = pendiente.find("\n\n"); fin != std::string::npos;
           fin = pendiente.find("\n\n")) {
        const std::string evento = pendiente.substr(0, fin + 2);
        pendiente.erase(0, fin + 2);
        const size_t datos = evento.find("data: ");
        if (datos == std::string::npos) continue;
        if (primero_) bytes_ += evento.size();
        primero_ = true;
        const size_t v = evento.find("\"version\":", datos);
        if (v != std::string::npos) version_ = std::atoll(evento.c_str() + v + 10);
      }
    }
  }

  platform::ClienteCrudo cliente_;
  std::atomic<bool> fin_ = false;
  std::atomic<bool> primero_ = false;
  std::atomic<size_t> bytes_ = 0;
  std::atomic<long long> version_ = 0;
  std::thread hilo_;
};

// The program on the installation's schema with table 12 current on the
// sales screen, its n lines on the grid, the web door open on it.
class VentaPorLaPuerta {
 public:
  explicit VentaPorLaPuerta(int lineas) {
    CreaInstalacionPrueba(prueba_);
    CreaMesaDoce(p(), "");
    Ventana();
    p().Parte<HorariosTarifaMemoria>().ReDim();
    SqlEntreCiclos(
        p(),
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, TipoArticulo, "
        "CodigoFamilia, LugarPreparacion, PVP1, PVP2, Vendible, PararCantidad, Calificador, "
        "StockMax, Puntos, IVAarticulo) VALUES (?, 'Caña', 'Caña T', 'N', '01', '1', 2.5, 0, 1, "
        "0, 0, 0, 3, 10)",
        {platform::Variant(kCodigo)});
    platform::Connection& c = DE(p()).Connection1();
    c.BeginTrans();
    for (int i = 0; i < lineas; ++i) InsertarLineaMesa(p(), InstalacionLineas::LineaEjemplo("12"));
    c.CommitTrans();
    LiberaConexion(p());
    AbreMesaEntreCiclos(p(), "12");
    if (!Ventana().Visible()) Ventana().Show();
    platform::WebDoorOptions opciones;
    opciones.port = 0;
    opciones.loop_timeout_ms = 60000;
    puerta_ = platform::OpenWebDoor(p().Pantalla(), opciones);
  }

  Programa& p() { return prueba_.p(); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }
  int Puerto() const { return puerta_->Port(); }
  long long Version() const { return puerta_->Version(); }
  int32_t Filas() { return Ventana().Prueba.Rows(); }

  // Runs the loop here until the condition holds: the loop's clock is
  // virtual, so it is turned by hand and the timers stay where they are.
  template <typename Condicion>
  void SirveHasta(Condicion hecho) {
    platform::EventLoop& bucle = p().Pantalla().loop();
    while (!hecho()) {
      bucle.DoEvents();
      std::this_thread::yield();
    }
  }

 private:
  ProgramaPrueba prueba_;
  std::unique_ptr<platform::WebDoor> puerta_;
};

// One request on a connection of its own, answered while the loop runs
// here: its status, body and time.
struct Respuesta {
  int estado = 0;
  std::string cuerpo;
  double ms = 0;
};

Respuesta Pide(VentaPorLaPuerta& venta, const std::string& peticion) {
  Respuesta r;
  std::atomic<bool> hecho = false;
  std::thread cliente([&] {
    platform::ClienteCrudo c(venta.Puerto(), "127.0.0.1", 60);
    const auto inicio = Reloj::now();
    c.Envia(peticion);
    const std::string todo = c.LeeHastaCierre();
    r.ms = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
    r.estado = platform::ClienteCrudo::Estado(todo);
    const size_t cuerpo = todo.find("\r\n\r\n");
    if (cuerpo != std::string::npos) r.cuerpo = todo.substr(cuerpo + 4);
    hecho = true;
  });
  venta.SirveHasta([&] { return hecho.load(); });
  cliente.join();
  return r;
}

std::string Entrada(int puerto, long long desde) {
  const std::string cuerpo = std::string(R"([{"form": "FrmVentasTactilSuper", "control": )") +
                             R"("TxtCodigo", "event": "keys", "text": ")" + kCodigo + R"(\n"}])";
  return "POST /api/events?desde=" + std::to_string(desde) +
         " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(puerto) +
         "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
         std::to_string(cuerpo.size()) + "\r\n\r\n" + cuerpo;
}

void BM_EntradaPorLaPuerta(benchmark::State& state) {
  VentaPorLaPuerta venta(static_cast<int>(state.range(0)));
  const std::string host = "Host: 127.0.0.1:" + std::to_string(venta.Puerto()) + "\r\n";
  // The page: the whole state once, then the stream.
  Respuesta entero =
      Pide(venta, "GET /api/forms HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n");
  if (entero.estado != 200) {
    state.SkipWithError("the door gave no state");
    return;
  }
  long long version = nlohmann::json::parse(entero.cuerpo).value("version", 0LL);
  auto flujo = std::make_unique<FlujoContado>(venta.Puerto());
  venta.SirveHasta([&] { return flujo->Primero(); });
  const size_t antes = flujo->Bytes();
  const int32_t filas = venta.Filas();
  double bytes_respuesta = 0;
  for (auto _ : state) {
    Respuesta r = Pide(venta, Entrada(venta.Puerto(), version));
    if (r.estado != 200) {
      state.SkipWithError(("the entry was answered " + std::to_string(r.estado)).c_str());
      return;
    }
    state.SetIterationTime(r.ms / 1000);
    bytes_respuesta += static_cast<double>(r.cuerpo.size());
    state.PauseTiming();
    version = nlohmann::json::parse(r.cuerpo).value("version", version);
    state.ResumeTiming();
  }
  // The stream has sent everything once it holds the last version.
  const auto plazo = Reloj::now() + std::chrono::seconds(30);
  venta.SirveHasta([&] { return flujo->Version() >= venta.Version() || Reloj::now() > plazo; });
  const double entradas = static_cast<double>(state.iterations());
  if (venta.Filas() < filas + static_cast<int32_t>(state.iterations())) {
    state.SkipWithError("an entry added no line to the grid");
  }
  state.counters["answer_bytes"] = bytes_respuesta / entradas;
  state.counters["stream_bytes"] = static_cast<double>(flujo->Bytes() - antes) / entradas;
  state.counters["whole_kb"] = static_cast<double>(entero.cuerpo.size()) / 1024;
  flujo.reset();
}
void BM_EntradaSinPuerta(benchmark::State& state) {
  VentaPorLaPuerta venta(static_cast<int>(state.range(0)));
  platform::WebEvent e;
  e.form = "FrmVentasTactilSuper";
  e.control = "TxtCodigo";
  e.kind = platform::WebEvent::Kind::kKeys;
  e.text = std::string(kCodigo) + "\n";
  const int32_t filas = venta.Filas();
  for (auto _ : state) {
    const auto inicio = Reloj::now();
    platform::DispatchWebEvent(venta.p().Pantalla(), e);
    state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
  }
  if (venta.Filas() < filas + static_cast<int32_t>(state.iterations())) {
    state.SkipWithError("an entry added no line to the grid");
  }
}
void BM_LecturaTrasEntrada(benchmark::State& state) {
  VentaPorLaPuerta venta(static_cast<int>(state.range(0)));
  platform::WebEvent e;
  e.form = "FrmVentasTactilSuper";
  e.control = "TxtCodigo";
  e.kind = platform::WebEvent::Kind::kKeys;
  e.text = std::string(kCodigo) + "\n";
  platform::ScreenSnapshot lectura({});
  lectura.Update(venta.p().Pantalla());
  double bytes = 0;
  for (auto _ : state) {
    platform::DispatchWebEvent(venta.p().Pantalla(), e);
    const auto inicio = Reloj::now();
    bytes += static_cast<double>(lectura.Update(venta.p().Pantalla()).size());
    state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
  }
  state.counters["changes_bytes"] = bytes / static_cast<double>(state.iterations());
}
// The door's ratios in one run, each entry through the door taken beside
// the same entry given to the loop directly, on two tables at once (10
// and 1,000 lines), each with a page following its stream, their entries
// taken in turn so that a load on the machine falls on all four alike:
//   razon_10, razon_1000   the door's answer over the entry without it
//   razon_1000_10          the door's answer at 1,000 lines over that at 10
// The goals: each razon_N within 3, razon_1000_10 within 1.2.
class EntradasComparadas {
 public:
  explicit EntradasComparadas(int lineas) : venta_(lineas) {
    evento_.form = "FrmVentasTactilSuper";
    evento_.control = "TxtCodigo";
    evento_.kind = platform::WebEvent::Kind::kKeys;
    evento_.text = std::string(kCodigo) + "\n";
    Respuesta entero = Pide(
        venta_, "GET /api/forms HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(venta_.Puerto()) +
                    "\r\nConnection: close\r\n\r\n");
    if (entero.estado != 200) throw std::runtime_error("the door gave no state");
    version_ = nlohmann::json::parse(entero.cuerpo).value("version", 0LL);
    // The page follows the stream, as a tablet's does.
    flujo_ = std::make_unique<FlujoContado>(venta_.Puerto());
    venta_.SirveHasta([&] { return flujo_->Primero(); });
    filas_ = venta_.Filas();
  }
  ~EntradasComparadas() {
    // The stream has its events before it is cut.
    const auto plazo = Reloj::now() + std::chrono::seconds(30);
    venta_.SirveHasta(
        [&] { return flujo_->Version() >= venta_.Version() || Reloj::now() > plazo; });
  }

  // One entry through the door; its milliseconds.
  double PorLaPuerta() {
    Respuesta r = Pide(venta_, Entrada(venta_.Puerto(), version_));
    if (r.estado != 200) {
      throw std::runtime_error("the entry was answered " + std::to_string(r.estado));
    }
    version_ = nlohmann::json::parse(r.cuerpo).value("version", version_);
    ++entradas_;
    return r.ms;
  }
  // The same entry without the door; its milliseconds.
  double SinPuerta() {
    const auto inicio = Reloj::now();
    platform::DispatchWebEvent(venta_.p().Pantalla(), evento_);
    const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
    ++entradas_;
    return ms;
  }
  // Every entry added its line.
  bool Completas() { return venta_.Filas() >= filas_ + entradas_; }

 private:
  VentaPorLaPuerta venta_;
  std::unique_ptr<FlujoContado> flujo_;
  platform::WebEvent evento_;
  long long version_ = 0;
  int32_t filas_ = 0;
  int32_t entradas_ = 0;
};

void BM_RazonesDeLaPuerta(benchmark::State& state) {
  try {
    EntradasComparadas corta(10);
    EntradasComparadas larga(1000);
    // A round unmeasured first: the first answers build what the later
    // ones reuse.
    corta.PorLaPuerta();
    corta.SinPuerta();
    larga.PorLaPuerta();
    larga.SinPuerta();
    double puerta_10 = 0, sin_10 = 0, puerta_1000 = 0, sin_1000 = 0;
    for (auto _ : state) {
      puerta_10 += corta.PorLaPuerta();
      sin_10 += corta.SinPuerta();
      const double ms = larga.PorLaPuerta();
      puerta_1000 += ms;
      sin_1000 += larga.SinPuerta();
      state.SetIterationTime(ms / 1000);
    }
    if (!corta.Completas() || !larga.Completas()) {
      state.SkipWithError("an entry added no line to the grid");
      return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["puerta_10_ms"] = puerta_10 / n;
    state.counters["puerta_1000_ms"] = puerta_1000 / n;
    state.counters["sin_puerta_10_ms"] = sin_10 / n;
    state.counters["sin_puerta_1000_ms"] = sin_1000 / n;
    state.counters["razon_10"] = puerta_10 / sin_10;
    state.counters["razon_1000"] = puerta_1000 / sin_1000;
    state.counters["razon_1000_10"] = puerta_1000 / puerta_10;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_RazonesDeLaPuerta)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

BENCHMARK(BM_LecturaTrasEntrada)
    ->Arg(10)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

BENCHMARK(BM_EntradaSinPuerta)
    ->Arg(10)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

BENCHMARK(BM_EntradaPorLaPuerta)
    ->Arg(10)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
