#ifndef ZOV_CORE_FECHA_HORA_H_
#define ZOV_CORE_FECHA_HORA_H_

#include "platform/forms.h"

class Programa;

// The modal entry of a new date and time for delivery notes. It opens on
// today and the time of opening; a press on the time (Label1) asks for the
// hour and then the minutes on the code keypad (FrmClave), where a cancel or
// what is no hour or minute keeps the old value. "Aceptar" hands back
// "DD/MM/YYYY#HH:MM" in p.Nucleo().ValorIntroducido and closes it; the load
// empties ValorIntroducido, so a close by other means hands back "".
class FRmCambioFechaHora final : public platform::Form {
 public:
  explicit FRmCambioFechaHora(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label Label2{this, "Label2"};
  // The time, "HH:MM".
  platform::Label Label1{this, "Label1"};
  // The date, shown as weekday, day and month name.
  platform::DTPicker dtPicker{this, "dtPicker"};
  platform::CommandButton Command1{this, "Command1"};

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& Cancel) override;

 private:
  void CambiaHora();
  // Asks one part of the time on the keypad; the new value, or actual when
  // the entry is cancelled or gives no whole number from 0 to maximo.
  int PideParte(const char* prompt, int actual, int maximo);

  Programa& p_;
  bool aceptado_ = false;
};

#endif  // ZOV_CORE_FECHA_HORA_H_
