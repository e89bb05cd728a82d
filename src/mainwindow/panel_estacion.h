#ifndef ZOV_MAINWINDOW_PANEL_ESTACION_H_
#define ZOV_MAINWINDOW_PANEL_ESTACION_H_

#include "platform/form.h"

class Programa;
class FrmVentasTactilSuper;

// The print station's panel on the main window: the countdown, run-now,
// pause and resume, the purge of both queues, the one-shot kitchen
// message, the two zone boxes and the list's clear key. It connects the
// events of Timer7, Label10, Command9, Command12, TimerMensajeCocina,
// Command10, Text1 and Text2, and shows the station's Label11 and Label19
// texts. The window's load runs its three load steps.
class PanelEstacion final : public platform::FormHandler {
 public:
  PanelEstacion(Programa& p, FrmVentasTactilSuper& frm);

  // The station's tick: counts SegundosParaConsulta down and, at zero,
  // reloads it from Label10's Tag and runs one cycle, hides the window
  // after it while Check1 ("Minimizar") is ticked, and leaves Timer7
  // running at 1000 ms; Label10 shows the counter in both cases. A timer
  // that ran through the cycle keeps its count (its ticks wait while the
  // cycle runs), so one poll starts a whole poll after the one before
  // started, however long that one took up to a tick (a longer one delays
  // the next by what it took beyond the tick); a timer that was stopped
  // starts again at 1000 ms. A finished cycle is counted in
  // Ejecucion; when its limit is reached the program ends in order. While
  // a cycle runs (its print orders let window events run), or a kitchen
  // send or a document is being printed (Ejecucion::ImpresionesEnCurso),
  // a tick or a click that would start a cycle does nothing; the counter
  // stays at zero, so the next tick polls.
  void Timer7_Timer();
  // Runs a cycle now, also while paused: Label10 "0", counter 0, the tick.
  void Label10_Click();
  // Pause (Tag "PLAY", caption ">", Timer7 disabled) and resume (Tag
  // empty, caption "||", Timer7 enabled); the counter keeps its value.
  void Command9_Click();
  void PausaEstacion();
  void ReanudaEstacion();
  // Purge of both queues after a yes to the question; a failure is
  // written to the daily log as "Command12_Click " and its text, and the
  // closing message is not shown.
  void Command12_Click();
  // The one-shot message after a kitchen send of the sales screen: the
  // sales screen arms TimerMensajeCocina with 250 ms.
  void TimerMensajeCocina_Timer();

  // Load steps. The station file: Label15 shows its path; it is read, and
  // Text1 and Text2 show the zone and place lists read.
  void MuestraFicheroEstacion();
  // The countdown from Label10's Tag "2", shown in Label10.
  void PreparaCuentaAtras();
  // Timer7 at 1000 ms; the station counts as running (Ejecucion).
  void ArrancaEstacion();

 private:
  // Keeps the station's copy of the two boxes equal to them.
  void CopiaCajasEstacion();

  Programa& p_;
  FrmVentasTactilSuper& frm_;
  bool en_ciclo_ = false;
};

#endif  // ZOV_MAINWINDOW_PANEL_ESTACION_H_
