#ifndef ZOV_STARTUP_INICIO_H_
#define ZOV_STARTUP_INICIO_H_

#include <cstdint>
#include <functional>
#include <string>

#include "data/frm_inicio.h"
#include "masterdata/progreso_carga.h"
#include "platform/forms.h"

class Programa;
class TecladoInicio;

// The start-up subsystem's part of the start form frmInicio
// (data/frm_inicio.h): its load runs the whole start (second copy, start
// values, the loader, the access step with the start code); its keypad
// (startup/inicio_acceso.h) and buttons (startup/inicio_botones.h) serve
// while it waits for a code.

// The start form's status label Label1 and progress bar Barra, as the
// loaders that report their own progress see them.
class ProgresoInicio final : public platform::FormHandler, public ProgresoCarga {
 public:
  explicit ProgresoInicio(frmInicio& frm) : frm_(frm) {}

  // Label1's caption, repainted at once.
  void MuestraEstado(const std::string& texto) override;
  // Barra's Max and Value; out of range values raise Error(380).
  int32_t Max() const override { return frm_.Barra.Max(); }
  void SetMax(int32_t valor) override { frm_.Barra.SetMax(valor); }
  int32_t Value() const override { return frm_.Barra.Value(); }
  void SetValue(int32_t valor) override { frm_.Barra.SetValue(valor); }

 private:
  frmInicio& frm_;
};

// The start form's load, connected to its OnLoad. The loader shows its
// progress on the form's first ProgresoCarga handler.
class CargadorInicio final : public platform::FormHandler {
 public:
  CargadorInicio(Programa& p, frmInicio& frm, TecladoInicio& teclado);

  // Keeps FrameCentrado centred in the form, in twips; the load runs it
  // once the form is shown, and the window system whenever its size
  // changes.
  void Form_Resize();

 private:
  // Second copy, start values, hourglass and show, the parameter store
  // check, CargaInicio, the SQL Server check, the drawer off, certified
  // invoicing and the access step with ClaveInicio. Ends the program
  // through Programa::Terminar (one log line saying why) for a second copy,
  // a missing ParametrosLocales.mdb and a main database that is not SQL
  // Server (unless it is the secondary path's copy, EnRutaSecundaria).
  // Errors outside the loader reach the caller.
  void Form_Load();
  // The loader: settings, connection, users and master data, one row after
  // another under one handler that reports "Errores al inicializar ..." on
  // the message list and resumes with the next statement.
  void CargaInicio(ProgresoCarga& progreso);

  Programa& p_;
  frmInicio& frm_;
  TecladoInicio& teclado_;
};

// The start-up subsystem's attacher of the start form
// (FormularioInicio::acopladores): the progress, the keypad, the buttons
// and the loader.
void AcoplaInicio(Programa& p, frmInicio& frm);

// Runs an event handler of the start form's keys and buttons: an error it
// raises is written to the daily log as "frmInicio <control>: " and its
// description, and the form goes on waiting.
void AtiendeInicio(Programa& p, const char* control, const std::function<void()>& manejador);

// The start of the program, as main() calls it: makes the start form and
// loads it, which runs the whole start. Returns once its load is over: on
// an ordinary start the main window is shown and the start form unloaded;
// when the start code is not accepted the start form waits for a code, and
// the caller runs the event loop. The program's end (FinPrograma) reaches
// the caller.
void ArrancaPrograma(Programa& p);

#endif  // ZOV_STARTUP_INICIO_H_
