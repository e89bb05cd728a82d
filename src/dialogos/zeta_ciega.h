#ifndef ZOV_DIALOGOS_ZETA_CIEGA_H_
#define ZOV_DIALOGOS_ZETA_CIEGA_H_

#include "platform/forms.h"

class Programa;

// The blind Z closing dialog the shutdown shows when the automatic blind Z
// is due (the slot PuertoDialogos::MuestraZetaCiega). This program makes no
// blind Z: the dialog says so, and its load sets
// EstadoSalida::ZCiegaCancelada, so the exit, whatever closes the dialog,
// knows the till's day was not closed and goes to the cash check instead
// of shutting down. "Aceptar" closes it.
inline constexpr char kZetaCiega[] = "FrmZetaCiega";

class FrmZetaCiega final : public platform::Form {
 public:
  static constexpr char kTextoSinZeta[] =
      "No se ha hecho el cierre Z ciego: este programa no cierra el día de la caja.";
  static constexpr char kTextoNoApaga[] = "El equipo no se apagará. Haga el cierre de caja.";

  explicit FrmZetaCiega(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label LblMensaje{this, "LblMensaje"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};

 protected:
  void Form_Load() override;

 private:
  Programa& p_;
};

#endif  // ZOV_DIALOGOS_ZETA_CIEGA_H_
