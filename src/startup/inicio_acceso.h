#ifndef ZOV_STARTUP_INICIO_ACCESO_H_
#define ZOV_STARTUP_INICIO_ACCESO_H_

#include <cstdint>

#include "data/frm_inicio.h"
#include "platform/forms.h"

class Programa;

// The start form's access keypad: the digit keys and the command keys of
// Frame1 and the code box txtCantidad, whose Enter runs the access step.
class TecladoInicio final : public platform::FormHandler {
 public:
  TecladoInicio(Programa& p, frmInicio& frm);

  // The access step: reads txtCantidad. A number that is the start code or
  // the code of a user hides Frame1, shows the main window and unloads the
  // start form; any other number counts as a wrong code (after the eighth
  // the computer is switched off); what is not a number is selected again.
  void ValidaAcceso();

  // Wrong codes typed since the form was loaded; its load sets it to 0.
  int16_t IntentosAcceso = 0;

  // The start form stays until one of its own steps lets the program in
  // or out, each calling this first: until then an unload from elsewhere
  // is refused (the main window's load unloads the start form, and the
  // first message of a wrong code on the main window's list loads it), so
  // the person keeps the keypad, with the wrong code's message on the
  // status line Label1.
  void DejaCerrar() { deja_cerrar_ = true; }

 private:
  void ClaveErronea();
  // The command keys.
  void PulsaAceptarr(int16_t indice);
  void TeclaSalir();

  Programa& p_;
  frmInicio& frm_;
  bool deja_cerrar_ = false;
};

#endif  // ZOV_STARTUP_INICIO_ACCESO_H_
