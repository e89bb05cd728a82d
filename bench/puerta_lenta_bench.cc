// The web door's answer to one client while N others hold connections open
// and trickle requests that never end (each from an address of its own, a
// byte more before every request measured): the time of a GET /api/forms,
// and max_ms the slowest. The goal is that 200 such clients leave every
// answer well within a second.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/screen.h"
#include "platform/web_crudo.h"
#include "platform/web_door.h"
#include "platform/web_prueba.h"

namespace {

// The door and its loop on a thread of their own, as in the program.
class PuertaEnHilo {
 public:
  PuertaEnHilo() {
    hilo_ = std::thread([this] {
      std::unique_ptr<platform::Clock> reloj = platform::NewSystemClock();
      platform::EventLoop loop{*reloj};
      platform::Screen pantalla{loop};
      platform::FrmWeb forma{pantalla};
      forma.Show();
      platform::WebDoorOptions opciones;
      opciones.port = 0;
      std::unique_ptr<platform::WebDoor> puerta = platform::OpenWebDoor(pantalla, opciones);
      puerto_ = puerta->Port();
      const platform::EventLoop::TimerId despierta = loop.SetTimer(20, [] {});
      loop.RunUntil([&] { return fin_.load(); });
      loop.KillTimer(despierta);
    });
    while (puerto_ == 0) std::this_thread::yield();
  }
  ~PuertaEnHilo() {
    fin_ = true;
    hilo_.join();
  }
  int Puerto() const { return puerto_; }

 private:
  std::atomic<bool> fin_ = false;
  std::atomic<int> puerto_ = 0;
  std::thread hilo_;
};

void BM_RespuestaConClientesLentos(benchmark::State& state) {
  PuertaEnHilo puerta;
  const std::string host = "Host: 127.0.0.1:" + std::to_string(puerta.Puerto()) + "\r\n";
  std::vector<std::unique_ptr<platform::ClienteCrudo>> lentos;
  for (int i = 0; i < state.range(0); ++i) {
    const std::string desde = "127.0.6." + std::to_string(i + 1);
    lentos.push_back(std::make_unique<platform::ClienteCrudo>(puerta.Puerto(), desde.c_str()));
    lentos.back()->Envia("GET /api/forms HTTP/1.1\r\n" + host + "X-Lento: ");
  }
  httplib::Client cliente("127.0.0.1", puerta.Puerto());
  cliente.set_read_timeout(30, 0);
  double peor_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& l : lentos) l->Envia("a");
    state.ResumeTiming();
    const auto inicio = std::chrono::steady_clock::now();
    httplib::Result r = cliente.Get("/api/forms");
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
            .count();
    if (!r || r->status != 200) {
      state.SkipWithError("the door did not answer");
      break;
    }
    peor_ms = std::max(peor_ms, ms);
  }
  state.counters["max_ms"] = peor_ms;
}
BENCHMARK(BM_RespuestaConClientesLentos)
    ->Arg(0)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace
