#ifndef ZOV_TESTS_FISCAL_RELOJ_COMPARTIDO_H_
#define ZOV_TESTS_FISCAL_RELOJ_COMPARTIDO_H_

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/datetime.h"

// The clock a till shares with its signing program's stand-in
// (tools/firmador): the till's time moves only when it waits, and every
// wait is one round of the signer. A wait of ms writes the till's new
// monotonic time into "reloj.txt" of the signer's folder and returns once
// the signer has written that time (or a later one) into "ronda.txt": it
// has looked at its input once at that time. So a document handed over
// before a pause is signed by the end of it, and a signer that is silent or
// slow is counted in the till's milliseconds, not the computer's. With no
// signer running a wait lasts its ms on the computer's clock, as on the
// real one, since nothing else would end it.
class RelojCompartido final : public platform::Clock {
 public:
  explicit RelojCompartido(std::string carpeta_firmador)
      : carpeta_(std::move(carpeta_firmador)), inicio_(platform::NewSystemClock()->Now()) {
    Publica();
  }

  platform::DateTime Now() override { return inicio_.AddMilliseconds(mono_); }
  int64_t MonotonicMs() override { return mono_; }
  void Sleep(int64_t ms) override { Espera(ms, nullptr); }
  void WaitUntil(int64_t deadline_ms) override { Espera(deadline_ms - mono_, nullptr); }
  void WaitUntilWoken(int64_t deadline_ms, platform::WakeSignal& wake) override {
    if (wake.Take()) return;
    if (deadline_ms == kNoDeadline) {
      wake.Wait(nullptr);
      return;
    }
    Espera(deadline_ms - mono_, &wake);
  }

 private:
  void Espera(int64_t ms, platform::WakeSignal* despierta) {
    if (ms <= 0) return;
    mono_ += ms;
    Publica();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (UltimaRonda() < mono_ && std::chrono::steady_clock::now() < limite) {
      if (despierta != nullptr && despierta->Take()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Written under another name first, so the signer never reads half a number.
  void Publica() {
    namespace fs = std::filesystem;
    const std::string nuevo = carpeta_ + "/reloj.txt.nuevo";
    {
      std::ofstream f(nuevo, std::ios::trunc);
      f << mono_.load() << "\n";
    }
    std::error_code error;
    fs::rename(nuevo, carpeta_ + "/reloj.txt", error);
  }
  int64_t UltimaRonda() const {
    std::ifstream f(carpeta_ + "/ronda.txt");
    int64_t ronda = -1;
    if (!(f >> ronda)) return -1;
    return ronda;
  }

  std::string carpeta_;
  platform::DateTime inicio_;
  std::atomic<int64_t> mono_ = 0;
};

#endif  // ZOV_TESTS_FISCAL_RELOJ_COMPARTIDO_H_
