#ifndef ZOV_DIALOGOS_BOTELLA_VIP_H_
#define ZOV_DIALOGOS_BOTELLA_VIP_H_

#include "platform/forms.h"

class Programa;

// The VIP bottle dialog (entry/licores.h, kDialogoBotellaVip): asks whether
// the liquor just entered is served under the VIP bottle offer of
// AjustesTarifasArticulos::BotellasVip bottles. The load sets Cancelado
// on, so a close by other means declines it; "Aceptar" sets it off (the
// road then prints the pre-bill), "Cancelar" on.
class FrmBotellaVip final : public platform::Form {
 public:
  explicit FrmBotellaVip(Programa& p);

  platform::Label LblPregunta{this, "LblPregunta"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};
  platform::CommandButton CmdCancelar{this, "CmdCancelar"};

 protected:
  void Form_Load() override;

 private:
  void Responde(bool cancelado);

  Programa& p_;
};

#endif  // ZOV_DIALOGOS_BOTELLA_VIP_H_
