#ifndef ZOV_MAINWINDOW_VENTANA_VENTAS_H_
#define ZOV_MAINWINDOW_VENTANA_VENTAS_H_

#include <cstdint>
#include <string>

#include "core/ventana_principal.h"
#include "platform/forms.h"

class Programa;

// The program's main window as a whole: the touch sales screen, which also
// carries the print station's panel. It is the window VentanaPrincipal
// makes once InstalaVentanaVentas ran. This holds what the hand-over from
// start-up to running and the print station need; the sales roads add
// their members as they come.
class FrmVentasTactilSuperCompleta : public FrmVentasTactilSuper {
 public:
  explicit FrmVentasTactilSuperCompleta(Programa& p);

  // The version text the panel's version key shows.
  static constexpr char kVersion[] = "22.08.04";

  // The current table, for the table change and the line editor.
  std::string MesaCambio;
  std::string LugarServicio;
  std::string DefinicionMesaActual;
  int32_t SiguienteLinea = 0;

  // Documents may not be closed: certified invoicing lacks its signing
  // program or its QR generator. Set by CompruebaEstadoEstacion.
  bool BloqueoCierreDocumentos = false;

  // Refreshes the status boxes of the panel and BloqueoCierreDocumentos;
  // kiosk mode (a "kiosko.dat" in the program folder) ticks Check7 and
  // turns diners and waiter printing off and orders on for the rest of the
  // run. Errors reach the caller.
  void CompruebaEstadoEstacion();

  // The station's tick: counts SegundosParaConsulta down and, at zero,
  // reloads it from Label10's Tag and runs one cycle with Timer7 stopped
  // (interval 0, disabled), hides the window after it while Check1
  // ("Minimizar") is ticked, and starts Timer7 again at 1000 ms; Label10
  // shows the counter in both cases. A finished cycle is counted in
  // Ejecucion; when its limit is reached the program ends in order. While
  // a cycle runs (its print orders let window events run) a tick or a
  // click that would start another does nothing.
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

  // The station panel.
  platform::TimerControl Timer7{this, "Timer7"};
  platform::Label Label10{this, "Label10"};
  platform::Label Label11{this, "Label11"};
  platform::Label Label19{this, "Label19"};
  platform::CommandButton Command9{this, "Command9"};
  platform::CheckBox Check1{this, "Check1"};
  platform::TextBox Text1{this, "Text1"};
  platform::TextBox Text2{this, "Text2"};
  platform::CommandButton Command12{this, "Command12"};
  platform::TimerControl TimerMensajeCocina{this, "TimerMensajeCocina"};
  platform::CommandButton Command10{this, "Command10"};
  platform::CommandButton Command11{this, "Command11"};
  platform::Label Label12{this, "Label12"};
  platform::Label Label15{this, "Label15"};
  platform::CheckBox Check2{this, "Check2"};
  platform::CheckBox Check3{this, "Check3"};
  platform::CheckBox Check4{this, "Check4"};
  platform::CheckBox Check5{this, "Check5"};
  platform::CheckBox Check6{this, "Check6"};
  platform::CheckBox Check7{this, "Check7"};
  platform::Label Label17{this, "Label17"};
  platform::Label Label18{this, "Label18"};
  platform::CommandButton SonicClickUltra3{this, "SonicClickUltra3"};
  // The sales screen's parts the load sets.
  platform::CommandButton CmdPax{this, "CmdPax"};
  platform::TimerControl TmrTarifa{this, "TmrTarifa"};

 protected:
  // The hand-over from start-up to running, in order: the computer's name,
  // the version key, the database label (also the window's first daily log
  // line), the station file into Text1 and Text2 and the zone lists, the
  // current table reset, the kitchen printers (emergency set in emergency
  // mode), the course types, the diners key, the station countdown from
  // Label10's Tag "2", the purge of old queue rows, the status boxes, and
  // last Timer7 at 1000 ms. No trap of its own: an error ends the load
  // there and reaches the code that created the window.
  void Form_Load() override;

 private:
  // Keeps the station's copy of the two boxes equal to them.
  void CopiaCajasEstacion();

  bool en_ciclo_ = false;
};

// Makes VentanaPrincipal create this window. Run before the program starts
// (main(), or a test).
void InstalaVentanaVentas(Programa& p);

#endif  // ZOV_MAINWINDOW_VENTANA_VENTAS_H_
