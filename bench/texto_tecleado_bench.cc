// A text typed into a one-line text box, N characters: key by key on the
// box, and as one typed-keys event of the web door given to the box's
// form. Every key must cost the same whatever the length of the text
// already typed: the time per character (items_per_second) stays flat as
// N grows, and the fitted complexity is O(N).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/forms.h"
#include "platform/web_events.h"

namespace {

class FrmTecleo : public platform::Form {
 public:
  explicit FrmTecleo(platform::Screen& screen) : Form(screen, "FrmTecleo") {}
  platform::TextBox Text1{this, "Text1"};
};

struct Pantalla {
  platform::VirtualClock reloj{platform::DateTime::FromCivil(2026, 12, 15, 12, 0, 0)};
  platform::EventLoop bucle{reloj};
  platform::Screen pantalla{bucle};
  FrmTecleo form{pantalla};
};

// Letters with an accented one among them: two-byte characters in the text.
int16_t Tecla(int64_t i) { return i % 7 == 0 ? 0xE9 : static_cast<int16_t>('a' + i % 26); }

void TecleoEnLaCaja(benchmark::State& state) {
  const int64_t n = state.range(0);
  for (auto _ : state) {
    Pantalla p;
    for (int64_t i = 0; i < n; ++i) p.form.Text1.PressKey(Tecla(i));
    benchmark::DoNotOptimize(p.form.Text1.Text().data());
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(TecleoEnLaCaja)->RangeMultiplier(4)->Range(1000, 64000)->Complexity(benchmark::oN);

void TecleoPorLaPuerta(benchmark::State& state) {
  const int64_t n = state.range(0);
  platform::WebEvent e;
  e.form = "FrmTecleo";
  e.control = "Text1";
  e.kind = platform::WebEvent::Kind::kKeys;
  for (int64_t i = 0; i < n; ++i)
    e.text += Tecla(i) == 0xE9 ? "é" : std::string(1, static_cast<char>('a' + i % 26));
  for (auto _ : state) {
    Pantalla p;
    p.form.Show();
    platform::DispatchWebEvent(p.pantalla, e);
    if (p.form.Text1.Text() != e.text) state.SkipWithError("the box holds another text");
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(TecleoPorLaPuerta)->RangeMultiplier(4)->Range(1000, 64000)->Complexity(benchmark::oN);

}  // namespace
