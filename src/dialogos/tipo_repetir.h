#ifndef ZOV_DIALOGOS_TIPO_REPETIR_H_
#define ZOV_DIALOGOS_TIPO_REPETIR_H_

#include <cstdint>

#include "platform/forms.h"

class Programa;

// The modal choice of the kind of document to repeat: its three keys carry
// the installation's names of the ticket, the invoice and the delivery note
// (TextoDocT, TextoDocF, TextoDocA) and hand back "1", "2" or "3" in
// p.Nucleo().ValorIntroducido. There is no cancel key; the load empties
// ValorIntroducido, so a close by other means hands back "".
class FrmSeleccTipoRepetir final : public platform::Form {
 public:
  explicit FrmSeleccTipoRepetir(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label LblMensaje{this, "LblMensaje"};
  platform::CommandButton Command1{this, "Command1"};
  platform::CommandButton Command2{this, "Command2"};
  platform::CommandButton Command3{this, "Command3"};
  // Flashes the background every 250 ms while the dialog is active.
  platform::TimerControl Timer1{this, "Timer1"};

  int16_t ContadorParpadeo = 0;

 protected:
  void Form_Load() override;

 private:
  void Elige(const char* tipo);

  Programa& p_;
};

#endif  // ZOV_DIALOGOS_TIPO_REPETIR_H_
