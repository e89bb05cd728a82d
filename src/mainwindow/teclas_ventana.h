#ifndef ZOV_MAINWINDOW_TECLAS_VENTANA_H_
#define ZOV_MAINWINDOW_TECLAS_VENTANA_H_

#include <cstdint>
#include <string>

#include "data/entorno_datos.h"
#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;
class PanelEstacion;
class VentanaVentas;

// The main window's keys, labels and small timers that belong to no single
// sales road, and the small procedures the sales roads call after they
// change the table.

// The article search dialog, which belongs to another program of the
// suite: shown by name through the dialog host (AnfitrionDialogos). It is
// expected to leave the chosen code in TxtCodigo, or set Cancelado, and to
// restore the screen pointer.
inline constexpr char kBuscadorArticulos[] = "FrmBuscarArticulos";
// The version window, shown through the dialog host by the version key.
inline constexpr char kVentanaVersion[] = "FrmVersion";

// Today's reservations not yet notified before a time: the date and the
// time "HH:MM" bound. The reservations notice only closes its record set.
inline const ComandoAlmacenado kMirarReservasPHora{
    "MirarReservasPHora", "SELECT * FROM Reservas WHERE fecha = ? AND NOT avisado AND hora < ?", 1};

// The program-wide state of the window's keys, p.Parte<EstadoTeclasVentana>().
struct EstadoTeclasVentana {
  explicit EstadoTeclasVentana(Programa&) {}

  // The keystrokes of the operator keys while LlaveDallas is on; emptied
  // when the operator sequence is found in it.
  std::string CodigoOperadorLeido;
  // The search dialog's public flag: off when the window's search opens it.
  bool EstamosBuscarArticulos = false;
};

// The re-identification check a guarded key of the sales screen runs
// first: with LlaveDallas on and the operator sequence in
// CodigoOperadorLeido, empties the buffer, runs the operator key
// (PuertoMesas::CmdOperador) and returns true, so the key does
// nothing else; false otherwise.
bool GuardiaOperador(Programa& p);

// The repeat of the last document, as the main window's Command8 and the
// options pop-up's key run it: the newest document this till recorded in
// the open day (PuertoDocumentos::UltimoDocumentoCaja) printed again
// (PuertoDocumentos::REpiteUltimoDoc); a copy that printed leaves its
// audit row, "Repite doc " and the code (GrabaAuditoria), so every copy a
// person asks for is on record whichever key asked. Answers what happened,
// to be said:
// "Documento repetido " or "No se ha podido repetir " and the code, "No hay
// documentos que repetir", or "No se pueden leer los documentos" when the
// read failed (written to the daily log after `registro`). Raises nothing.
std::string RepiteUltimoDocumento(Programa& p, const std::string& registro);

// The window's keys' handler. It connects the window's activation and key
// preview and the events of fpBtn1, FpbTotal, Timer2 to Timer6, Label5,
// lblclock, SonicClickUltra1 to SonicClickUltra3, fpBtn3, fpBtn4 and
// Command8, whose repeat of the last document (RepiteUltimoDocumento) says
// on the message list what happened. Attached after the station's panel, the load
// hand-over and the serial readers, whose routines it runs.
class TeclasVentana final : public platform::FormHandler {
 public:
  static constexpr int32_t kIntervaloTotal = 15000;
  static constexpr int32_t kIntervaloParpadeo = 750;
  static constexpr int32_t kIntervaloUnTimer = 1000;
  // The parked-order counters' colours (0x00BBGGRR).
  static constexpr int32_t kVerde = 65280;
  static constexpr int32_t kAmarillo = 65535;
  static constexpr int32_t kRojo = 255;

  TeclasVentana(Programa& p, FrmVentasTactilSuper& frm, PanelEstacion& panel,
                VentanaVentas& ventas);

  // Hides the window while Check1 ("Minimizar") is ticked.
  void Form_Activate();
  // The window sees every key before the control with the focus. Enter:
  // with LlaveDallas on and the operator sequence in CodigoOperadorLeido,
  // empties it and runs the waiter key. F2: the hourglass, the key consumed
  // (KeyCode 0), then the article search. Any other key, with LlaveDallas
  // on, joins CodigoOperadorLeido as the character of its code. No trap:
  // errors reach the caller.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  // The article search key: the search. The
  // keyboard's search key of another subsystem runs it too.
  void fpBtn1_Click();

  // True: FpbTotal shown, Timer2 at kIntervaloTotal and on. False:
  // FpbTotal hidden, Timer2 at 0 and off. No trap.
  void MuestraBotonTotal(bool mostrar);
  // With MesaImpresa and MesaCambiada both set, marks MesaActual modified
  // in the database (MarcarMesaModificada "-1"). No trap.
  void MarcaMesaModificada();
  // ContadorCiclosTimer1 = 0.
  void ReiniciaContadorReloj();
  // The idle timer's TicksInactivo = 0 (TemporizadoresVentana), errors
  // ignored.
  void ReiniciaInactividad();
  // Sets the touch key's colours, each 16-bit colour widened to 32 bits as
  // the old runtime passes it (a negative one keeps its sign): the fourth
  // to BackColor, the first to ForeColor. The key of this platform has no
  // property for the second and third, which are left.
  static void PonColoresBoton(int16_t Color1, int16_t Color2, int16_t Color3, int16_t Color4,
                              platform::CommandButton& Boton);
  // Stops UnTimer (interval 0, off) and clears UnTimerActivo.
  void fpBtn4_Click();
  // Shows a parked count in the label: an empty caption for none (its
  // colour left), otherwise the count in the text colour of its band,
  // kVerde up to 5, kAmarillo up to 10, kRojo above.
  static void MuestraContador(platform::Label& etiqueta, int32_t n);

 private:
  void BuscaArticulo();
  void FpbTotal_Click();
  void Timer2_Timer();
  void Timer3_Timer();
  void Timer4_Timer();
  void lblclock_Click();
  void SonicClickUltra2_Click();
  void SonicClickUltra3_Click();
  void fpBtn3_Click();
  void Timer5_Timer();
  void Timer6_Timer();
  void SonicClickUltra1_Click();
  void Command8_Click();
  // When the current table's lines sum to nothing: the grid cleared and
  // laid out again, LblTotal "0,00".
  void VaciaTicketSiMesaVacia();
  bool EsVentanaActiva() const;

  Programa& p_;
  FrmVentasTactilSuper& frm_;
  PanelEstacion& panel_;
  VentanaVentas& ventas_;
  // Timer6's blink: the key shows red while set.
  bool parpadeo_ = false;
  int32_t color_app_ = 0;
};

// Any error first stops the main window's own timer (fpBtn4_Click) while
// its stop key is visible, as the print station's procedures do before
// they report. Nothing when the window or its keys' handler is not there.
void DetieneTemporizadorVentana(Programa& p);

#endif  // ZOV_MAINWINDOW_TECLAS_VENTANA_H_
