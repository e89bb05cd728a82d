#ifndef ZOV_MAINWINDOW_SALIDA_VENTANA_H_
#define ZOV_MAINWINDOW_SALIDA_VENTANA_H_

#include "platform/form.h"

class Programa;
class FrmVentasTactilSuper;

// The automatic blind Z of this exit, p.Parte<EstadoSalida>(). The blind Z
// dialog (a service of the closing, PuertoDialogos::MuestraZetaCiega)
// may read ZCiegaPendiente and sets ZCiegaCancelada when its closing did not
// take place.
struct EstadoSalida {
  explicit EstadoSalida(Programa&) {}

  bool ZCiegaPendiente = false;
  bool ZCiegaCancelada = false;
};

// Closes Connection1 to Connection4 of the data environment, in that
// order, each only while it is open; Connection5 and Connection6 stay as
// they are. Errors reach the caller.
void CierraConexionesSalida(Programa& p);

// The goodbye banner on the customer pole display, when VisorActivo: 40
// blanks, 35 blanks and "ADIOS", then the 40 asterisks (which the display
// writes as blanks), each through EscribeVisor. Errors reach the caller.
void DespedidaVisor(Programa& p);

// The close-all step before the program ends by other means: the four
// connections closed; with the camera feed on, the pending events run,
// "Cerrando aplicacion ..." goes to the message list, events run again,
// 3000 ms pass on the program's clock and the camera programs end
// (CierraCamaras); then every open window but the main window is
// unloaded. Every step runs under its own trap, which writes
// "ApagandoCerrandoTodo" and the error's description to the daily log and
// goes on. The program does not end here.
void ApagandoCerrandoTodo(Programa& p);

// The main window's exit key Command1. On a till in tablet mode
// (SalirModoTablet) the exit only asks "¿Desea Apagar el equipo?" and on
// yes closes the connections and the other windows and shows the log-off
// window FrmCerrandoSesion. Otherwise the full exit: the automatic kitchen
// send, the operator key when an operator key's sequence was read, the
// exit dialog FrmSalir, and after "¿Desea Apagar el equipo?" either the
// shutdown (the banner, the automatic blind Z when it is due, the
// end-of-day window FrmApagar) or the road to Windows behind an
// administrator's or advanced user's code. Both roads take the tray icon
// away, whatever is chosen. The roads have no trap of their own: an error
// ends the road at its step and reaches the caller; the end of the program
// leaves as FinPrograma.
class SalidaVentana final : public platform::FormHandler {
 public:
  SalidaVentana(Programa& p, FrmVentasTactilSuper& frm);

  void Command1_Click();

 private:
  void SalidaTablet();
  void SalidaCompleta();
  // Yes to the shutdown question: returns only when the blind Z dialog
  // came back without a closing.
  void Apagado();
  // No to it: returns only when the code dialog was cancelled.
  void SalidaWindows();
  // Unloads every loaded window but the main window.
  void DescargaOtrasVentanas();

  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_MAINWINDOW_SALIDA_VENTANA_H_
