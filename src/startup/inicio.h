#ifndef ZOV_STARTUP_INICIO_H_
#define ZOV_STARTUP_INICIO_H_

#include <cstdint>
#include <functional>
#include <string>

#include "config/conexion_inicio.h"
#include "masterdata/progreso_carga.h"
#include "platform/forms.h"
#include "startup/inicio_barra.h"

class Programa;

// The start form frmInicio: the first window of the program. Its load runs
// the whole start (second copy, start values, the loader, the access step
// with the start code); its keypad and buttons serve while it waits for a
// code. It shows the loader's progress on Label1 and Barra, which the
// loaders that report their own progress reach as a ProgresoCarga.
class FrmInicio : public FrmInicioConexion, public ProgresoCarga {
 public:
  explicit FrmInicio(Programa& p);

  // Label1's caption, repainted at once.
  void MuestraEstado(const std::string& texto) override;
  // Barra's Max and Value; out of range values raise Error(380).
  int32_t Max() const override { return Barra.Max(); }
  void SetMax(int32_t valor) override { Barra.SetMax(valor); }
  int32_t Value() const override { return Barra.Value(); }
  void SetValue(int32_t valor) override { Barra.SetValue(valor); }

  // Keeps FrameCentrado centred in the form, in twips; the load runs it
  // once the form is shown, and the window system whenever its size
  // changes.
  void Form_Resize();

  // Wrong codes typed since the form was loaded.
  int16_t IntentosAcceso = 0;

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  // The code entry: the code box, ten digit keys, and the command keys 0
  // OK, 1 delete, 2 exit, 3 minus.
  platform::Frame Frame1{this, "Frame1"};
  platform::Label LblTitulo{this, "LblTitulo"};
  platform::TextBox txtCantidad{this, "txtCantidad"};
  platform::ControlArray<platform::CommandButton> Numeros{this, "Numeros", 10};
  platform::ControlArray<platform::CommandButton> Aceptarr{this, "Aceptarr", 4};
  platform::Label Label2{this, "Label2"};
  BarraProgreso Barra{this, "Barra"};
  platform::Label lblVersion{this, "lblVersion"};
  platform::Label Label3{this, "Label3"};
  platform::Label Label4{this, "Label4"};
  platform::Image ImagenResta{this, "ImagenResta"};
  // Restart the cash drawer's driver programs.
  platform::CommandButton fpBtn1{this, "fpBtn1"};
  // Remote support, or the emergency database on request.
  platform::CommandButton fpEmer{this, "fpEmer"};
  platform::CommandButton Command1{this, "Command1"};
  platform::CommandButton Command2{this, "Command2"};
  platform::CommandButton Command3{this, "Command3"};
  platform::Label Label6{this, "Label6"};

 protected:
  // Second copy, start values, hourglass and show, the parameter store
  // check, CargaInicio, the SQL Server check, the drawer off, certified
  // invoicing and the access step with ClaveInicio. Ends the program
  // through Programa::Terminar (one log line saying why) for a second copy,
  // a missing ParametrosLocales.mdb and a main database that is not SQL
  // Server. Errors outside the loader reach the caller.
  void Form_Load() override;

 private:
  // The loader: settings, connection, users and master data, one row after
  // another under one handler that reports "Errores al inicializar ..." on
  // the message list and resumes with the next statement.
  void CargaInicio();

  // The access step: reads txtCantidad.
  void ValidaAcceso();
  void ClaveErronea();
  // The command keys.
  void PulsaAceptarr(int16_t indice);
  void TeclaSalir();

  // The start-screen buttons.
  void PulsaFpBtn1();
  void PulsaFpEmer();
  void EntraEnEmergencias();
  void ConectaBaseEmergencias();

  void ColocaTeclado();
  // Runs an event handler of the keys and buttons: an error it raises is
  // written to the daily log as "frmInicio <control>: " and its
  // description, and the form goes on waiting.
  void Atiende(const char* control, const std::function<void()>& manejador);
};

// Makes the program's start form (FormularioInicio) a FrmInicio.
void InstalaFrmInicio(Programa& p);

// The start of the program, as main() calls it: installs the start form
// and loads it, which runs the whole start. Returns once its load is over:
// on an ordinary start the main window is shown and the start form
// unloaded; when the start code is not accepted the start form waits for a
// code, and the caller runs the event loop. The program's end
// (FinPrograma) reaches the caller.
void ArrancaPrograma(Programa& p);

#endif  // ZOV_STARTUP_INICIO_H_
