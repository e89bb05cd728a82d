#ifndef ZOV_DIALOGOS_OPERADOR_TECLADO_H_
#define ZOV_DIALOGOS_OPERADOR_TECLADO_H_

#include <string>

#include "platform/forms.h"

class Programa;
struct RegistroCamarero;

// The operator of that code in the loaded operators cache
// (CamarerosMemoria::CamarerosPorCodigo) when it is active; nullptr for a
// text that is no whole number, a vacant or unknown code, or an inactive
// operator. Never raises.
const RegistroCamarero* OperadorActivo(Programa& p, const std::string& codigo);

// The operator code keypad of the operator key (tables/operador.h,
// kTecladoCamarero): the waiter types an operator's number, and the name of
// the operator typed shows under it as it is typed. The load sets Cancelado
// on and ValorIntroducido to the current operator (SesionVenta::OperadorMesa),
// so neither a close by other means than its keys nor a stale answer of an
// earlier dialog (an access code) ever names another operator. "OK" (or
// Enter) with the code of an active operator of the cache hands it back in
// ValorIntroducido with Cancelado off and closes; any other text stays
// selected with "No existe el operador <text>" on LblAviso. "Salir" (or
// Escape) closes with Cancelado on.
class FrmCamareroCodigo final : public platform::Form {
 public:
  explicit FrmCamareroCodigo(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label LblTitulo{this, "LblTitulo"};
  // The code; only digits and Backspace can be typed.
  platform::TextBox txtCodigo{this, "txtCodigo"};
  // The name of the operator typed, or the refusal of a code.
  platform::Label LblAviso{this, "LblAviso"};
  // Key n types the digit n: appended, or replacing a selected text.
  platform::ControlArray<platform::CommandButton> Numeros{this, "Numeros", 10};
  // 0 accepts the code; 1 deletes its last digit.
  platform::ControlArray<platform::CommandButton> Aceptarr{this, "Aceptarr", 2};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

 protected:
  void Form_Load() override;

 private:
  void MuestraNombre();
  void Acepta();
  void Cancela();

  Programa& p_;
};

#endif  // ZOV_DIALOGOS_OPERADOR_TECLADO_H_
