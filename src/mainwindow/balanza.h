#ifndef ZOV_MAINWINDOW_BALANZA_H_
#define ZOV_MAINWINDOW_BALANZA_H_

#include <cstdint>
#include <string>

#include "core/puerto_com.h"
#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The scale beside the till: its serial port, its poll timer, the weight
// label and box of the sales screen, and the weight exchange with the
// suite's scale program through the settings store.

// The weight label's caption for a weight no till holds (beyond the
// till's bound, core/limite_importe.h): the scale's reading is refused where
// it is read, never shown as a number; the daily log says why. Short, as
// "Balanza OFF", to fit the label.
inline constexpr char kPesoFueraDeLimites[] = "Peso erróneo";

// Where the scale program and the till meet in the settings store.
inline constexpr char kAplicacionBalanza[] = "ZupRestaurantes";
inline constexpr char kSeccionBalanza[] = "ValoresDefecto";

// The program-wide state of the scale's reading, p.Parte<EstadoBalanza>().
struct EstadoBalanza {
  explicit EstadoBalanza(Programa&) {}

  // A command-and-reply reading is in progress.
  bool BalanzaOcupada = false;
  // Poll ticks seen while BalanzaOcupada is set.
  int32_t ContadorBalanzaOcupada = 0;
  // The command last sent, with CR LF.
  std::string ComandoBalanza;
  // What LeePesoBalanza read from the port.
  std::string RespuestaBalanza;
  // The reading reduced to the accepted characters, then formatted.
  std::string PesoFiltrado;
  std::string CaracteresPesoValidos = "+,.0123456789";
  // The weight last read, and the one last written to the pole display.
  std::string CuantoPeso;
  std::string PesoMostrado;
  // Step counter and step name of the reading, reported in its error line.
  int16_t LineaTraza = 0;
  std::string PasoTraza;
  // The scale was started (AbrePuertoBalanza set it up): the sales screen
  // is in scale mode, its grid showing three decimals and the touch entry
  // taking the weight. The weight label itself is always shown, so a
  // touch on it can start the scale.
  bool BalanzaIniciada = false;
  // Why the last reading was refused ("Peso fuera de limites (1e+20)"),
  // logged once while the scale keeps giving it; "" after a weight taken.
  std::string PesoRechazado;
};

// The scale's handler on the main window; it owns the scale's controls.
class Balanza final : public platform::FormHandler {
 public:
  // The label's colour once the port is set up: dark green.
  static constexpr int32_t kVerdeBalanza = 0x8000;
  // Reads of the port LeePesoBalanza waits for an answer, at most.
  static constexpr int32_t kIntentosLectura = 10000;
  // The wait between ending the scale program and starting it again.
  static constexpr int64_t kEsperaProgramaBalanzaMs = 2000;

  Balanza(Programa& p, FrmVentasTactilSuper& frm);

  // The scale's serial port, the weight label and box, the poll timer.
  PuertoCom comCardReader;
  platform::Label Label7;
  platform::TextBox TxtCantidadPeso;
  platform::TimerControl TmrBalanzaEpelsa;
  // What the receive event gathered, for the scale types "0" and "4".
  std::string BufferBalanza;

  // Opens the port for BalanzaTipo ("0", "2", "4": one character per read
  // and an event for each; "1": all the input per read; others: nothing)
  // after writing PUERTO_VELOCIDAD, then shows the label in kVerdeBalanza
  // and sets BalanzaIniciada.
  // A failure to open shows "0,0" and, the first three times of a run
  // (ContadorErroresPerifericos), puts "ERROR INICIALIZANDO PARAMETROS DE
  // BALANZA" on the message list; raises nothing.
  void AbrePuertoBalanza();
  // Sends the command with CR LF, without waiting for the answer; a closed
  // port is opened instead. Errors are logged as " FALLO TIMER 800".
  void EnviaComandoBalanza(const std::string& comando);
  // Sends the command, waits for the answer (at most kIntentosLectura reads,
  // letting window events run), filters it into a three-decimal weight and
  // shows it in Label7 and TxtCantidadPeso and on the pole display. The
  // answer is read to its CR (or until the reads run out), whatever the
  // port's read size. A silent scale doubles the poll interval up to
  // 32 seconds; from above 15 seconds the label reads "Balanza OFF".
  // Errors are logged as " FALLO TIMER " with the step reached.
  void LeePesoBalanza(const std::string& comando);
  // Type "5": PRECIO_BALANZA out, then after 300 ms PESO_BALANZA and
  // ESTADO_BALANZA in; an unstable weight greys the label. Type "6": only
  // the weight (LeePesoRegistro).
  void LeePesoBalanzaRegistro(std::string& precio);
  void LeePesoRegistro();
  // Blanks the pole display (the 40-asterisk line) when VisorActivo.
  void LimpiaVisorPeso();
  // The weight label's restart once the user said yes: clears the error
  // count and BalanzaOcupada, shows "0,00", opens the port and sets the
  // poll interval of the type.
  void ReiniciaBalanza();

 private:
  void comCardReader_OnComm();
  void TmrBalanzaEpelsa_Timer();
  // The weight label's caption while no weight was read.
  static constexpr char kSinPesoBalanza[] = "0,000";

  // The weight label's click: after a yes to "¿Desea reconectar la
  // balanza?", ReiniciaBalanza; then the port is opened once more, or, for
  // the types "5" and "6", whose weight the scale program reads, that
  // program is ended, and started again from the program folder after
  // kEsperaProgramaBalanzaMs ("Falta el programa BalanzaEstrix.exe" on the
  // message list when its file is missing). No trap: errors reach the
  // caller.
  void Label7_Click();
  // The weight to the pole display when it changed.
  void ActualizaVisor();
  // Shows the weight read in the label and the box; a weight beyond the
  // bound shows kPesoFueraDeLimites in the label (RechazaPeso).
  void MuestraPeso(const std::string& peso);
  // Whether the reading `peso` is a number beyond the till's bound: then
  // its reason is logged as "Balanza: " and the reason, once while the
  // scale keeps giving it, and the label shows kPesoFueraDeLimites.
  bool RechazaPeso(const std::string& peso);
  void Paso(int16_t linea, const char* nombre);
  // The error line of the readings.
  void FalloLectura(const std::exception& e);
  // The poll interval of a scale type after the restart.
  static int32_t IntervaloTipo(const std::string& tipo);

  Programa& p_;
  FrmVentasTactilSuper& frm_;
  EstadoBalanza& estado_;
};

#endif  // ZOV_MAINWINDOW_BALANZA_H_
