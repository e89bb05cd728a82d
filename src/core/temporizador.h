#ifndef ZOV_CORE_TEMPORIZADOR_H_
#define ZOV_CORE_TEMPORIZADOR_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class Programa;

// A timer that needs no form, on the program's timer service (its event
// loop). The service calls back a plain function with the timer's
// identifier; that function finds the timer's link in the program-wide
// collection and the link raises the timer's event.

// The link between the service's callback and one running ClsTimer.
class clsTimerLink {
 public:
  // Raises Tick.
  void RaiseTick();

  // Connected by the ClsTimer that created the link.
  std::function<void()> Tick;
};

// The links of the running timers, keyed by the decimal text of the
// service's identifier. One per program (p.Parte<EnlacesTemporizador>()),
// created by the first ClsTimer and kept for the whole run.
class EnlacesTemporizador {
 public:
  explicit EnlacesTemporizador(Programa&) {}

  // Raises Error(457) when the key is already there.
  void Agrega(const std::string& clave, std::shared_ptr<clsTimerLink> enlace);
  // Raises Error(kInvalidProcedureCall) when the key is not there.
  void Quita(const std::string& clave);
  // nullptr when the key is not there.
  std::shared_ptr<clsTimerLink> Busca(const std::string& clave) const;
  size_t Cuenta() const { return enlaces_.size(); }

 private:
  std::map<std::string, std::shared_ptr<clsTimerLink>> enlaces_;
};

// ModuloTimer: the timer service as the window system offers it without a
// window. Intervals are those of the service: below 10 ms they count as
// 10 ms; a negative one as the service's longest.

// Starts a timer whose ticks call RetornoTemporizador; its identifier (the
// event loop's), 0 on failure.
int32_t IniciaTemporizador(Programa& p, int32_t Intervalo);
// Stops a timer: 1 when it was stopped, 0 when no such timer ran.
int32_t ParaTemporizador(Programa& p, int32_t Identificador);
// Gives a running timer a new interval, counted from now; its identifier,
// 0 when no such timer runs.
int32_t CambiaTemporizador(Programa& p, int32_t Intervalo, int32_t Identificador);
// The service's callback: raises the tick of the link kept under the
// identifier. A tick for an identifier without a link, and every error of
// the tick's handlers, are ignored.
void RetornoTemporizador(Programa& p, int32_t hwnd, int32_t uMsg, int32_t idEvent, int32_t dwTime);

// The timer object: raises Timer every Interval milliseconds while it runs.
// Created stopped with Interval 1. Enabled(true) starts it (once: a second
// true changes nothing); Enabled() reads whether it runs, not the value last
// set. Interval(v) while stopped only stores v; while running it restarts
// the count with v. Destroying a running timer stops it and drops its link.
class ClsTimer {
 public:
  explicit ClsTimer(Programa& p);
  ~ClsTimer();
  ClsTimer(const ClsTimer&) = delete;
  ClsTimer& operator=(const ClsTimer&) = delete;

  int32_t Interval() const { return intervalo_; }
  void Interval(int32_t lInterval);
  bool Enabled() const { return en_marcha_; }
  void Enabled(bool bEnabled);
  // The service's identifier of its timer; 0 before it first ran.
  int32_t Identificador() const { return identificador_; }

  std::function<void()> Timer;

 private:
  void moTimerLink_Tick();

  Programa& p_;
  EnlacesTemporizador& enlaces_;
  int32_t identificador_ = 0;
  int32_t intervalo_ = 1;
  bool en_marcha_ = false;
  bool ultimo_enabled_ = false;
  std::shared_ptr<clsTimerLink> moTimerLink;
};

#endif  // ZOV_CORE_TEMPORIZADOR_H_
