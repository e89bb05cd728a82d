#ifndef ZOV_DATA_FRM_INICIO_H_
#define ZOV_DATA_FRM_INICIO_H_

#include <functional>
#include <memory>
#include <vector>

#include "core/puerto_com.h"
#include "platform/forms.h"

class Programa;

// The start form frmInicio, the first window of the program: its design,
// every control it has, in one place. It does nothing by itself; the
// subsystems that use it attach their handlers (platform::FormHandler)
// through FormularioInicio::acopladores: the start-up subsystem the loader
// (connected to OnLoad), the access keypad and the start-screen buttons.
// The connection step of config/ writes LBLemergencias and presets the
// printers' serial lines through PuertoCom.
class frmInicio final : public platform::Form {
 public:
  // Fills the screen; FrameCentrado is 9600 x 7200 twips and holds
  // everything a person sees: the title, picture, loader's progress and
  // start screen keys along its top, the code entry Frame1 under them and
  // the keypad laid out in Frame1.
  explicit frmInicio(Programa& p);

  // The status line.
  platform::Label Label1{this, "Label1"};
  // "EMERGENCIAS" while the program works on the emergency database.
  platform::Label LBLemergencias{this, "LBLemergencias"};
  ::PuertoCom PuertoCom;
  platform::Frame FrameCentrado{this, "FrameCentrado"};
  // The code entry: the code box, ten digit keys, and the command keys 0
  // OK, 1 delete, 2 exit, 3 minus.
  platform::Frame Frame1{this, "Frame1"};
  platform::Label LblTitulo{this, "LblTitulo"};
  platform::TextBox txtCantidad{this, "txtCantidad"};
  platform::ControlArray<platform::CommandButton> Numeros{this, "Numeros", 10};
  platform::ControlArray<platform::CommandButton> Aceptarr{this, "Aceptarr", 4};
  platform::Label Label2{this, "Label2"};
  // The loader's progress.
  platform::ProgressBar Barra{this, "Barra"};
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

 private:
  // Places the title, the loader's labels and bar and the start screen's
  // keys above Frame1, in FrameCentrado.
  void ColocaCabecera();
  // Places the code box and the keys in Frame1, with their captions.
  void ColocaTeclado();
};

// The start form of one program, created on first reference.
struct FormularioInicio {
  explicit FormularioInicio(Programa& p) : p_(p) {}

  // The first call creates the form, runs every attacher on it in order
  // and then loads it; errors of its load reach the caller, with the form
  // kept. Later calls return that form.
  frmInicio& Frm();
  // What each subsystem attaches to the start form; its install function
  // appends one, so they run in install order.
  std::vector<std::function<void(Programa&, frmInicio&)>> acopladores;

 private:
  Programa& p_;
  std::unique_ptr<frmInicio> frm_;
};

#endif  // ZOV_DATA_FRM_INICIO_H_
