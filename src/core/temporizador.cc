#include "core/temporizador.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/programa.h"
#include "platform/error.h"

namespace {

constexpr int32_t kWmTimer = 0x113;
// USER_TIMER_MINIMUM and USER_TIMER_MAXIMUM of the window system.
constexpr int64_t kIntervaloMinimo = 10;
constexpr int64_t kIntervaloMaximo = 0x7FFFFFFF;

// The service takes the interval as an unsigned number: a negative one is
// beyond its longest.
int64_t IntervaloDelServicio(int32_t intervalo) {
  if (intervalo < 0) return kIntervaloMaximo;
  return std::max<int64_t>(intervalo, kIntervaloMinimo);
}

std::string Clave(int32_t identificador) { return std::to_string(identificador); }

}  // namespace

void clsTimerLink::RaiseTick() {
  // A copy: the handler may end the timer that owns this link.
  auto manejador = Tick;
  if (manejador) manejador();
}

void EnlacesTemporizador::Agrega(const std::string& clave, std::shared_ptr<clsTimerLink> enlace) {
  if (!enlaces_.emplace(clave, std::move(enlace)).second) {
    platform::Raise(platform::kKeyAlreadyInCollection);
  }
}

void EnlacesTemporizador::Quita(const std::string& clave) {
  if (enlaces_.erase(clave) == 0) {
    throw platform::Error(platform::kInvalidProcedureCall, "Invalid procedure call or argument");
  }
}

std::shared_ptr<clsTimerLink> EnlacesTemporizador::Busca(const std::string& clave) const {
  auto it = enlaces_.find(clave);
  return it == enlaces_.end() ? nullptr : it->second;
}

int32_t IniciaTemporizador(Programa& p, int32_t Intervalo) {
  // The tick needs the identifier the loop is about to give.
  auto identificador = std::make_shared<int32_t>(0);
  *identificador = p.Bucle().SetTimer(IntervaloDelServicio(Intervalo), [&p, identificador] {
    RetornoTemporizador(p, 0, kWmTimer, *identificador,
                        static_cast<int32_t>(p.Reloj().MonotonicMs()));
  });
  return *identificador;
}

int32_t ParaTemporizador(Programa& p, int32_t Identificador) {
  return p.Bucle().KillTimer(Identificador) ? 1 : 0;
}

int32_t CambiaTemporizador(Programa& p, int32_t Intervalo, int32_t Identificador) {
  return p.Bucle().ChangeTimer(Identificador, IntervaloDelServicio(Intervalo)) ? Identificador : 0;
}

void RetornoTemporizador(Programa& p, int32_t /*hwnd*/, int32_t /*uMsg*/, int32_t idEvent,
                         int32_t /*dwTime*/) {
  try {
    // Held here: the tick may end the timer and drop the link.
    std::shared_ptr<clsTimerLink> enlace = p.Parte<EnlacesTemporizador>().Busca(Clave(idEvent));
    if (enlace) enlace->RaiseTick();
  } catch (const std::exception&) {
    // The service's callback lets nothing through.
  }
}

ClsTimer::ClsTimer(Programa& p) : p_(p), enlaces_(p.Parte<EnlacesTemporizador>()) {}

ClsTimer::~ClsTimer() {
  if (en_marcha_) Enabled(false);
  if (moTimerLink) moTimerLink->Tick = nullptr;
}

void ClsTimer::Interval(int32_t lInterval) {
  if (lInterval == intervalo_) return;
  intervalo_ = lInterval;
  if (en_marcha_) CambiaTemporizador(p_, intervalo_, identificador_);
}

void ClsTimer::Enabled(bool bEnabled) {
  ultimo_enabled_ = bEnabled;
  if (bEnabled == en_marcha_) return;
  if (bEnabled) {
    const int32_t identificador = IniciaTemporizador(p_, intervalo_);
    if (identificador == 0) return;
    identificador_ = identificador;
    en_marcha_ = true;
    if (moTimerLink) moTimerLink->Tick = nullptr;
    moTimerLink = std::make_shared<clsTimerLink>();
    moTimerLink->Tick = [this] { moTimerLink_Tick(); };
    enlaces_.Agrega(Clave(identificador_), moTimerLink);
  } else if (ParaTemporizador(p_, identificador_) == 1) {
    en_marcha_ = false;
    enlaces_.Quita(Clave(identificador_));
  }
}

void ClsTimer::moTimerLink_Tick() {
  // A copy: the handler may destroy this timer.
  auto manejador = Timer;
  if (manejador) manejador();
}
