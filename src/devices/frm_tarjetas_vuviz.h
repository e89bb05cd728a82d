#ifndef ZOV_DEVICES_FRM_TARJETAS_VUVIZ_H_
#define ZOV_DEVICES_FRM_TARJETAS_VUVIZ_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;

// The card terminal's TCP client window ("Tarjetillas"), which the card
// sale and refund open modally: it takes the operation from CamposTarjeta
// (fields 0 to 6), shows it, sends it once the window is up and leaves the
// reply in RespuestaTarjeta (trama_emv.h), waiting at most EstadoTarjeta's
// Esperas with the window's events running. At its load RespuestaTarjeta is
// set to the cancel's reply, so a close by any means but the terminal's
// reply reads as cancelled ("003"); "Cancelar operación" and the close key
// end the wait so. A reply shows its fields on mMemo for half a second
// before the window closes; a failure closes it at once.
inline constexpr char kFrmTarjetasVuviz[] = "Frm_TarjetasVuviz";

class Frm_TarjetasVuviz final : public platform::Form {
 public:
  explicit Frm_TarjetasVuviz(Programa& p);

  platform::Label LblIP{this, "LblIP"};
  platform::TextBox eIP{this, "eIP"};
  platform::Label LblPuerto{this, "LblPuerto"};
  platform::TextBox ePuerto{this, "ePuerto"};
  platform::Label LblCodigoLector{this, "LblCodigoLector"};
  platform::TextBox eCodigoLector{this, "eCodigoLector"};
  platform::Label LblImporte{this, "LblImporte"};
  platform::TextBox eImporte{this, "eImporte"};
  platform::Label LblReferencia{this, "LblReferencia"};
  platform::TextBox eReferencia{this, "eReferencia"};
  platform::Label LblTCod{this, "LblTCod"};
  platform::TextBox eTCod{this, "eTCod"};
  platform::Label LblTipoOperacion{this, "LblTipoOperacion"};
  platform::ListBox cTipoOperacion{this, "cTipoOperacion"};
  // The exchange's log and its progress.
  platform::ListBox mMemo{this, "mMemo"};
  platform::ListBox List1{this, "List1"};
  platform::CommandButton Command1{this, "Command1"};
  platform::CommandButton btSalir{this, "btSalir"};
  // Starts the exchange once the window shows, and closes it after a reply.
  platform::TimerControl TmrIntercambio{this, "TmrIntercambio"};

 protected:
  void Form_Load() override;
  // However the window goes (its keys, the program's end), a wait under way
  // ends at its next look.
  void Form_Unload(int16_t& Cancel) override;

 private:
  void EnviaTramaEmv();
  void Termina();

  Programa& p_;
  bool enviando_ = false;
  bool parado_ = false;
  bool respondido_ = false;
};

#endif  // ZOV_DEVICES_FRM_TARJETAS_VUVIZ_H_
