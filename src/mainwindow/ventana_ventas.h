#ifndef ZOV_MAINWINDOW_VENTANA_VENTAS_H_
#define ZOV_MAINWINDOW_VENTANA_VENTAS_H_

#include <cstdint>
#include <memory>
#include <string>

#include "core/ventana_principal.h"
#include "mainwindow/bandeja_ventana.h"
#include "platform/forms.h"
#include "platform/tray_icon.h"

class Programa;

// The program's main window as a whole: the touch sales screen, which also
// carries the print station's panel. It is the window VentanaPrincipal
// makes once InstalaVentanaVentas ran. This holds what the hand-over from
// start-up to running and the print station need; the sales roads add
// their members as they come.
class FrmVentasTactilSuperCompleta : public FrmVentasTactilSuper {
 public:
  explicit FrmVentasTactilSuperCompleta(Programa& p);

  // The order in hand is for take-away; the kitchen send sets it, the
  // load clears it. It is the flag the kitchen slip reads
  // (EnvioCocinaVentana).
  bool& EstePedidoParaLlevar;
  // The current table, for the table change and the line editor.
  std::string MesaCambio;
  std::string LugarServicio;
  std::string DefinicionMesaActual;
  int32_t SiguienteLinea = 0;
  // The current line of the ticket-lines grid.
  int32_t LineaActualGrid = 0;

  // Prints the current document on the PDF printer with the e-mail layout,
  // enters an article code from outside as if typed, writes the
  // digital-receipt file: the services of their subsystems
  // (ServiciosVentanaVentas); nothing happens while a service is missing.
  // Their errors reach the caller.
  void ImprimirFacturaPdf(bool IvaIncluido, bool Pre, const std::string& Tipo);
  void PasameElcodigoARticulo(const std::string& Cod);
  void GrabarFicheroFandol(const std::string& ClaveCliente);
  // The number, as text, of the tariff in force for a day type and the
  // place's four tariffs, from the tariff service; without it, the tariff
  // chosen by hand (TarifaElegida).
  std::string DameLaTarifaToca(const std::string& ALblTarifa, const std::string& ATarifa,
                               const std::string& ATarifaFinsemana,
                               const std::string& ATarifaNocturna,
                               const std::string& ATarifaFestivo);
  // Blanks the customer pole display when VisorActivo (40 asterisks through
  // EscribeVisor). Any error writes "BorraVisor" and its description to the
  // daily log; raises nothing.
  void BorraVisor();
  // Called after the open table or its lines changed; it does nothing.
  void ActivaModificacion() {}
  // Rewrites the cash recycler driver's settings file (config_cajon.h). No
  // road of the program calls it.
  void EscribeConfigCashGuard();

  // Refreshes the status boxes of the panel and BloqueoCierreDocumentos
  // (EstadoFacturacionCertificada):
  // with certified invoicing on, Label18 shows RutaProgramaFirma and Check2,
  // Check5 and Check3 are ticked by whether the signing program exists, the
  // QR generator exists and the signing program runs, and closing is
  // blocked ("NO SE PUEDE CERRAR DOCUMENTOS" in Label17) while Check2 or
  // Check5 is clear; with it off the three boxes are disabled, their ticks
  // kept, and nothing is blocked. Check4 and Check6 follow the automatic
  // drawer and the card terminal. Kiosk mode (a "kiosko.dat" in the program
  // folder) ticks Check7 and turns diners and waiter printing off and
  // orders on for the rest of the run; without the file nothing of it is
  // undone. Errors reach the caller.
  void CompruebaEstadoEstacion();

  // Removes the window's tray icon (the exit roads).
  void QuitaIconoBandeja();
  // The tray's notifications, as the hook picture box receives them: X
  // carries the message times the screen's twips per pixel. A move with
  // 512 (pointer over the icon), 515 or 518 (left or right double click),
  // or a press with 515 or 518, shows the window (ManejadorGancho).
  void picGancho_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void picGancho_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  // The tray record of the window's icon, as the load filled it.
  platform::NotifyIconData IconoBandeja;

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
  // The hook the tray icon's notifications arrive at.
  platform::PictureBox picGancho{this, "picGancho"};
  // The sales screen's parts the load sets.
  platform::CommandButton CmdPax{this, "CmdPax"};
  platform::TimerControl TmrTarifa{this, "TmrTarifa"};

 protected:
  // The hand-over from start-up to running, in order: the family history
  // stack (empty, size 20), the computer's name, the tray icon, the version
  // key, the database label (also the window's first daily log line), the
  // station file into Text1 and Text2 and the zone lists, the current
  // table reset, the kitchen printers (emergency set in emergency mode),
  // the course types and the tariff in force, TmrTarifa off, the start form
  // unloaded, the sales VAT rate and tariff 1, the diners key, the grid,
  // the station countdown from Label10's Tag "2", the purge of old queue
  // rows, the card-payment watcher when card payments are on, the status
  // boxes, the version key shown only with certified invoicing, and last
  // Timer7 at 1000 ms. No trap of its own: an error ends the load there and
  // reaches the code that created the window.
  void Form_Load() override;

 private:
  // Keeps the station's copy of the two boxes equal to them.
  void CopiaCajasEstacion();
  // Fills IconoBandeja and adds the icon to the notification area, giving
  // picGancho its handle there the first time.
  void AnadeIconoBandeja();

  bool en_ciclo_ = false;
  // The handle of picGancho in the notification area; 0 before the load.
  platform::WindowHandle gancho_ = 0;
  ManejadorGancho gancho_move_;
  ManejadorGancho gancho_down_;
  // Lets the notification area's receiver tell that the window is gone.
  std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

#endif  // ZOV_MAINWINDOW_VENTANA_VENTAS_H_
